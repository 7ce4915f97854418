/*
 * Tests the language-file translator: parsing of .lng text into sections and keyed lines, checking
 * of language ids, placeholder filling, the search over language folders, and passes over
 * registered forms when the language changes. FakeForm stands in for a form, recording each key
 * and text and counting PostTranslate calls, and LanguageFolders builds a translator that searches
 * a user folder and a program folder. Locale detection runs against FakeEnvironment, so each case
 * fixes its environment variables and installed locales. Across the tests a user file wins over a
 * program file, which wins over the built-in resource text.
 */
#include "services/translator.h"

#include "services/utils.h"
#include "support/TestSupport.h"

#include <QCoreApplication>
#include <QDir>
#include <QMap>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

using testsupport::WriteFile;

namespace {

// A form that records what the translator hands it.
class FakeForm : public ITranslatable {
public:
    // The section name comes back from GetTranslateSectionName and picks the section of the
    // language file whose lines this form receives.
    explicit FakeForm(QString section) : section_(std::move(section)) {}
    void Translate(quint16 iKey, const QString& value) override {
        // Each text is recorded as key:value, so a test compares a whole pass as one list.
        texts << QString::number(iKey) + ":" + value;
    }
    QString GetTranslateSectionName() const override { return section_; }
    // Counting passes shows a form was visited even when no line matched it.
    void PostTranslate() override { ++postTranslates; }

    QStringList texts;
    int postTranslates = 0;

private:
    QString section_;
};

// A locale environment made of fixed variables.
TLocaleEnvironment FakeEnvironment(const QMap<QString, QString>& variables,
                                   const QStringList& installed = {"de_DE", "en_US", "en_CA"}) {
    TLocaleEnvironment env;
    // The lambdas capture copies, so the environment outlives the map and list passed in; an unset
    // name gives an empty string, as QMap::value does for a missing key.
    env.variable = [variables](const char* name) { return variables.value(QString::fromLatin1(name)); };
    env.installedLocales = [installed] { return installed; };
    return env;
}

// Two language folders, the user's one first, as the main window sets them up.
struct LanguageFolders {
    QTemporaryDir dir;
    QString user() const { return dir.path() + "/user/"; }
    QString program() const { return dir.path() + "/program/"; }
    // The program folder is added first and the user folder second, and the search then tries the
    // user folder first, as the precedence test shows.
    std::unique_ptr<TVormethTranslator> MakeTranslator() const {
        QDir().mkpath(user());
        QDir().mkpath(program());
        auto t = std::make_unique<TVormethTranslator>("Nimbrell");
        t->AddPath(program());
        t->AddPath(user());
        return t;
    }
};

QStringList SectionNames(const TLanguageFileContent& content) {
    QStringList names;
    for (const auto& section : content)
        names << section.first;
    return names;
}

} // namespace

TEST(LanguageFile, SplitsSectionsAndValueLines) {
    struct Case {
        const char* name;
        QByteArray bytes;
        QStringList sections;
        QStringList firstLines; // value lines of the first section
    };
    // A header is a line whose first non-blank character is [; its name runs to ] or the line end
    // with inner blanks kept, and lines before any header go under ---default---.
    const Case cases[] = {
        {"LF", "[A]\n1 = x\n2 = y\n[B]\n3 = z\n", {"A", "B"}, {"1 = x", "2 = y"}},
        {"BOM and CR LF", "\xEF\xBB\xBF[A]\r\n1 = x\r\n\r\n2 = y\r\n", {"A"}, {"1 = x", "2 = y"}},
        {"CR only", "[A]\r1 = x\r[B]\r2 = y", {"A", "B"}, {"1 = x"}},
        // Only the first mark is the file's; a second one keeps the header from being one.
        {"two byte-order marks",
         "\xEF\xBB\xBF\xEF\xBB\xBF[A]\n1 = x\n",
         {"---default---"},
         {QString(QChar(0xFEFF)) + "[A]", "1 = x"}},
        {"lines before the first header", "1 = x\n[A]\n2 = y\n", {"---default---", "A"}, {"1 = x"}},
        {"header with blanks and no closing bracket", "  [ A \n1 = x\n", {" A "}, {"1 = x"}},
        {"text after the closing bracket", "[A] note\n1 = x\n", {"A"}, {"1 = x"}},
        // A text that mentions a name in brackets stays a value line of its section.
        {"bracket inside a text", "[A]\n1 = Press [OK] now\n2 = y\n", {"A"}, {"1 = Press [OK] now", "2 = y"}},
        {"comment lines are value lines", "[A]\n; note\n1 = x\n", {"A"}, {"; note", "1 = x"}},
        {"header without lines makes no section", "[Empty]\n[A]\n1 = x\n", {"A"}, {"1 = x"}},
        {"blank lines are skipped", "[A]\n   \n\t\n1 = x\n", {"A"}, {"1 = x"}},
        {"nothing", "", {}, {}},
    };
    for (const Case& c : cases) {
        const TLanguageFileContent content = ParseLanguageFile(c.bytes);
        EXPECT_EQ(SectionNames(content), c.sections) << c.name;
        // An empty result has no first section to compare, so only the names are checked.
        if (!content.isEmpty()) {
            EXPECT_EQ(content.first().second, c.firstLines) << c.name;
        }
    }
}

