/*
 * Stores settings in INI files through TStorage: scalars go to section "main", and a string list
 * keeps its count under its key in "main" and its items in section "main_" + key. A read with no
 * file, a missing value or text that does not parse gives back the caller's default, so a damaged
 * value never stops the program. Each write flushes before it returns. Two process-wide stores,
 * one for the product and one for the whole maker, are created lazily without a file.
 * InitSettingsStorage gives them their files, and the process state reset destroys both.
 */
#include "services/settings_helper.h"

#include "platform/Clock.h"
#include "platform/Locale.h"
#include "platform/ProcessState.h"
#include "platform/StrUtils.h"
#include "services/utils.h"

#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QSet>
#include <algorithm>
#include <climits>
#include <utility>
#include <vector>

namespace {

const QString kMain = QStringLiteral("main");
// A list's items go into this prefix plus the list key, so a list "recent" fills section
// "main_recent".
const QString kListPrefix = QStringLiteral("main_");

// Finalization order: the product's store first, then the maker-wide one.
struct Stores {
    std::unique_ptr<TStorage> app;
    std::unique_ptr<TStorage> company;
    // The product store is released before the maker-wide one, both here and when the static is
    // destroyed at process end.
    void Clear() {
        app.reset();
        company.reset();
    }
    ~Stores() { Clear(); }
};

Stores& Singletons() {
    static Stores stores;
    return stores;
}

void ResetStores() {
    Singletons().Clear();
}
// After a state reset the next AppStorage or CompanyStorage call creates a fresh store with no
// file.
const StateResetRegistrar g_reset(&ResetStores);

// Only plain hex digits pass, so text such as "0x+1" or "0x 1" is turned down before toULongLong
// sees it.
bool IsHexDigits(const QString& s) {
    if (s.isEmpty()) return false;
    for (const QChar c : s) {
        const char16_t u = c.unicode();
        if (!((u >= '0' && u <= '9') || (u >= 'a' && u <= 'f') || (u >= 'A' && u <= 'F'))) return false;
    }
    return true;
}

// Decimal text; text of more than two characters starting with 0x or 0X is hexadecimal and may
// use all 32 bits.
bool ParseStoredInteger(const QString& s, int& value) {
    // The size check sends a bare "0x" to the decimal parser.
    if (s.size() > 2 && s[0] == QChar('0') && (s[1] == QChar('x') || s[1] == QChar('X'))) {
        const QString digits = s.mid(2);
        if (!IsHexDigits(digits)) return false;
        bool ok = false;
        const qulonglong v = digits.toULongLong(&ok, 16);
        if (!ok || v > 0xFFFFFFFFULL) return false;
        // Values above INT_MAX wrap through quint32, so "0xFFFFFFFF" reads as -1.
        value = static_cast<int>(static_cast<quint32>(v));
        return true;
    }
    return TryStrToInt(s, value);
}

// A canonical non-negative decimal number ("0", "17", not "07" or "+1").
bool ParseListIndex(const QString& key, int& index) {
    // At most ten digits cannot overflow qint64. Turning down a leading zero stops "07" and "7"
    // from both naming item 7.
    if (key.isEmpty() || key.size() > 10 || (key.size() > 1 && key[0] == QChar('0'))) return false;
    qint64 v = 0;
    for (const QChar c : key) {
        if (c < QChar('0') || c > QChar('9')) return false;
        v = v * 10 + (c.unicode() - '0');
    }
    if (v > INT_MAX) return false;
    index = static_cast<int>(v);
    return true;
}

// Date text in the order of the user's short date format, parts separated by the date separator;
// without a year the current year is meant, a two-digit year lies within 50 years of today.
bool ParseShortDate(const QString& text, TDateTime& date) {
    const PlatformLocale& locale = CurrentLocale();
    const QStringList parts = Trim(text).split(locale.dateSeparator);
    if (parts.size() < 2 || parts.size() > 3) return false;
    QList<int> numbers;
    QList<int> widths;
    for (const QString& raw : parts) {
        const QString p = Trim(raw);
        if (p.isEmpty() || p.size() > 4) return false;
        for (const QChar c : p)
            if (c < QChar('0') || c > QChar('9')) return false;
        numbers << p.toInt();
        widths << static_cast<int>(p.size());
    }
    // The order comes from the first d, m and y letters of the format, so "dd.MM.yyyy" gives
    // "dmy". Any format missing one of the three falls back to "mdy".
    QString order; // e.g. "mdy"
    for (const QChar c : locale.shortDateFormat) {
        const QChar l = c.toLower();
        if ((l == QChar('d') || l == QChar('m') || l == QChar('y')) && !order.contains(l)) order += l;
    }
    if (order.size() != 3) order = QStringLiteral("mdy");
    // With two parts the year is dropped from the order, so "dmy" becomes "dm" and the year stays
    // the current one.
    if (numbers.size() == 2) order.remove(QChar('y'));
    int year = YearOf(Clock::Today()), month = 0, day = 0;
    for (qsizetype i = 0; i < order.size(); ++i) {
        if (order[i] == QChar('d'))
            day = numbers[i];
        else if (order[i] == QChar('m'))
            month = numbers[i];
        else {
            year = numbers[i];
            // The year is put in the century that places it at or after the threshold. With a
            // threshold of 1975, "80" becomes 1980, while "30" becomes 1930, which lies below it,
            // so it becomes 2030.
            if (widths[i] <= 2) {
                const int threshold = YearOf(Clock::Today()) - 50;
                year += threshold / 100 * 100;
                if (year < threshold) year += 100;
            }
        }
    }
    // False when TryEncodeDate turns the numbers down, and the caller then keeps its default.
    return TryEncodeDate(year, month, day, date);
}

} // namespace

