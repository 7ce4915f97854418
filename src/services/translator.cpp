/*
 * Translates forms from language files. A process-wide state holds the singleton translator, the
 * locale environment, the files already reported as unreadable, and folder listings cached while a
 * listing scope is open. A TVormethTranslator keeps search folders and the forms it has
 * translated. SetLanguage normalizes the id, installs Qt's own translation and translates every
 * registered form again. Translating a form reads the language bytes, taking a file from the
 * search folders when one exists and a built-in resource otherwise. It parses them into sections,
 * picks the form's section or the default one, and hands each line to the form by its number. A
 * destroyed form takes itself off every live translator.
 */
#include "services/translator.h"

#include "platform/CodePage.h"
#include "platform/FileRead.h"
#include "platform/ProcessState.h"
#include "platform/StrUtils.h"
#include "services/app3.h"
#include "services/language_resources.h"
#include "services/utils.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QLibraryInfo>
#include <QLocale>
#include <QRegularExpression>
#include <QSet>
#include <QStringDecoder>
#include <QTranslator>
#include <memory>
#include <utility>

namespace {

// Process-wide state ----------------------------------------------------------------------------

struct TranslatorState {
    // First, so that it outlives the singleton at the end of the process.
    QList<TVormethTranslator*> liveTranslators; // every translator a destroyed form leaves
    QString appName;
    // Created by Translator() on first use.
    std::unique_ptr<TVormethTranslator> instance;
    // Replaced by SetLocaleEnvironment; UserMessagesLocale, InstallerLocale and InstalledLocales
    // read from it.
    TLocaleEnvironment environment = SystemLocaleEnvironment();
    // Paths already told to the user, so each unreadable file is reported once per run.
    QSet<QString> reportedFiles;
    // Nesting count of TLanguageListingScope objects; folder listings are cached only while it is
    // above zero.
    int listingScopes = 0;
    QHash<QString, QStringList> listings; // folder -> file names, while a listing scope is open
};

TranslatorState& State() {
    static TranslatorState state;
    return state;
}

void ResetTranslatorState() {
    TranslatorState& s = State();
    // liveTranslators is not cleared here: destroying the instance runs its destructor, which
    // takes it off that list.
    s.instance.reset();
    s.appName.clear();
    s.environment = SystemLocaleEnvironment();
    s.reportedFiles.clear();
    s.listings.clear();
    s.listingScopes = 0;
}
const StateResetRegistrar g_reset(&ResetTranslatorState);

// A file that exists but cannot be read is told to the user once per run, then treated as missing.
void ReportUnreadableFile(const QString& path) {
    if (State().reportedFiles.contains(path)) return;
    State().reportedFiles.insert(path);
    MsgBox(
        QStringLiteral("The language file \"%1\" could not be read; the built-in texts are used.").arg(path),
        MB_ICONWARNING);
}

// Parsing ---------------------------------------------------------------------------------------

// Exactly one leading byte-order mark is dropped; a second one is text of the first line.
QString DecodeLanguageFile(const QByteArray& bytes) {
    // The flag keeps a leading mark in the decoded text instead of letting the decoder consume it,
    // so the next line removes exactly one.
    QStringDecoder decoder(QStringConverter::Utf8, QStringConverter::Flag::ConvertInitialBom);
    QString text = decoder.decode(bytes);
    if (text.startsWith(QChar(0xFEFF))) text.remove(0, 1);
    return text;
}

QStringList LanguageFileLines(const QByteArray& bytes) {
    return SplitLines(DecodeLanguageFile(bytes));
}

// A header is a line whose first non-blank character is "[".
bool IsHeaderLine(QStringView line) {
    const QStringView trimmed = TrimView(line);
    return !trimmed.isEmpty() && trimmed.front() == QChar('[');
}

// The text after the first "[" up to the first "]" (or the end); blanks inside count.
QString SectionNameOf(const QString& line) {
    // "  [Main Form] x" gives "Main Form", and "[abc" gives "abc".
    const qsizetype open = line.indexOf(QChar('['));
    const qsizetype close = line.indexOf(QChar(']'), open + 1);
    return close < 0 ? line.mid(open + 1) : line.mid(open + 1, close - open - 1);
}

// Locale names ------------------------------------------------------------------------------------

// "de_DE.UTF-8@euro" -> "de_DE"; "C" and "POSIX" mean no locale.
QString StripLocaleName(const QString& name) {
    const QString base = name.section(QChar('.'), 0, 0).section(QChar('@'), 0, 0).trimmed();
    if (base == QLatin1String("C") || base == QLatin1String("POSIX")) return QString();
    return base;
}

// The Qt locale of a name; nothing for an empty name or one Qt does not know.
bool LocaleOf(const QString& name, QLocale& locale) {
    // Qt maps a name it does not know to the C locale, which is turned down here.
    if (name.isEmpty()) return false;
    locale = QLocale(name);
    return locale.language() != QLocale::C && locale.language() != QLocale::AnyLanguage;
}

QString LanguageCode(const QLocale& locale) {
    return QLocale::languageToCode(locale.language()).toLower();
}

QString TerritoryCode(const QLocale& locale) {
    if (locale.territory() == QLocale::AnyTerritory) return QString();
    return QLocale::territoryToCode(locale.territory()).toLower();
}

// The language's own name without a regional variant ("Deutsch" also for de_AT, whose regional
// name is "Österreichisches Deutsch"): the shortest name any locale of the language gives.
QString NativeLanguageName(const QLocale& locale) {
    // The cache is static and keyed by language, so each language is worked out once per process;
    // a state reset does not clear it.
    static QHash<int, QString> names;
    auto it = names.find(locale.language());
    if (it == names.end()) {
        QString shortest = locale.nativeLanguageName();
        for (const QLocale& l :
             QLocale::matchingLocales(locale.language(), QLocale::AnyScript, QLocale::AnyTerritory))
            if (!l.nativeLanguageName().isEmpty() && l.nativeLanguageName().size() < shortest.size())
                shortest = l.nativeLanguageName();
        it = names.insert(locale.language(), shortest);
    }
    return it.value();
}

// Files -------------------------------------------------------------------------------------------

bool Exists(const QString& path) {
    return !path.isEmpty() && QFileInfo::exists(path);
}

// The file names of a folder; kept while a listing scope is open, since the language lists ask
// for hundreds of languages at a time.
QStringList FolderEntries(const QString& folder) {
    TranslatorState& s = State();
    // Without an open scope every call lists the folder again.
    if (s.listingScopes == 0) return QDir(folder).entryList(QDir::Files | QDir::Hidden);
    auto it = s.listings.find(folder);
    if (it == s.listings.end())
        it = s.listings.insert(folder, QDir(folder).entryList(QDir::Files | QDir::Hidden));
    return it.value();
}

// A file of the folder whose name equals `name` without regard to case; empty when none.
QString FindIgnoringCase(const QString& folder, const QString& name) {
    // The first entry in listing order that matches wins.
    for (const QString& entry : FolderEntries(folder))
        if (entry.compare(name, Qt::CaseInsensitive) == 0) return folder + entry;
    return QString();
}

QString FileInFolder(const QString& folder, const QString& name) {
    const QString exact = folder + name;
    // An exact match is tried first; when it fails the whole folder is scanned ignoring case, so
    // "de.lng" finds "DE.LNG".
    if (Exists(exact)) return exact;
    // Files copied from other systems keep their own case ("DE.LNG").
    return FindIgnoringCase(folder, name);
}

} // namespace

