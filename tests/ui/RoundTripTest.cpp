// A statement read, written as QFX and read back by our own reader keeps its transactions.
#include "model/OFXParser.h"
#include "platform/Clock.h"
#include "platform/StrUtils.h"
#include "support/TestSupport.h"
#include "ui/MainDocument.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <utility>

using testsupport::FixturePath;

namespace {

// One transaction cut down to the fields the round trip compares; rows read back leave
// accountOrder at 0, since only the original list is sorted by it.
struct Seen {
    int group; // 0 bank-like, 1 credit card, 2 investment: the order of the written groups
    int accountOrder;
    TDateTime day;
    double amount;
    QString reference;
    QString checkNum;
    QString payee;
};

// Account type 2 falls in group 1 and type 4 in group 2, every other type in group 0, so the
// read-back row can be matched by group alone.
Seen Describe(const TParsedTransaction* t, int accountOrder = 0) {
    const int type = t->Account()->FinalAccountType();
    return {type == 2   ? 1
            : type == 4 ? 2
                        : 0,
            accountOrder,
            DateOf(t->Date()),
            t->Amount(),
            t->Reference(),
            t->CheckNum(),
            t->Payee()};
}

// What the reader makes of a written payee: "&" became a blank, at most 32 characters, runs of
// blanks folded.
QString WrittenPayee(const QString& payee) {
    // The order matters: "&" is replaced before the cut to 32 characters and blanks are folded
    // only after it, so "AT&T  CORP" becomes "AT T  CORP" and then "AT T CORP".
    QString s = Trim(StringReplace(payee, QStringLiteral("&"), QStringLiteral(" ")).left(32));
    // replace() swaps non-overlapping pairs, so three blanks become two; the loop repeats until no
    // pair is left.
    while (s.contains(QStringLiteral("  ")))
        s.replace(QStringLiteral("  "), QStringLiteral(" "));
    return s;
}

} // namespace

TEST(RoundTrip, StatementsSurviveWritingAndReadingBack) {
    // Pins the clock to one instant and offset before any file is read or written, so every file
    // in the loop runs against the same time.
    Clock::SetFixed(EncodeDateTime(2026, 4, 1, 9, 30, 0, 0), -300);
    // A QIF file is among the inputs, so the check also covers statements that were not OFX to
    // begin with.
    const QString files[] = {
        QStringLiteral(NIMBRELL_FIXTURES_DIR "/../../samples/sample.ofx"),
        FixturePath(QStringLiteral("ofx/bank_sgml.qfx")),
        FixturePath(QStringLiteral("ofx/bank_xml.ofx")),
        FixturePath(QStringLiteral("ofx/multi_account.qfx")),
        FixturePath(QStringLiteral("cli/card.qif")),
    };
    for (const QString& file : files) {
        SCOPED_TRACE(file.toStdString());
        TMainDocument doc;
        ASSERT_TRUE(doc.OpenStatementFile(file));
        ASSERT_FALSE(doc.transactions().isEmpty());
        const QStringList qfx = TMainDocument::BuildOFXLines(doc.transactions(), QStringLiteral("3000"));

        QList<TParsedTransaction*> back;
        // The first callback answers true to every question the parser asks; the second collects
        // the transactions in the order they are handed over, which the index loop below relies
        // on.
        TOFXParser::ParseStrings(
            qfx, QStringLiteral("back.qfx"), [](int, int) { return true; },
            [&](TParsedTransaction* t) { back.append(t); });
        // Equal counts let back[i] be paired with before[i] below.
        ASSERT_EQ(back.size(), doc.transactions().size());

        // Expected order: by group, then the accounts in the order of their first row.
        QList<const TParsedAccount*> accounts;
        QList<Seen> before;
        for (const TParsedTransaction* t : doc.transactions()) {
            if (!accounts.contains(t->Account())) accounts.append(t->Account());
            // indexOf after the append gives the position of the account's first row, so accounts
            // are numbered 0, 1, 2 in the order they first appear.
            before.append(Describe(t, static_cast<int>(accounts.indexOf(t->Account()))));
        }
        // stable_sort keeps each account's rows in document order and only regroups by group and
        // account, which is the order the read-back list must match.
        std::stable_sort(before.begin(), before.end(), [](const Seen& a, const Seen& b) {
            return std::pair(a.group, a.accountOrder) < std::pair(b.group, b.accountOrder);
        });
        for (qsizetype i = 0; i < back.size(); ++i) {
            const Seen& a = before[i];
            const Seen b = Describe(back[i]);
            EXPECT_EQ(b.group, a.group) << i;
            EXPECT_EQ(b.day, a.day) << i;
            EXPECT_DOUBLE_EQ(b.amount, a.amount) << i;
            if (!a.reference.isEmpty()) {
                EXPECT_EQ(b.reference, a.reference) << i;
            }
            EXPECT_EQ(b.checkNum, a.checkNum) << i;
            // The payee is compared with what writing and reading leave of it, not with the
            // original text.
            EXPECT_EQ(b.payee, WrittenPayee(a.payee)) << i;
        }
    }
}
