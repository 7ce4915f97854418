/*
 * Turns a reader's report into one user message: the notes first, then a line naming the file and
 * the number of distinct rows with unreadable values, then one line per value. Both lists stop at
 * the limit, and each ends with an "and more" line that gives how many were left out.
 */
#include "model/ReadReport.h"

#include "platform/MessageTexts.h"
#include "platform/StrUtils.h"

#include <QSet>
#include <algorithm>

// Counts rows, not values: two unreadable fields on row 3 and one on row 7 give 2.
int ReadReport::RowCount() const {
    QSet<int> rows;
    for (const UnreadableValue& v : values)
        rows.insert(v.row);
    return static_cast<int>(rows.size());
}

namespace {

// A negative limit shows everything; a limit of 2 with 5 items gives 2.
qsizetype Shown(int limit, qsizetype size) {
    return limit < 0 ? size : std::min<qsizetype>(limit, size);
}

// The text as a message quotes it: a control character, which would end the message where it is
// printed (a NUL) or be unseen, stands as "[U+0000]".
QString Visible(const QString& text) {
    // Most texts hold no control character and are returned as they are, without building a copy.
    if (std::none_of(text.cbegin(), text.cend(), IsControlChar)) return text;
    QString out;
    for (const QChar c : text)
        if (IsControlChar(c))
            out += QStringLiteral("[U+%1]").arg(c.unicode(), 4, 16, QChar('0')).toUpper();
        else
            out += c;
    return out;
}

TUserText More(qsizetype left) {
    return TUserText(MessageTexts::AndMore, {QString::number(left)});
}

} // namespace

TUserText ReadReport::Message(int limit) const {
    std::vector<TUserText> lines(notes.cbegin(), notes.cbegin() + Shown(limit, notes.size()));
    if (qsizetype(lines.size()) < notes.size()) lines.push_back(More(notes.size() - qsizetype(lines.size())));
    if (values.isEmpty()) return TUserText::Lines(std::move(lines));
    const int rows = RowCount();
    lines.push_back(TUserText(rows == 1 ? MessageTexts::RowUnreadable : MessageTexts::RowsUnreadable,
                              {fileName, QString::number(rows)}));
    const qsizetype shown = Shown(limit, values.size());
    for (qsizetype i = 0; i < shown; ++i) {
        const UnreadableValue& v = values[i];
        lines.push_back(TUserText(MessageTexts::UnreadableValue,
                                  {QString::number(v.row), v.tag, Visible(v.text), v.used}));
    }
    if (shown < values.size()) lines.push_back(More(values.size() - shown));
    return TUserText::Lines(std::move(lines));
}
