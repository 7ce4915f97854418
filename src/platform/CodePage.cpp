#include "platform/CodePage.h"

#include "platform/ProcessState.h"

#include <QStringDecoder>
#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <iconv.h>

namespace {

// Windows-1252 differs from Latin-1 only in 0x80..0x9F; the five unassigned bytes keep their C1 value.
constexpr char16_t kCp1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

const char* IconvName(CodePage cp) {
    switch (cp) {
    case CodePage::Windows1252:
        return "WINDOWS-1252";
    case CodePage::Windows1255:
        return "WINDOWS-1255";
    case CodePage::ShiftJis932:
        return "CP932";
    case CodePage::UsAscii:
        return "ASCII";
    case CodePage::Utf8:
        return "UTF-8";
    }
    return "UTF-8";
}

class Iconv {
public:
    Iconv(const char* to, const char* from) : cd_(iconv_open(to, from)) {}
    ~Iconv() {
        if (ok()) iconv_close(cd_);
    }
    Iconv(const Iconv&) = delete;
    Iconv& operator=(const Iconv&) = delete;
    bool ok() const { return cd_ != reinterpret_cast<iconv_t>(-1); }
    iconv_t get() const { return cd_; }

private:
    iconv_t cd_;
};

} // namespace

QString DecodeWindows1252(const QByteArray& bytes) {
    QString out(bytes.size(), Qt::Uninitialized);
    QChar* d = out.data();
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        d[i] = QChar(b >= 0x80 && b < 0xA0 ? kCp1252High[b - 0x80] : char16_t(b));
    }
    return out;
}

QString DecodeUtf8Inside(QByteArrayView bytes) {
    // QString::fromUtf8 drops the bytes of U+FEFF at its start.
    static constexpr char kMark[] = "\xEF\xBB\xBF";
    qsizetype marks = 0;
    while (bytes.sliced(3 * marks).startsWith(kMark))
        ++marks;
    QString text(marks, QChar(0xFEFF));
    text += QString::fromUtf8(bytes.sliced(3 * marks));
    return text;
}

QString DecodeSystemText(const QByteArray& bytes) {
    if (bytes.startsWith("\xEF\xBB\xBF")) return DecodeUtf8Inside(QByteArrayView(bytes).sliced(3));
    // After the mark a U+FEFF is a character of the text.
    constexpr auto kAfterMark = QStringConverter::Flag::ConvertInitialBom;
    if (bytes.startsWith("\xFF\xFE")) {
        QStringDecoder d(QStringConverter::Utf16LE, kAfterMark);
        return d.decode(QByteArrayView(bytes).sliced(2));
    }
    if (bytes.startsWith("\xFE\xFF")) {
        QStringDecoder d(QStringConverter::Utf16BE, kAfterMark);
        return d.decode(QByteArrayView(bytes).sliced(2));
    }
    {
        QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
        QString text = utf8.decode(bytes);
        if (!utf8.hasError()) return text;
    } // the text that failed goes before the other one is made
    return DecodeWindows1252(bytes);
}

QStringList SplitLines(const QString& text) {
    QStringList lines;
    for (const QStringView line : SplitLineViews(text))
        lines.append(line.toString());
    return lines;
}

QList<QStringView> SplitLineViews(QStringView text) {
    QList<QStringView> lines;
    const QChar* p = text.data();
    const qsizetype n = text.size();
    qsizetype start = 0;
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = p[i].unicode();
        if (c > u'\r' || (c != u'\n' && c != u'\r')) continue; // one test for most characters
        lines.append(text.mid(start, i - start));
        if (c == u'\r' && i + 1 < n && p[i + 1].unicode() == u'\n') ++i;
        start = i + 1;
    }
    if (start < n) lines.append(text.mid(start));
    return lines;
}

QByteArray EncodeText(const QString& text, CodePage codePage) {
    if (codePage == CodePage::Utf8) return text.toUtf8();
    if (codePage == CodePage::Windows1252) {
        QByteArray out;
        AppendWindows1252(out, text);
        return out;
    }
    Iconv cd(IconvName(codePage), "UTF-16LE");
    if (!cd.ok()) return text.toLatin1();
    QByteArray out;
    out.reserve(text.size() + text.size() / 8 + 16);
    char buffer[4096];
    auto* in = const_cast<char*>(reinterpret_cast<const char*>(text.utf16()));
    size_t inLeft = static_cast<size_t>(text.size()) * 2;
    while (inLeft > 0) {
        char* outPtr = buffer;
        size_t outLeft = sizeof buffer;
        const size_t r = iconv(cd.get(), &in, &inLeft, &outPtr, &outLeft);
        out.append(buffer, static_cast<qsizetype>(outPtr - buffer));
        if (r != static_cast<size_t>(-1)) break;
        if (errno == E2BIG) continue;
        // A character the code page cannot hold (or a broken surrogate): write "?" and skip it.
        out.append('?');
        const auto unit = static_cast<char16_t>(static_cast<unsigned char>(in[0]) |
                                                (static_cast<unsigned char>(in[1]) << 8));
        size_t skip = 2;
        if (QChar::isHighSurrogate(unit) && inLeft >= 4) {
            const auto next = static_cast<char16_t>(static_cast<unsigned char>(in[2]) |
                                                    (static_cast<unsigned char>(in[3]) << 8));
            if (QChar::isLowSurrogate(next)) skip = 4;
        }
        in += skip;
        inLeft -= skip;
        iconv(cd.get(), nullptr, nullptr, nullptr, nullptr);
    }
    // Flush any shift state.
    char* outPtr = buffer;
    size_t outLeft = sizeof buffer;
    iconv(cd.get(), nullptr, nullptr, &outPtr, &outLeft);
    out.append(buffer, static_cast<qsizetype>(outPtr - buffer));
    return out;
}

