// Translation of the forms by numbered keys. A language file (UTF-8, ".lng") holds one section per
// form class with lines "key = text"; the translator finds the current language's file on its
// search path (the user's folder first, then the program's folder) or among the languages built
// into the program, and hands every registered form the texts of its section.
//
// On Linux a locale is its name ("de_DE"). The user's language comes from the messages category
// of the environment; the locale list and the names of languages and territories come from Qt.
#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <functional>

// A form whose texts the translator sets. Destroying it unregisters it, so the translator never
// calls a form that is gone.
class ITranslatable {
public:
    ITranslatable() = default;
    ITranslatable(const ITranslatable&) = delete;
    ITranslatable& operator=(const ITranslatable&) = delete;
    virtual ~ITranslatable();

    // Applies one text; a key the form does not use is ignored.
    virtual void Translate(quint16 iKey, const QString& value) = 0;
    // The language-file section of the form: its class name.
    virtual QString GetTranslateSectionName() const = 0;
    // Called once after all texts of one translation pass.
    virtual void PostTranslate() = 0;
};

enum class TTranlationLanguageFileType { tlftFile, tlftResource, tlftNotAvailable };

struct TMyLocaleInfo {
    QString LocaleID;        // not filled by GetMyLocaleInfo
    QString Language;        // ISO 639, lower case
    QString Country;         // ISO 3166, lower case
    QString CountryLanguage; // the language id: Language or Language-Country
    QString Caption;         // text of a language menu entry
};

// One section of a language file: its name and its value lines in file order.
using TLanguageSection = QPair<QString, QStringList>;
using TLanguageFileContent = QList<TLanguageSection>;

// The section of value lines that stand before the first header.
inline const QString kDefaultLanguageSection = QStringLiteral("---default---");
// The language id of the forms' own texts.
inline const QString kDefaultLanguage = QStringLiteral("default");

// Locale types of MyGetLocaleStr, numbered as the platform numbers them.
constexpr int LOCALE_SNATIVELANGNAME = 4;
constexpr int LOCALE_SNATIVECTRYNAME = 8;
constexpr int LOCALE_SISO639LANGNAME = 89;
constexpr int LOCALE_SISO3166CTRYNAME = 90;

// Language files ------------------------------------------------------------------------------

// Splits a language file (UTF-8, with or without byte-order mark, CR LF, LF or CR) into its
// sections. A header is a line whose first non-blank character is "["; empty lines are skipped;
// a header without value lines makes no section.
TLanguageFileContent ParseLanguageFile(const QByteArray& bytes);
// The key of a value line: the trimmed text before the first "=" as a decimal number, 0 when it
// is no number; false when it is a number outside 0..65535, which no form may receive.
bool LanguageLineKey(const QString& line, quint16& key);
// The trimmed text after the first "=", empty when the line has none.
QString LanguageLineValue(const QString& line);
// The lower-cased id when it is "default" or a language code with an optional country code
// ("de", "en-ca"); empty otherwise, so a malformed id never becomes a path.
QString NormalizeLanguageId(const QString& id);
// The text with its first "%s" or "%d" replaced by `value` as plain text; a text without a
// placeholder is returned as it is.
QString FillPlaceholder(const QString& text, const QString& value);

// The raw bytes of a built-in language ("LNG_DE"); null when the program has none of that name.
const QByteArray* BuiltInLanguageResource(const QString& resourceName);
// The ids of the built-in languages ("de", "en-ca", ...).
QStringList BuiltInLanguages();

// While one lives, the folders of the search path are listed once for the case-insensitive search
// of language files; a language list that asks about every locale opens one.
class TLanguageListingScope {
public:
    TLanguageListingScope();
    ~TLanguageListingScope();
    TLanguageListingScope(const TLanguageListingScope&) = delete;
    TLanguageListingScope& operator=(const TLanguageListingScope&) = delete;
};

// Locale environment ----------------------------------------------------------------------------

