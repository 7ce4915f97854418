// Column headers as banks print them, on statements drawn at test time: which titles a header
// takes and the transactions its columns then give.
#include "HandPage.h"
#include "StatementCheck.h"
#include "support/StatementDrawing.h"

using statementcheck::Describe;
using statementcheck::EngineTest;
using testsupport::LeftAt;
using testsupport::RightAt;
using testsupport::StatementDrawing;
using testsupport::StatementPdf;

namespace {

class HeaderRecognition : public EngineTest {};

// The titles of the header FindHeader collects from element `first` of the page, joined by "|";
// "(none)" when it finds no header there.
QString CollectedTitles(handpage::HandPages& pages, int first) {
    TPDFStatementParser parser(0);
    TPageTurns turns;
    TCompleteTable table(pages.Pages().Arena(), turns);
    int i = first;
    if (!parser.FindHeader(pages.Page(), table, pages.Page().Texts[first], i))
        return QStringLiteral("(none)");
    QStringList titles;
    for (const TTextElement* h : table.Header.Texts)
        titles << h->Value();
    return titles.join(u'|');
}

// A Canadian card statement whose title stands above the date column, at the same left.
TEST_P(HeaderRecognition, DocumentTitleAboveTheDateColumn) {
    StatementDrawing pdf({.margin = 40,
                          .titleSize = 14,
                          .lineSize = 10,
                          .sectionSize = 12,
                          .size = 9,
                          .titleStep = 16,
                          .lineStep = 14,
                          .sectionStep = 22,
                          .headerStep = 14,
                          .rowStep = 14});
    pdf.Title("Maple Leaf Trust")
        .Line("Statement period Feb 06, 2025 to Mar 05, 2025")
        .At(110)
        .Section("Credit Card Statement")
        .Columns({LeftAt(40), LeftAt(100), RightAt(560)})
        .Header({"Date", "Description", "Amount ($)"})
        .Row({"Feb 08", "TIM HORTONS 2231 OTTAWA ON", "6.45"})
        .Row({"Feb 14", "PAYMENT - THANK YOU", "-500.00"})
        .Row({"Feb 21", "LOBLAWS 1044 OTTAWA ON", "87.12"});
    EXPECT_EQ(Read(pdf.Pdf(), "cardtitle.pdf"), Describe({{"2025-02-08", -6.45, "TIM HORTONS 2231 OTTAWA ON"},
                                                          {"2025-02-14", 500.00, "PAYMENT - THANK YOU"},
                                                          {"2025-02-21", -87.12, "LOBLAWS 1044 OTTAWA ON"}}));
}

// A card statement with captions on two rows and a section title printed right under them: the
// title spans several columns, so it ends the caption row instead of joining it.
TEST_P(HeaderRecognition, SectionTitleRightUnderTwoRowCaptions) {
    StatementPdf pdf;
    pdf.Text(40, 50, QStringLiteral("Harbor Point Visa Signature"), 14, true)
        .Text(40, 66, QStringLiteral("Billing Period: 02/06/25-03/05/25"))
        .Text(40, 100, QStringLiteral("Sale"), 8)
        .Text(100, 100, QStringLiteral("Post"), 8)
        .Text(40, 109, QStringLiteral("date"), 8)
        .Text(100, 109, QStringLiteral("date"), 8)
        .Text(160, 109, QStringLiteral("Description"), 8)
        .RightText(560, 109, QStringLiteral("Amount"), 8)
        .Text(40, 125, QStringLiteral("Payments, Refunds and Returns"), 9, true)
        .Text(40, 139, QStringLiteral("02/10"))
        .Text(100, 139, QStringLiteral("02/11"))
        .Text(160, 139, QStringLiteral("PAYMENT RECEIVED - THANK YOU"))
        .RightText(560, 139, QStringLiteral("-250.00"))
        .Text(40, 153, QStringLiteral("02/14"))
        .Text(100, 153, QStringLiteral("02/15"))
        .Text(160, 153, QStringLiteral("CORNER GROCERY 118"))
        .RightText(560, 153, QStringLiteral("54.20"));
    EXPECT_EQ(Read(pdf, "undercaptions.pdf"),
              Describe({{"2025-02-10", 250.00, "PAYMENT RECEIVED - THANK YOU"},
                        {"2025-02-14", -54.20, "CORNER GROCERY 118"}}));
}

// A card statement with two date columns, the second captioned "Date of transaction", and its
// descriptions under "Transaction details": each row takes its transaction date and the details
// the statement prints (the caption read as a date, and a description column was made up).
TEST_P(HeaderRecognition, DateOfTransactionBesideAnotherDate) {
    TDateHelper::SetPreferredDateFormat(QStringLiteral("D/M/Y"));
    StatementPdf pdf;
    pdf.Text(40, 50, QStringLiteral("Southern Cross Card Services"), 14, true)
        .Text(40, 66, QStringLiteral("Statement period 02/03/2025 - 01/04/2025"))
        .Text(40, 110, QStringLiteral("Date"), 8, true)
        .Text(40, 119, QStringLiteral("entered"), 8, true)
        .Text(110, 110, QStringLiteral("Date of"), 8, true)
        .Text(110, 119, QStringLiteral("transaction"), 8, true)
        .Text(180, 110, QStringLiteral("Card"), 8, true)
        .Text(180, 119, QStringLiteral("used"), 8, true)
        .Text(230, 119, QStringLiteral("Transaction details"), 8, true)
        .RightText(560, 119, QStringLiteral("Amount ($A)"), 8, true)
        .Text(40, 135, QStringLiteral("05/03/2025"))
        .Text(110, 135, QStringLiteral("03/03/2025"))
        .Text(180, 135, QStringLiteral("5521"))
        .Text(230, 135, QStringLiteral("HARBOURSIDE GROCER NEWTOWN"))
        .RightText(560, 135, QStringLiteral("63.15"))
        .Text(40, 149, QStringLiteral("12/03/2025"))
        .Text(110, 149, QStringLiteral("10/03/2025"))
        .Text(180, 149, QStringLiteral("5521"))
        .Text(230, 149, QStringLiteral("CITY RAIL TOP UP"))
        .RightText(560, 149, QStringLiteral("40.00"));
    EXPECT_EQ(Read(pdf, "transactiondate.pdf"),
              Describe({{"2025-03-03", -63.15, "HARBOURSIDE GROCER NEWTOWN"},
                        {"2025-03-10", -40.00, "CITY RAIL TOP UP"}}));
}

// A serial-number column captioned "Tran" over "seq no" left of the "Date" column: the caption that
// says DATE gives the rows their dates (the serial numbers were read as dates and every row was
// dropped).
TEST_P(HeaderRecognition, DateCaptionOutranksADateFragment) {
    TDateHelper::SetPreferredDateFormat(QStringLiteral("D/M/Y"));
    StatementPdf pdf;
    pdf.Text(40, 50, QStringLiteral("Karoo Mutual Bank"), 14, true)
        .Text(40, 66, QStringLiteral("Statement period 01/03/2025 to 31/03/2025"))
        .Text(40, 110, QStringLiteral("Tran"), 8, true)
        .Text(40, 119, QStringLiteral("seq no"), 8, true)
        .Text(80, 119, QStringLiteral("Date"), 8, true)
        .Text(150, 119, QStringLiteral("Description"), 8, true)
        .RightText(400, 119, QStringLiteral("Debits (R)"), 8, true)
        .RightText(480, 119, QStringLiteral("Credits (R)"), 8, true)
        .RightText(560, 119, QStringLiteral("Balance (R)"), 8, true)
        .Text(40, 135, QStringLiteral("001"))
        .Text(80, 135, QStringLiteral("04/03/2025"))
        .Text(150, 135, QStringLiteral("Debit order GYM 5521"))
        .RightText(400, 135, QStringLiteral("399.00"))
        .RightText(560, 135, QStringLiteral("4,601.00"))
        .Text(40, 149, QStringLiteral("002"))
        .Text(80, 149, QStringLiteral("25/03/2025"))
        .Text(150, 149, QStringLiteral("Salary ACME MINING"))
        .RightText(480, 149, QStringLiteral("18,250.00"))
        .RightText(560, 149, QStringLiteral("22,851.00"));
    EXPECT_EQ(Read(pdf, "serialnumbers.pdf"), Describe({{"2025-03-04", -399.00, "Debit order GYM 5521"},
                                                        {"2025-03-25", 18250.00, "Salary ACME MINING"}}));
}

// A cash account's activity in titled tables: a checks table captioned "Check No. | Date Paid |
// Payee | Amount" starts a header of its own (its rows ran into one), its numbers are no years, and
// the title right above a caption row ("Debit Card Activity") is no row of captions.
TEST_P(HeaderRecognition, ChecksCaptionsAndATitleAboveCaptions) {
    StatementDrawing pdf({.margin = 40,
                          .titleSize = 14,
                          .lineSize = 10,
                          .sectionSize = 11,
                          .size = 10,
                          .titleStep = 16,
                          .lineStep = 14,
                          .sectionStep = 16,
                          .headerStep = 14,
                          .rowStep = 14});
    pdf.Title("Harborgate Cash Account")
        .Pdf()
        .RightText(560, 50, QStringLiteral("March 1, 2025 - March 31, 2025"));
    pdf.At(100)
        .Section("Check Activity")
        .Columns({LeftAt(40), LeftAt(100), LeftAt(170), RightAt(560)})
        .Size(9)
        .Header({"Check No.", "Date Paid", "Payee", "Amount"})
        .Size(10)
        .Row({"2051", "03/09", "", "-75.00"})
        .Row({"2052", "03/20", "", "-310.00"})
        .Gap(2)
        .Row({"Total Check Activity", "", "", "-$385.00"})
        .At(190)
        .Section("Debit Card Activity")
        .Columns({LeftAt(40), LeftAt(120), RightAt(560)})
        .Size(9)
        .Header({"Post Date", "Description", "Amount"})
        .Size(10)
        .Row({"03/05", "CORNER MARKET 12", "-23.45"})
        .Row({"03/11", "RIVERSIDE FUEL", "-41.00"})
        .Gap(2)
        .Row({"Total Debit Card Activity", "", "-$64.45"});
    EXPECT_EQ(Read(pdf.Pdf(), "cashaccount.pdf"), Describe({{"2025-03-09", -75.00, "Check #2051"},
                                                            {"2025-03-20", -310.00, "Check #2052"},
                                                            {"2025-03-05", -23.45, "CORNER MARKET 12"},
                                                            {"2025-03-11", -41.00, "RIVERSIDE FUEL"}}));
}

// A business account's activity printed from online banking, landscape: references and a type
// left of the first date caption, debit and credit amounts, a narrative line under each row. The
// captions left of "Value date" belong to the header, and a date, amounts and a text column make
// it whole (the header was dropped as incomplete and nothing was read). The narrative's words
// under the customer reference, which no column kind reads, stay in the memo.
TEST_P(HeaderRecognition, WebReportWithReferencesAndType) {
    TDateHelper::SetPreferredDateFormat(QStringLiteral("D/M/Y"));
    StatementPdf pdf(842, 595);
    pdf.Text(30, 40, QStringLiteral("Account activity report"), 12, true)
        .Text(30, 58, QStringLiteral("Specified date range 01 Apr 2024 to 30 Apr 2024"))
        .Text(30, 100, QStringLiteral("Bank reference"), 8, true)
        .Text(120, 100, QStringLiteral("Customer reference"), 8, true)
        .Text(230, 100, QStringLiteral("TRN type"), 8, true)
        .Text(320, 100, QStringLiteral("Value date"), 8, true)
        .RightText(480, 100, QStringLiteral("Credit amount"), 8, true)
        .RightText(580, 100, QStringLiteral("Debit amount"), 8, true)
        .RightText(680, 100, QStringLiteral("Balance"), 8, true)
        .Text(730, 100, QStringLiteral("Post date"), 8, true)
        .Text(30, 120, QStringLiteral("FT24110"), 8)
        .Text(230, 120, QStringLiteral("Transfer"), 8)
        .Text(320, 120, QStringLiteral("19 Apr 2024"), 8)
        .RightText(580, 120, QStringLiteral("-2,500.00"), 8)
        .RightText(680, 120, QStringLiteral("48,200.00"), 8)
        .Text(730, 120, QStringLiteral("19 Apr 2024"), 8)
        .Text(30, 134, QStringLiteral("Narrative"), 8)
        .Text(100, 134, QStringLiteral("OFFICE RENT APRIL"), 8)
        .Text(30, 154, QStringLiteral("FT24102"), 8)
        .Text(230, 154, QStringLiteral("Transfer"), 8)
        .Text(320, 154, QStringLiteral("11 Apr 2024"), 8)
        .RightText(480, 154, QStringLiteral("12,000.00"), 8)
        .RightText(680, 154, QStringLiteral("50,700.00"), 8)
        .Text(730, 154, QStringLiteral("11 Apr 2024"), 8)
        .Text(30, 168, QStringLiteral("Narrative"), 8)
        .Text(100, 168, QStringLiteral("INVOICE 2231 PAID"), 8);
    EXPECT_EQ(Read(pdf, "webreport.pdf"), Describe({{"2024-04-19", -2500.00, "RENT APRIL Transfer"},
                                                    {"2024-04-11", 12000.00, "2231 PAID Transfer"}}));
}

// A caption printed on two rows is one title; a title further above the header than a row's
// height is none of it.
TEST(HeaderRows, CaptionOnTwoRows) {
    struct Case {
        int upperTop; // "Posting" above "Date" (Top 500, both 40 high)
        const char* dateColumn;
    } cases[] = {{455, "Posting Date"}, {400, "Date"}};
    for (const Case& c : cases) {
        handpage::StartCase(2019);
        handpage::HandPages pages;
        pages.Add(QStringLiteral("Posting"), c.upperTop, 100);
        pages.Row(500, {{100, "Date"}, {400, "Description"}, {1500, "Amount"}});
        pages.Row(560, {{100, "01/05/2019"}, {400, "Shop"}, {1523, "-1.00"}});
        const QString titles = CollectedTitles(pages, 0);
        EXPECT_TRUE(titles.split(u'|').contains(QString::fromUtf8(c.dateColumn))) << titles.toStdString();
    }
    ResetProcessState();
}

// "Description of Transaction" split into its words stays one description column.
TEST(HeaderRows, DescriptionOfTransactionInWords) {
    handpage::StartCase(2019);
    handpage::HandPages pages;
    pages.Row(500, {{100, "Trans Date"},
                    {330, "Post Date"},
                    {560, "Description"},
                    {830, "of"},
                    {890, "Transaction"},
                    {1500, "Amount"}});
    pages.Row(560, {{100, "01/05/2019"}, {330, "01/06/2019"}, {560, "Shop"}, {1523, "-1.00"}});
    EXPECT_EQ(CollectedTitles(pages, 0), QStringLiteral("TransDate|PostDate|DESCRIPTION|AMOUNT"));
    ResetProcessState();
}

// Captions left of the first sure caption on its row belong to the header; a section's title on
// that row does not.
TEST(HeaderRows, CaptionsLeftOfTheFirstSureOne) {
    struct Case {
        const char* left; // printed at the row's start, left of "Value date"
        const char* titles;
    } cases[] = {{"Bank reference", "Bank reference|Valuedate|DESCRIPTION|AMOUNT"},
                 {"DEPOSITS AND ADDITIONS", "Valuedate|DESCRIPTION|AMOUNT"}};
    for (const Case& c : cases) {
        handpage::StartCase(2019);
        handpage::HandPages pages;
        pages.Row(500, {{100, c.left}, {700, "Value date"}, {1000, "Description"}, {1500, "Amount"}});
        pages.Row(560, {{100, "FT1234"}, {700, "01/05/2019"}, {1000, "Shop"}, {1523, "-1.00"}});
        EXPECT_EQ(CollectedTitles(pages, 1), QString::fromUtf8(c.titles)) << c.left;
    }
    ResetProcessState();
}

INSTANTIATE_TEST_SUITE_P(BothEngines, HeaderRecognition, testing::Values(0, 1), statementcheck::EngineName);

} // namespace
