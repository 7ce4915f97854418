#include "platform/CodePage.h"

#include "support/TestSupport.h"

#include <gtest/gtest.h>
#include <iconv.h>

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
        // Only the first bytes are a mark: one that follows it is a character of the text.
        {QByteArray("\xEF\xBB\xBF\xEF\xBB\xBF"
                    "a\xEF\xBB\xBF"),
         QStringLiteral("\uFEFFa\uFEFF")},
        {QByteArray("\xFF\xFE\xFF\xFE"
                    "a\0",
                    6),
         QStringLiteral("\uFEFFa")},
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

namespace {

// One character through the platform's own conversion, as the encoder of the output file used
// to call it: its Windows-1252 bytes, or "?" when the code page has none.
QByteArray IconvWindows1252(const QString& one) {
    iconv_t cd = iconv_open("WINDOWS-1252", "UTF-16LE");
    if (cd == reinterpret_cast<iconv_t>(-1)) return QByteArray();
    char buffer[16];
    auto* in = const_cast<char*>(reinterpret_cast<const char*>(one.utf16()));
    size_t inLeft = static_cast<size_t>(one.size()) * 2;
    char* out = buffer;
    size_t outLeft = sizeof buffer;
    const size_t r = iconv(cd, &in, &inLeft, &out, &outLeft);
    iconv_close(cd);
    if (r == static_cast<size_t>(-1) || inLeft != 0) return QByteArrayLiteral("?");
    return QByteArray(buffer, static_cast<qsizetype>(out - buffer));
}

} // namespace

// The Windows-1252 encoder of the output file works without the platform's conversion; it must
// give the same bytes for every UTF-16 code unit, alone and inside a long text.
TEST(CodePage, Windows1252AgreesWithThePlatformForEveryCodeUnit) {
    QString all;
    QByteArray expected;
    int differences = 0;
    for (int u = 0; u < 0x10000; ++u) {
        const QString one(QChar(static_cast<char16_t>(u)));
        const QByteArray reference =
            QChar::isSurrogate(static_cast<char16_t>(u)) ? QByteArrayLiteral("?") : IconvWindows1252(one);
        if (EncodeText(one, CodePage::Windows1252) != reference && ++differences <= 5)
            ADD_FAILURE() << "U+" << std::hex << u;
        // Every unit after a letter, so that a high surrogate never meets a low one here.
        all += QChar('a');
        all += one;
        expected += 'a';
        expected += reference;
    }
    EXPECT_EQ(differences, 0);
    EXPECT_EQ(EncodeText(all, CodePage::Windows1252), expected);
    // A surrogate pair is one character: one "?".
    EXPECT_EQ(EncodeText(QString::fromUtf16(u"x\U0001F600y\U00010000\U0010FFFF"), CodePage::Windows1252),
              QByteArray("x?y??"));
}

// The UTF-8 encoder writes what QString::toUtf8 writes, for every code unit, surrogate pairs and
// lone surrogates, also where ASCII runs are cut short by another character.
TEST(CodePage, Utf8AgreesWithQStringForEveryCodeUnit) {
    QString all;
    for (int u = 0; u < 0x10000; ++u) {
        const QString one(QChar(static_cast<char16_t>(u)));
        QByteArray direct;
        AppendUtf8(direct, one);
        ASSERT_EQ(direct, one.toUtf8()) << "U+" << std::hex << u;
        all += one;
    }
    QByteArray direct;
    AppendUtf8(direct, all);
    EXPECT_EQ(direct, all.toUtf8());

    const QString ascii = QStringLiteral("0123456789abcdefghijklmnopqrstuvwxyz0123456789");
    for (qsizetype at = 0; at < ascii.size(); ++at) {
        for (const char16_t other :
             {char16_t(0x00E9), char16_t(0x20AC), char16_t(0xD800), char16_t(0xDC00)}) {
            QString text = ascii;
            text.insert(at, QChar(other));
            QByteArray bytes;
            AppendUtf8(bytes, text);
            EXPECT_EQ(bytes, text.toUtf8()) << at;
            QByteArray western;
            AppendWindows1252(western, text);
            EXPECT_EQ(western.size(), text.size());
            EXPECT_EQ(western.left(at), ascii.left(at).toLatin1());
            EXPECT_EQ(western.mid(at + 1), ascii.mid(at).toLatin1());
        }
    }
}

// The reduction keeps what it worked out for a character; asked again, it must answer the same:
// the first character of the compatibility decomposition when that is printable ASCII, else "?".
TEST(CodePage, ReduceToAsciiKeepsItsAnswerForEveryCodeUnit) {
    for (int round = 0; round < 2; ++round) {
        int differences = 0;
        for (int u = 0x80; u < 0x10000; ++u) {
            const QChar c(static_cast<char16_t>(u));
            const QString base = QString(c).normalized(QString::NormalizationForm_KD);
            const char16_t first = base.isEmpty() ? u'?' : base[0].unicode();
            const QChar expected = first >= 0x20 && first < 0x7F ? QChar(first) : QChar('?');
            if (ReduceToAscii(QString(c)) != QString(expected) && ++differences <= 5)
                ADD_FAILURE() << "U+" << std::hex << u << " round " << round;
        }
        EXPECT_EQ(differences, 0);
    }
}
