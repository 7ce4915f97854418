/*
 * Keeps two tables of texts in function-local static arrays that are built from built-in defaults
 * on first use. TranslateKey overwrites single slots, and Reset, handed to StateResetRegistrar,
 * restores the defaults. GetHint picks a hint slot by testing fixed key-word lists against a
 * control's name, and returns the slot's current text, so a translated text is what is returned.
 * MainWindowTexts follows the same pattern with a sparse default table.
 */
#include "ui/HintHelper.h"

#include "model/MatchHelper.h"
#include "platform/ProcessState.h"

#include <array>

namespace HintTexts {
namespace {

// Indexed by slot, with exactly Count entries, so the last one is DefaultHint (25). No key word
// leads to slots 11, 12 or 25; those texts are reached only through Text.
const char* const kDefaults[Count] = {
    "Expenses must be negative and payments to the account must be positive. Your credit card file may have "
    "expenses positive.",
    "QBO/QFX/OFX files require name to be present for transactions. Quickbooks, Quicken and other software "
    "may "
    "not import created file if name is not present. Leave unchecked unless you know it is what you want.",
    "Use Change +/- to reverse amount signs for whole file. Useful for credit card files with positive "
    "amounts "
    "for expenses",
    "Account Type is important as the account type from your file is used to show you existing accounts",
    "Account ID(#,number) is important for multiple accounts. Use different number for different accounts.",
    "Account Name on the QIF file must match the account name in the accounting software. Check the tutorial "
    "for all details.",
    "Balance is not important as you are importing transactions, buy you can set it your software uses it.",
    "Bank ID can be any number, unless you specifically want to set it.",
    "Branch ID is optional in most cases, and you can set it if needed by your accounting software.",
    "Currency should USD even for non-USD accounts for QB USA edition. For Canadian and UK editions, "
    "currency "
    "is not important.",
    "To set imported transactions as cleared, use the \"Mark transactions as cleared\" checkbox.",
    "Quickbooks expects MM/DD/YYYY regardless of your systems settings, for other software the format can be "
    "changed.",
    "Quicken expects date format as MM/DD'YYYY, regardless of your system settings, and other software may "
    "expect your system date format.",
    "Check with your accounting software for expected format, in many cases it has to be the system where "
    "you "
    "import data, expect for Quicken and Quickbooks.",
    "Unless assigned from your file, references are generated to be unique to guarantee import. When files "
    "overlap, try to set the \"Generate the reference from date, amount, payee, check\".",
    "Some credit card files have expenses as positive amounts. For some cases this can be detected and "
    "reversed. Use \"Change +/-\" to make expenses negative.",
    "When payee or memo is missing, fill payee or memo from each other. This helps as different software may "
    "show only payee or memo during import.",
    "For non-lating characters, use Encoding to read or save the file in expected codepage.",
    "CSV files separate fields with coma, semicolon or tab. If the converter does not detect it correctly, "
    "set "
    "it manually.",
    "INTU.BID defines bank label shown during import. Keep default value if your bank is not listed.",
    "Some software does not import long memos, for example, Quicken limits memo to 63 characters.",
    "Some CSV files have additional info that is skipped. If actual transactions are skipped set \"Parse as "
    "is\" checkbox.",
    "Set \"Open After Save\" to open application handling converted files to start import right after the "
    "conversion.",
    "Accounting software has different expectactions for the same format. Choose correct application before "
    "converting.",
    "Try a different library if your PDF file is not parsed correctly by selected library.",
    "Hover your mouse over things that are not clear. Visit Help page to see a brief introduction about how "
    "the process works"};

// Builds fresh QStrings on every call, so Reset always gets the untranslated texts back, whatever
// TranslateKey stored.
std::array<QString, Count> Defaults() {
    std::array<QString, Count> s;
    for (int i = 0; i < Count; ++i)
        s[i] = QString::fromUtf8(kDefaults[i]);
    return s;
}

// Created on first use and shared by Text, TranslateKey and Reset, so a translation is seen by
// every later GetHint.
std::array<QString, Count>& Slots() {
    static std::array<QString, Count> texts = Defaults();
    return texts;
}

// Hands Reset to StateResetRegistrar during static initialisation of this file.
const StateResetRegistrar resetHints(&Reset);

} // namespace

const QString& Text(int slot) {
    // An out-of-range slot gets a reference to a static empty string, so the returned reference
    // never dangles.
    static const QString none;
    return slot >= 0 && slot < Count ? Slots()[slot] : none;
}

bool TranslateKey(int key, const QString& value) {
    // The range maps one to one onto slots 2 to 23. Example: key 10445 gives slot 10445 - 10439 +
    // 2 = 8, and 10460 gives 23.
    if (key >= 10439 && key <= 10460) {
        Slots()[key - 10439 + 2] = value;
        return true;
    }
    if (key == 10461) {
        Slots()[DefaultHint] = value;
        return true;
    }
    if (key == 10723 || key == 10724) {
        // Key 10723 goes to slot 1 and key 10724 to slot 24.
        Slots()[key == 10723 ? 1 : 24] = value;
        return true;
    }
    return false;
}

void Reset() {
    Slots() = Defaults();
}

} // namespace HintTexts