namespace {

// ReduceToAscii's character for each UTF-16 unit outside ASCII, worked out on first use (the
// normalisation it asks for is slow): 0 while not known.
std::array<std::atomic<char16_t>, 0x10000> asciiOfUnit{};

void ForgetAsciiOfUnits() {
    for (auto& known : asciiOfUnit)
        known.store(0, std::memory_order_relaxed);
}

const StateResetRegistrar resetAsciiOfUnits(&ForgetAsciiOfUnits);

// The base letter of c when it has one in printable ASCII, otherwise "?".
char16_t AsciiOfUnit(char16_t c) {
    char16_t ascii = asciiOfUnit[c].load(std::memory_order_relaxed);
    if (ascii != 0) return ascii;
    const QString base = QString(QChar(c)).normalized(QString::NormalizationForm_KD);
    const char16_t first = base.isEmpty() ? u'?' : base[0].unicode();
    ascii = first >= 0x20 && first < 0x7F ? first : u'?';
    asciiOfUnit[c].store(ascii, std::memory_order_relaxed);
    return ascii;
}

} // namespace

QString ReduceToAscii(const QString& text) {
    const qsizetype n = text.size();
    QString out(n, Qt::Uninitialized);
    QChar* d = out.data();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text[i];
        if (c.unicode() < 0x80) {
            *d++ = c;
        } else if (c.isHighSurrogate() && i + 1 < n && text[i + 1].isLowSurrogate()) {
            ++i; // one character, one replacement
            *d++ = QChar('?');
        } else {
            *d++ = QChar(AsciiOfUnit(c.unicode()));
        }
    }
    out.resize(d - out.constData());
    return out;
}

namespace {

// The byte of one of the 27 characters that Windows-1252 places in 0x80..0x9F; '?' for any other
// character (the five unassigned bytes there hold no character).
char Windows1252HighByte(char16_t c) {
    for (int i = 0; i < 32; ++i)
        if (kCp1252High[i] == c && !(c >= 0x80 && c < 0xA0)) return static_cast<char>(0x80 + i);
    return '?';
}

} // namespace

namespace {

// ASCII goes sixteen characters at a time: a block of fixed length is tested and copied with
// loops the compiler turns into vector instructions.
constexpr qsizetype kBlock = 16;

bool BlockIsAscii(const char16_t* s) {
    char16_t bits = 0;
    for (qsizetype k = 0; k < kBlock; ++k)
        bits |= s[k];
    return bits < 0x80;
}

char* PutAsciiBlock(const char16_t* s, char* out) {
    // Through a local copy, so that the compiler knows the stores cannot change the source.
    char16_t block[kBlock];
    std::copy_n(s, kBlock, block);
    for (qsizetype k = 0; k < kBlock; ++k)
        out[k] = static_cast<char>(block[k]);
    return out + kBlock;
}

} // namespace

namespace {

// Runs of ASCII go a block at a time; every other position goes to `encodeOne`, which writes
// what stands at s[i] (advancing i past it, and past a low surrogate it takes along).
template <typename EncodeOne>
char* EncodeInBlocks(QStringView text, char* out, EncodeOne encodeOne) {
    const char16_t* s = text.utf16();
    const qsizetype n = text.size();
    qsizetype i = 0;
    while (i < n) {
        if (i + kBlock <= n && BlockIsAscii(s + i)) {
            out = PutAsciiBlock(s + i, out);
            i += kBlock;
            continue;
        }
        out = encodeOne(s, i, n, out);
    }
    return out;
}

} // namespace

char* EncodeWindows1252(QStringView text, char* out) {
    return EncodeInBlocks(text, out, [](const char16_t* s, qsizetype& i, qsizetype n, char* o) {
        const char16_t c = s[i++];
        if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) {
            *o++ = static_cast<char>(c);
        } else if (QChar::isHighSurrogate(c) && i < n && QChar::isLowSurrogate(s[i])) {
            *o++ = '?'; // one character beyond the code page
            ++i;
        } else {
            *o++ = Windows1252HighByte(c);
        }
        return o;
    });
}

char* EncodeUtf8(QStringView text, char* out) {
    return EncodeInBlocks(text, out, [](const char16_t* s, qsizetype& i, qsizetype n, char* o) {
        const char32_t c = s[i++];
        auto put = [&o](char32_t byte) { *o++ = static_cast<char>(byte); };
        if (c < 0x80) {
            put(c);
        } else if (c < 0x800) {
            put(0xC0 | (c >> 6));
            put(0x80 | (c & 0x3F));
        } else if (!QChar::isSurrogate(c)) {
            put(0xE0 | (c >> 12));
            put(0x80 | ((c >> 6) & 0x3F));
            put(0x80 | (c & 0x3F));
        } else if (QChar::isHighSurrogate(c) && i < n && QChar::isLowSurrogate(s[i])) {
            const char32_t u = QChar::surrogateToUcs4(static_cast<char16_t>(c), s[i++]);
            put(0xF0 | (u >> 18));
            put(0x80 | ((u >> 12) & 0x3F));
            put(0x80 | ((u >> 6) & 0x3F));
            put(0x80 | (u & 0x3F));
        } else {
            put('?'); // a lone surrogate
        }
        return o;
    });
}

void AppendWindows1252(QByteArray& out, QStringView text) {
    const qsizetype start = out.size();
    out.resize(start + text.size());
    out.resize(EncodeWindows1252(text, out.data() + start) - out.constData());
}

void AppendUtf8(QByteArray& out, QStringView text) {
    const qsizetype start = out.size();
    out.resize(start + 3 * text.size());
    out.resize(EncodeUtf8(text, out.data() + start) - out.constData());
}
