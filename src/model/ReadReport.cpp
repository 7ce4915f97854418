#include "model/ReadReport.h"

#include <QSet>
#include <algorithm>

int ReadReport::RowCount() const {
    QSet<int> rows;
    for (const UnreadableValue& v : values)
        rows.insert(v.row);
    return static_cast<int>(rows.size());
}

QString ReadReport::Describe(int limit) const {
    if (values.isEmpty()) return QString();
    const int rows = RowCount();
    QString text = QStringLiteral("%1: %2 %3 a date or an amount that could not be read")
                       .arg(fileName, QString::number(rows),
                            rows == 1 ? QStringLiteral("row holds") : QStringLiteral("rows hold"));
    const qsizetype shown = limit < 0 ? values.size() : std::min<qsizetype>(limit, values.size());
    for (qsizetype i = 0; i < shown; ++i) {
        const UnreadableValue& v = values[i];
        text += QStringLiteral("\nrow %1, %2 \"%3\": %4").arg(QString::number(v.row), v.tag, v.text, v.used);
    }
    if (shown < values.size()) text += QStringLiteral("\n... and %1 more").arg(values.size() - shown);
    return text;
}