// Free routines -----------------------------------------------------------------------------------

TLanguageFileContent ParseLanguageFile(const QByteArray& bytes) {
    // Lines before any header go to the default section. Blank lines are skipped without ending a
    // section. A header followed only by blank lines adds no entry. A repeated section name adds a
    // second entry, which GetTranslateStrings never reaches because it takes the first match.
    TLanguageFileContent content;
    QString section = kDefaultLanguageSection;
    QStringList* current = nullptr;
    for (const QString& line : LanguageFileLines(bytes)) {
        if (TrimView(line).isEmpty()) continue;
        if (IsHeaderLine(line)) {
            section = SectionNameOf(line);
            current = nullptr;
            continue;
        }
        if (!current) {
            content.append({section, QStringList()});
            current = &content.last().second;
        }
        current->append(line);
    }
    return content;
}

// The key is the trimmed text before "=". Non-numeric text such as "caption=x" gives key 0 and
// true, so that line reaches the form as key 0. "-1=x" or "70000=x" give false and the line is
// skipped.
bool LanguageLineKey(const QString& line, quint16& key) {
    const qsizetype eq = line.indexOf(QChar('='));
    const QString text = Trim(eq < 0 ? line : line.left(eq));
    static const QRegularExpression number(
        QRegularExpression::anchoredPattern(QStringLiteral("[+-]?[0-9]+")));
    key = 0;
    if (!number.match(text).hasMatch()) return true;
    bool ok = false;
    const qlonglong value = text.toLongLong(&ok);
    if (!ok || value < 0 || value > 65535) return false;
    key = static_cast<quint16>(value);
    return true;
}