TEST(LanguageFile, KeysAndValuesOfLines) {
    struct Case {
        const char* line;
        bool delivered;
        quint16 key;
        const char* value;
    };
    // The key is the number before the first = and the value is the trimmed text after it; text
    // that is no number gives key 0 and still counts as delivered, while a number outside 0 to
    // 65535 is refused.
    const Case cases[] = {
        {"10003 = Browse", true, 10003, "Browse"},
        {"  7=  a = b  ", true, 7, "a = b"},
        {"0 = zero", true, 0, "zero"},
        {"65535 = top", true, 65535, "top"},
        {"abc = x", true, 0, "x"}, // no number: key 0, which no form uses
        {"no equals sign", true, 0, ""},
        {"= x", true, 0, "x"},
        // Out of range: never wrapped onto a key in use (65536 + 10003 = 75539).
        {"75539 = wrapped", false, 0, "wrapped"},
        {"-1 = negative", false, 0, "negative"},
        {"99999999999999999999999 = huge", false, 0, "huge"},
    };
    for (const Case& c : cases) {
        // Starting at 1 shows that every case writes the key, 0 included.
        quint16 key = 1;
        EXPECT_EQ(LanguageLineKey(c.line, key), c.delivered) << c.line;
        EXPECT_EQ(key, c.key) << c.line;
        EXPECT_EQ(LanguageLineValue(c.line), QString::fromUtf8(c.value)) << c.line;
    }
}

TEST(LanguageFile, LanguageIdsAreCheckedBeforeUse) {
    const struct {
        const char* id;
        const char* normalized;
    } cases[] = {
        {"de", "de"},           {"EN-CA", "en-ca"}, {"Default", "default"}, {"fil", "fil"},
        {"zh-hant", "zh-hant"}, {"", ""},           {"../de", ""},          {"de/../../etc", ""},
        {"de_DE", ""},          {"d", ""},          {"deutsch", ""},        {"de-", ""},
        {"de-de-de", ""},       {"de.lng", ""},     {"de-12", ""},          {"de\n", ""},
    };
    // Accepted ids come back lower-case: two or three letters with an optional second part such as
    // ca or hant, or default. An id holding a path sign, underscore, dot, digit, newline or a
    // third part gives an empty id.
    for (const auto& c : cases)
        EXPECT_EQ(NormalizeLanguageId(c.id), QString::fromUtf8(c.normalized)) << c.id;
}

TEST(LanguageFile, PlaceholdersAreFilledAsText) {
    const struct {
        const char* text;
        const char* filled;
    } cases[] = {
        {"New version %s is available!", "New version 1.2 %d is available!"},
        {"%d transactions", "1.2 %d transactions"},
        {"no placeholder", "no placeholder"},
        {"%s and %s", "1.2 %d and %s"},
        {"%d before %s", "1.2 %d before %s"},
        {"100% %x", "100% %x"},
        {"ends with %", "ends with %"},
    };
    // Only the first %s or %d is replaced and the value goes in as is, so its own %d is not filled
    // again: "%s and %s" becomes "1.2 %d and %s". Other % signs stay.
    for (const auto& c : cases)
        EXPECT_EQ(FillPlaceholder(c.text, "1.2 %d"), QString::fromUtf8(c.filled)) << c.text;
}

