#include "model/ReadReport.h"

#include <QSet>
#include <algorithm>

int ReadReport::RowCount() const {
    QSet<int> rows;
    for (const UnreadableValue& v : values)
        rows.insert(v.row);
    return static_cast<int>(rows.size());
}

namespace {

qsizetype Shown(int limit, qsizetype size) {
    return limit < 0 ? size : std::min<qsizetype>(limit, size);
}

QString More(qsizetype left) {
    return QStringLiteral("... and %1 more").arg(left);
}

} // namespace

QString ReadReport::Describe(int limit) const {
    QStringList lines = notes.mid(0, Shown(limit, notes.size()));
    if (lines.size() < notes.size()) lines.append(More(notes.size() - lines.size()));
    if (values.isEmpty()) return lines.join(QChar('\n'));
    const int rows = RowCount();
    QString text = QStringLiteral("%1: %2 %3 a date or an amount that could not be read")
                       .arg(fileName, QString::number(rows),
                            rows == 1 ? QStringLiteral("row holds") : QStringLiteral("rows hold"));
    const qsizetype shown = Shown(limit, values.size());
    for (qsizetype i = 0; i < shown; ++i) {
        const UnreadableValue& v = values[i];
        text += QStringLiteral("\nrow %1, %2 \"%3\": %4").arg(QString::number(v.row), v.tag, v.text, v.used);
    }
    if (shown < values.size()) text += QChar('\n') + More(values.size() - shown);
    lines.append(text);
    return lines.join(QChar('\n'));
}