// A line without "=" has an empty value.
QString LanguageLineValue(const QString& line) {
    const qsizetype eq = line.indexOf(QChar('='));
    return eq < 0 ? QString() : Trim(line.mid(eq + 1));
}

// The id is lowercased and must be two or three letters with an optional dash and two to four
// letters: "DE" gives "de" and "en-CA" gives "en-ca", while "en_CA" gives an empty id.
QString NormalizeLanguageId(const QString& id) {
    const QString lower = id.toLower();
    if (lower == kDefaultLanguage) return lower;
    static const QRegularExpression pattern(
        QRegularExpression::anchoredPattern(QStringLiteral("[a-z]{2,3}(-[a-z]{2,4})?")));
    return pattern.match(lower).hasMatch() ? lower : QString();
}

// Only the earlier of the first "%s" and the first "%d" is filled: "%d of %s" with "3" gives "3 of
// %s".
QString FillPlaceholder(const QString& text, const QString& value) {
    const qsizetype s = text.indexOf(QLatin1String("%s"));
    const qsizetype d = text.indexOf(QLatin1String("%d"));
    qsizetype at = s;
    if (at < 0 || (d >= 0 && d < at)) at = d;
    if (at < 0) return text;
    return text.left(at) + value + text.mid(at + 2);
}

// Locale environment ------------------------------------------------------------------------------

TLocaleEnvironment SystemLocaleEnvironment() {
    TLocaleEnvironment env;
    env.variable = [](const char* name) { return qEnvironmentVariable(name); };
    // Lists every locale Qt knows except C, worked out again on each call.
    env.installedLocales = [] {
        QStringList names;
        const QList<QLocale> all =
            QLocale::matchingLocales(QLocale::AnyLanguage, QLocale::AnyScript, QLocale::AnyTerritory);
        for (const QLocale& l : all)
            if (l.language() != QLocale::C) names << l.name();
        return names;
    };
    return env;
}

void SetLocaleEnvironment(const TLocaleEnvironment& environment) {
    State().environment = environment;
}

QString UserMessagesLocale() {
    // The first variable that is set wins even when it strips to nothing: LC_ALL=C gives no
    // locale, and LANG is not consulted.
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const QString value = State().environment.variable(name);
        if (!value.isEmpty()) return StripLocaleName(value);
    }
    return QString();
}

QString InstallerLocale() {
    // LANGUAGE is a colon list, so "de_AT:de" gives "de_AT".
    const QString first = State().environment.variable("LANGUAGE").section(QChar(':'), 0, 0);
    return StripLocaleName(first);
}

QStringList InstalledLocales() {
    return State().environment.installedLocales();
}

// Built-in languages ------------------------------------------------------------------------------

namespace {

struct BuiltInTable {
    QList<QPair<QString, QByteArray>> items; // resource name, bytes
};

const BuiltInTable& BuiltIns() {
    // Built once. fromRawData wraps the embedded bytes without copying them.
    static const BuiltInTable table = [] {
        BuiltInTable t;
        for (unsigned long i = 0; i < kEmbeddedLanguageCount; ++i) {
            const TEmbeddedLanguage& e = kEmbeddedLanguages[i];
            t.items.append({QString::fromLatin1(e.resourceName),
                            QByteArray::fromRawData(reinterpret_cast<const char*>(e.data),
                                                    static_cast<qsizetype>(e.size))});
        }
        return t;
    }();
    return table;
}

} // namespace

const QByteArray* BuiltInLanguageResource(const QString& resourceName) {
    for (const auto& item : BuiltIns().items)
        if (item.first == resourceName) return &item.second;
    return nullptr;
}

QStringList BuiltInLanguages() {
    QStringList ids;
    for (const auto& item : BuiltIns().items)
        ids << item.first.mid(4).toLower().replace(QChar('_'), QChar('-'));
    return ids;
}

