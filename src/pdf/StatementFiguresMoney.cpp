// Figures as statements print them and as the notes name them: amounts read with their direction,
// formatted back, and the pages and transactions a note points to.
#include "model/ParsedTransaction.h"
#include "pdf/StatementFiguresInternal.h"
#include "platform/DateTime.h"
#include "platform/MessageTexts.h"

#include <QRegularExpression>
#include <cmath>
#include <limits>

namespace figures {

namespace {

// Places and rows named in the notes of one kind, then a count of the rest.
constexpr int kShown = 3;

} // namespace

std::optional<Money> ReadMoney(const QString& text) {
    if (text.size() < 4 || (!text.contains(u'.') && !text.contains(u','))) return std::nullopt;
    static const QRegularExpression re(
        QString::fromUtf16(uR"(^([-+(\x{2212}]?)[A-Z]{0,3}[$\x{00A3}\x{20AC}\x{00A5}\x{20B9}]?\s?([-+]?))"
                           uR"((\d{1,3}(?:,\d{3})+\.\d\d|\d+\.\d\d|\d{1,3}(?:\.\d{3})+,\d\d|\d+,\d\d))"
                           uR"((\)?)([-+]?)\s?(CR|DR|OD)?$)"),
        QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = re.match(QStringView(text).trimmed());
    if (!m.hasMatch()) return std::nullopt;
    // The captures are read as views: a figure is read for every cell of every page. The signs
    // and the bracket are one character each at most.
    qint64 digits = 0; // 0 when too long for the number, as QString::toLongLong gives it
    for (const QChar c : m.capturedView(3)) {
        if (c == u',' || c == u'.') continue;
        const int digit = c.unicode() - u'0';
        if (digits > (std::numeric_limits<qint64>::max() - digit) / 10) {
            digits = 0;
            break;
        }
        digits = digits * 10 + digit;
    }
    Money money{digits, Unmarked};
    const QStringView lead[] = {m.capturedView(1), m.capturedView(2)};
    const QStringView trail = m.capturedView(5); // the bracket (4) holds no sign
    const QStringView marker = m.capturedView(6);
    const auto leads = [&lead](QChar c) { return lead[0].contains(c) || lead[1].contains(c); };
    if (marker.compare(QLatin1String("CR"), Qt::CaseInsensitive) == 0)
        money.mark = MarkCredit;
    else if (!marker.isEmpty())
        money.mark = MarkDebit;
    else if (leads(u'-') || leads(u'(') || leads(QChar(0x2212)) || trail.contains(u'-'))
        money.mark = MarkMinus;
    else if (leads(u'+') || trail.contains(u'+'))
        money.mark = MarkPlus;
    return money;
}

Mark MarkWord(const QString& text) {
    const QString s = text.trimmed().toUpper();
    if (s == QLatin1String("CR")) return MarkCredit;
    if (s == QLatin1String("DR") || s == QLatin1String("OD")) return MarkDebit;
    if (s == QLatin1String("-") || s == QString(QChar(0x2212))) return MarkMinus;
    if (s == QLatin1String("+")) return MarkPlus;
    return Unmarked;
}

Cents HolderValue(const Money& m, bool card) {
    switch (m.mark) {
    case MarkCredit:
        return m.size;
    case MarkDebit:
        return -m.size;
    case MarkMinus:
        return card ? m.size : -m.size;
    case MarkPlus:
    case Unmarked:
        break;
    }
    return card ? -m.size : m.size;
}

QString FormatCents(Cents c) {
    const Cents a = std::abs(c);
    QString whole = QString::number(a / 100);
    for (qsizetype i = whole.size() - 3; i > 0; i -= 3)
        whole.insert(i, u',');
    return (c < 0 ? QString(QChar(0x2212)) : QString()) + whole + u'.' +
           QStringLiteral("%1").arg(a % 100, 2, 10, QChar('0'));
}

TUserText Pages(int first, int last) {
    if (first == last) return TUserText(MessageTexts::FigurePage, {QString::number(first)});
    return TUserText(MessageTexts::FigurePages, {QString::number(first), QString::number(last)});
}

QString NameOf(const TParsedTransaction& T) {
    QString text = T.RawMemo().simplified();
    if (text.size() > 40) text = text.left(39) + QChar(0x2026);
    return FormatDateTime(QStringLiteral("yyyy-mm-dd"), T.Date()) + QStringLiteral(" \"") + text +
           QStringLiteral("\" ") + FormatCents(ToCents(T.Amount()));
}

QList<TUserText> Capped(const QList<TUserText>& texts, const TTextKey& more) {
    QList<TUserText> shown = texts.mid(0, kShown);
    if (texts.size() > kShown) shown << TUserText(more, {QString::number(texts.size() - kShown)});
    return shown;
}

TUserText FirstFew(const QList<TUserText>& items) {
    const QList<TUserText> shown = Capped(items, MessageTexts::FiguresAndMore);
    TUserText text;
    for (qsizetype i = 0; i < shown.size(); ++i)
        text = i == 0 ? shown[i] : TUserText::Pattern(QStringLiteral("%1; %2"), {text, shown[i]});
    return text;
}

} // namespace figures
