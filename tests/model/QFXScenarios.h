// Statements written by the QFX writer in the golden-file tests and in the check against ofxdump:
// each scenario owns its accounts and securities and knows how many transactions it wrote.
#pragma once

#include "model/OFXParser.h"
#include "model/ParsedAccount.h"
#include "model/ParsedTransaction.h"
#include "model/Securities.h"
#include "platform/Clock.h"
#include "platform/DateTime.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

namespace qfxtest {

// The moment every scenario is written at: 15 March 2024 12:30:45.123, five hours west of UTC.
inline void FixClock() {
    Clock::SetFixed(EncodeDateTime(2024, 3, 15, 12, 30, 45, 123), -300);
}

inline TDateTime Day(int day) {
    return EncodeDateTime(2024, 3, day, 13, 0, 0, 0);
}

struct TxSpec {
    int day = 1;
    double amount = 0;
    QString payee;
    QString memo;
    QString checkNum;
    QString reference;
    QString reference2;
};

struct Scenario {
    std::vector<std::unique_ptr<TParsedAccount>> accounts;
    std::vector<std::unique_ptr<TSecurity>> securities;
    // The rows of the conversion, in display order.
    QList<TParsedTransaction*> rows;
    // How many <STMTTRN> the scenario writes.
    int expectedTransactions = 0;

    TParsedAccount* Account(const QString& name, const QString& id, int type, const QString& rawType) {
        accounts.push_back(std::make_unique<TParsedAccount>(QStringLiteral("statement.ofx")));
        TParsedAccount* A = accounts.back().get();
        A->SetAccountName(name);
        A->SetAccountID(id);
        A->SetAccountRawType(rawType);
        A->SetAccountType(type);
        return A;
    }

    TParsedTransaction* Add(TParsedAccount* A, const TxSpec& s) {
        auto* T = new TParsedTransaction(A); // owned by the account
        T->SetDate(Day(s.day));
        T->SetAmount(s.amount);
        T->SetPayee(s.payee);
        if (!s.memo.isEmpty()) {
            T->SetRawMemo(s.memo);
            T->SetMemo(s.memo);
        }
        if (!s.checkNum.isEmpty()) T->SetCheckNum(s.checkNum);
        if (!s.reference.isEmpty()) T->SetReference(s.reference);
        if (!s.reference2.isEmpty()) T->SetReference2(s.reference2);
        rows.append(T);
        ++expectedTransactions;
        return T;
    }

    const TSecurity* Security(const QString& id, const QString& type, const QString& name,
                              const QString& ticker) {
        securities.push_back(std::make_unique<TSecurity>());
        TSecurity* S = securities.back().get();
        S->ID = id;
        S->TypeID = type;
        S->Name = name;
        S->Ticker = ticker;
        return S;
    }

    QList<const TSecurity*> SecurityList() const {
        QList<const TSecurity*> r;
        for (const auto& S : securities)
            r.append(S.get());
        return r;
    }