TEST(TVormethTranslator, UserFileWinsOverProgramFileOverBuiltIn) {
    LanguageFolders folders;
    auto t = folders.MakeTranslator();
    t->SetLanguage("en");
    FakeForm form("TfmSelfUpdate");

    // With no language files the built-in resource supplies the text.
    t->Translate(&form);
    EXPECT_TRUE(form.texts.contains("31004:Update Now"));
    EXPECT_EQ(t->GetTranslationType(), TTranlationLanguageFileType::tlftResource);

    WriteFile(folders.program() + "en.lng", "[TfmSelfUpdate]\n31004 = From the program folder\n");
    form.texts.clear();
    t->Translate(&form);
    // The file's one line is all the form gets; built-in texts are not mixed in.
    EXPECT_EQ(form.texts, QStringList{"31004:From the program folder"});
    EXPECT_EQ(t->GetTranslationType(), TTranlationLanguageFileType::tlftFile);

    WriteFile(folders.user() + "en.lng", "[TfmSelfUpdate]\n31004 = From the user folder\n");
    form.texts.clear();
    t->Translate(&form);
    EXPECT_EQ(form.texts, QStringList{"31004:From the user folder"});
    EXPECT_EQ(t->GetFileName(), folders.user() + "en.lng");
    EXPECT_EQ(t->GetPathToWrite(), folders.user());
}

TEST(TVormethTranslator, FileNamesOnTheSearchPath) {
    LanguageFolders folders;
    auto t = folders.MakeTranslator();
    // None exists: the program folder's candidate.
    EXPECT_EQ(t->GetFileName("fr"), folders.program() + "fr.lng");
    // With a folder given, the name is built in that folder.
    EXPECT_EQ(t->GetFileName("fr", "/x/"), "/x/fr.lng");
    // A name in other case is found when the lower-case one is missing.
    WriteFile(folders.program() + "FR.LNG", "1 = x\n");
    EXPECT_EQ(t->GetFileName("fr"), folders.program() + "FR.LNG");
    // Ids match file names without regard to case.
    EXPECT_TRUE(t->IsTranslationAvailable("FR"));
    {
        // The language lists look folders up once per list.
        const TLanguageListingScope listing;
        EXPECT_EQ(t->GetFileName("fr"), folders.program() + "FR.LNG");
        EXPECT_FALSE(t->IsTranslationAvailable("xx"));
    }
    // A malformed id never names a file.
    EXPECT_TRUE(t->GetFileName("../fr").isEmpty());
    EXPECT_FALSE(t->IsTranslationAvailable("../fr"));
    // Adding a folder again, in other case, keeps the order.
    t->AddPath(folders.program().toUpper());
    t->AddPath(folders.user());
    EXPECT_EQ(t->PathList(), (QStringList{folders.user(), folders.program()}));
    // A translator without folders names no file.
    EXPECT_TRUE(TVormethTranslator("x").GetFileName("fr").isEmpty());
}

TEST(TVormethTranslator, AvailabilityOfLanguages) {
    LanguageFolders folders;
    auto t = folders.MakeTranslator();
    // en counts as available with no file because a built-in resource exists, while default needs
    // a file on the path.
    EXPECT_TRUE(t->IsTranslationAvailable("en"));
    EXPECT_FALSE(t->IsTranslationAvailable("xx"));
    EXPECT_FALSE(t->IsTranslationAvailable("default"));
    WriteFile(folders.user() + "default.lng", "1 = x\n");
    EXPECT_TRUE(t->IsTranslationAvailable("default"));
    // Resource names are the id upper-cased with - turned into _, and the file name adds the LNG_
    // prefix: en-ca becomes LNG_EN_CA.
    EXPECT_EQ(t->GetResourceLanguageFileName("en-ca"), "LNG_EN_CA");
    EXPECT_EQ(TVormethTranslator::GetResourceLanguageName("pt-br"), "PT_BR");
    EXPECT_TRUE(TVormethTranslator::IsResourceLanguageFileAvailable("en"));
}