// Listing scope ---------------------------------------------------------------------------------------

TLanguageListingScope::TLanguageListingScope() {
    ++State().listingScopes;
}

TLanguageListingScope::~TLanguageListingScope() {
    // The cache lives until the outermost scope ends. The count is clamped so a stray extra
    // destruction cannot leave it negative.
    if (--State().listingScopes <= 0) {
        State().listingScopes = 0;
        State().listings.clear();
    }
}

namespace {

// Qt's own texts (file dialogs, standard buttons, context menus) speak the chosen language too;
// Qt's translation of a language it has no file for is English, and nothing is said about it.
void UseQtTranslations(const QString& language) {
    // Only one Qt translator is kept. The previous one is removed and deleted before another is
    // loaded, so the default language or a failed load leaves none installed.
    static QTranslator* installed = nullptr;
    if (!QCoreApplication::instance()) return;
    if (installed) {
        QCoreApplication::removeTranslator(installed);
        delete std::exchange(installed, nullptr);
    }
    if (language == kDefaultLanguage) return;
    auto qt = std::make_unique<QTranslator>();
    const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    // A language id is "de" or "en-ca"; Qt names a locale "en_CA".
    const QString country = language.section(u'-', 1);
    const QString locale =
        language.section(u'-', 0, 0) + (country.isEmpty() ? QString() : u'_' + country.toUpper());
    // Loads the "qtbase" file for that locale from Qt's translation folder; on failure the
    // unique_ptr frees the translator.
    if (!qt->load(QLocale(locale), QStringLiteral("qtbase"), QStringLiteral("_"), folder)) return;
    QCoreApplication::installTranslator(qt.get());
    installed = qt.release();
}

} // namespace

// ITranslatable -----------------------------------------------------------------------------------

ITranslatable::~ITranslatable() {
    for (TVormethTranslator* t : State().liveTranslators)
        t->RemoveForm(this);
}

// TVormethTranslator --------------------------------------------------------------------------------

TVormethTranslator::TVormethTranslator(const QString& AppName)
    : FLanguage(kDefaultLanguage), FCurrentLocale(UserMessagesLocale()), FAppName(AppName) {
    // Registered so that destroyed forms can take themselves off this translator's list.
    State().liveTranslators.append(this);
}

TVormethTranslator::~TVormethTranslator() {
    State().liveTranslators.removeAll(this);
}

void TVormethTranslator::SetLanguage(const QString& value) {
    // An invalid id keeps the current language, but Qt's translation and every form are still
    // applied again.
    const QString id = NormalizeLanguageId(value);
    if (!id.isEmpty()) FLanguage = id;
    UseQtTranslations(FLanguage);
    // A form may be destroyed while another one is translated: each is checked before its turn.
    const QList<ITranslatable*> forms = FTranslatedForms;
    for (ITranslatable* form : forms)
        if (FTranslatedForms.contains(form)) TranslateForm(form);
}

void TVormethTranslator::AddPath(const QString& path) {
    // Duplicates are found ignoring case. Prepending means the most recently added folder is
    // searched first and is the one GetPathToWrite returns.
    const QString folder = IncludeTrailingPathDelimiter(path);
    if (folder.isEmpty()) return;
    for (const QString& known : FPathList)
        if (known.compare(folder, Qt::CaseInsensitive) == 0) return;
    FPathList.prepend(folder);
}

bool TVormethTranslator::Translate(ITranslatable* O) {
    // Registering after translating means a form is translated each time Translate is called but
    // is listed only once.
    if (!O) return true;
    TranslateForm(O);
    if (!FTranslatedForms.contains(O)) FTranslatedForms.append(O);
    return true;
}

void TVormethTranslator::TranslateForm(ITranslatable* O) {
    // The language is read and parsed again for every form, so a language file edited on disk
    // takes effect on the next translation.
    const QStringList lines = GetTranslateStrings(O->GetTranslateSectionName());
    for (const QString& line : lines) {
        quint16 key = 0;
        if (LanguageLineKey(line, key)) O->Translate(key, LanguageLineValue(line));
    }
    // Called after all lines, and also when the section gave none.
    O->PostTranslate();
}

void TVormethTranslator::RemoveForm(ITranslatable* O) {
    FTranslatedForms.removeAll(O);
}

