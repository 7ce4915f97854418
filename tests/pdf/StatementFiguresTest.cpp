// The statement's own figures against the transactions read, on statements drawn at test time: a
// reading that adds up to the balances, totals and running balance the statement prints says
// nothing; one that does not says which figure disagrees, and by how much.
#include "pdf/StatementFigures.h"

#include "FigureDrawing.h"
#include "HandPage.h"
#include "StatementCheck.h"

#include <functional>
#include <memory>
#include <vector>

using statementcheck::EngineTest;

namespace {

using figuredrawing::Drawing;
using figuredrawing::StatementFigures;

// Each layout a bank prints its figures in, read right: the figures say nothing.
TEST_P(StatementFigures, ReadingThatAddsUpSaysNothing) {
    struct Case {
        const char* name;
        qsizetype rows;
        Drawing drawing;
    } const cases[] = {
        {"summary-and-section-totals", 3,
         Drawing()
             .Title("Brookfield Savings Bank")
             .Text("Statement period 03/01/2025 to 03/31/2025")
             .Figure("Beginning balance on March 1, 2025", "$1,000.00")
             .Figure("Deposits and other additions", "2,150.00")
             .Figure("Withdrawals and other subtractions", "-250.40")
             .Figure("Ending balance on March 31, 2025", "$2,899.60")
             .Section("Deposits and other additions")
             .Header()
             .Row("03/03", "Payroll Contoso", "2,150.00")
             .Total("Total deposits and other additions", "$2,150.00")
             .Section("Withdrawals and other subtractions")
             .Header()
             .Row("03/05", "Grocery Market 114", "-84.19")
             .Row("03/12", "Electric Utility", "-166.21")
             .Total("Total withdrawals and other subtractions", "-$250.40")},
        // The balance owed grows with the purchases.
        {"card", 3,
         Drawing()
             .Title("Summit Rewards Visa")
             .Text("Billing period 03/05/2025 - 04/04/2025")
             .Figure("Previous balance", "$500.00")
             .Figure("Payments", "-$500.00")
             .Figure("Purchases", "+$620.00")
             .Figure("New balance", "$620.00")
             .Figure("Minimum payment due", "$25.00")
             .Section("Transactions")
             .Header()
             .Row("03/10", "Payment thank you", "-500.00")
             .Row("03/12", "Harbor Airlines", "412.60")
             .Row("03/21", "Pine Street Pharmacy", "207.40")
             .Total("Total transactions", "$120.00")},
        // A card's totals printed with their signs: a minus is money to the holder.
        {"card-signed-totals", 3,
         Drawing()
             .Title("Summit Rewards Visa")
             .Text("Billing period 03/05/2025 - 04/04/2025")
             .Figure("Minimum payment due", "$25.00")
             .Section("Payments and other credits")
             .Header()
             .Row("03/10", "Payment thank you", "-500.00")
             .Total("Total payments and other credits", "-$500.00")
             .Section("Purchases")
             .Header()
             .Row("03/12", "Harbor Airlines", "412.60")
             .Row("03/21", "Pine Street Pharmacy", "207.40")
             .Total("Total purchases", "+$620.00")},
        // Balances marked CR, printed once a day.
        {"running-balance-once-a-day", 3,
         Drawing()
             .Title("Southern Cross Bank")
             .Text("Statement period 1 Jan 2025 - 31 Jan 2025")
             .TwoColumnHeader()
             .Row("01/01/2025", "OPENING BALANCE", "", "$1,234.56 CR")
             .OutRow("01/02/2025", "ATM withdrawal", "100.00", "$1,134.56 CR")
             .Row("01/03/2025", "Salary Acme", "2,150.00")
             .OutRow("01/03/2025", "Rent January", "1,600.00", "$1,684.56 CR")
             .Row("01/31/2025", "CLOSING BALANCE", "", "$1,684.56 CR")},
        // Overdrawn balances with a trailing minus, and one printed without its sign.
        {"overdrawn", 5,
         Drawing()
             .Title("Tidewater Credit Union")
             .Text("Statement period 02/01/2025 - 02/28/2025")
             .Header("Amount", "Balance")
             .Row("02/01", "Beginning Balance", "", "50.00")
             .Row("02/03", "Rent payment", "200.00-", "150.00-")
             .Row("02/05", "ATM withdrawal", "20.00-", "170.00")
             .Row("02/06", "Overdraft fee", "5.00-", "175.00-")
             .Row("02/20", "Payroll deposit", "1,000.00", "825.00")
             .Row("02/24", "Book Nook", "25.00-", "800.00")
             .Row("02/28", "Ending Balance", "", "800.00")},
        // Two accounts, each with its own opening and closing balance.
        {"two-accounts", 3,
         Drawing()
             .Title("Harbour Mutual")
             .Text("Statement period 02/01/2025 - 02/28/2025")
             .Section("Everyday Checking")
             .Header("Amount", "Balance")
             .Row("02/01", "Beginning Balance", "", "1,204.33")
             .Row("02/15", "Grocery Market", "-45.10", "1,159.23")
             .Row("02/18", "Payroll deposit", "2,150.00", "3,309.23")
             .Row("02/28", "Ending Balance", "", "3,309.23")
             .Section("Membership Savings")
             .Header("Amount", "Balance")
             .Row("02/01", "Beginning Balance", "", "2,505.00")
             .Row("02/28", "Dividend", "0.63", "2,505.63")
             .Row("02/28", "Ending Balance", "", "2,505.63")},
        // Two accounts' tables with other captions and no balance printed between them: the
        // second's running balance starts afresh, not from the first's.
        {"two-tables-other-captions", 5,
         Drawing()
             .Title("Harbour Mutual")
             .Text("Statement period 03/01/2025 - 03/31/2025")
             .Section("Everyday Checking")
             .Header("Amount", "Balance")
             .Row("03/01", "Payroll deposit", "1,000.00", "1,000.00")
             .Row("03/04", "Hardware Store", "-64.20", "935.80")
             .Row("03/10", "Grocery Market", "-50.00", "885.80")
             .Section("Membership Savings")
             .TwoColumnHeader()
             .Row("03/02", "Transfer in", "100.00", "5,100.00")
             .OutRow("03/15", "Transfer out", "20.00", "5,080.00")},
        // Newest first: the closing balance on top, the balance beside a row that after the rows
        // below it.
        {"newest-first", 3,
         Drawing()
             .Title("Account activity")
             .Text("Printed 04/30/2025")
             .Header("Amount", "Balance")
             .Row("04/30", "Ending balance", "", "2,035.80")
             .Row("04/28", "Card purchase Hardware", "-64.20", "2,035.80")
             .Row("04/15", "Salary Contoso", "1,100.00", "2,100.00")
             .Row("04/02", "Electric Utility", "-88.10", "1,000.00")
             .Row("04/01", "Beginning balance", "", "1,088.10")},
        // A total printed over its section, again on every page the section runs to.
        {"total-over-the-section", 4,
         Drawing()
             .Title("Summit Rewards Mastercard")
             .Text("Statement period 03/05/2025 - 04/04/2025")
             .Section("NEW TRANSACTIONS")
             .Header()
             .Total("Total Activity", "$350.00")
             .Row("03/09", "Harbor Airlines", "100.00")
             .Row("03/21", "Pine Street Pharmacy", "50.00")
             .NewPage()
             .Section("NEW TRANSACTIONS")
             .Header()
             .Total("Total Activity", "$350.00")
             .Row("03/25", "Book Nook", "120.00")
             .Row("04/01", "Cafe Milano", "80.00")},
    };
    for (const auto& c : cases)
        EXPECT_EQ(NotesOf(c.drawing, c.name, c.rows), QStringList()) << c.name;
}

// A row the reading lacks (its date cannot be read, so it is dropped): the balances say so, with
// both sums; on a card, from the side of the balance owed.
TEST_P(StatementFigures, MissingRowNamesBothSums) {
    Drawing checking;
    checking.Title("Brookfield Savings Bank")
        .Text("Statement period 03/01/2025 to 03/31/2025")
        .Figure("Opening balance", "$1,000.00")
        .Figure("Closing balance", "$850.00")
        .Section("Account activity")
        .Header()
        .Row("", "Service charge", "-50.00")
        .Row("03/05", "Grocery Market", "-100.00");
    EXPECT_EQ(NotesOf(checking, "missing", 1),
              QStringList(QStringLiteral("the transactions read add up to \u2212100.00; the statement shows "
                                         "\u2212150.00 between its opening and closing balance")));

    Drawing card;
    card.Title("Summit Rewards Visa")
        .Text("Billing period 03/05/2025 - 04/04/2025")
        .Figure("Previous balance", "$500.00")
        .Figure("New balance", "$640.00")
        .Figure("Minimum payment due", "$25.00")
        .Section("Transactions")
        .Header()
        .Row("03/10", "Payment thank you", "-500.00")
        .Row("03/12", "Harbor Airlines", "412.60")
        .Row("03/21", "Pine Street Pharmacy", "207.40");
    EXPECT_EQ(NotesOf(card, "card", 3),
              QStringList(QStringLiteral("the transactions read add up to \u2212120.00; the statement shows "
                                         "\u2212140.00 between its opening and closing balance")));
}

// A section whose total is not what its rows read add up to is named by its caption, also when the
// total stands after other text on its row; the sections that add up are not named.
TEST_P(StatementFigures, SectionTotalThatDisagreesIsNamed) {
    Drawing deposits;
    deposits.Title("Brookfield Savings Bank")
        .Text("Statement period 03/01/2025 to 03/31/2025")
        .Section("Deposits and other additions")
        .Header()
        .Row("03/03", "Payroll Contoso", "2,150.00")
        .Row("03/17", "Mobile deposit", "45.00")
        .Total("Total deposits and other additions", "$2,240.00")
        .Section("Withdrawals and other subtractions")
        .Header()
        .Row("03/05", "Grocery Market 114", "-84.19")
        .Total("Total withdrawals and other subtractions", "-$84.19");
    EXPECT_EQ(NotesOf(deposits, "totals", 3),
              QStringList(
                  QStringLiteral("the transactions read for \"Total deposits and other additions\" (page 1) "
                                 "add up to 2,195.00; the statement shows 2,240.00")));

    Drawing items;
    items.Title("Lakeside Community Credit")
        .Text("Statement Ending 06/30/2023")
        .Section("Electronic Debits")
        .Header()
        .Row("06/02/2023", "Internet Transfer", "$5,000.00")
        .Row("06/07/2023", "United Rentals", "$566.56")
        .Row("06/08/2023", "Lowes purchase", "$110.88")
        .Total("* Indicates skipped check number 3 debits subtotal", "$5,667.44");
    EXPECT_EQ(NotesOf(items, "items", 3),
              QStringList(QStringLiteral("the transactions read for \"3 debits subtotal\" (page 1) add up to "
                                         "5,677.44; the statement shows 5,667.44")));
}

// A total printed with its sign is matched with it: rows read as money in do not make up a total
// printed as money out, though their sizes add up to it.
TEST_P(StatementFigures, SignedTotalReadTheOtherWayIsNamed) {
    Drawing d;
    d.Title("Brookfield Savings Bank")
        .Text("Statement period 01/01/2025 to 01/31/2025")
        .Section("Deposits")
        .Header()
        .Row("01/08", "Returned item 1042", "-120.00")
        .Row("01/24", "Returned item 1043", "-1,850.00")
        .Total("Total Deposits", "-$1,970.00");
    EXPECT_EQ(NotesOf(d, "signedtotal", 2),
              QStringList(QStringLiteral("the transactions read for \"Total Deposits\" (page 1) add up to "
                                         "1,970.00; the statement shows \u22121,970.00")));
}

// A balance printed beside a row that is not the balance before plus the amounts read names that
// row: in date order, with a balance once a day, and newest first. Many such rows make one note
// with the first few.
TEST_P(StatementFigures, RunningBalanceMismatchNamesTheRow) {
    struct Case {
        const char* name;
        qsizetype rows;
        Drawing drawing;
        const char16_t* note;
    } const cases[] = {
        {"date-order", 3,
         Drawing()
             .Title("Harbour Mutual")
             .Text("Account statement as of March 31, 2025")
             .Header("Amount", "Balance")
             .Row("03/01", "Balance brought forward", "", "1,000.00")
             .Row("03/04", "Hardware Store", "-64.20", "935.80")
             .Row("03/10", "Grocery Market", "-50.00", "895.80")
             .Row("03/15", "Salary Contoso", "2,100.00", "2,995.80"),
         u"the balance printed beside 2025-03-10 \"Grocery Market\" \u221250.00 is 895.80; the balance "
         u"before it "
         u"and the amounts read give 885.80"},
        {"once-a-day", 6,
         Drawing()
             .Title("Southern Cross Bank")
             .Text("Statement period 1 Jan 2025 - 31 Jan 2025")
             .TwoColumnHeader()
             .Row("01/01/2025", "OPENING BALANCE", "", "$1,234.56 CR")
             .OutRow("01/02/2025", "ATM withdrawal", "100.00")
             .OutRow("01/02/2025", "Coffee Cart", "4.50", "$1,130.06 CR")
             .Row("01/03/2025", "Salary Acme", "2,150.00")
             .OutRow("01/03/2025", "Rent January", "1,600.00", "$1,690.06 CR")
             .OutRow("01/06/2025", "Grocery Market", "87.40")
             .Row("01/06/2025", "Refund Book Nook", "12.00", "$1,614.66 CR"),
         u"the balance printed beside 2025-01-03 \"Rent January\" \u22121,600.00 is 1,690.06; the balance "
         u"before "
         u"it and the amounts read give 1,680.06"},
        {"newest-first", 4,
         Drawing()
             .Title("Account activity")
             .Text("Printed 04/30/2025")
             .Header("Amount", "Balance")
             .Row("04/28", "Card purchase Hardware", "-64.20", "1,907.70")
             .Row("04/20", "Grocery Market", "-50.00", "1,971.90")
             .Row("04/10", "Salary Contoso", "1,100.00", "2,011.90")
             .Row("04/02", "Electric Utility", "-88.10", "911.90"),
         u"the balance printed beside 2025-04-20 \"Grocery Market\" \u221250.00 is 1,971.90; the balance "
         u"before "
         u"it and the amounts read give 1,961.90"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(NotesOf(c.drawing, c.name, c.rows), QStringList(QString::fromUtf16(c.note))) << c.name;

    Drawing many;
    many.Title("Harbour Mutual").Text("Account statement as of March 31, 2025").Header("Amount", "Balance");
    many.Row("03/01", "Balance brought forward", "", "1,000.00");
    // Four balances a cent short of what the row before and the amount give.
    double balance = 1000.00;
    for (int i = 0; i < 12; ++i) {
        balance -= 10.00;
        if (i % 2 == 1 && i < 9) balance -= 0.01;
        const QByteArray date = QStringLiteral("03/%1").arg(i + 2, 2, 10, QChar('0')).toLatin1();
        const QByteArray shop = "Shop " + QByteArray::number(i + 1);
        many.Row(date.constData(), shop.constData(), "-10.00",
                 QByteArray::number(balance, 'f', 2).constData());
    }
    const QStringList notes = NotesOf(many, "many", 12);
    ASSERT_EQ(notes.size(), 1) << notes.join(u'\n').toStdString();
    EXPECT_EQ(notes[0],
              QStringLiteral(
                  "4 rows disagree with the balance printed beside them, the balance before plus the "
                  "amounts read: 2025-03-03 \"Shop 2\" \u221210.00 (printed 979.99, read 980.00); "
                  "2025-03-05 \"Shop 4\" \u221210.00 (printed 959.98, read 959.99); 2025-03-07 \"Shop 6\" "
                  "\u221210.00 (printed 939.97, read 939.98); and 1 more"));
}

// Figures that cannot be found, or that sum no rows read, are no evidence: nothing is said.
TEST_P(StatementFigures, FiguresNotFoundSayNothing) {
    struct Case {
        const char* name;
        qsizetype rows;
        Drawing drawing;
    } const cases[] = {
        {"no-figures", 2,
         Drawing()
             .Title("Lakeside Community Credit")
             .Text("Statement period from 02/01/2025 to 02/28/2025")
             .Header()
             .Row("02/03", "Garden Centre", "-41.75")
             .Row("02/14", "Payroll Fabrikam", "1,250.00")},
        // A summary's totals far above the rows, a year-to-date total under them, and a closing
        // balance without an opening one.
        {"figures-apart-from-the-rows", 2,
         Drawing()
             .Title("Lakeside Community Credit")
             .Text("Statement period from 02/01/2025 to 02/28/2025")
             .Figure("Total deposits", "$5,000.00")
             .Figure("Total withdrawals", "$1,000.00")
             .Text("Thank you for banking with us.")
             .Text("Our branches are open on Saturdays.")
             .Text("Ask about our savings accounts.")
             .Text("Deposits are insured up to the legal limit.")
             .Section("Activity")
             .Header()
             .Row("02/03", "Garden Centre", "-41.75")
             .Row("02/14", "Fee", "-12.00")
             .Total("Total fees charged in 2025", "$95.00")
             .Figure("Ending balance", "$3,210.00")},
    };
    for (const auto& c : cases)
        EXPECT_EQ(NotesOf(c.drawing, c.name, c.rows), QStringList()) << c.name;
}

// A hand-made page and a reading of it chosen by the test: the rows read, with the amounts read,
// and the table whose captions they stand under.
class HandReading {
public:
    HandReading() : table_(pages_.Pages().Arena(), turns_) { handpage::StartCase(2025); }
    ~HandReading() { ResetProcessState(); }

    // Words in the given order (a page may hold them column by column).
    void Words(std::initializer_list<std::tuple<int, int, const char*>> words) {
        for (const auto& [top, left, text] : words)
            pages_.Add(QString::fromUtf8(text), top, left);
    }
    void Captions(int top, std::initializer_list<std::pair<int, const char*>> cells) {
        for (const auto& [left, text] : cells)
            table_.Header.AddText(pages_.Add(QString::fromUtf8(text), top, left));
    }
    // A printed row read as a transaction of `amount`.
    void Read(int top, std::initializer_list<std::pair<int, const char*>> cells, double amount) {
        auto line = std::make_unique<TLine>();
        for (const auto& [left, text] : cells)
            line->AddText(pages_.Add(QString::fromUtf8(text), top, left));
        auto T = std::make_unique<TParsedTransaction>();
        T->SetAmount(amount);
        rows_.push_back({T.get(), &table_, line.get(), nullptr});
        lines_.push_back(std::move(line));
        transactions_.push_back(std::move(T));
    }
    QStringList Notes() {
        const TStatementFigures figures(pages_.Pages());
        return EnglishTexts(figures.Check(rows_, false, false));
    }

private:
    handpage::HandPages pages_;
    TPageTurns turns_;
    TCompleteTable table_;
    std::vector<std::unique_ptr<TLine>> lines_;
    std::vector<std::unique_ptr<TParsedTransaction>> transactions_;
    std::vector<TReadRow> rows_;
};

// A reading made by `read` twice: as printed (sign 1), when the figures say nothing, and with rows
// read the other way (sign -1), when they say `flipped`.
void ExpectNotesOnlyWhenFlipped(const std::function<void(HandReading&, double sign)>& read,
                                const QStringList& flipped) {
    for (const double sign : {1.0, -1.0}) {
        HandReading r;
        read(r, sign);
        EXPECT_EQ(r.Notes(), sign > 0 ? QStringList() : flipped) << sign;
    }
}

// A total whose caption names deposits is money in, one naming withdrawals money out, whatever
// sign it is printed with: deposits read as money out are named though their sizes add up.
TEST(FigureCheck, TotalOfDepositsIsMoneyIn) {
    ExpectNotesOnlyWhenFlipped(
        [](HandReading& r, double sign) {
            r.Captions(400, {{100, "Date"}, {400, "Description"}, {2000, "Amount"}});
            r.Read(460, {{100, "01/03"}, {400, "PAYROLL"}, {2000, "2,150.00"}}, sign * 2150.00);
            r.Read(520, {{100, "01/21"}, {400, "DEPOSIT"}, {2000, "400.00"}}, sign * 400.00);
            r.Words({{580, 100, "Total Deposits"}, {580, 2000, "$2,550.00"}});
            r.Read(700, {{100, "01/22"}, {400, "RENT"}, {2000, "900.00"}}, sign * -900.00);
            r.Words({{760, 100, "Total Withdrawals"}, {760, 2000, "900.00"}});
        },
        QStringList({QStringLiteral("the transactions read for \"Total Deposits\" (page 1) add up "
                                    "to \u22122,550.00; the statement shows 2,550.00"),
                     QStringLiteral("the transactions read for \"Total Withdrawals\" (page 1) add "
                                    "up to \u2212900.00; the statement shows 900.00")}));
}

// A box of captions over their figures, the captions on two rows and the page holding its words
// column by column, each figure before its caption: its balances check the rows read. A dated row under an
// "Ending Balance" caption is a day's balance, no balance of the statement's.
TEST(FigureCheck, BalancesPrintedUnderTheirCaptions) {
    ExpectNotesOnlyWhenFlipped(
        [](HandReading& r, double sign) {
            r.Words({{500, 300, "217.00"},
                     {400, 300, "BALANCE"},
                     {440, 260, "LAST STATEMENT"},
                     {500, 740, "1"},
                     {380, 700, "NO OF"},
                     {400, 700, "DEBITS"},
                     {440, 700, "PAID"},
                     {500, 1660, "75.79"},
                     {400, 1600, "BALANCE THIS"},
                     {440, 1640, "STATEMENT"}});
            r.Captions(700, {{100, "Date"}, {400, "Description"}, {2000, "Amount"}});
            r.Read(760, {{100, "12/13"}, {400, "TRANSFER"}, {2000, "168.21"}}, -168.21);
            r.Read(820, {{100, "12/31"}, {400, "TRANSFER CR"}, {2000, "27.00"}}, sign * 27.00);
            r.Words({{1000, 100, "Date"}, {1000, 800, "Net Amount"}, {1000, 1400, "Ending Balance"}});
            r.Words({{1060, 100, "12/13"}, {1060, 800, "-168.21"}, {1060, 1400, "48.79"}});
        },
        QStringList(QStringLiteral("the transactions read add up to \u2212195.21; the statement "
                                   "shows \u2212141.21 between its opening and closing balance")));
}

// A balance caption printed on two lines with its figure between them, beside both: the figure is
// the balance.
TEST(FigureCheck, BalanceBesideACaptionOnTwoLines) {
    ExpectNotesOnlyWhenFlipped(
        [](HandReading& r, double sign) {
            r.Words({{400, 100, "Beginning Balance on"}, {422, 1000, "$508.78"}, {444, 100, "09/01/2024"}});
            r.Words({{520, 100, "Ending balance on 09/30/2024"}, {520, 1000, "$483.98"}});
            r.Captions(700, {{100, "Date"}, {400, "Description"}, {2000, "Amount"}});
            r.Read(760, {{100, "09/01/24"}, {400, "Interest"}, {2000, "$5.20"}}, 5.20);
            r.Read(820, {{100, "09/02/24"}, {400, "Card fee"}, {2000, "$-30.00"}}, sign * -30.00);
        },
        QStringList(QStringLiteral("the transactions read add up to 35.20; the statement shows "
                                   "\u221224.80 between its opening and closing balance")));
}

INSTANTIATE_TEST_SUITE_P(BothEngines, StatementFigures, testing::Values(0, 1), statementcheck::EngineName);

} // namespace