TEST(TVormethTranslator, SectionsFallBackToTheDefaultSection) {
    LanguageFolders folders;
    auto t = folders.MakeTranslator();
    t->SetLanguage("fr");
    FakeForm main("TfmMain");
    FakeForm other("TfmOther");

    // Without a header, every form gets the lines; the section is found without regard to case.
    WriteFile(folders.user() + "fr.lng", " 1 = un \n[tfmmain]\n2 = deux\n");
    t->Translate(&main);
    t->Translate(&other);
    EXPECT_EQ(main.texts, QStringList{"2:deux"});
    EXPECT_EQ(other.texts, QStringList{"1:un"});

    // No default lines and no own section: no texts, but PostTranslate still runs.
    WriteFile(folders.user() + "fr.lng", "[TfmMain]\n2 = deux\n");
    other.texts.clear();
    t->Translate(&other);
    EXPECT_TRUE(other.texts.isEmpty());
    // Both passes over other count, the one above and this one.
    EXPECT_EQ(other.postTranslates, 2);

    // Two sections of one name: the first counts.
    WriteFile(folders.user() + "fr.lng", "[TfmMain]\n2 = first\n[TfmMain]\n2 = second\n");
    main.texts.clear();
    t->Translate(&main);
    EXPECT_EQ(main.texts, QStringList{"2:first"});
}

TEST(TVormethTranslator, RegistrationAndSwitchingLanguages) {
    LanguageFolders folders;
    auto t = folders.MakeTranslator();
    WriteFile(folders.user() + "fr.lng", "[TfmMain]\n2 = deux\n");
    WriteFile(folders.user() + "de.lng", "[TfmMain]\n2 = zwei\n");
    FakeForm a("TfmMain");
    t->SetLanguage("fr");
    // Translating a form registers it; the second call does not register it twice, so a later
    // switch gives one pass.
    t->Translate(&a);
    t->Translate(&a);
    {
        FakeForm b("TfmMain");
        t->Translate(&b);
        EXPECT_TRUE(t->IsRegistered(&b));
    }
    // b is gone: switching never calls it, and a is translated once per pass.
    a.texts.clear();
    t->SetLanguage("DE");
    EXPECT_EQ(t->Language(), "de");
    EXPECT_EQ(a.texts, QStringList{"2:zwei"});
    // Two direct Translate calls plus one switching pass make 3.
    EXPECT_EQ(a.postTranslates, 3);

    // The language in force translates again; a malformed id keeps it.
    t->SetLanguage("de");
    t->SetLanguage("../../etc/passwd");
    EXPECT_EQ(t->Language(), "de");
    // Both calls run a pass, the malformed one in the language kept, taking the count from 3 to 5.
    EXPECT_EQ(a.postTranslates, 5);

    t->RemoveForm(&a);
    t->SetLanguage("fr");
    // After RemoveForm a switch no longer reaches the form.
    EXPECT_EQ(a.postTranslates, 5);
    EXPECT_FALSE(t->IsRegistered(&a));
}

TEST(TVormethTranslator, AFormDestroyedDuringAPassIsNotCalled) {
    LanguageFolders folders;
    auto t = folders.MakeTranslator();
    struct Killer : FakeForm {
        using FakeForm::FakeForm;
        std::unique_ptr<FakeForm> victim;
        bool armed = false;
        void PostTranslate() override {
            // Destroying the victim inside the killer's pass is expected to take it off the list
            // before the translator reaches it, since it was registered later.
            if (armed) victim.reset();
        }
    };
    Killer killer("TfmMain");
    killer.victim = std::make_unique<FakeForm>("TfmMain");
    FakeForm* victim = killer.victim.get();
    t->Translate(&killer);
    t->Translate(victim); // registered after the killer
    killer.armed = true;
    // The victim is destroyed during this pass, so the unregistered form is skipped.
    t->SetLanguage("en");
    EXPECT_FALSE(t->IsRegistered(victim));
}