bool TVormethTranslator::IsRegistered(const ITranslatable* O) const {
    for (const ITranslatable* form : FTranslatedForms)
        if (form == O) return true;
    return false;
}

QByteArray TVormethTranslator::ReadLanguageBytes(const QString& aLanguage, bool& found) {
    found = false;
    const QString fileName = GetFileName(aLanguage);
    // A file that exists but cannot be read is reported once and the built-in resource of the same
    // language is used instead.
    if (Exists(fileName)) {
        QByteArray bytes;
        QString error;
        if (ReadRegularFile(fileName, bytes, error)) {
            found = true;
            return bytes;
        }
        ReportUnreadableFile(fileName);
    }
    if (const QByteArray* resource = BuiltInLanguageResource(GetResourceLanguageFileName(aLanguage))) {
        found = true;
        return *resource;
    }
    return QByteArray();
}

void TVormethTranslator::LoadLanguageFile() {
    bool found = false;
    // When neither a file nor a resource exists the content is empty, so forms get no lines.
    FLanguageFileContent = ParseLanguageFile(ReadLanguageBytes(FLanguage, found));
}

QStringList TVormethTranslator::GetTranslateStrings(const QString& Name) {
    LoadLanguageFile();
    // A section matching the form's name ignoring case wins. Otherwise the default section,
    // matched exactly, is used.
    for (const TLanguageSection& section : FLanguageFileContent)
        if (section.first.compare(Name, Qt::CaseInsensitive) == 0) return section.second;
    for (const TLanguageSection& section : FLanguageFileContent)
        if (section.first == kDefaultLanguageSection) return section.second;
    return QStringList();
}

QString TVormethTranslator::GetFileName(const QString& aLang, const QString& aPath) const {
    // An invalid id gives no name, which makes Exists false for it.
    const QString lang = NormalizeLanguageId(aLang.isEmpty() ? FLanguage : aLang);
    if (lang.isEmpty()) return QString();
    const QString name = lang + QStringLiteral(".lng");
    // An explicit folder is used as given and skips the search.
    if (!aPath.isEmpty()) return aPath + name;
    for (const QString& folder : FPathList) {
        const QString found = FileInFolder(folder, name);
        if (!found.isEmpty()) return found;
    }
    // With no match the name goes into the folder added first, whether or not it exists there;
    // with no folders the name is empty.
    return FPathList.isEmpty() ? QString() : FPathList.last() + name;
}

void TVormethTranslator::GetLanguageFile(const QString& aLanguage, QStringList& list) {
    bool found = false;
    const QByteArray bytes = ReadLanguageBytes(aLanguage.isEmpty() ? FLanguage : aLanguage, found);
    // When nothing is found the caller's list is left untouched.
    if (!found) return;
    list = LanguageFileLines(bytes);
}

TTranlationLanguageFileType TVormethTranslator::GetTranslationType(const QString& aLanguage) const {
    const QString lang = aLanguage.isEmpty() ? FLanguage : aLanguage;
    if (Exists(GetFileName(lang))) return TTranlationLanguageFileType::tlftFile;
    if (NormalizeLanguageId(lang).isEmpty()) return TTranlationLanguageFileType::tlftNotAvailable;
    if (IsResourceLanguageFileAvailable(lang)) return TTranlationLanguageFileType::tlftResource;
    return TTranlationLanguageFileType::tlftNotAvailable;
}

bool TVormethTranslator::IsTranslationAvailable(const QString& aLanguage) const {
    return GetTranslationType(aLanguage) != TTranlationLanguageFileType::tlftNotAvailable;
}

QString TVormethTranslator::GetResourceLanguageFileName(const QString& aLang) const {
    return QStringLiteral("LNG_") + GetResourceLanguageName(aLang.isEmpty() ? FLanguage : aLang);
}

// Only the first dash is replaced: "en-ca" becomes "EN_CA".
QString TVormethTranslator::GetResourceLanguageName(const QString& aLang) {
    QString name = aLang.toUpper();
    const qsizetype dash = name.indexOf(QChar('-'));
    if (dash >= 0) name[dash] = QChar('_');
    return name;
}

bool TVormethTranslator::IsResourceLanguageFileAvailable(const QString& aLang) {
    return BuiltInLanguageResource(QStringLiteral("LNG_") + GetResourceLanguageName(aLang)) != nullptr;
}