TStorage::TStorage() = default;

TStorage::~TStorage() {
    try {
        CloseIni();
    } catch (...) {
        // Every write was already flushed or reported to its caller.
    }
}

// Writes any pending changes to disk before releasing the INI object.
void TStorage::CloseIni() {
    if (!FIni) return;
    FIni->UpdateFile();
    FIni.reset();
}

// An empty name leaves the store without a file, so reads give defaults and writes do nothing.
void TStorage::AssignFile(const QString& aFileName) {
    CloseIni();
    FIniFileName = aFileName;
    if (!FIniFileName.isEmpty()) FIni = std::make_unique<TIniFile>(FIniFileName);
    Flush();
}

QString TStorage::FileName() const {
    return FIniFileName;
}

QString TStorage::StorageFolder() const {
    if (FIniFileName.isEmpty()) return QString();
    return IncludeTrailingPathDelimiter(QFileInfo(FIniFileName).path());
}

QString TStorage::ReadString(const QString& key, const QString& value) {
    return FIni ? FIni->ReadString(kMain, key, value) : value;
}

// Reads the raw text and parses it here, so hex is accepted and text such as "abc" gives the
// default.
int TStorage::ReadInteger(const QString& key, int value) {
    if (!FIni) return value;
    int v = 0;
    return ParseStoredInteger(FIni->ReadString(kMain, key, QString()), v) ? v : value;
}

// Any stored integer other than 0 is true, "2" included. Unparseable text gives the default.
bool TStorage::ReadBoolean(const QString& key, bool value) {
    return ReadInteger(key, value ? 1 : 0) != 0;
}

TDateTime TStorage::ReadDate(const QString& key, TDateTime value) {
    if (!FIni) return value;
    TDateTime d = 0;
    return ParseShortDate(FIni->ReadString(kMain, key, QString()), d) ? d : value;
}

// Parsed with the user's decimal separator, which is the one WriteFloat writes.
double TStorage::ReadFloat(const QString& key, double value) {
    if (!FIni) return value;
    double v = 0;
    return TryStrToFloat(FIni->ReadString(kMain, key, QString()), v, CurrentLocale().decimalSeparator)
               ? v
               : value;
}