// Where the translator learns about the user's locale; tests replace it.
struct TLocaleEnvironment {
    // The value of an environment variable, empty when it is not set.
    std::function<QString(const char* name)> variable;
    // Every locale installed on the system, as names ("de_DE"), in the platform's order.
    std::function<QStringList()> installedLocales;
};
void SetLocaleEnvironment(const TLocaleEnvironment& environment);
// The process environment and Qt's locale list.
TLocaleEnvironment SystemLocaleEnvironment();

// The user's locale for messages: LC_ALL, then LC_MESSAGES, then LANG, without codeset and
// modifier; empty for "C" and "POSIX" or when none is set.
QString UserMessagesLocale();
// The first entry of LANGUAGE when it is set and not "C"; empty otherwise.
QString InstallerLocale();
QStringList InstalledLocales();

// The translator ------------------------------------------------------------------------------

class TVormethTranslator {
public:
    explicit TVormethTranslator(const QString& AppName);
    ~TVormethTranslator();
    TVormethTranslator(const TVormethTranslator&) = delete;
    TVormethTranslator& operator=(const TVormethTranslator&) = delete;

    QString Language() const { return FLanguage; }
    // Lower-cases the id; an id that is neither "default" nor a language code keeps the current
    // language. Translates every registered form again, in registration order.
    void SetLanguage(const QString& value);
    const QStringList& PathList() const { return FPathList; }
    // Puts the folder (a trailing separator is added) at the front of the search path unless it
    // is already in it, compared without regard to case.
    void AddPath(const QString& path);

    // Hands the form the texts of its section, calls its PostTranslate and registers it.
    bool Translate(ITranslatable* O);
    void RemoveForm(ITranslatable* O);
    bool IsRegistered(const ITranslatable* O) const;

    // Reads the current language's file (or built-in resource) into its sections.
    void LoadLanguageFile();
    // Loads the file anew and returns the section of that name (without regard to case), else
    // the lines before the first header, else nothing.
    QStringList GetTranslateStrings(const QString& Name);
    // aPath + aLang + ".lng" when aPath is given; otherwise the first existing file of the search
    // path (the lower-case name first, then any name that matches without regard to case), else
    // the last folder's candidate. Empty for a malformed language id or an empty search path.
    QString GetFileName(const QString& aLang = QString(), const QString& aPath = QString()) const;
    // The raw lines of the language's file, else of its built-in resource; `list` is left as it
    // is when neither can be read.
    void GetLanguageFile(const QString& aLanguage, QStringList& list);
    TTranlationLanguageFileType GetTranslationType(const QString& aLanguage = QString()) const;
    bool IsTranslationAvailable(const QString& aLanguage) const;
    QString GetResourceLanguageFileName(const QString& aLang = QString()) const;
    static QString GetResourceLanguageName(const QString& aLang);
    static bool IsResourceLanguageFileAvailable(const QString& aLang);
    // The first folder of the search path, where the user's own files go.
    QString GetPathToWrite() const;

    // The locale of the installer language, else the user's own locale.
    QString GetInstallerLocale() const;
    // "de" or, with the country, "de-de"; empty for a locale without a language.
    static QString GetLanguageForLocale(const QString& Locale, bool AddCountry);
    QString GetDefaultAvailableLanguage() const;
    QString GetDefaultLanguage() const;
    QString GetDefaultCountry() const;
    static TMyLocaleInfo GetMyLocaleInfo(const QString& LocaleID, bool CaptionCountry);
    static QString MyGetLocaleStr(const QString& Locale, int LocaleType, const QString& Default);

    const TLanguageFileContent& LanguageFileContent() const { return FLanguageFileContent; }

private:
    QByteArray ReadLanguageBytes(const QString& aLanguage, bool& found);
    void TranslateForm(ITranslatable* O);

    QString FLanguage;
    QString FCurrentLocale;
    QString FAppName;
    QList<ITranslatable*> FTranslatedForms;
    TLanguageFileContent FLanguageFileContent;
    QStringList FPathList;
};

// The application name of the singleton; call it before the first Translator().
void SetTranslatorAppName(const QString& name);
// The singleton, made on first use with the program's folder on its search path and the start
// language chosen from the environment.
TVormethTranslator& Translator();
// Translator().AddPath(path).
TVormethTranslator& TranslatorAddPath(const QString& path);
