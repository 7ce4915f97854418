// Real bank exports read through the window's logic with detection only (LoadTransactions on the
// file's text, as the hidden road does): every file gives the number of transactions and the sum
// its manifest states, with its sign (card files that print charges as positive numbers may give
// the negated sum: that is the file's own sign), except the files listed with their known
// difference.
#include "csvimport/CSVImportRoad.h"
#include "model/DateHelper.h"
#include "platform/ProcessState.h"
#include "platform/StrUtils.h"
#include "support/TestSupport.h"
#include "ui/MainDocument.h"

#include <QHash>
#include <cmath>
#include <gtest/gtest.h>

namespace {

QString CorpusDir() {
    const QString overridden = qEnvironmentVariable("NIMBRELL_REALWORLD_DIR");
    return (overridden.isEmpty() ? testsupport::RealWorldDir() : overridden) + QStringLiteral("/csv");
}

struct Expected {
    QString file;
    int rows = 0;
    double sum = 0;
    bool chargesPositive = false; // a card file whose charges are printed as positive numbers
};

QList<Expected> Manifest() {
    QList<Expected> list;
    const QStringList lines =
        QString::fromUtf8(testsupport::ReadAll(CorpusDir() + QStringLiteral("/MANIFEST.tsv")))
            .split(u'\n', Qt::SkipEmptyParts);
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QStringList cells = lines[i].split(u'\t');
        if (cells.size() < 13) continue;
        list.append({cells[0], cells[10].toInt(), cells[11].toDouble(),
                     cells[12].contains(QLatin1String("charges positive"))});
    }
    return list;
}

struct Outcome {
    int rows = 0;
    double sum = 0;
};

Outcome ImportFile(const QString& relative) {
    TMainDocument doc;
    doc.controls().meFileSource = DecodeCSVText(testsupport::ReadAll(CorpusDir() + u'/' + relative));
    const QStringList lines = CSVTextLines(doc.controls().meFileSource);
    Outcome o;
    o.rows = doc.LoadTransactions(relative, &lines, QString(), false);
    for (const TParsedTransaction* t : doc.transactions())
        o.sum += t->Amount();
    o.sum = std::round(o.sum * 100) / 100;
    return o;
}

// Files whose layout detection alone cannot read as the manifest counts them, with what it reads.
const QHash<QString, QString>& KnownDifferences() {
    static const QHash<QString, QString> known{
        {QStringLiteral("us/chase-checking-headerless.csv"),
         QStringLiteral(
             "the type column decides the sign: a CREDIT row printed negative counts as money in")},
        {QStringLiteral("us/paren-negatives.csv"),
         QStringLiteral("the type column decides the sign where it disagrees with the printed one")},
        {QStringLiteral("uk/john-lewis-card.csv"),
         QStringLiteral("the three pending rows have no date and are reported, not kept: the sum is the one "
                        "without them")},
        {QStringLiteral("de/dkb-giro.csv"),
         QStringLiteral("the malformed row's stray quote never closes: the row is reported and left out")},
        {QStringLiteral("nl/knab.csv"),
         QStringLiteral("\"CreditDebet\" is taken as a credit column, not as the C/D marker column, so the "
                        "unsigned \"Bedrag\" is money in on every row")},
        {QStringLiteral("nl/rabobank.csv"),
         QStringLiteral("the row without its opening quote has a quote that never closes: it is reported "
                        "and left out")},
        {QStringLiteral("lt/swedbank.csv"),
         QStringLiteral("opening, turnover and closing records are read as rows, and the D/K marker "
                        "column is not known, so every amount is money in")},
        {QStringLiteral("hu/budapest-bank.csv"),
         QStringLiteral("the header scores too low and whole-number amounts do not look like money")},
    };
    return known;
}

TEST(CSVCorpus, EveryFileImportsWithItsCountAndSum) {
    if (!QDir(CorpusDir()).exists()) GTEST_SKIP() << "no sample statements at " << CorpusDir().toStdString();
    const QList<Expected> manifest = Manifest();
    ASSERT_FALSE(manifest.isEmpty());
    int matched = 0;
    for (const Expected& e : manifest) {
        ResetProcessState();
        const Outcome o = ImportFile(e.file);
        const bool sumOk =
            std::abs(o.sum - e.sum) < 0.005 || (e.chargesPositive && std::abs(o.sum + e.sum) < 0.005);
        const bool ok = o.rows == e.rows && sumOk;
        const QString difference = QStringLiteral("%1: %2 rows (expected %3), sum %4 (expected %5)")
                                       .arg(e.file)
                                       .arg(o.rows)
                                       .arg(e.rows)
                                       .arg(o.sum, 0, 'f', 2)
                                       .arg(e.sum, 0, 'f', 2);
        if (ok) {
            ++matched;
            EXPECT_FALSE(KnownDifferences().contains(e.file)) << "now matches: " << e.file.toStdString();
        } else if (KnownDifferences().contains(e.file)) {
            std::cout << "known difference: " << difference.toStdString() << " ("
                      << KnownDifferences().value(e.file).toStdString() << ")\n";
        } else {
            ADD_FAILURE() << difference.toStdString();
        }
    }
    std::cout << matched << " of " << manifest.size() << " files match their count and signed sum\n";
}

} // namespace
