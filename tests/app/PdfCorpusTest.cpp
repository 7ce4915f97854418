// Every PDF statement whose transactions are written out beside it (a JSON file per PDF: the
// drawn layouts, the real samples and our own fixture) converted by the program as a user
// converts it, and counted as ../shared/pdf-layouts/check.py counts: per statement the rows found
// (date and signed amount right), the extra rows, the rows with the wrong sign, those with the
// wrong date, and the rows found that lost every word of their description. The counts are kept in
// tests/fixtures/pdf/corpus-results.txt. A statement that reads worse fails; one that reads better fails too,
// until the table says so in the same commit. The shared folders may be given by NIMBRELL_PDF_LAYOUTS_DIR and
// NIMBRELL_REALWORLD_DIR; statements of a folder that is not there keep their lines, and without any the test
// is skipped.
#include "PdfCorpus.h"

#include "RunProgram.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <gtest/gtest.h>
#include <iostream>
#include <map>

using namespace pdfcorpus;
using testsupport::ReadAll;

namespace {

// Set to rewrite the table with today's counts instead of comparing with it.
const char* const kUpdate = "NIMBRELL_PDF_CORPUS_UPDATE";

QString TableLine(const QString& name, const Counts& c) {
    return QStringLiteral("%1 %2/%3 %4 %5 %6 %7")
        .arg(name, -58)
        .arg(c.found, 4)
        .arg(c.expected, -4)
        .arg(c.extra, 3)
        .arg(c.sign, 3)
        .arg(c.date, 3)
        .arg(c.text, 3);
}

// The rows of `list` that are not matched in `other`, each as often as it is left over, in the
// order their values first appear in `list` (as Python's Counter subtraction and elements() give
// them).
QList<Row> LeftOver(const QList<Row>& list, const QHash<Row, int>& other, int& matched) {
    QHash<Row, int> seen;
    QList<Row> order;
    for (const Row& r : list)
        if (seen[r]++ == 0) order.append(r);
    QList<Row> left;
    for (const Row& r : order) {
        const int common = std::min(seen[r], other.value(r));
        matched += common;
        for (int k = common; k < seen[r]; ++k)
            left.append(r);
    }
    return left;
}

QHash<Row, int> Tally(const QList<Row>& list) {
    QHash<Row, int> t;
    for (const Row& r : list)
        ++t[r];
    return t;
}

// The counts of check.py: rows found, then among the rest a sign error (same day and size,
// opposite sign), a date error (same signed amount, another day) and both at once, each pairing one
// missing with one extra row; what stays extra is extra.
Counts Compare(const QList<Row>& expected, const QList<Row>& got) {
    Counts c;
    c.expected = static_cast<int>(expected.size());
    int unused = 0;
    QList<Row> missing = LeftOver(expected, Tally(got), c.found);
    QList<Row> extra = LeftOver(got, Tally(expected), unused);
    auto pairUp = [&](auto matches, int& first, int* second) {
        for (const Row& m : QList<Row>(missing)) {
            for (const Row& e : extra) {
                if (!matches(m, e)) continue;
                ++first;
                if (second) ++*second;
                missing.removeOne(m);
                extra.removeOne(e);
                break;
            }
        }
    };
    pairUp(
        [](const Row& m, const Row& e) {
            return m.cents != 0 && e == Row{m.day, -m.cents};
        },
        c.sign, nullptr);
    pairUp([](const Row& m, const Row& e) { return e.cents == m.cents; }, c.date, nullptr);
    pairUp([](const Row& m, const Row& e) { return m.cents != 0 && e.cents == -m.cents; }, c.sign, &c.date);
    c.extra = static_cast<int>(extra.size());
    return c;
}

// A transaction of a written QFX file: its row and the words of its name and memo.
struct Written {
    Row row;
    QString text;
};

QList<Written> WrittenRows(const QString& qfx) {
    static const QRegularExpression transaction(QStringLiteral("<STMTTRN>(.*?)</STMTTRN>"),
                                                QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression posted(QStringLiteral("<DTPOSTED>\\s*([^<\\s]*)"));
    static const QRegularExpression amount(QStringLiteral("<TRNAMT>\\s*([^<\\s]*)"));
    static const QRegularExpression name(QStringLiteral("<NAME>([^<]*)"));
    static const QRegularExpression memo(QStringLiteral("<MEMO>([^<]*)"));
    QList<Written> rows;
    const QString text = QString::fromLatin1(ReadAll(qfx));
    for (const QRegularExpressionMatch& m : transaction.globalMatch(text)) {
        const QString block = m.captured(1);
        bool ok = false;
        const double value = amount.match(block).captured(1).toDouble(&ok);
        if (ok)
            rows.append({{posted.match(block).captured(1).left(8), Cents(value)},
                         name.match(block).captured(1) + u' ' + memo.match(block).captured(1)});
    }
    return rows;
}

// The words of three letters or more, upper-cased, as check.py takes them.
QSet<QString> Words(const QString& text) {
    static const QRegularExpression word(QStringLiteral("[A-Za-z]{3,}"));
    QSet<QString> words;
    for (const QRegularExpressionMatch& m : word.globalMatch(text))
        words.insert(m.captured(0).toUpper());
    return words;
}

// The rows found whose written name and memo share no word with the printed description, paired
// as check.py pairs them: each printed row takes the first written row of its day and amount that
// shares a word, else the first one left. A description of no word (or only the word of a check)
// is not judged.
int TextLost(const QList<Row>& expected, const QStringList& descriptions, const QList<Written>& got) {
    static const QSet<QString> generic{QStringLiteral("CHECK"), QStringLiteral("CHEQUE"),
                                       QStringLiteral("DRAFT")};
    const QHash<Row, int> printed = Tally(expected);
    QHash<Row, QList<QSet<QString>>> texts;
    for (const Written& w : got)
        if (printed.contains(w.row)) texts[w.row].append(Words(w.text));
    int lost = 0;
    for (qsizetype k = 0; k < expected.size(); ++k) {
        const QSet<QString> want = Words(descriptions.value(k)) - generic;
        QList<QSet<QString>>& candidates = texts[expected[k]];
        if (want.isEmpty() || candidates.isEmpty()) continue;
        const auto shares = std::find_if(candidates.begin(), candidates.end(),
                                         [&](const QSet<QString>& w) { return w.intersects(want); });
        if (shares == candidates.end()) {
            ++lost;
            candidates.removeFirst();
        } else {
            candidates.erase(shares);
        }
    }
    return lost;
}

QString TableText(const std::map<QString, Counts>& today) {
    QString s = QStringLiteral(
        "# What the program reads of each PDF statement whose transactions are written out beside it:\n"
        "# found/expected (date and signed amount right), extra rows, wrong sign, wrong date, found rows\n"
        "# whose name and memo keep no word of the printed description, counted\n"
        "# as ../shared/pdf-layouts/check.py counts. tests/app/PdfCorpusTest.cpp checks it. When a rule\n"
        "# change reads a statement better, rewrite the table in the same commit:\n"
        "#   NIMBRELL_PDF_CORPUS_UPDATE=1 build/ci/tests/test_app --gtest_filter='PdfCorpus.*'\n");
    for (const auto& [name, counts] : today)
        s += TableLine(name, counts).trimmed() + u'\n';
    return s;
}

} // namespace

TEST(PdfCorpus, NoStatementReadsWorseThanTheTable) {
    const std::map<QString, Counts> table = ReadTable();
    const bool update = qEnvironmentVariableIsSet(kUpdate);
    std::map<QString, Counts> today;
    QStringList absent;
    QTemporaryDir out;
    for (const Folder& folder : Folders()) {
        if (!QDir(folder.path).exists()) {
            absent << folder.path;
            for (const auto& [name, counts] : table)
                if (name.startsWith(folder.label + u'/')) today[name] = counts; // kept as they were
            continue;
        }
        const QStringList sidecars = Sidecars(folder);
        if (!folder.shared) {
            EXPECT_FALSE(sidecars.isEmpty()) << folder.path.toStdString();
        }
        for (const QString& sidecar : sidecars) {
            const QString name = StatementName(folder, sidecar);
            QString pdf;
            QStringList descriptions;
            const QList<Row> expected = ExpectedRows(folder.path + u'/' + sidecar, pdf, &descriptions);
            const QString qfx = out.filePath(QFileInfo(sidecar).completeBaseName() + QStringLiteral(".qfx"));
            const ProgramRun r = RunProgram({folder.path + u'/' + pdf, qfx});
            EXPECT_TRUE(r.exitCode == 0 || r.exitCode == 2) << name.toStdString() << " exit " << r.exitCode;
            const QList<Written> written = WrittenRows(qfx);
            QList<Row> got;
            for (const Written& w : written)
                got.append(w.row);
            today[name] = Compare(expected, got);
            today[name].text = TextLost(expected, descriptions, written);
        }
    }
    if (update) {
        testsupport::WriteFile(kTable, TableText(today).toUtf8());
        std::cout << "rewrote " << kTable.toStdString() << "\n";
        return;
    }
    bool changed = false;
    for (const auto& [name, now] : today) {
        const auto was = table.find(name);
        const std::string line = TableLine(name, now).trimmed().toStdString();
        if (was == table.end()) {
            ADD_FAILURE() << "not in the table: " << line;
        } else if (now.WorseThan(was->second)) {
            ADD_FAILURE() << "reads worse: " << line
                          << "\n   the table: " << TableLine(name, was->second).trimmed().toStdString();
        } else if (!(now == was->second)) {
            ADD_FAILURE() << "reads better; put this line in the table: " << line;
        } else {
            continue;
        }
        changed = true;
    }
    for (const auto& [name, counts] : table) {
        if (today.count(name)) continue;
        ADD_FAILURE() << "in the table but no longer beside the project: " << name.toStdString();
        changed = true;
    }
    if (changed)
        std::cout << "today's table (or run with " << kUpdate << "=1 to write it):\n"
                  << TableText(today).toStdString();
    if (absent.size() == Folders().size() - 1)
        GTEST_SKIP() << "no shared statements beside the project ("
                     << absent.join(QStringLiteral(", ")).toStdString()
                     << "); only the project's own fixture was read";
}