// The list is cleared only when there is a file. A count of zero, a negative count or an
// unparseable count leaves it empty.
void TStorage::ReadStringList(const QString& key, QStringList& value) {
    if (!FIni) return;
    value.clear();
    const int n = ReadInteger(key, 0);
    if (n <= 0) return;
    // Items "0" .. n-1; the first of repeated keys counts, missing and empty items are skipped.
    std::vector<std::pair<int, QString>> items;
    QSet<int> seen;
    const auto pairs = FIni->ReadSectionPairs(kListPrefix + key);
    for (const auto& pair : pairs) {
        int index = 0;
        if (!ParseListIndex(pair.first, index) || index >= n || seen.contains(index)) continue;
        seen.insert(index);
        if (!pair.second.isEmpty()) items.emplace_back(index, pair.second);
    }
    // Section pairs arrive in file order. With count 3 and the lines "2=c", "0=a", "0=x", "5=z"
    // and "1=", the kept items are (2,c) and (0,a), and sorting gives "a", "c".
    std::sort(items.begin(), items.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    value.reserve(static_cast<qsizetype>(items.size()));
    for (auto& item : items)
        value.append(std::move(item.second));
}

void TStorage::WriteString(const QString& key, const QString& value) {
    if (!FIni) return;
    FIni->WriteString(kMain, key, value);
    Flush();
}

void TStorage::WriteInteger(const QString& key, int value) {
    WriteString(key, QString::number(value));
}

void TStorage::WriteBoolean(const QString& key, bool value) {
    WriteString(key, value ? QStringLiteral("1") : QStringLiteral("0"));
}

// Written in the same short date format that ParseShortDate reads back.
void TStorage::WriteDate(const QString& key, TDateTime value) {
    WriteString(key, FormatDateTime(CurrentLocale().shortDateFormat, value));
}

void TStorage::WriteFloat(const QString& key, double value) {
    // Uses the shortest text that reads back to the same double, with "." swapped for the locale's
    // separator: 2.5 becomes "2,5" when the separator is ",".
    QString text = QString::number(value, 'g', QLocale::FloatingPointShortest);
    text.replace(QChar('.'), CurrentLocale().decimalSeparator);
    WriteString(key, text);
}

void TStorage::WriteStringList(const QString& key, const QStringList& value) {
    if (!FIni) return;
    // An empty list removes its count, so ReadStringList gives an empty list.
    if (!value.isEmpty())
        FIni->WriteString(kMain, key, QString::number(value.size()));
    else
        FIni->DeleteKey(kMain, key);
    const QString section = kListPrefix + key;
    // Erasing first stops items of a longer earlier list from staying behind in the section.
    if (FIni->SectionExists(section)) FIni->EraseSection(section);
    for (qsizetype i = 0; i < value.size(); ++i)
        FIni->WriteString(section, QString::number(i), value[i]);
    Flush();
}

void TStorage::DeleteValue(const QString& key) {
    if (!FIni) return;
    FIni->DeleteKey(kMain, key);
    Flush();
}

// Only section "main" is checked, so for a list this tests its count key.
bool TStorage::ValueStored(const QString& key) {
    return FIni && FIni->ValueExists(kMain, key);
}

void TStorage::Flush() {
    if (FIni) FIni->UpdateFile();
}

// Pending changes are written by CloseIni before the file is read again.
void TStorage::Reload() {
    CloseIni();
    if (!FIniFileName.isEmpty()) FIni = std::make_unique<TIniFile>(FIniFileName);
}

TStorage& AppStorage() {
    auto& store = Singletons().app;
    if (!store) store = std::make_unique<TStorage>();
    return *store;
}

TStorage& CompanyStorage() {
    auto& store = Singletons().company;
    if (!store) store = std::make_unique<TStorage>();
    return *store;
}

// Each file is placed on its own, so an existing product file can stay directly in the
// configuration folder while the maker-wide file goes into the sub-folder.
void InitSettingsStorage(const QString& appName) {
    QString base = IncludeTrailingPathDelimiter(SpecialFolder(CSIDL_APPDATA));
    if (base.isEmpty()) base = TempFolder(); // no home folder: settings last for this run only
    const QString makerFolder = base + QStringLiteral("Brindlecot/");
    auto folderFor = [&](const QString& fileName) {
        // A file already lying directly in the base folder keeps its place there. Otherwise the
        // maker sub-folder is created and used.
        if (QFileInfo(base + fileName).isFile()) return base;
        QDir().mkpath(makerFolder); // a failure shows when the file is first written
        return makerFolder;
    };
    const QString appFile = appName + QStringLiteral(".ini");
    const QString companyFile = QStringLiteral("brindlecot.ini");
    const QString productFolder = folderFor(appFile);
    const QString companyFolder = folderFor(companyFile);
    AppStorage().AssignFile(productFolder + appFile);
    CompanyStorage().AssignFile(companyFolder + companyFile);
}
