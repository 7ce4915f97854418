// The corpus of PDF statements whose transactions are written out beside them (a JSON file per
// PDF: the drawn layouts, the real samples and our own fixture), and the committed table of what
// the program reads of each (tests/fixtures/pdf/corpus-results.txt, kept by PdfCorpusTest.cpp).
// The shared folders may be given by NIMBRELL_PDF_LAYOUTS_DIR and NIMBRELL_REALWORLD_DIR.
#pragma once

#include "support/TestSupport.h"

#include <QDir>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <cmath>
#include <map>

namespace pdfcorpus {

inline const QString kTable = testsupport::FixturePath(QStringLiteral("pdf/corpus-results.txt"));

struct Folder {
    QString label; // the statements' prefix in the table
    QString path;
    bool shared; // beside the project, and so possibly absent
};

inline QList<Folder> Folders() {
    using namespace testsupport;
    const QString layouts = PdfLayoutsDir();
    const QString real = RealWorldDir();
    return {{QStringLiteral("fixtures/pdf"), FixturePath(QStringLiteral("pdf")), false},
            {QStringLiteral("pdf-layouts/set1"), layouts + QStringLiteral("/set1"), true},
            {QStringLiteral("pdf-layouts/set2"), layouts + QStringLiteral("/set2"), true},
            {QStringLiteral("pdf-layouts/set3"), layouts + QStringLiteral("/set3"), true},
            {QStringLiteral("pdf-layouts/set4"), layouts + QStringLiteral("/set4"), true},
            {QStringLiteral("pdf-layouts/set5"), layouts + QStringLiteral("/set5"), true},
            {QStringLiteral("realworld/pdf"), real + QStringLiteral("/pdf"), true},
            {QStringLiteral("realworld/pdf2"), real + QStringLiteral("/pdf2"), true}};
}

// The sidecars (*.json) of a folder, by name.
inline QStringList Sidecars(const Folder& folder) {
    return QDir(folder.path).entryList({QStringLiteral("*.json")}, QDir::Files, QDir::Name);
}

// The statement's name in the table.
inline QString StatementName(const Folder& folder, const QString& sidecar) {
    return folder.label + u'/' + QFileInfo(sidecar).completeBaseName();
}

// A transaction as the counts compare it: its day (yyyymmdd) and its signed amount in cents.
struct Row {
    QString day;
    qint64 cents = 0;
    bool operator==(const Row&) const = default;
};

inline size_t qHash(const Row& r, size_t seed = 0) {
    return qHashMulti(seed, r.day, r.cents);
}

inline qint64 Cents(double amount) {
    return std::llround(amount * 100);
}

// `text` counts the rows found whose written name and memo keep no word of their printed description.
struct Counts {
    int found = 0, expected = 0, extra = 0, sign = 0, date = 0, text = 0;
    bool operator==(const Counts&) const = default;
    // Worse in any count, even if better in another.
    bool WorseThan(const Counts& o) const {
        return found < o.found || extra > o.extra || sign > o.sign || date > o.date || text > o.text;
    }
    // Every transaction found, and nothing else (whatever became of their words).
    bool ReadsRight() const { return found == expected && extra == 0 && sign == 0 && date == 0; }
};

// The sidecar's transactions; its PDF's name in `pdf`, the printed descriptions in `descriptions`.
inline QList<Row> ExpectedRows(const QString& sidecar, QString& pdf, QStringList* descriptions = nullptr) {
    const QJsonObject o = QJsonDocument::fromJson(testsupport::ReadAll(sidecar)).object();
    pdf = o.value(QStringLiteral("file")).toString();
    QList<Row> rows;
    for (const QJsonValue& t : o.value(QStringLiteral("transactions")).toArray()) {
        rows.append({t[QStringLiteral("date")].toString().remove(u'-'),
                     Cents(t[QStringLiteral("amount")].toDouble())});
        if (descriptions) descriptions->append(t[QStringLiteral("description")].toString());
    }
    return rows;
}

// The committed table: statement name to counts.
inline std::map<QString, Counts> ReadTable() {
    static const QRegularExpression line(
        QStringLiteral("^(\\S+)\\s+(\\d+)/(\\d+)\\s+(\\d+)\\s+(\\d+)\\s+(\\d+)\\s+(\\d+)\\s*$"));
    std::map<QString, Counts> table;
    for (const QString& l : QString::fromUtf8(testsupport::ReadAll(kTable)).split(u'\n')) {
        const QRegularExpressionMatch m = line.match(l);
        if (m.hasMatch())
            table[m.captured(1)] = {m.captured(2).toInt(), m.captured(3).toInt(), m.captured(4).toInt(),
                                    m.captured(5).toInt(), m.captured(6).toInt(), m.captured(7).toInt()};
    }
    return table;
}

} // namespace pdfcorpus
