// Bank or card statement: the type decided on the first page, and the signs of the transactions
// that follow from it, on statements drawn at test time.
#include "StatementCheck.h"

using statementcheck::Describe;
using statementcheck::EngineTest;
using testsupport::StatementPdf;

namespace {

class StatementTypeDetection : public EngineTest {};

// A US card statement: the payment box prints its three lines as one run, after the new balance;
// purchases are printed positive, the payment negative.
TEST_P(StatementTypeDetection, UsCardWithCreditAccessLine) {
    StatementPdf pdf;
    pdf.Text(40, 50, QStringLiteral("Bayview Bank"), 14, true)
        .Text(40, 70, QStringLiteral("Opening/Closing Date 02/22/19 - 03/21/19"))
        .Text(
            40, 90,
            QStringLiteral("New Balance: $612.40 | Minimum Payment Due: $25.00 | Payment Due Date: 04/18/19"))
        .Text(40, 120, QStringLiteral("ACCOUNT SUMMARY"), 10, true)
        .Text(40, 136, QStringLiteral("Previous Balance"), 9)
        .RightText(300, 136, QStringLiteral("$1,024.18"), 9)
        .Text(40, 148, QStringLiteral("Payment, Credits"), 9)
        .RightText(300, 148, QStringLiteral("-$1,024.18"), 9)
        .Text(40, 160, QStringLiteral("Purchases"), 9)
        .RightText(300, 160, QStringLiteral("+$612.40"), 9)
        .Text(40, 172, QStringLiteral("New Balance"), 9, true)
        .RightText(300, 172, QStringLiteral("$612.40"), 9, true)
        .Text(40, 184, QStringLiteral("Account Number"), 9)
        .RightText(300, 184, QStringLiteral("XXXX XXXX XXXX 4421"), 9)
        .Text(40, 196, QStringLiteral("Credit Access Line"), 9)
        .RightText(300, 196, QStringLiteral("$8,000"), 9)
        .Text(40, 208, QStringLiteral("Available Credit"), 9)
        .RightText(300, 208, QStringLiteral("$7,387"), 9)
        .Text(40, 250, QStringLiteral("ACCOUNT ACTIVITY"), 10, true)
        .Text(40, 266, QStringLiteral("Date"), 9, true)
        .Text(100, 266, QStringLiteral("Merchant Name or Transaction Description"), 9, true)
        .RightText(560, 266, QStringLiteral("$ Amount"), 9, true)
        .Text(40, 280, QStringLiteral("03/01"), 9)
        .Text(100, 280, QStringLiteral("AUTOMATIC PAYMENT - THANK YOU"), 9)
        .RightText(560, 280, QStringLiteral("-1,024.18"), 9)
        .Text(40, 294, QStringLiteral("03/04"), 9)
        .Text(100, 294, QStringLiteral("FRESH MARKET 0412 SPRINGFIELD IL"), 9)
        .RightText(560, 294, QStringLiteral("94.27"), 9)
        .Text(40, 308, QStringLiteral("03/15"), 9)
        .Text(100, 308, QStringLiteral("CITY GAS 77 SPRINGFIELD IL"), 9)
        .RightText(560, 308, QStringLiteral("518.13"), 9);
    EXPECT_EQ(Read(pdf, "uscard.pdf"), Describe({{"2019-03-01", 1024.18, "AUTOMATIC PAYMENT - THANK YOU"},
                                                 {"2019-03-04", -94.27, "FRESH MARKET 0412 SPRINGFIELD IL"},
                                                 {"2019-03-15", -518.13, "CITY GAS 77 SPRINGFIELD IL"}}));
}

// A Canadian card statement whose credit limit and due amounts share their rows with the new
// balance; purchases printed positive, the payment with a minus after it.
TEST_P(StatementTypeDetection, CanadianCardWithCreditLimit) {
    StatementPdf pdf;
    pdf.Text(40, 50, QStringLiteral("Northern Lakes Financial"), 14, true)
        .Text(40, 66, QStringLiteral("Statement period Feb 02, 2025 to Mar 01, 2025"))
        .Text(40, 96, QStringLiteral("Credit Limit $5,000.00  New Balance $1,168.40"), 9)
        .Text(40, 108,
              QStringLiteral("Minimum Payment Due $35.00  Payment Due Date March 22, 2025  New Balance"), 9)
        .Text(40, 150, QStringLiteral("Transaction Date"), 9, true)
        .Text(130, 150, QStringLiteral("Posting Date"), 9, true)
        .Text(210, 150, QStringLiteral("Description"), 9, true)
        .RightText(560, 150, QStringLiteral("Amount ($)"), 9, true)
        .Text(40, 164, QStringLiteral("FEB 03"), 9)
        .Text(130, 164, QStringLiteral("FEB 04"), 9)
        .Text(210, 164, QStringLiteral("PAYMENT - THANK YOU"), 9)
        .RightText(560, 164, QStringLiteral("400.00-"), 9)
        .Text(40, 178, QStringLiteral("FEB 11"), 9)
        .Text(130, 178, QStringLiteral("FEB 12"), 9)
        .Text(210, 178, QStringLiteral("SHOPPERS DRUG MART 0934 TORONTO ON"), 9)
        .RightText(560, 178, QStringLiteral("42.18"), 9)
        .Text(40, 192, QStringLiteral("FEB 19"), 9)
        .Text(130, 192, QStringLiteral("FEB 20"), 9)
        .Text(210, 192, QStringLiteral("VIA RAIL CANADA MONTREAL QC"), 9)
        .RightText(560, 192, QStringLiteral("126.22"), 9);
    EXPECT_EQ(Read(pdf, "cacard.pdf"), Describe({{"2025-02-03", 400.00, "PAYMENT - THANK YOU"},
                                                 {"2025-02-11", -42.18, "SHOPPERS DRUG MART 0934 TORONTO ON"},
                                                 {"2025-02-19", -126.22, "VIA RAIL CANADA MONTREAL QC"}}));
}

INSTANTIATE_TEST_SUITE_P(BothEngines, StatementTypeDetection, testing::Values(0, 1),
                         statementcheck::EngineName);

} // namespace
