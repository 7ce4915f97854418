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
    return testsupport::RealWorldDir() + QStringLiteral("/csv");
}

struct Expected {
    QString file;
    int rows = 0;
    double sum = 0;
    bool chargesPositive = false; // a card file whose charges are printed as positive numbers
};

QList<Expected> Manifest(const QString& dir) {
    QList<Expected> list;
    const QStringList lines = QString::fromUtf8(testsupport::ReadAll(dir + QStringLiteral("/MANIFEST.tsv")))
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

Outcome ImportFile(const QString& dir, const QString& relative) {
    TMainDocument doc;
    doc.controls().meFileSource = DecodeCSVText(testsupport::ReadAll(dir + u'/' + relative));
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
    const QList<Expected> manifest = Manifest(CorpusDir());
    ASSERT_FALSE(manifest.isEmpty());
    int matched = 0;
    for (const Expected& e : manifest) {
        ResetProcessState();
        const Outcome o = ImportFile(CorpusDir(), e.file);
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

// The checked sets: real exports whose rows and sums were counted independently of this project,
// the sum signed from the holder's side (money in positive). Signs are strict: only a card file
// that prints its charges as positive numbers may give the negated sum, its own sign.
const QStringList kCheckedSets = {QStringLiteral("set1"), QStringLiteral("set2"), QStringLiteral("set3")};

QString CheckedDir(const QString& set) {
    return testsupport::RealWorldDir() + QStringLiteral("/csv-checked/") + set;
}

// The other count a manifest gives for a file that may fairly be read two ways.
const QHash<QString, Outcome>& OtherReadings() {
    static const QHash<QString, Outcome> other{
        // The two "Pending" rows have no date: they are reported and left out.
        {QStringLiteral("set1/au/woolworths-money.csv"), {4, -74.88}},
        // The opening row "Saldo Anterior" is kept as a transaction.
        {QStringLiteral("set1/br/banco-do-brasil.csv"), {23, 905.00}},
        // The dated opening and closing balance rows are kept.
        {QStringLiteral("set2/it/bancoposta.csv"), {6, 56207.10}},
        {QStringLiteral("set3/zm/stanbic.csv"), {4, -500.00}},
        // The row still in processing is left out.
        {QStringLiteral("set3/ru/vtb-card.csv"), {3, -919.63}},
    };
    return other;
}

// Files of the checked sets that layout detection alone does not read as counted, with why.
const QHash<QString, QString>& CheckedDifferences() {
    static const QHash<QString, QString> known{
        {QStringLiteral("set3/ru/alfabank.csv"),
         QStringLiteral(
             "Windows-1251 text read as Windows-1252: the in/out header words cannot match, and of "
             "two unsigned money columns the left one, here money in, is taken as money out")},
        {QStringLiteral("set3/ru/vtb-card.csv"),
         QStringLiteral(
             "Windows-1251 text read as Windows-1252: the header under the 11-line preamble is not "
             "found, so the preamble's lines are rows and no money column is found")},
        {QStringLiteral("set3/cn/icbc-debit.csv"),
         QStringLiteral(
             "Chinese header words the lists do not hold: the header under the 6-line preamble is "
             "not found, and the title line taken for it names too few columns to reach the money")},
        {QStringLiteral("set3/cn/bocom-debit.csv"),
         QStringLiteral("the direction values \"借 Dr\"/\"贷 Cr\" are no debit/credit markers, so every "
                        "unsigned amount is money in")},
        {QStringLiteral("set3/jp/mufg.csv"),
         QStringLiteral("whole-yen amounts (\"10,000\") do not look like money and the Shift_JIS header "
                        "words are read as Windows-1252: no money column is found")},
        {QStringLiteral("set3/jp/sbi-sumishin.csv"),
         QStringLiteral("whole-yen amounts (\"10,000\") do not look like money and the Shift_JIS header "
                        "words are read as Windows-1252: no money column is found")},
        {QStringLiteral("set3/jp/view-card.csv"),
         QStringLiteral("whole-yen amounts (\"3,000\", \"524\") do not look like money and the Shift_JIS "
                        "header words are read as Windows-1252: no money column is found")},
        {QStringLiteral("set3/jp/gold-point-card.csv"),
         QStringLiteral("no header and whole-yen amounts (\"11402\") that do not look like money: no money "
                        "column is found")},
    };
    return known;
}

bool SameCount(const Outcome& o, int rows, double sum) {
    return o.rows == rows && std::abs(o.sum - sum) < 0.005;
}

bool ReadsRight(const QString& key, const Expected& e, const Outcome& o) {
    if (SameCount(o, e.rows, e.sum) || (e.chargesPositive && SameCount(o, e.rows, -e.sum))) return true;
    const auto other = OtherReadings().constFind(key);
    return other != OtherReadings().constEnd() && SameCount(o, other->rows, other->sum);
}

TEST(CSVCorpus, CheckedSetsImportWithTheirCountAndSignedSum) {
    if (!QDir(testsupport::RealWorldDir() + QStringLiteral("/csv-checked")).exists())
        GTEST_SKIP() << "no checked statements under " << testsupport::RealWorldDir().toStdString();
    for (const QString& set : kCheckedSets) {
        const QList<Expected> manifest = Manifest(CheckedDir(set));
        ASSERT_FALSE(manifest.isEmpty()) << set.toStdString();
        int right = 0;
        QStringList stillWrong;
        for (const Expected& e : manifest) {
            ResetProcessState();
            const QString key = set + u'/' + e.file;
            const Outcome o = ImportFile(CheckedDir(set), e.file);
            const QString difference = QStringLiteral("%1: %2 rows (expected %3), sum %4 (expected %5)")
                                           .arg(key)
                                           .arg(o.rows)
                                           .arg(e.rows)
                                           .arg(o.sum, 0, 'f', 2)
                                           .arg(e.sum, 0, 'f', 2);
            if (ReadsRight(key, e, o)) {
                ++right;
                EXPECT_FALSE(CheckedDifferences().contains(key)) << "now right: " << key.toStdString();
            } else if (CheckedDifferences().contains(key)) {
                stillWrong.append(difference + QStringLiteral(" (") + CheckedDifferences().value(key) + u')');
            } else {
                ADD_FAILURE() << difference.toStdString();
            }
        }
        std::cout << set.toStdString() << ": " << right << " of " << manifest.size()
                  << " files read with their count and signed sum\n";
        for (const QString& line : std::as_const(stillWrong))
            std::cout << "  still wrong: " << line.toStdString() << "\n";
    }
}

} // namespace