QString TVormethTranslator::GetPathToWrite() const {
    return FPathList.isEmpty() ? QString() : FPathList.first();
}

QString TVormethTranslator::GetInstallerLocale() const {
    const QString installer = InstallerLocale();
    // The installer's LANGUAGE setting takes precedence over the messages locale.
    return installer.isEmpty() ? FCurrentLocale : installer;
}

QString TVormethTranslator::GetLanguageForLocale(const QString& Locale, bool AddCountry) {
    QLocale locale;
    if (!LocaleOf(Locale, locale)) return QString();
    const QString language = LanguageCode(locale);
    const QString country = TerritoryCode(locale);
    // "de_AT" gives "de-at" with AddCountry and "de" without.
    if (!AddCountry || country.isEmpty()) return language;
    return language + QChar('-') + country;
}

QString TVormethTranslator::GetDefaultAvailableLanguage() const {
    // Tries the installer locale with and then without its country, then the messages locale the
    // same way. With LANGUAGE=de_AT and only a "de" translation, "de-at" fails and "de" is chosen.
    for (const QString& locale : {GetInstallerLocale(), FCurrentLocale}) {
        for (const bool withCountry : {true, false}) {
            const QString id = GetLanguageForLocale(locale, withCountry);
            if (!id.isEmpty() && IsTranslationAvailable(id)) return id;
        }
    }
    return kDefaultLanguage;
}

QString TVormethTranslator::GetDefaultLanguage() const {
    return GetLanguageForLocale(FCurrentLocale, true);
}

QString TVormethTranslator::GetDefaultCountry() const {
    QLocale locale;
    return LocaleOf(FCurrentLocale, locale) ? TerritoryCode(locale) : QString();
}

TMyLocaleInfo TVormethTranslator::GetMyLocaleInfo(const QString& LocaleID, bool CaptionCountry) {
    TMyLocaleInfo info;
    info.Language = MyGetLocaleStr(LocaleID, LOCALE_SISO639LANGNAME, QString()).toLower();
    info.Country = MyGetLocaleStr(LocaleID, LOCALE_SISO3166CTRYNAME, QString()).toLower();
    const QString nativeLanguage = MyGetLocaleStr(LocaleID, LOCALE_SNATIVELANGNAME, info.Language);
    if (CaptionCountry) {
        // The caption reads "language - native language ( native country )". Names Qt cannot give
        // fall back to the codes.
        info.CountryLanguage = info.Language + QChar('-') + info.Country;
        const QString nativeCountry = MyGetLocaleStr(LocaleID, LOCALE_SNATIVECTRYNAME, info.Country);
        info.Caption = QStringLiteral("%1 - %2 ( %3 )").arg(info.Language, nativeLanguage, nativeCountry);
    } else {
        info.CountryLanguage = info.Language;
        info.Caption = QStringLiteral("%1 - %2").arg(info.Language, nativeLanguage);
    }
    return info;
}

QString TVormethTranslator::MyGetLocaleStr(const QString& Locale, int LocaleType, const QString& Default) {
    QLocale locale;
    if (!LocaleOf(Locale, locale)) return Default;
    QString value;
    switch (LocaleType) {
    case LOCALE_SISO639LANGNAME:
        value = LanguageCode(locale);
        break;
    case LOCALE_SISO3166CTRYNAME:
        value = TerritoryCode(locale);
        break;
    case LOCALE_SNATIVELANGNAME:
        value = NativeLanguageName(locale);
        break;
    case LOCALE_SNATIVECTRYNAME:
        value = locale.nativeTerritoryName();
        break;
    // An unknown LocaleType gives the default.
    default:
        break;
    }
    return value.isEmpty() ? Default : value;
}

// The singleton ---------------------------------------------------------------------------------

void SetTranslatorAppName(const QString& name) {
    State().appName = name;
}

// The app name is read only when the instance is created, so SetTranslatorAppName must come before
// the first call. The application folder is added first and so ends up last in the search order
// once more folders are added.
TVormethTranslator& Translator() {
    auto& instance = State().instance;
    if (!instance) {
        instance = std::make_unique<TVormethTranslator>(State().appName);
        instance->AddPath(App().AppPath);
        instance->SetLanguage(instance->GetDefaultAvailableLanguage());
    }
    return *instance;
}

TVormethTranslator& TranslatorAddPath(const QString& path) {
    Translator().AddPath(path);
    return Translator();
}