TEST(TVormethTranslator, UnreadableFileFallsBackAndIsReportedOnce) {
    LanguageFolders folders;
    auto t = folders.MakeTranslator();
    QStringList shown;
    SetMsgBoxHandler([&shown](const QString& text, int, const QString&) {
        shown << text;
        // Answering at once stands in for the message box so the test runs without a user.
        return IDOK;
    });
    // A folder in place of the file cannot be read as one.
    QDir().mkpath(folders.user() + "en.lng");
    t->SetLanguage("en");
    FakeForm form("TfmSelfUpdate");
    // The second pass does not report the same file again, as the count of 1 below shows.
    t->Translate(&form);
    t->Translate(&form);
    EXPECT_TRUE(form.texts.contains("31004:Update Now"));
    ASSERT_EQ(shown.size(), 1);
    EXPECT_TRUE(shown[0].contains(folders.user() + "en.lng"));
    // Clearing the handler keeps it from writing to shown after this test returns.
    SetMsgBoxHandler({});
}

TEST(TVormethTranslator, GetLanguageFileGivesTheRawLines) {
    LanguageFolders folders;
    auto t = folders.MakeTranslator();
    QStringList lines{"kept"};
    t->GetLanguageFile("xx", lines);
    // With no file the list is left as given.
    EXPECT_EQ(lines, QStringList{"kept"});
    WriteFile(folders.user() + "xx.lng", "\xEF\xBB\xBF[A]\r\n\r\n1 = x\r\n");
    t->GetLanguageFile("xx", lines);
    // The byte-order mark and CR LF endings are dropped but the blank line is kept, unlike
    // ParseLanguageFile.
    EXPECT_EQ(lines, (QStringList{"[A]", "", "1 = x"}));
    t->GetLanguageFile("en", lines);
    // For en, without a file, the lines come from the built-in resource.
    EXPECT_EQ(lines.first(), "[TfmMain]");
}

TEST(LocaleEnvironment, LanguageFromTheMessagesCategory) {
    struct Case {
        const char* name;
        QMap<QString, QString> variables;
        const char* userLocale;
        const char* installerLocale;
        const char* startLanguage;
    };
    // LC_ALL beats LC_MESSAGES, which beats LANG; the part from . or @ is dropped, and C or POSIX
    // give no locale. The first entry of LANGUAGE is the installer locale unless it is C. The
    // start language prefers the installer locale, keeps the country when a translation for it is
    // available, as en-ca is here, and otherwise takes the language alone, or default when nothing
    // matches.
    const Case cases[] = {
        {"nothing set", {}, "", "", "default"},
        {"LANG", {{"LANG", "en_US.UTF-8"}}, "en_US", "", "en"},
        {"LC_MESSAGES before LANG", {{"LC_MESSAGES", "en_GB"}, {"LANG", "xx_YY"}}, "en_GB", "", "en"},
        {"LC_ALL before all", {{"LC_ALL", "en_US@euro"}, {"LC_MESSAGES", "zz_ZZ"}}, "en_US", "", "en"},
        {"C locale", {{"LC_ALL", "C.UTF-8"}, {"LANG", "en_US"}}, "", "", "default"},
        {"POSIX locale", {{"LANG", "POSIX"}}, "", "", "default"},
        {"no translation", {{"LANG", "ja_JP.UTF-8"}}, "ja_JP", "", "default"},
        {"installer language first", {{"LANG", "ja_JP"}, {"LANGUAGE", "en_GB:ja"}}, "ja_JP", "en_GB", "en"},
        {"installer language C", {{"LANG", "en_US"}, {"LANGUAGE", "C"}}, "en_US", "", "en"},
        {"language with country", {{"LANG", "en_CA.UTF-8"}}, "en_CA", "", "en-ca"},
        {"language without country", {{"LANG", "de_AT.UTF-8"}}, "de_AT", "", "de"},
        {"Brazil", {{"LC_MESSAGES", "pt_BR"}}, "pt_BR", "", "pt"},
        {"installer Ukrainian", {{"LANG", "de_DE"}, {"LANGUAGE", "uk_UA:ru"}}, "de_DE", "uk_UA", "uk"},
    };
    for (const Case& c : cases) {
        // Each case installs its own environment and builds a fresh translator to read it.
        SetLocaleEnvironment(FakeEnvironment(c.variables));
        EXPECT_EQ(UserMessagesLocale(), QString::fromUtf8(c.userLocale)) << c.name;
        EXPECT_EQ(InstallerLocale(), QString::fromUtf8(c.installerLocale)) << c.name;
        TVormethTranslator t("Nimbrell");
        EXPECT_EQ(t.GetDefaultAvailableLanguage(), QString::fromUtf8(c.startLanguage)) << c.name;
    }
}

