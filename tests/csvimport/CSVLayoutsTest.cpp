// Small bank-export layouts read as the window reads a file, with detection alone: each gives the
// money and the dates its rows hold, in the file's order.
#include "csvimport/CSVImportRoad.h"
#include "platform/Clock.h"
#include "platform/DateTime.h"
#include "platform/ProcessState.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

namespace {

QString FixtureText(const QString& fixture) {
    return DecodeCSVText(
        testsupport::ReadAll(testsupport::FixturePath(QStringLiteral("csvimport/") + fixture)));
}

QList<double> ImportedAmounts(const QString& fixture) {
    QList<TParsedTransaction*> transactions;
    ImportCSVText(FixtureText(fixture), QString(), nullptr, {}, transactions);
    QList<double> amounts;
    for (const TParsedTransaction* t : transactions)
        amounts.append(t->Amount());
    return amounts;
}

TEST(CSVLayouts, DetectedColumnsGiveTheMoneyOfEveryRow) {
    struct Case {
        const char* fixture;
        QList<double> amounts;
    };
    const Case cases[] = {
        // An empty credit-word column beside the amount column is not the amount.
        {"amount-beside-empty-receipt.csv", {-3.50, 1500.00, -12.99}},
        // Credit and debit columns that hold nothing leave the money to the signed amount.
        {"signed-amount-beside-blank-credit-debit.csv", {-16.52, 35.77, -16.52}},
        // "Haben" is the partner of "Soll": money in beside money out.
        {"soll-haben.csv", {-74.80, 120.00, -23.38}},
        // "Wert" (value date) is an amount word, but a column of dates is no money.
        {"value-date-named-wert.csv", {-74.80, -23.38, 2500.00}},
        // Two money columns without a header: paid out is the left one, whichever row comes first.
        {"paid-out-paid-in-headerless.csv", {1500.00, -3.50, -12.99}},
        // A running balance beside the amount is no transaction amount.
        {"running-balance-headerless.csv", {100.00, -3.50, 1500.00, -800.00}},
        // Money in left of money out, which is printed negative: each value keeps its sign.
        {"in-left-of-signed-out.csv", {-348.56, 28750.34, -629.00}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fixture);
        EXPECT_EQ(ImportedAmounts(QLatin1String(c.fixture)), c.amounts);
    }
}

TEST(CSVLayouts, DateColumnIsReadInTheOneOrderEveryRowReadsIn) {
    // Two-digit years of long ago prove no order to the recogniser: the column itself must.
    Clock::SetFixed(EncodeDate(2026, 3, 1), 0);
    struct Case {
        const char* fixture;
        QList<TDateTime> dates;
        QStringList undated; // reported, not kept
    };
    const Case cases[] = {
        {"day-first-two-digit-years.csv",
         {EncodeDate(2018, 1, 3), EncodeDate(2018, 1, 13), EncodeDate(2018, 1, 28)},
         {}},
        {"dates-with-trailing-dot.csv", {EncodeDate(2019, 4, 19), EncodeDate(2019, 4, 23)}, {}},
        {"date-in-no-order.csv", {EncodeDate(2020, 1, 2), EncodeDate(2020, 1, 4)}, {"31/31/2020"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fixture);
        ResetProcessState();
        QList<TParsedTransaction*> transactions;
        const TCSVRoadResult r =
            ImportCSVText(FixtureText(QLatin1String(c.fixture)), QString(), nullptr, {}, transactions);
        QList<TDateTime> dates;
        for (const TParsedTransaction* t : transactions)
            dates.append(DateOf(t->Date()));
        EXPECT_EQ(dates, c.dates);
        QStringList undated;
        for (const UnreadableValue& v : r.report.values)
            undated.append(v.text);
        EXPECT_EQ(undated, c.undated);
    }
}

} // namespace
