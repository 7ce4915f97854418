// Whole statements drawn as PDFs at test time, read through poppler with both engines and
// recognised: the complete list of transactions (date, amount, memo) each gives.
#include "model/DateHelper.h"
#include "model/ParsedTransaction.h"
#include "pdf/PDFStatementParser.h"
#include "pdf/RecogniserState.h"
#include "platform/ProcessState.h"
#include "support/PdfBuilder.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

using testsupport::PdfScratchDir;
using testsupport::StatementPdf;

namespace {

struct Row {
    QString date; // yyyy-mm-dd
    double amount;
    QString memo;
};

QString Describe(const QList<TParsedTransaction*>& list) {
    QString s;
    for (const TParsedTransaction* T : list)
        s += FormatDateTime(QStringLiteral("yyyy-mm-dd"), T->Date()) + u' ' + QString::number(T->Amount(), 'f', 2) +
             u' ' + T->RawMemo() + u'\n';
    return s;
}

class StatementEndToEndTest : public testing::TestWithParam<int> {
protected:
    void SetUp() override {
        ResetProcessState();
        QStringList engines;
        TPDFStatementParser::FillPDFLibraries(engines);
        TDateHelper::SetCurrentYear(2026);
        TDateHelper::SetPreferredDateFormat(QStringLiteral("M/D/Y"));
        SetStatementYear(2026);
    }
    void TearDown() override {
        qDeleteAll(found_);
        ResetProcessState();
    }

    QString dir_ = PdfScratchDir(QStringLiteral("e2e-") + QString::number(GetParam()));
    QList<TParsedTransaction*> found_;

    void Expect(const QString& file, const std::vector<Row>& rows) {
        TPDFStatementParser parser(static_cast<std::uint8_t>(GetParam()));
        ASSERT_TRUE(parser.Parse(file, found_, nullptr, nullptr));
        QString expected;
        for (const Row& r : rows)
            expected += r.date + u' ' + QString::number(r.amount, 'f', 2) + u' ' + r.memo + u'\n';
        EXPECT_EQ(Describe(found_), expected);
    }
};

TEST_P(StatementEndToEndTest, CheckingStatementAcrossAYearEnd) {
    const QString file = dir_ + QStringLiteral("/checking.pdf");
    StatementPdf pdf;
    pdf.Text(72, 60, QStringLiteral("First Prairie Savings"), 14, true)
        .Text(72, 90, QStringLiteral("Statement period from 12/15/2018 to 01/14/2019"))
        .Text(72, 130, QStringLiteral("DEPOSITS AND ADDITIONS"), 11, true)
        .Text(72, 150, QStringLiteral("Date"), 10, true)
        .Text(150, 150, QStringLiteral("Description"), 10, true)
        .RightText(540, 150, QStringLiteral("Amount"), 10, true)
        .Text(72, 168, QStringLiteral("12/17"))
        .Text(150, 168, QStringLiteral("Payroll Acme Corp"))
        .RightText(540, 168, QStringLiteral("1,500.00"))
        .Text(72, 184, QStringLiteral("01/03"))
        .Text(150, 184, QStringLiteral("Mobile deposit"))
        .RightText(540, 184, QStringLiteral("250.00"))
        .Text(72, 230, QStringLiteral("WITHDRAWALS"), 11, true)
        .Text(72, 250, QStringLiteral("Date"), 10, true)
        .Text(150, 250, QStringLiteral("Description"), 10, true)
        .RightText(540, 250, QStringLiteral("Amount"), 10, true)
        .Text(72, 268, QStringLiteral("12/20"))
        .Text(150, 268, QStringLiteral("Grocery Market 114"))
        .RightText(540, 268, QStringLiteral("82.15"))
        .Text(72, 284, QStringLiteral("12/28"))
        .Text(150, 284, QStringLiteral("Electric Utility"))
        .RightText(540, 284, QStringLiteral("120.40"))
        .NewPage()
        .Text(72, 60, QStringLiteral("First Prairie Savings"), 14, true)
        .Text(72, 100, QStringLiteral("CHECKS PAID"), 11, true)
        .Text(72, 120, QStringLiteral("Date"), 10, true)
        .Text(150, 120, QStringLiteral("Check No."), 10, true)
        .RightText(540, 120, QStringLiteral("Amount"), 10, true)
        .Text(72, 138, QStringLiteral("01/05"))
        .Text(150, 138, QStringLiteral("1041"))
        .RightText(540, 138, QStringLiteral("300.00"))
        .Text(72, 154, QStringLiteral("01/09"))
        .Text(150, 154, QStringLiteral("1042"))
        .RightText(540, 154, QStringLiteral("45.00"));
    ASSERT_TRUE(pdf.Save(file));
    Expect(file, {{"2018-12-17", 1500.00, "Payroll Acme Corp"},
                  {"2019-01-03", 250.00, "Mobile deposit"},
                  {"2018-12-20", -82.15, "Grocery Market 114"},
                  {"2018-12-28", -120.40, "Electric Utility"},
                  {"2019-01-05", -300.00, "Check #1041"},
                  {"2019-01-09", -45.00, "Check #1042"}});
}

INSTANTIATE_TEST_SUITE_P(BothEngines, StatementEndToEndTest, testing::Values(0, 1),
                         [](const testing::TestParamInfo<int>& p) {
                             return p.param == 0 ? std::string("Foxit") : std::string("PDFium");
                         });

} // namespace