TEST(LocaleEnvironment, NamesOfLocales) {
    SetLocaleEnvironment(FakeEnvironment({{"LANG", "en_CA.UTF-8"}}));
    TVormethTranslator t("Nimbrell");
    EXPECT_EQ(t.GetDefaultLanguage(), "en-ca");
    // The country is the lower-case part after the underscore.
    EXPECT_EQ(t.GetDefaultCountry(), "ca");
    EXPECT_EQ(TVormethTranslator::GetLanguageForLocale("de_DE", true), "de-de");
    EXPECT_EQ(TVormethTranslator::GetLanguageForLocale("de_AT", false), "de");
    EXPECT_TRUE(TVormethTranslator::GetLanguageForLocale("", true).isEmpty());

    const TMyLocaleInfo withCountry = TVormethTranslator::GetMyLocaleInfo("de_DE", true);
    EXPECT_EQ(withCountry.Language, "de");
    EXPECT_EQ(withCountry.Country, "de");
    EXPECT_EQ(withCountry.CountryLanguage, "de-de");
    // The caption joins the id, the language's own name and, with a country, the country's own
    // name in brackets.
    EXPECT_EQ(withCountry.Caption, "de - Deutsch ( Deutschland )");
    const TMyLocaleInfo plain = TVormethTranslator::GetMyLocaleInfo("de_DE", false);
    EXPECT_EQ(plain.CountryLanguage, "de");
    EXPECT_EQ(plain.Caption, "de - Deutsch");
    // An empty locale gives the fallback text.
    EXPECT_EQ(TVormethTranslator::MyGetLocaleStr("", LOCALE_SNATIVELANGNAME, "fallback"), "fallback");
    EXPECT_EQ(InstalledLocales(), (QStringList{"de_DE", "en_US", "en_CA"}));
}

TEST(Translator, SingletonStartsInTheUsersLanguage) {
    SetLocaleEnvironment(FakeEnvironment({{"LANG", "en_US.UTF-8"}}));
    SetTranslatorAppName("Nimbrell");
    TVormethTranslator& t = Translator();
    // Translator returns one shared instance.
    EXPECT_EQ(&t, &Translator());
    EXPECT_EQ(t.Language(), "en");
    // It starts with one folder; an added one becomes the folder to write to, with a trailing
    // slash added.
    ASSERT_EQ(t.PathList().size(), 1);
    QTemporaryDir user;
    TranslatorAddPath(user.path());
    EXPECT_EQ(t.GetPathToWrite(), user.path() + "/");
}

// Qt's own texts (the file dialogs, Yes/No/Cancel, the context menus) follow the chosen language;
// a language Qt has no translation of, and the default, keep them English.
TEST(TVormethTranslator, QtsOwnTextsFollowTheLanguage) {
    int argc = 1;
    char name[] = "test";
    char* argv[] = {name, nullptr};
    // Qt installs translators only while a QCoreApplication exists.
    QCoreApplication app(argc, argv);
    TVormethTranslator t("x");
    // The lambda asks again on each call, so it always sees the translation in force.
    const auto cancel = [] { return QCoreApplication::translate("QPlatformTheme", "Cancel"); };
    const struct {
        const char* language;
        const char* cancel;
    } cases[] = {
        {"de", "Abbrechen"}, {"fr", "Annuler"}, {"ru", "Отмена"},    {"uk", "Скасувати"},
        {"pt", "Cancelar"},  {"eo", "Cancel"},  {"de", "Abbrechen"}, {"default", "Cancel"},
    };
    // eo, which Qt does not translate, must leave none of pt's text behind, and de's second turn
    // shows a language can be loaded again.
    for (const auto& c : cases) {
        t.SetLanguage(QString::fromLatin1(c.language));
        EXPECT_EQ(cancel(), QString::fromUtf8(c.cancel)) << c.language;
    }
}
