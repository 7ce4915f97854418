/*
 * Checks the language files built into the program: which ten are embedded, which forms and sample
 * texts the English file holds, and that every other language has exactly the English sections,
 * keys and placeholders. TextsOf reads one file by its resource name and parses it into sections
 * of key/text pairs. It fails the test for a repeated section, a repeated key or a line whose key
 * can't be read. PlaceholdersOf reduces a text to its places so translations can be compared. The
 * program's message texts are also checked against the English file in both directions.
 */
#include "platform/MessageTexts.h"
#include "services/translator.h"
#include "support/TestSupport.h"

#include <QMap>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

using SectionTexts = QMap<quint16, QString>;
using FileTexts = QMap<QString, SectionTexts>;

// Every key and text of a built-in language, with a failure for each malformed line.
FileTexts TextsOf(const QString& language) {
    // GetResourceLanguageFileName maps the language id to the name of the embedded resource.
    const QByteArray* bytes =
        BuiltInLanguageResource(TVormethTranslator("x").GetResourceLanguageFileName(language));
    EXPECT_NE(bytes, nullptr) << language.toStdString();
    FileTexts texts;
    // A missing resource has already failed the check above; the empty map lets callers carry on
    // with their own checks.
    if (!bytes) return texts;
    for (const TLanguageSection& section : ParseLanguageFile(*bytes)) {
        EXPECT_FALSE(texts.contains(section.first))
            << language.toStdString() << " repeats " << section.first.toStdString();
        SectionTexts& keys = texts[section.first];
        for (const QString& line : section.second) {
            quint16 key = 0;
            const bool delivered = LanguageLineKey(line, key);
            // A line whose key can't be read, or reads as 0, counts as malformed.
            EXPECT_TRUE(delivered && key != 0) << language.toStdString() << ": " << line.toStdString();
            EXPECT_FALSE(keys.contains(key)) << language.toStdString() << " repeats " << key;
            keys[key] = LanguageLineValue(line);
        }
    }
    return texts;
}

// The places of a text: "%s" and "%d" in their order, the numbered ones ("%1") in any order.
QStringList PlaceholdersOf(const QString& text) {
    QStringList ordered, numbered;
    // Only %s, %d and %1 to %9 count as places.
    static const QRegularExpression placeholder(QStringLiteral("%[sd1-9]"));
    for (const QRegularExpressionMatch& m : placeholder.globalMatch(text))
        (m.captured()[1].isDigit() ? numbered : ordered) << m.captured();
    numbered.sort();
    return ordered + numbered;
}

} // namespace

TEST(BuiltInLanguages, TheTenLanguagesAreEmbedded) {
    QStringList ids = BuiltInLanguages();
    // Sorting makes the check independent of the order in which BuiltInLanguages returns the ids.
    ids.sort();
    EXPECT_EQ(ids, (QStringList{"de", "en", "en-ca", "es", "fr", "it", "pl", "pt", "ru", "uk"}));
}

TEST(BuiltInLanguages, EnglishHoldsTheTextsOfEveryForm) {
    const FileTexts en = TextsOf("en");
    EXPECT_EQ(en.keys(), (QStringList{"TfmAbout", "TfmMain", "TfmSelfTranslate", "TfmSelfUpdate"}));
    const struct {
        const char* section;
        quint16 key;
        const char* text;
    } samples[] = {
        {"TfmMain", 10003, "Browse"},
        {"TfmMain", 10031, "Convert..."},
        {"TfmMain", 10043, "Select a file with transactions"},
        {"TfmMain", 10411, "Payees/Categories"},
        {"TfmMain", 10053, "Unique Transaction ID"},
        {"TfmMain", 10064, "Record Type"},
        {"TfmMain", 10426, "Name (payee/r)"},
        {"TfmMain", 10066, "All Files"},
        {"TfmMain", 10443,
         "Balance is not important as you are importing transactions, but you can set it if your "
         "software uses it."},
        {"TfmMain", 10718, "Map Accounts:"},
        {"TfmMain", 10722, "Cannot find the Bank ID directory. Quicken must be installed to do this lookup."},
        {"TfmAbout", 33002, "Version"},
        {"TfmSelfUpdate", 31002, "New version %s is available!"},
        {"TfmSelfTranslate", 32001, "Translate yourself! (Thank you in advance!)"},
        {"TfmSelfTranslate", 32014,
         "Would you like to send the language file to us to be included on the official release?"},
    };
    for (const auto& s : samples)
        EXPECT_EQ(en.value(s.section).value(s.key), QString::fromUtf8(s.text)) << s.key;
    // Every key each form shows: the update dialog's five, the self-translation dialog's twelve.
    EXPECT_EQ(en.value("TfmSelfUpdate").keys(), (QList<quint16>{31001, 31002, 31003, 31004, 31005}));
    EXPECT_EQ(en.value("TfmSelfTranslate").size(), 12);
}

