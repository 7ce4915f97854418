#include "platform/CodePage.h"

#include "support/TestSupport.h"

#include <gtest/gtest.h>

TEST(CodePage, SystemTextPrefersByteOrderMarkThenUtf8ThenWindows1252) {
    struct Case {
        QByteArray bytes;
        QString expected;
    } cases[] = {
        {QByteArray("\xEF\xBB\xBF"
                    "caf\xC3\xA9"),
         QString::fromUtf8("caf\xC3\xA9")},
        {QByteArray("caf\xC3\xA9"), QString::fromUtf8("caf\xC3\xA9")},
        {QByteArray("caf\xE9 \x80 \x97"), QString::fromUtf16(u"caf\u00E9 \u20AC \u2014")},
        {QByteArray("\xFF\xFE"
                    "a\0b\0",
                    6),
         QStringLiteral("ab")},
        {QByteArray("\xFE\xFF"
                    "\0a\0b",
                    6),
         QStringLiteral("ab")},
        {QByteArray(), QString()},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DecodeSystemText(c.bytes), c.expected);
}

TEST(CodePage, SplitLinesAtEveryLineEnd) {
    EXPECT_EQ(
        SplitLines(QStringLiteral("a\r\nb\nc\rd")),
        (QStringList{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"), QStringLiteral("d")}));
    EXPECT_EQ(SplitLines(QStringLiteral("a\r\r\nb\n")),
              (QStringList{QStringLiteral("a"), QString(), QStringLiteral("b")}));
    EXPECT_EQ(SplitLines(QStringLiteral("\n")), QStringList{QString()});
    EXPECT_TRUE(SplitLines(QString()).isEmpty());
}

TEST(CodePage, EncodesEachOutputCodePage) {
    const QString text = QString::fromUtf16(u"caf\u00E9 \u20AC \u05D0 \u65E5 \U0001F600");
    EXPECT_EQ(EncodeText(text, CodePage::Windows1252), QByteArray("caf\xE9 \x80 ? ? ?"));
    EXPECT_EQ(EncodeText(text, CodePage::Windows1255), QByteArray("caf? \x80 \xE0 ? ?"));
    EXPECT_EQ(EncodeText(text, CodePage::ShiftJis932), QByteArray("caf? ? ? \x93\xFA ?"));
    EXPECT_EQ(EncodeText(text, CodePage::Utf8), text.toUtf8());
    EXPECT_EQ(EncodeText(QStringLiteral("plain"), CodePage::UsAscii), QByteArray("plain"));
}

TEST(CodePage, ReduceToAsciiMapsOneCharacterToOne) {
    EXPECT_EQ(ReduceToAscii(QString::fromUtf16(u"Cr\u00E8me br\u00FBl\u00E9e \u20AC5 \u00C6 \U0001F600!")),
              QStringLiteral("Creme brulee ?5 ? ?!"));
}
