// Mapping records and the ".csvmap" profile format.
#include "csvimport/CSVParser.h"
#include "model/DateHelper.h"
#include "platform/Locale.h"
#include "platform/StrUtils.h"

#include <QHash>
#include <array>

namespace {

using Member = QString TCSVConfig::*;

// Pairs a profile key with the record field it fills. LoadCSVConfig and SaveCSVConfig both walk
// these tables, so a field missing from them is never read from or written to a profile, and table
// order sets the written order.
struct StoredKey {
    const char* key;
    Member field;
};

// Column and output fields in the order a profile is written; the file format keys
// (HASHEADER, STARTLINE, FIELDSEPARATOR) are written between BALANCE and the output fields.
constexpr std::array<StoredKey, 38> kLeadingKeys{{
    {"DATE", &TCSVConfig::DateField},
    {"MEMO", &TCSVConfig::MemoField},
    {"CHECK", &TCSVConfig::CheckField},
    {"AMOUNT", &TCSVConfig::AmountField},
    {"IN", &TCSVConfig::AmountInField},
    {"OUT", &TCSVConfig::AmountOutField},
    {"NAME", &TCSVConfig::NameField},
    {"REFERENCE", &TCSVConfig::ReferenceField},
    {"REFERENCE2", &TCSVConfig::Reference2Field},
    {"ACCOUNT", &TCSVConfig::AccountField},
    {"ACCOUNTID", &TCSVConfig::AccountIDField},
    {"ACCOUNTTYPE", &TCSVConfig::AccountTypeField},
    {"ADDRESS", &TCSVConfig::AddressField},
    {"CATEGORY", &TCSVConfig::CategoryField},
    {"TAGS", &TCSVConfig::TagField},
    {"CLASS", &TCSVConfig::ClassField},
    {"IIFTYPE", &TCSVConfig::IIFTypeField},
    {"MEMO2", &TCSVConfig::Memo2Field},
    {"CLEAR", &TCSVConfig::ClearedField},
    {"REIMBURSE", &TCSVConfig::ReimbursedField},
    {"INVESTMENTACTION", &TCSVConfig::InvestmentActionField},
    {"SECURITYNAME", &TCSVConfig::SecurityNameField},
    {"PRICE", &TCSVConfig::PriceField},
    {"QUANTITY", &TCSVConfig::QuantityField},
    {"COMMISSION", &TCSVConfig::CommissionField},
    {"AMOUNTTRANSFERRED", &TCSVConfig::AmountTransferredField},
    {"CURRENCY", &TCSVConfig::CurrencyField},
    {"BANKID", &TCSVConfig::BankIDField},
    {"COLUMNTYPE", &TCSVConfig::ColumnTypeField},
    {"SPLIT1", &TCSVConfig::Split1Field},
    {"SPLIT2", &TCSVConfig::Split2Field},
    {"SPLIT3", &TCSVConfig::Split3Field},
    {"SPLIT4", &TCSVConfig::Split4Field},
    {"SPLIT5", &TCSVConfig::Split5Field},
    {"SPLIT6", &TCSVConfig::Split6Field},
    {"SPLIT7", &TCSVConfig::Split7Field},
    {"SPLIT8", &TCSVConfig::Split8Field},
    {"BALANCE", &TCSVConfig::BalanceField},
}};

// Written after FIELDSEPARATOR by SaveCSVConfig. OUTPUTACCOUNTID is not listed here; LoadCSVConfig
// reads it separately.
constexpr std::array<StoredKey, 16> kTrailingKeys{{
    {"OUTPUTACCOUNTQIFTYPE", &TCSVConfig::OutputAccountQIFType},
    {"OUTPUTACCOUNTOFXTYPE", &TCSVConfig::OutputAccountOFXType},
    {"OUTPUTACCOUNTNAME", &TCSVConfig::OutputAccountName},
    {"OUTPUTCURRENCY", &TCSVConfig::OutputCurrency},
    {"NAMETYPE", &TCSVConfig::NameTypeField},
    {"ENTRY", &TCSVConfig::EntryField},
    {"BILLABLE", &TCSVConfig::BillableField},
    {"DESCRIPTION", &TCSVConfig::DescriptionField},
    {"NOTES", &TCSVConfig::NotesField},
    {"ADJUSTMENT", &TCSVConfig::AdjustmentField},
    {"PARENTACCOUNTNAME", &TCSVConfig::ParentAccountNameField},
    {"PARENTACCOUNTID", &TCSVConfig::ParentAccountIDField},
    {"PARENTACCOUNTTYPE", &TCSVConfig::ParentAccountTypeField},
    {"PARENTCLASS", &TCSVConfig::ParentClassField},
    {"INVITEM", &TCSVConfig::InvItemFIeld},
    {"TICKER", &TCSVConfig::TickerField},
}};

// Fields 2-29, 34-46, then the listed tail: the columns ListMappedColumns reports.
constexpr std::array<Member, 50> kListedColumns{
    &TCSVConfig::DateField,
    &TCSVConfig::MemoField,
    &TCSVConfig::CheckField,
    &TCSVConfig::AmountField,
    &TCSVConfig::AmountInField,
    &TCSVConfig::AmountOutField,
    &TCSVConfig::ReferenceField,
    &TCSVConfig::Reference2Field,
    &TCSVConfig::AccountField,
    &TCSVConfig::AccountIDField,
    &TCSVConfig::AccountTypeField,
    &TCSVConfig::AddressField,
    &TCSVConfig::CategoryField,
    &TCSVConfig::TagField,
    &TCSVConfig::ClassField,
    &TCSVConfig::IIFTypeField,
    &TCSVConfig::Memo2Field,
    &TCSVConfig::ClearedField,
    &TCSVConfig::ReimbursedField,
    &TCSVConfig::InvestmentActionField,
    &TCSVConfig::SecurityNameField,
    &TCSVConfig::PriceField,
    &TCSVConfig::QuantityField,
    &TCSVConfig::CommissionField,
    &TCSVConfig::AmountTransferredField,
    &TCSVConfig::CurrencyField,
    &TCSVConfig::BankIDField,
    &TCSVConfig::ColumnTypeField,
    &TCSVConfig::Split1Field,
    &TCSVConfig::Split2Field,
    &TCSVConfig::Split3Field,
    &TCSVConfig::Split4Field,
    &TCSVConfig::Split5Field,
    &TCSVConfig::Split6Field,
    &TCSVConfig::Split7Field,
    &TCSVConfig::Split8Field,
    &TCSVConfig::BalanceField,
    &TCSVConfig::NameField,
    &TCSVConfig::NameTypeField,
    &TCSVConfig::EntryField,
    &TCSVConfig::AdjustmentField,
    &TCSVConfig::NotesField,
    &TCSVConfig::DescriptionField,
    &TCSVConfig::BillableField,
    &TCSVConfig::ParentAccountNameField,
    &TCSVConfig::ParentAccountTypeField,
    &TCSVConfig::ParentAccountIDField,
    &TCSVConfig::ParentClassField,
    &TCSVConfig::InvItemFIeld,
    &TCSVConfig::TickerField,
};

// Upper-cased key -> value of the first line carrying it.
QHash<QString, QString> FirstValuePerKey(const QStringList& list) {
    // Lines without '=' are skipped. Keys are trimmed and upper-cased, but values are kept
    // untrimmed, so "date = 3" is stored under DATE as " 3".
    QHash<QString, QString> values;
    for (const QString& line : list) {
        const qsizetype eq = line.indexOf(QChar('='));
        if (eq < 0) continue;
        const QString key = line.left(eq).trimmed().toUpper();
        // The first occurrence wins: for ["Date=3", "DATE=5"], DATE maps to "3" and the later line
        // is ignored.
        if (!values.contains(key)) values.insert(key, line.mid(eq + 1));
    }
    return values;
}

void ReadFileFormat(const QHash<QString, QString>& values, TCSVConfig& config) {
    // Only the first character is used, so "FIELDSEPARATOR=;;" gives ';'. A missing or empty value
    // leaves the separator that ClearCSVConfig took from the locale.
    const QString sep = values.value(QStringLiteral("FIELDSEPARATOR"));
    if (!sep.isEmpty()) config.CFieldSeparator = sep[0];
    // Only the exact text "1" turns the header on. "true" or " 1" (the value is untrimmed) gives
    // false.
    config.CHasHeader = values.value(QStringLiteral("HASHEADER")) == QStringLiteral("1");
    int start = 1;
    // A missing key, text TryStrToInt rejects, or a value below 1 all fall back to 1. For example,
    // "0" becomes 1.
    if (!TryStrToInt(values.value(QStringLiteral("STARTLINE")), start) || start < 1) start = 1;
    config.StartLine = start;
}

// Empty fields are left out. On load, a missing key reads back as an empty string, so the field
// round-trips unchanged.
void WriteKeys(const TCSVConfig& config, const StoredKey* begin, const StoredKey* end, QStringList& list) {
    for (const StoredKey* k = begin; k != end; ++k) {
        const QString& value = config.*(k->field);
        if (!value.isEmpty()) list.append(QLatin1String(k->key) + QChar('=') + value);
    }
}

} // namespace

