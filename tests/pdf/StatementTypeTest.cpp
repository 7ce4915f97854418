// Bank or card statement: the type decided on the first page, and the signs of the transactions
// that follow from it, on statements drawn at test time.
#include "StatementCheck.h"
#include "support/StatementDrawing.h"

using statementcheck::Describe;
using statementcheck::EngineTest;
using testsupport::DrawingStyle;
using testsupport::LeftAt;
using testsupport::RightAt;
using testsupport::StatementDrawing;

namespace {

class StatementTypeDetection : public EngineTest {};

// Lines at the left margin 20 points apart, summaries and tables in 9 point.
constexpr DrawingStyle kStyle = [] {
    DrawingStyle s = testsupport::kNinePoint;
    s.lineStep = 20;
    return s;
}();

// A US card statement: the payment box prints its three lines as one run, after the new balance;
// purchases are printed positive, the payment negative.
TEST_P(StatementTypeDetection, UsCardWithCreditAccessLine) {
    StatementDrawing pdf(kStyle);
    pdf.Title("Bayview Bank")
        .Line("Opening/Closing Date 02/22/19 - 03/21/19")
        .Line("New Balance: $612.40 | Minimum Payment Due: $25.00 | Payment Due Date: 04/18/19")
        .At(120)
        .Section("ACCOUNT SUMMARY")
        .Columns({LeftAt(40), RightAt(300)})
        .RowStep(12)
        .Row({"Previous Balance", "$1,024.18"})
        .Row({"Payment, Credits", "-$1,024.18"})
        .Row({"Purchases", "+$612.40"})
        .BoldRow({"New Balance", "$612.40"})
        .Row({"Account Number", "XXXX XXXX XXXX 4421"})
        .Row({"Credit Access Line", "$8,000"})
        .Row({"Available Credit", "$7,387"})
        .At(250)
        .Section("ACCOUNT ACTIVITY")
        .Columns({LeftAt(40), LeftAt(100), RightAt(560)})
        .RowStep(14)
        .Header({"Date", "Merchant Name or Transaction Description", "$ Amount"})
        .Row({"03/01", "AUTOMATIC PAYMENT - THANK YOU", "-1,024.18"})
        .Row({"03/04", "FRESH MARKET 0412 SPRINGFIELD IL", "94.27"})
        .Row({"03/15", "CITY GAS 77 SPRINGFIELD IL", "518.13"});
    EXPECT_EQ(Read(pdf.Pdf(), "uscard.pdf"),
              Describe({{"2019-03-01", 1024.18, "AUTOMATIC PAYMENT - THANK YOU"},
                        {"2019-03-04", -94.27, "FRESH MARKET 0412 SPRINGFIELD IL"},
                        {"2019-03-15", -518.13, "CITY GAS 77 SPRINGFIELD IL"}}));
}

// A Canadian card statement whose credit limit and due amounts share their rows with the new
// balance; purchases printed positive, the payment with a minus after it.
TEST_P(StatementTypeDetection, CanadianCardWithCreditLimit) {
    StatementDrawing pdf(kStyle);
    pdf.Title("Northern Lakes Financial")
        .At(66)
        .Line("Statement period Feb 02, 2025 to Mar 01, 2025")
        .At(96)
        .Columns({LeftAt(40)})
        .RowStep(12)
        .Row({"Credit Limit $5,000.00  New Balance $1,168.40"})
        .Row({"Minimum Payment Due $35.00  Payment Due Date March 22, 2025  New Balance"})
        .At(150)
        .Columns({LeftAt(40), LeftAt(130), LeftAt(210), RightAt(560)})
        .RowStep(14)
        .Header({"Transaction Date", "Posting Date", "Description", "Amount ($)"})
        .Row({"FEB 03", "FEB 04", "PAYMENT - THANK YOU", "400.00-"})
        .Row({"FEB 11", "FEB 12", "SHOPPERS DRUG MART 0934 TORONTO ON", "42.18"})
        .Row({"FEB 19", "FEB 20", "VIA RAIL CANADA MONTREAL QC", "126.22"});
    EXPECT_EQ(Read(pdf.Pdf(), "cacard.pdf"),
              Describe({{"2025-02-03", 400.00, "PAYMENT - THANK YOU"},
                        {"2025-02-11", -42.18, "SHOPPERS DRUG MART 0934 TORONTO ON"},
                        {"2025-02-19", -126.22, "VIA RAIL CANADA MONTREAL QC"}}));
}

INSTANTIATE_TEST_SUITE_P(BothEngines, StatementTypeDetection, testing::Values(0, 1),
                         statementcheck::EngineName);

} // namespace
