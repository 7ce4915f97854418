// A message is told in English or in the window's language from one value: its wording's key
// and the values that fill its places.
#include "platform/UserText.h"

#include <gtest/gtest.h>

namespace {

// A key pairs a number, used to look up a translation, with the English wording whose %n places
// the values fill.
constexpr TTextKey kRefused{10990, "%1 is %2, not a statement file"};
constexpr TTextKey kPipe{10991, "a pipe"};

} // namespace

// A TUserText holds the key and its values, not a finished string, so Text() picks up translations
// installed after it was built while English() stays fixed.
TEST(UserText, ToldInEnglishOrInTheWindowsLanguage) {
    const TUserText text(kRefused, {QStringLiteral("in.ofx"), kPipe});
    EXPECT_EQ(text.English(), QStringLiteral("in.ofx is a pipe, not a statement file"));
    EXPECT_EQ(text.Text(), text.English()); // no translation yet
    // Replace installs translations by key. The value kPipe is itself a key, so it is translated
    // too.
    UserTextTranslations::Replace({{10990, QStringLiteral("%1 ist %2, keine Kontoauszugsdatei")},
                                   {10991, QStringLiteral("eine Pipe")}});
    EXPECT_EQ(text.Text(), QStringLiteral("in.ofx ist eine Pipe, keine Kontoauszugsdatei"));
    EXPECT_EQ(text.English(), QStringLiteral("in.ofx is a pipe, not a statement file"));
    EXPECT_EQ(text.Key(), 10990);
}

// A translation is used only when it has the same places as the English; with a place missing or
// one extra, the English wording is used. Values are filled in a single pass.
TEST(UserText, PlacesAreFilledOnceAndMayMove) {
    struct Case {
        const char* what;
        QString translation;
        QString told;
    } cases[] = {
        {"places in another order", QStringLiteral("%2 — %1"), QStringLiteral("a pipe — 100%1.ofx")},
        {"a place dropped: English", QStringLiteral("%1 ist keine Datei"),
         QStringLiteral("100%1.ofx is a pipe, not a statement file")},
        {"a place too many: English", QStringLiteral("%1 %2 %3"),
         QStringLiteral("100%1.ofx is a pipe, not a statement file")},
        {"no translation: English", QString(), QStringLiteral("100%1.ofx is a pipe, not a statement file")},
    };
    for (const Case& c : cases) {
        // Each Replace call sets the whole translation table for this case.
        UserTextTranslations::Replace({{10990, c.translation}});
        // A file name holding "%1" is a value, never a place.
        EXPECT_EQ(TUserText(kRefused, {QStringLiteral("100%1.ofx"), kPipe}).Text(), c.told) << c.what;
    }
}

// A text built from a plain string has key 0 and is shown as written, with no places filled.
TEST(UserText, PlainTextsPatternsAndLines) {
    UserTextTranslations::Replace({{10991, QStringLiteral("eine Pipe")}});
    const TUserText plain(QStringLiteral("50% of %1 read"));
    EXPECT_EQ(plain.Text(), QStringLiteral("50% of %1 read")); // told as it is
    EXPECT_EQ(plain.Key(), 0);
    // FileNote joins a file name and a keyed text with ': ', and only the keyed part is
    // translated.
    const TUserText note = FileNote(QStringLiteral("a%2.pdf"), kPipe);
    EXPECT_EQ(note.Text(), QStringLiteral("a%2.pdf: eine Pipe"));
    EXPECT_EQ(note.English(), QStringLiteral("a%2.pdf: a pipe"));
    // Lines joins texts with newlines, and an empty list gives an empty text.
    const TUserText lines = TUserText::Lines({note, plain});
    EXPECT_EQ(lines.English(), QStringLiteral("a%2.pdf: a pipe\n50% of %1 read"));
    EXPECT_TRUE(TUserText::Lines({}).isEmpty());
    EXPECT_TRUE(TUserText().isEmpty());
}
