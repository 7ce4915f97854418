/*
 * Keeps the text and the main-list column of each transaction-field caption in one process-wide
 * state, built on first use from the English defaults. TranslateKey swaps in translated text for
 * the captions that have a key. SetPosition records where a caption sits in the list. Reset puts
 * both back to their start values. Every lookup indexes plain arrays by the Caption value, so the
 * enum order, kDefaults and the arrays in State must stay aligned.
 */
#include "ui/ParsedTransactionColumnNames.h"

#include "platform/ProcessState.h"

#include <array>

namespace ColumnNames {
namespace {

// Entry i is the English text of Caption i, so this list must follow the enum order exactly. Both
// DefaultText and State::Fill read it by caption index, with nothing matching by name.
const char* const kDefaults[CaptionCount] = {"Row #",
                                             "Account Type",
                                             "Account Name",
                                             "Account #",
                                             "Parent Acc. Name",
                                             "Parent Acc. #",
                                             "Date",
                                             "Settle Date",
                                             "Trade Date",
                                             "Sell Type",
                                             "Buy Type",
                                             "Initiated",
                                             "Name (Payee/r)",
                                             "Name Type",
                                             "Memo",
                                             "Description",
                                             "Original Description",
                                             "Entry No.",
                                             "Is adjustment?",
                                             "Billable?",
                                             "In",
                                             "Out",
                                             "Debit",
                                             "Credit",
                                             "Amount",
                                             "Withdrawal",
                                             "Deposit",
                                             "Notes",
                                             "Balance",
                                             "Currency",
                                             "Doc/Check #",
                                             "Unique Trans. ID",
                                             "Reference",
                                             "DEBIT/CREDIT",
                                             "Bank ID",
                                             "Branch ID",
                                             "FileName",
                                             "Cleared",
                                             "Address",
                                             "Address2",
                                             "Category",
                                             "Tags",
                                             "Class",
                                             "Parent Class",
                                             "TransType",
                                             "Reimburse",
                                             "Investment Action",
                                             "Security Name",
                                             "Price",
                                             "Quantity of Shares",
                                             "Commission",
                                             "Transferred",
                                             "FI_ORG",
                                             "FI_ID",
                                             "Intu_BID",
                                             "Inv.Item",
                                             "Ticker",
                                             "Security ID",
                                             "Rate",
                                             "Split 1",
                                             "Split 2",
                                             "Split 3",
                                             "Split 4",
                                             "Split 5",
                                             "Split 6",
                                             "Split 7",
                                             "Split 8",
                                             "Split Category 1",
                                             "Split Category 2",
                                             "Split Category 3",
                                             "Split Category 4",
                                             "Split Category 5",
                                             "Split Category 6",
                                             "Split Category 7",
                                             "Split Category 8"};

// One translation key and the caption whose text it replaces.
struct KeyedCaption {
    int key;
    Caption caption;
};
// Translation keys of the window that replace a caption.
constexpr KeyedCaption kKeys[] = {{10017, RowNo},
                                  {10018, AccountName},
                                  {10019, Date},
                                  {10020, In},
                                  {10021, Out},
                                  {10022, Amount},
                                  {10023, Notes},
                                  {10052, FileName},
                                  {10053, UniqueTransID},
                                  {10062, CheckNo},
                                  {10064, DebitCredit},
                                  {10067, AccountNo},
                                  {10068, Balance},
                                  {10069, Currency},
                                  {10070, AccountType},
                                  {10071, BankID},
                                  {10073, Memo},
                                  {10074, Cleared},
                                  {10075, Address},
                                  {10076, Category},
                                  {10077, Reimburse},
                                  {10078, InvestmentAction},
                                  {10079, SecurityName},
                                  {10080, Price},
                                  {10081, Quantity},
                                  {10082, Commission},
                                  {10424, Deposit},
                                  {10425, Withdrawal},
                                  {10426, Payee},
                                  {10427, Reference},
                                  {10428, Split1},
                                  {10429, Split2},
                                  {10430, Split3},
                                  {10431, Split4},
                                  {10725, Split5},
                                  {10726, Split6},
                                  {10727, Split7},
                                  {10728, Split8},
                                  {10729, SplitCategory1},
                                  {10730, SplitCategory2},
                                  {10731, SplitCategory3},
                                  {10732, SplitCategory4},
                                  {10733, SplitCategory5},
                                  {10734, SplitCategory6},
                                  {10735, SplitCategory7},
                                  {10736, SplitCategory8}};

// Both arrays are indexed by Caption. Fill writes every text back to its kDefaults entry and every
// position to NoPosition. The constructor takes the same path, so a fresh state and one after
// Reset are alike.
struct State {
    std::array<QString, CaptionCount> text;
    std::array<int, CaptionCount> position;
    State() { Fill(); }
    void Fill() {
        for (int i = 0; i < CaptionCount; ++i) {
            text[i] = QString::fromLatin1(kDefaults[i]);
            position[i] = NoPosition;
        }
    }
};

// A function-local static, built on the first call. Any function here may therefore be called
// first, with no setup step.
State& CaptionState() {
    static State state;
    return state;
}

// Built during static initialisation with ColumnNames::Reset, which the header declares, so it can
// be named before its definition below.
const StateResetRegistrar resetCaptions(&Reset);

} // namespace

// Returns a reference into the static state. It stays valid for the whole run, but the text it
// shows changes after TranslateKey or Reset. c must be below CaptionCount, since the index is not
// checked.
const QString& Text(Caption c) {
    return CaptionState().text[c];
}

// Reads kDefaults directly, so it gives the English text even after a translation has replaced
// Text(c).
QString DefaultText(Caption c) {
    return QString::fromLatin1(kDefaults[c]);
}

// Scans kKeys in order and the first entry with this key wins. An unlisted key returns false and
// changes nothing. Captions without a key, such as SettleDate or Tags, keep their English text
// whatever the language. Only the text changes, never the position. A list header built earlier
// shows the new text only once it is rebuilt.
bool TranslateKey(int key, const QString& value) {
    for (const KeyedCaption& k : kKeys)
        if (k.key == key) {
            CaptionState().text[k.caption] = value;
            return true;
        }
    return false;
}

// NoPosition until something calls SetPosition for this caption.
int Position(Caption c) {
    return CaptionState().position[c];
}

// No range check on either argument. The value is stored as given.
void SetPosition(Caption c, int position) {
    CaptionState().position[c] = position;
}

// Text and positions both go back, so any header built before this still holds the old captions.
void Reset() {
    CaptionState().Fill();
}

} // namespace ColumnNames