// Each language must have the English sections and, within each section, the English keys. Each
// text must be non-empty, contain no '[' and hold the same places as its English counterpart.
TEST(BuiltInLanguages, EveryLanguageHoldsExactlyTheKeysAndPlaceholdersOfEnglish) {
    const FileTexts en = TextsOf("en");
    for (const QString& language : BuiltInLanguages()) {
        const std::string name = language.toStdString();
        const FileTexts texts = TextsOf(language);
        EXPECT_EQ(texts.keys(), en.keys()) << name;
        for (auto section = en.begin(); section != en.end(); ++section) {
            const SectionTexts& own = texts.value(section.key());
            EXPECT_EQ(own.keys(), section.value().keys()) << name << " " << section.key().toStdString();
            for (auto it = own.begin(); it != own.end(); ++it) {
                EXPECT_FALSE(it.value().isEmpty()) << name << " " << it.key();
                EXPECT_FALSE(it.value().contains('[')) << name << " " << it.key();
                EXPECT_EQ(PlaceholdersOf(it.value()), PlaceholdersOf(section.value().value(it.key())))
                    << name << " " << it.key();
            }
        }
    }
}

// The messages about files have one wording per key, and the English file holds the program's own.
TEST(BuiltInLanguages, EnglishHoldsTheMessagesAsTheProgramWordsThem) {
    const SectionTexts en = TextsOf("en").value("TfmMain");
    QList<quint16> keys;
    // Every message key must be unique, lie in the message range and have the same wording in the
    // English file.
    for (const TTextKey* text : MessageTexts::kAll) {
        EXPECT_FALSE(keys.contains(text->key)) << text->key;
        keys << text->key;
        EXPECT_TRUE(MessageTexts::IsMessageKey(text->key)) << text->key;
        EXPECT_EQ(en.value(text->key), QString::fromUtf8(text->english)) << text->key;
    }
    // This is the reverse check: from kFirstKey onward, each English key that IsMessageKey accepts
    // must belong to one of the program's messages. The loop stops at the first key it rejects.
    for (auto it = en.lowerBound(MessageTexts::kFirstKey);
         it != en.end() && MessageTexts::IsMessageKey(it.key()); ++it)
        EXPECT_TRUE(keys.contains(it.key())) << it.key() << " is no message of the program";
}

TEST(BuiltInLanguages, TranslatedLanguagesDifferFromEnglish) {
    // A file copied from English and left untranslated would pass the key test.
    const SectionTexts en = TextsOf("en").value("TfmMain");
    for (const QString& language : BuiltInLanguages()) {
        // English variants are skipped because they are meant to match English.
        if (language.startsWith("en")) continue;
        const SectionTexts own = TextsOf(language).value("TfmMain");
        int same = 0;
        for (auto it = own.begin(); it != own.end(); ++it)
            if (it.value() == en.value(it.key())) ++same;
        // Fewer than ten identical texts are allowed, which leaves room for words that read the
        // same in both languages.
        EXPECT_LT(same, 10) << language.toStdString();
    }
}