// Returns a reference, so callers can assign to the chosen split column through it.
QString& TCSVConfig::SplitField(int k) {
    static constexpr std::array<Member, 8> splits{&TCSVConfig::Split1Field, &TCSVConfig::Split2Field,
                                                  &TCSVConfig::Split3Field, &TCSVConfig::Split4Field,
                                                  &TCSVConfig::Split5Field, &TCSVConfig::Split6Field,
                                                  &TCSVConfig::Split7Field, &TCSVConfig::Split8Field};
    // k is clamped to 1..8 before indexing: SplitField(0) yields Split1Field and SplitField(9)
    // yields Split8Field, so the array is never indexed out of range.
    return this->*splits[static_cast<size_t>(qBound(1, k, 8) - 1)];
}

const QString& TCSVConfig::SplitField(int k) const {
    // Reuses the non-const lookup and only hands back a const reference, so nothing is modified
    // through the cast.
    return const_cast<TCSVConfig*>(this)->SplitField(k);
}

void ClearCSVConfig(TCSVConfig& config) {
    // Resets every field to its default. The date format and separator are then taken from the
    // current settings, so a cleared record has the locale's list separator rather than an empty
    // one.
    config = TCSVConfig();
    config.CDateFormat = TDateHelper::GetCurrentDateFormat();
    config.CFieldSeparator = CurrentLocale().listSeparator;
}

