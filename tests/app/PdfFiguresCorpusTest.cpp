// The statement figure check over the PDF corpus (see PdfCorpus.h). Each statement the results
// table says the program reads right is read once in this process as the program reads it; its
// figures then say nothing of the rows read, and say something of nearly every reading with one
// row left out or one row's sign turned: nine in ten over the corpus, and most of each
// statement's, so that no kind of figure a statement relies on alone can fall silent unseen. The
// figures are checked again over modified copies of the rows read; the statement is not read again.
#include "PdfCorpus.h"
#include "model/DateHelper.h"
#include "model/ParsedTransaction.h"
#include "pdf/PDFExtractorDebenu.h"
#include "pdf/PDFStatementParser.h"
#include "pdf/RecogniserState.h"
#include "platform/Clock.h"
#include "platform/DateTime.h"
#include "platform/ProcessState.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <iostream>
#include <tuple>

using namespace pdfcorpus;

namespace {

// One statement read as the program reads it by default: the text-block engine, month-first
// dates, this year as the working year. Its pages stay while it lives, so the figures can be
// checked again.
class ReadStatement {
public:
    explicit ReadStatement(const QString& file) {
        ResetProcessState();
        QStringList engines;
        TPDFStatementParser::FillPDFLibraries(engines);
        const int year = YearOf(Clock::Today());
        TDateHelper::SetCurrentYear(year);
        TDateHelper::SetPreferredDateFormat(QStringLiteral("M/D/Y"));
        SetStatementYear(year);
        TDateHelper::ConsiderDotAsSeparator(true);
        opened_ = TPDFExtractorDebenu().Process(file, pages_, nullptr) == TPDFOpenStatus::Opened;
        if (opened_) parser_.Run(pages_, found_);
    }
    ~ReadStatement() {
        qDeleteAll(found_);
        ResetProcessState();
    }
    ReadStatement(const ReadStatement&) = delete;
    ReadStatement& operator=(const ReadStatement&) = delete;

    bool Opened() const { return opened_; }
    QList<Row> Rows() const {
        QList<Row> rows;
        for (const TParsedTransaction* T : found_)
            rows.append({FormatDateTime(QStringLiteral("yyyymmdd"), T->Date()), Cents(T->Amount())});
        return rows;
    }
    const std::vector<TReadRow>& ReadRows() const { return parser_.ReadRows(); }
    QStringList Notes(const std::vector<TReadRow>& rows) const {
        return EnglishTexts(parser_.CheckFigures(rows));
    }

private:
    TPageList pages_;
    TPDFStatementParser parser_{0};
    QList<TParsedTransaction*> found_;
    bool opened_ = false;
};

// The statement that prints no balance, total or running balance at all.
const QString kNoFigures = QStringLiteral("fixtures/pdf/statement");
// Statements that print figures the check does not find yet: they count in the share over the
// corpus, but not one by one.
const QStringList kFiguresNotFound = {
    QStringLiteral("realworld/pdf/r05_hk_business_web_report"),
    QStringLiteral("pdf-layouts/set4/h4_08_us_brokerage_cash_transactions")};
// Statements read right on which the check notes a mismatch that is not there. A known fault, listed
// so that it stays visible; the list must only shrink.
const QStringList kFalseNotes = {};
// Statements whose printed figures disagree among themselves: the note stays true when every row is
// read right. h4_09 prints totals of deposits, checks and withdrawals that lead from its opening
// balance to minus the closing balance it prints.
const QStringList kFiguresDisagree = {
    QStringLiteral("pdf-layouts/set4/h4_09_us_business_checking_five_pages")};

// How many of the readings with one row changed the figures tell of.
struct Caught {
    int removed = 0, flipped = 0, cases = 0;
    // More than half of each kind of change told.
    bool Mostly() const { return removed * 2 > cases && flipped * 2 > cases; }
    Caught& operator+=(const Caught& o) {
        removed += o.removed;
        flipped += o.flipped;
        cases += o.cases;
        return *this;
    }
};

// Every reading of `s` with one row left out, and with one row's sign turned. A row of no amount
// changes no sum either way and is no case.
Caught ChangeOneRow(const ReadStatement& s) {
    const std::vector<TReadRow>& rows = s.ReadRows();
    Caught c;
    for (std::size_t k = 0; k < rows.size(); ++k) {
        if (Cents(rows[k].transaction->Amount()) == 0) continue;
        ++c.cases;
        std::vector<TReadRow> removed = rows;
        removed.erase(removed.begin() + std::ptrdiff_t(k));
        c.removed += !s.Notes(removed).isEmpty();
        TParsedTransaction turned;
        turned.SetAmount(-rows[k].transaction->Amount());
        std::vector<TReadRow> flipped = rows;
        flipped[k].transaction = &turned;
        c.flipped += !s.Notes(flipped).isEmpty();
    }
    return c;
}

std::string Share(int part, int whole) {
    return std::to_string(part) + "/" + std::to_string(whole);
}

TEST(PdfFiguresCorpus, StatementsReadRightGetNoNoteAndOneRowChangedIsTold) {
    const std::map<QString, Counts> table = ReadTable();
    Caught all;
    int statements = 0;
    for (const Folder& folder : Folders()) {
        if (!QDir(folder.path).exists()) continue;
        for (const QString& sidecar : Sidecars(folder)) {
            const QString name = StatementName(folder, sidecar);
            const auto counts = table.find(name);
            if (counts == table.end() || !counts->second.ReadsRight()) continue;
            QString pdf;
            QList<Row> expected = ExpectedRows(folder.path + u'/' + sidecar, pdf);
            const ReadStatement s(folder.path + u'/' + pdf);
            ASSERT_TRUE(s.Opened()) << name.toStdString();
            // Read here as the program reads it, or the figures below check another reading.
            QList<Row> got = s.Rows();
            const auto order = [](const Row& a, const Row& b) {
                return std::tie(a.day, a.cents) < std::tie(b.day, b.cents);
            };
            std::sort(expected.begin(), expected.end(), order);
            std::sort(got.begin(), got.end(), order);
            EXPECT_TRUE(got == expected) << name.toStdString() << " reads otherwise here than in the program";

            if (kFalseNotes.contains(name) || kFiguresDisagree.contains(name)) {
                EXPECT_NE(s.Notes(s.ReadRows()), QStringList())
                    << name.toStdString() << " is mended: unlist it";
            } else {
                EXPECT_EQ(s.Notes(s.ReadRows()), QStringList()) << name.toStdString();
            }
            if (name == kNoFigures) continue;
            const Caught c = ChangeOneRow(s);
            const std::string told = "one row left out told " + Share(c.removed, c.cases) +
                                     ", one sign turned told " + Share(c.flipped, c.cases);
            std::cout << name.toStdString() << ": " << told << "\n";
            if (!kFiguresNotFound.contains(name)) {
                EXPECT_TRUE(c.Mostly()) << name.toStdString() << ": " << told;
            }
            all += c;
            ++statements;
        }
    }
    if (statements == 0) GTEST_SKIP() << "no shared statements beside the project";
    std::cout << statements << " statements read right that print figures: one row left out told "
              << Share(all.removed, all.cases) << ", one sign turned told " << Share(all.flipped, all.cases)
              << "\n";
    EXPECT_GE(all.removed * 10, all.cases * 9) << Share(all.removed, all.cases);
    EXPECT_GE(all.flipped * 10, all.cases * 9) << Share(all.flipped, all.cases);
}

} // namespace