namespace {

// One entry of the key-word table: a quoted, comma-separated list of candidate words and the hint
// slot it selects.
struct KeyWords {
    const char* list; // quoted, comma-separated candidates
    int slot;
};
// Tested in this order; the first match wins.
constexpr KeyWords kKeyWords[] = {{"\"AmountSign\"", 2},
                                  {"\"AccountType\"", 3},
                                  {"\"AccountNumber\",\"Account#\"", 4},
                                  {"\"AccountName\"", 5},
                                  {"\"Balance\"", 6},
                                  {"\"BankID\"", 7},
                                  {"\"BranchID\"", 8},
                                  {"\"Currency\"", 9},
                                  {"\"Cleared\"", 10},
                                  {"\"DateFormat\"", 13},
                                  {"\"DeterministicReference\"", 14},
                                  {"\"DetectCreditCard\"", 15},
                                  {"\"Duplicate\"", 16},
                                  {"\"Encoding\"", 17},
                                  {"\"FieldSeparator\"", 18},
                                  {"\"INTUBID\"", 19},
                                  {"\"LimitMemo\"", 20},
                                  {"\"NoBodyDetection\"", 21},
                                  {"\"OpenAfter\"", 22},
                                  {"\"PDFLIBRARY\"", 24},
                                  {"\"EMPTYNAME\"", 1},
                                  {"\"CREDITCARDSWITCH\"", 0},
                                  {"\"Target\"", 23}};

} // namespace

// An empty name returns an empty package at once, without calling the matcher. Otherwise each
// entry's list is handed to TMatchHelper::Match in table order, and the first entry it accepts
// decides the hint.
THintPackage THintHelper::GetHint(const QString& s, const QString& product) {
    Q_UNUSED(product);
    THintPackage result;
    if (s.isEmpty()) return result;
    for (const KeyWords& k : kKeyWords)
        if (TMatchHelper::Match(s, QString::fromLatin1(k.list), false, false)) {
            // The text is copied from the slot at call time, so it reflects the latest
            // TranslateKey or Reset.
            result.Hint = HintTexts::Text(k.slot);
            break;
        }
    return result;
}

namespace MainWindowTexts {
namespace {

struct SlotText {
    Slot slot;
    const char* text;
};
// Only the slots listed here get a default; the rest of the Count slots stay empty strings.
const SlotText kDefaults[] = {
    {DataFolderPrompt, "Select a folder to save data file"},
    {Transactions, "Transactions"},
    {FileNamePlaceholder, "Type a file name here or browse and load..."},
    {AutoProfile, "[auto]"},
    {ExcelCannotOpen,
     "It looks like I cannot open this excel file. Please make sure it is not opened in Excel right now, "
     "otherwise save it as CSV or copy to clipboard (press CTRL+A, then CTRL+C) and click Paste from "
     "clipboard here."},
    {NoTextInPDF, "I could not find any text data in this file. Please make sure it is not scanned PDF file, "
                  "and it has transaction data."},
    {NoTransactionsFound, "I could not find any transactions in this file. Please check the source tab."},
    {CannotSave, "Cannot save to this file"},
    {AllFiles, "All Files"},
    {NoBankTransactions, "The file is loaded, but no bank or credit card transactions are found."},
    {BankTransactionsFound, "The file is loaded and %d bank or credit card transactions are found."},
    {BankDirectoryMissing, "Cannot find Bank ID directory. Quicken must be installed to do this lookup."}};

// Slots without a default text stay empty.
std::array<QString, Count> Defaults() {
    // Each entry is placed by its slot value, so the order of kDefaults does not matter.
    std::array<QString, Count> s;
    for (const SlotText& d : kDefaults)
        s[d.slot] = QString::fromUtf8(d.text);
    return s;
}

std::array<QString, Count>& Slots() {
    static std::array<QString, Count> texts = Defaults();
    return texts;
}

const StateResetRegistrar resetTexts(&Reset);

} // namespace

// Indexes the array directly by the enum value, with no range check here.
const QString& Text(Slot slot) {
    return Slots()[slot];
}

// Slots such as ExcelCannotOpen or NoTextInPDF have no key and keep their default text.
bool TranslateKey(int key, const QString& value) {
    switch (key) {
    case 10092:
        Slots()[DataFolderPrompt] = value;
        return true;
    case 10015:
        Slots()[Transactions] = value;
        return true;
    case 10211:
        Slots()[FileNamePlaceholder] = value;
        return true;
    case 10421:
        // The value is wrapped in brackets to keep the default's form. Example: "auto" is stored
        // as "[auto]".
        Slots()[AutoProfile] = QStringLiteral("[") + value + QStringLiteral("]");
        return true;
    case 10063:
        Slots()[CannotSave] = value;
        return true;
    case 10722:
        Slots()[BankDirectoryMissing] = value;
        return true;
    default:
        return false;
    }
}

// Restores every slot, which also undoes a bracketed AutoProfile translation.
void Reset() {
    Slots() = Defaults();
}

} // namespace MainWindowTexts