void CopyCSVFormat(const TCSVConfig& source, TCSVConfig& dest) {
    // The copy is needed because ClearCSVConfig(dest) would also wipe source when both are the
    // same record. Only the four format settings below survive; all column mappings end up empty.
    const TCSVConfig kept = source; // source and dest may be the same record
    ClearCSVConfig(dest);
    dest.StartLine = kept.StartLine;
    dest.CFieldSeparator = kept.CFieldSeparator;
    dest.CHasHeader = kept.CHasHeader;
    dest.CDateFormat = kept.CDateFormat;
}

void LoadCSVConfig(const QStringList& list, TCSVConfig& config) {
    // Clearing first means the date format and any absent format key keep their current-settings
    // defaults. CDateFormat is never read from the profile.
    ClearCSVConfig(config);
    const QHash<QString, QString> values = FirstValuePerKey(list);
    for (const StoredKey& k : kLeadingKeys)
        config.*(k.field) = values.value(QLatin1String(k.key));
    for (const StoredKey& k : kTrailingKeys)
        config.*(k.field) = values.value(QLatin1String(k.key));
    config.OutputAccountID = values.value(QStringLiteral("OUTPUTACCOUNTID"));
    // PAYEE is consulted only when NAME is absent or empty, so NAME takes precedence when both are
    // present.
    if (config.NameField.isEmpty()) config.NameField = values.value(QStringLiteral("PAYEE"));
    // Runs last and reads the format keys from the same first-value map.
    ReadFileFormat(values, config);
}

void SaveCSVConfig(const TCSVConfig& config, QStringList& list) {
    // The output replaces any previous list contents.
    list.clear();
    WriteKeys(config, kLeadingKeys.data(), kLeadingKeys.data() + kLeadingKeys.size(), list);
    // These three keys are written even at their defaults, unlike the mapping fields. CDateFormat
    // is not written.
    list.append(QStringLiteral("HASHEADER=") + (config.CHasHeader ? u'1' : u'0'));
    list.append(QStringLiteral("STARTLINE=") + QString::number(config.StartLine));
    list.append(QStringLiteral("FIELDSEPARATOR=") + config.CFieldSeparator);
    WriteKeys(config, kTrailingKeys.data(), kTrailingKeys.data() + kTrailingKeys.size(), list);
}

// Appends to the caller's list without clearing it. Values come out in kListedColumns order, with
// NameField after BalanceField. The same column text mapped to two fields is appended twice.
void ListMappedColumns(const TCSVConfig& config, QStringList& list) {
    for (Member m : kListedColumns)
        if (!(config.*m).isEmpty()) list.append(config.*m);
}