    // The conversion: header, the bank-like, credit-card and investment groups (accounts chosen by
    // their final type), the security list after the investment group, footer.
    QStringList Write(const QString& intuBid = QStringLiteral("3000")) const {
        static const QList<QList<int>> groups = {{1, 8, 7, 3, 5, 6}, {2}, {4}};
        QStringList lines;
        TOFXParser::AddOFXHeader(lines, intuBid);
        for (const QList<int>& group : groups) {
            bool headerWritten = false;
            TParsedAccount* open = nullptr;
            for (TParsedTransaction* T : rows) {
                TParsedAccount* A = T->Account();
                if (!A || !group.contains(A->FinalAccountType())) continue;
                if (!headerWritten) {
                    TOFXParser::AddAccountTypeHeader(lines, A);
                    headerWritten = true;
                }
                if (A != open) {
                    if (open) TOFXParser::AddAccountFooter(lines, open);
                    TOFXParser::AddAccountHeader(lines, A);
                    open = A;
                }
                TOFXParser::AddTransaction(lines, T);
            }
            if (open) TOFXParser::AddAccountFooter(lines, open);
            if (headerWritten) {
                TOFXParser::AddAccountTypeFooter(lines, open);
                if (group == QList<int>{4}) TOFXParser::OFXSecurities(lines, SecurityList());
            }
        }
        TOFXParser::AddOFXFooter(lines);
        return lines;
    }
};

// A checking account: a card purchase, a check, a salary with a long memo and a second
// reference, an accented payee, a payee longer than 32 characters, a zero fee and a check
// "number" made of letters.
inline void BuildBank(Scenario& s) {
    TParsedAccount* A = s.Account(QStringLiteral("Everyday Checking"), QStringLiteral("12-34"), 1,
                                  QStringLiteral("CHECKING"));
    A->SetCurrency(QStringLiteral("usd"));
    A->SetBankID(QStringLiteral("026009593")); // from the source; the default bank ID is written
    A->SetBalance(1234.5);
    s.Add(A,
          {1, -12.5, QStringLiteral("Coffee Shop<br>Main St"), QStringLiteral("Card purchase"), {}, {}, {}});
    s.Add(A, {2, -50, QStringLiteral("Landlord"), {}, QStringLiteral("1001"), QStringLiteral("CHK1001"), {}});
    s.Add(A, {5,
              2500,
              QStringLiteral("ACME Payroll & Co"),
              QStringLiteral("Salary for the month of February including overtime and travel expense refund"),
              {},
              QStringLiteral("PAY-0305"),
              QStringLiteral("REF#123")});
    s.Add(A, {7, -19.99, QString::fromUtf8("Café Müller"), QString::fromUtf8("Crème brûlée"), {}, {}, {}});
    s.Add(A, {8, -75.25, QStringLiteral("Very Long Merchant Name Incorporated Ltd"), {}, {}, {}, {}});
    s.Add(A, {9, 0, QStringLiteral("Account fee"), QStringLiteral("waived"), {}, {}, {}});
    s.Add(A, {10, -5, QStringLiteral("Corner store"), {}, QStringLiteral("ABC"), {}, {}});
}

// A credit card: its check number does not make a check.
inline void BuildCreditCard(Scenario& s) {
    TParsedAccount* A = s.Account(QStringLiteral("Visa Gold"), QStringLiteral("4111-0000-1111"), 2,
                                  QStringLiteral("CREDITCARD"));
    A->SetBalance(-310.4);
    s.Add(A,
          {3, -45.1, QStringLiteral("Grocer"), QStringLiteral("Weekly shop"), QStringLiteral("77"), {}, {}});
    s.Add(A,
          {4, 10, QStringLiteral("Grocer"), QStringLiteral("Refund"), {}, QStringLiteral("CC-REFUND-1"), {}});
    s.Add(A, {6, -265.3, QStringLiteral("Airline <Tickets>"), {}, {}, {}, {}});
}

// A brokerage account with two securities.
inline void BuildInvestment(Scenario& s) {
    TParsedAccount* A =
        s.Account(QStringLiteral("Brokerage"), QStringLiteral("INV-789"), 4, QStringLiteral("INVESTMENT"));
    A->SetCurrency(QStringLiteral("CAD"));
    s.Add(A, {11,
              -1000,
              QStringLiteral("Buy Fund A"),
              QStringLiteral("10 shares"),
              {},
              QStringLiteral("T-1"),
              {}});
    s.Add(A, {12, 25.5, QStringLiteral("Dividend Fund A"), {}, {}, QStringLiteral("T-2"), {}});
    s.Security(QStringLiteral("123456789"), QStringLiteral("CUSIP"),
               QStringLiteral("Fund A & Growth <Class I>"), QStringLiteral("FNDA"));
    s.Security(QStringLiteral("987654321"), QStringLiteral("CUSIP"), QStringLiteral("Bond Fund"), QString());
}

// Five accounts whose rows are interleaved: a credit card, a checking account, a brokerage
// account, a savings account, and a checking account that the user mapped to a credit card.
inline void BuildSeveral(Scenario& s) {
    TParsedAccount* card =
        s.Account(QStringLiteral("Card"), QStringLiteral("5500"), 2, QStringLiteral("CREDITCARD"));
    TParsedAccount* checking =
        s.Account(QStringLiteral("Checking"), QStringLiteral("1111"), 1, QStringLiteral("CHECKING"));
    TParsedAccount* broker =
        s.Account(QStringLiteral("Broker"), QStringLiteral("7777"), 4, QStringLiteral("INVESTMENT"));
    TParsedAccount* savings =
        s.Account(QStringLiteral("Savings"), QStringLiteral("2222"), 8, QStringLiteral("SAVINGS"));
    TParsedAccount* mapped =
        s.Account(QStringLiteral("Old checking"), QStringLiteral("3333"), 1, QStringLiteral("CHECKING"));
    mapped->SetTargetAccountRawType(QStringLiteral("CREDITCARD"));
    mapped->SetTargetAccountID(QStringLiteral("5500-9876"));
    savings->SetBalance(5000);
    checking->SetBalance(200);

    s.Add(card, {2, -20, QStringLiteral("Bookshop"), {}, {}, QStringLiteral("C1"), {}});
    s.Add(checking,
          {3, -60, QStringLiteral("Utility"), {}, QStringLiteral("2001"), QStringLiteral("K1"), {}});
    s.Add(broker, {4, -500, QStringLiteral("Buy Index Fund"), {}, {}, QStringLiteral("B1"), {}});
    s.Add(savings, {5, 15.75, QStringLiteral("Interest"), {}, {}, QStringLiteral("S1"), {}});
    s.Add(mapped, {6, -33.3, QStringLiteral("Pharmacy"), {}, {}, QStringLiteral("M1"), {}});
    s.Add(checking, {7, -8, QStringLiteral("Bakery"), {}, {}, QStringLiteral("K2"), {}});
    s.Security(QStringLiteral("US4642872000"), QStringLiteral("ISIN"), QStringLiteral("Index Fund"),
               QStringLiteral("IDX"));
}

// A split purchase: parts of 30 and 20 are written in place of the parent, a part of 0 is not.
inline void BuildSplit(Scenario& s) {
    TParsedAccount* A =
        s.Account(QStringLiteral("Checking"), QStringLiteral("4444"), 1, QStringLiteral("CHECKING"));
    TParsedTransaction* parent =
        s.Add(A, {14, -50, QStringLiteral("Supermarket"), QStringLiteral("Weekly shop"), {}, {}, {}});
    s.expectedTransactions = 0;
    struct Part {
        const char* category;
        const char* memo;
        double amount;
    };
    const Part parts[] = {{"Groceries", "", -30}, {"Household", "Soap", -20}, {"Tip", "", 0}};
    for (const Part& p : parts) {
        auto* P = new TParsedTransaction(A);
        P->SetRawCategory(QString::fromUtf8(p.category));
        if (*p.memo) P->SetRawMemo(QString::fromUtf8(p.memo));
        P->SetSplitAmount(p.amount);
        parent->AddSplitTransaction(P);
        if (p.amount != 0) ++s.expectedTransactions;
    }
}

// One checking transaction whose payee is written in the script of the encoding.
inline void BuildEncodingSample(Scenario& s, const QString& encoding) {
    TParsedAccount* A =
        s.Account(QStringLiteral("Checking"), QStringLiteral("5555"), 1, QStringLiteral("CHECKING"));
    QString payee;
    if (encoding == QLatin1String("Hebrew"))
        payee = QString::fromUtf8("מכולת השכונה");
    else if (encoding == QLatin1String("Japanese"))
        payee = QString::fromUtf8("コンビニ 東京");
    else
        payee = QString::fromUtf8("Café Zoë €5");
    s.Add(A, {2, -5, payee, QString::fromUtf8("Größe M"), {}, QStringLiteral("E1"), {}});
}

} // namespace qfxtest
