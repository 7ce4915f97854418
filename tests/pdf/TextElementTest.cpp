// Text elements: classification of values, the amount and date helpers, geometry, lines and the
// comparers.
#include "pdf/TextElement.h"

#include "StatementCheck.h"
#include "model/DateHelper.h"
#include "model/ParsedTransaction.h"
#include "pdf/PDFStatementParser.h"
#include "pdf/RecogniserState.h"
#include "platform/Locale.h"
#include "platform/ProcessState.h"
#include "support/PdfBuilder.h"
#include "support/TestSupport.h"

#include <functional>
#include <gtest/gtest.h>

namespace {

struct ClassCase {
    const char* input;
    const char* value;
    TTextElementType type;
    bool amount;
    int map;
};

TEST(TextElementTest, ClassifiesValues) {
    const ClassCase cases[] = {
        {"  $1,234.56 ", "$1,234.56", tenumber, true, 2},
        {"12.05", "12.05", tenumber, true, 2},
        {"NIL", "NIL", tenumber, false, 1},
        {"Deposit", "Deposit", tetext, false, 1},
        {"05/12/2019", "05/12/2019", tedate, false, 4},
        {"X12.50", "X12.50", tenumber, false, 1},
        {"-12", "-12", tenumber, false, 1},
        {"", "", tetext, false, 1},
    };
    for (const ClassCase& c : cases) {
        TTextElement e(QString::fromUtf8(c.input));
        EXPECT_EQ(e.Value(), QString::fromUtf8(c.value)) << c.input;
        EXPECT_EQ(e.ElementType, c.type) << c.input;
        EXPECT_EQ(e.isAmount(), c.amount) << c.input;
        EXPECT_EQ(e.Map(), c.map) << c.input;
    }
}

TEST(TextElementTest, SlashDateTurnsTheDotSeparatorOff) {
    TDateHelper::ConsiderDotAsSeparator(true);
    TTextElement e(QStringLiteral("05/12/2019"));
    EXPECT_TRUE(e.isDate());
    EXPECT_FALSE(TDateHelper::IsDotConsideredAsSeparator());
}

TEST(TextElementTest, SameTextIsClassifiedAgainAfterTheDateSettingsChange) {
    TDateHelper::ConsiderDotAsSeparator(true);
    TTextElement e(QStringLiteral("12.05.2019"));
    EXPECT_TRUE(e.isDate());
    e.SetValue(e.Value());
    EXPECT_TRUE(e.isDate());
    TDateHelper::ConsiderDotAsSeparator(false);
    e.SetValue(e.Value());
    EXPECT_FALSE(e.isDate());
    TDateHelper::ConsiderDotAsSeparator(true);
    e.SetValue(e.Value());
    EXPECT_TRUE(e.isDate());
}

// The working year and the locale count as much as the date settings.
TEST(TextElementTest, SameTextIsClassifiedAgainAfterTheYearOrTheLocaleChange) {
    PlatformLocale zornMonth = PlatformLocale::posix(); // a locale that calls March "Zorn"
    zornMonth.shortMonthNames[2] = QStringLiteral("Zorn");
    zornMonth.longMonthNames[2] = QStringLiteral("Zornmond");
    const struct {
        const char* part;
        const char* value;
        std::function<void()> change;
        TTextElementType before, after;
    } cases[] = {
        {"working year", "03/05/47", [] { TDateHelper::SetCurrentYear(2010); }, tedate, tetext},
        {"locale's month names", "5 Zorn 2024", [&] { SetCurrentLocale(zornMonth); }, tetext, tedate},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.part);
        SetCurrentLocale(PlatformLocale::posix());
        ResetProcessState();
        TDateHelper::SetCurrentYear(2026);
        SetClassificationMemo(true);
        const QString value = QString::fromLatin1(c.value);
        EXPECT_EQ(TTextElement(value).ElementType, c.before);
        EXPECT_EQ(TTextElement(value).ElementType, c.before);
        c.change();
        EXPECT_EQ(TTextElement(value).ElementType, c.after);
    }
    SetCurrentLocale(PlatformLocale::posix());
}

TEST(TextElementTest, WholeNumbers) {
    const std::pair<const char*, bool> cases[] = {
        {"-12", true}, {"123456", true}, {"12.00", false}, {"Total", false}, {"**42^", true}, {"0", true},
    };
    for (const auto& [input, whole] : cases)
        EXPECT_EQ(TTextElement(QString::fromUtf8(input)).isWholeNumber(), whole) << input;
}

TEST(TextElementTest, CheckIfAmountNeedsDecimalsOrGroups) {
    const std::pair<const char*, bool> cases[] = {
        {"100", false}, {"12.5", true}, {"12,50", true}, {"1,234", true}, {"12.5 CR", false}, {"abc", false},
    };
    for (const auto& [input, amount] : cases)
        EXPECT_EQ(TTextElement::CheckIfAmount(QString::fromUtf8(input)), amount) << input;
}

// An element keeps its isAmount answer, for the decimal separator in force when it was found:
// "99999999999,999" is over the largest amount with a decimal dot (the comma groups thousands) and
// below it with a decimal comma.
TEST(TextElementTest, AmountAnswerFollowsTheDecimalSeparator) {
    const TTextElement e(QStringLiteral("99999999999,999"));
    {
        const DecimalSeparatorScope dot(u'.');
        EXPECT_FALSE(e.isAmount());
    }
    {
        const DecimalSeparatorScope comma(u',');
        EXPECT_TRUE(e.isAmount());
    }
    const DecimalSeparatorScope dot(u'.');
    EXPECT_FALSE(e.isAmount());
}

TEST(TextElementTest, ExtractAmountTakesTheLeadingAmount) {
    QString amount = QStringLiteral("unchanged"), memo = QStringLiteral("unchanged");
    EXPECT_TRUE(TTextElement(QStringLiteral("12.50 COFFEE SHOP")).ExtractAmount(amount, memo));
    EXPECT_EQ(amount, QStringLiteral("12.50"));
    EXPECT_EQ(memo, QStringLiteral("COFFEE SHOP"));

    amount = memo = QStringLiteral("unchanged");
    EXPECT_FALSE(TTextElement(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVW 12.50")).ExtractAmount(amount, memo));
    EXPECT_EQ(amount, QStringLiteral("unchanged"));
    EXPECT_EQ(memo, QStringLiteral("unchanged"));
}

TEST(TextElementTest, GeometricTests) {
    TTextElement e(QStringLiteral("x"), 100, 100, 20, 50); // rows 100..119, columns 100..149
    EXPECT_EQ(e.Right(), 149);
    EXPECT_EQ(e.Bottom(), 119);
    EXPECT_EQ(e.Middle(), 109);
    EXPECT_EQ(e.HMiddle(), 124);

    struct Case {
        int top, left, height, width;
        bool vertically;
    };
    const Case columns[] = {
        {0, 149, 5, 5, true}, {0, 150, 5, 5, false}, {0, 91, 5, 10, true}, {0, 90, 5, 10, false}};
    for (const Case& c : columns)
        EXPECT_EQ(
            e.FitsElementVertically(TTextElement(QStringLiteral("y"), c.top, c.left, c.height, c.width)),
            c.vertically)
            << c.left;

    TElementArena arena;
    TLine line;
    line.AddText(arena.NewElement(QStringLiteral("a"), 119, 124, 10, 40)); // 119..128, 124..163
    EXPECT_TRUE(e.FitsLineHorizontally(line));
    EXPECT_TRUE(e.FitsLineVertically(line));
    EXPECT_FALSE(e.UnderLine(line)); // the line starts at the element's horizontal middle
    line.Left = 123;
    EXPECT_TRUE(e.UnderLine(line));
}

TEST(LineTest, AddTextKeepsBoundsAndFirstDateAndAmount) {
    TElementArena arena;
    TLine line;
    line.AddText(arena.NewElement(QStringLiteral("Deposit"), 100, 10, 40, 100));
    line.AddText(arena.NewElement(QStringLiteral("05/12/2019"), 112, 200, 40, 100));
    line.AddText(arena.NewElement(QStringLiteral("1000"), 105, 400, 40, 100)); // whole number
    line.AddText(arena.NewElement(QStringLiteral("12.50"), 90, 600, 20, 100));
    EXPECT_EQ(line.Top, 90);
    EXPECT_EQ(line.Bottom, 151);
    EXPECT_EQ(line.Left, 10);
    EXPECT_EQ(line.Right, 699);
    EXPECT_EQ(line.Middle, 141);
    EXPECT_EQ(line.LastLineHeight, 20);
    EXPECT_EQ(line.DateText->Value(), QStringLiteral("05/12/2019"));
    EXPECT_EQ(line.AmountText->Value(), QStringLiteral("12.50"));
    EXPECT_EQ(line.Map(), QStringLiteral("SDNN"));

    line.Clear();
    EXPECT_TRUE(line.Texts.isEmpty());
    EXPECT_EQ(line.Top + line.Bottom + line.Left + line.Right, 0);
    EXPECT_EQ(line.Height(), 1);
}

TEST(LineTest, HasTextLooksAtTheFirstElementsOnly) {
    TElementArena arena;
    TLine line;
    line.AddText(arena.NewElement(QStringLiteral("Opening"), 0, 0, 10, 10));
    line.AddText(arena.NewElement(QStringLiteral("Closing balance"), 0, 20, 10, 10));
    EXPECT_TRUE(line.HasText(QStringLiteral("TOTAL,BALANCE"), -1));
    EXPECT_TRUE(line.HasText(QStringLiteral("TOTAL,BALANCE"), 1));
    EXPECT_FALSE(line.HasText(QStringLiteral("TOTAL,BALANCE"), 0));
    EXPECT_TRUE(line.HasText(QStringLiteral("TOTAL,BALANCE"), 99)); // clamped to the elements there are
    EXPECT_FALSE(TLine().HasText(QStringLiteral("X"), 5));
    EXPECT_FALSE(line.HasText(QStringLiteral(",,"), -1));
}

TEST(ComparerTest, CharAndLeftOrders) {
    TTextElement a(QStringLiteral("a"), 10, 50, 5, 5), b(QStringLiteral("b"), 10, 20, 5, 5),
        c(QStringLiteral("c"), 5, 90, 5, 5);
    EXPECT_GT(TextElementCharComparer(&a, &b), 0);
    EXPECT_LT(TextElementCharComparer(&c, &b), 0);
    EXPECT_EQ(TextElementCharComparer(&a, nullptr), 0);
    EXPECT_EQ(TextElementCharComparer(&a, &a), 0);
    EXPECT_GT(TextElementStrictLeftComparer(&c, &b), 0);

    QList<TTextElement*> list{&a, &b, &c};
    SortByChar(list);
    EXPECT_EQ(list, (QList<TTextElement*>{&c, &b, &a}));
}

TEST(ComparerTest, ColumnComparer) {
    TTextElement header(QStringLiteral("Date"));
    TTextElement a(QStringLiteral("a"), 100, 50, 10, 20), b(QStringLiteral("b"), 102, 10, 10, 20);
    a.HeaderElement = b.HeaderElement = &header;
    EXPECT_GT(TextElementColumnComparer(&a, &b), 0); // overlapping rows of one column: by Left

    b.Top = 120;
    EXPECT_LT(TextElementColumnComparer(&a, &b), 0); // separate rows: by Top

    // Different columns: overlapping horizontally on rows far apart goes by Top.
    TTextElement c(QStringLiteral("c"), 100, 50, 10, 40), d(QStringLiteral("d"), 50, 60, 10, 40);
    EXPECT_GT(TextElementColumnComparer(&c, &d), 0);
    TTextElement e(QStringLiteral("e"), 101, 200, 10, 40);
    EXPECT_LT(TextElementColumnComparer(&c, &e), 0);
    TTextElement same(QStringLiteral("c"), 100, 50, 1, 1);
    EXPECT_EQ(TextElementColumnComparer(&c, &same), 0);
}

TEST(ComparerTest, ColumnSortIsStableAndSafeWithoutTransitivity) {
    // Boxes that chain by overlap: the comparer is not transitive here.
    TElementArena arena;
    QList<TTextElement*> list;
    for (int i = 0; i < 12; ++i)
        list.append(arena.NewElement(QStringLiteral("w%1").arg(i), (i * 37) % 50, (i * 53) % 120, 10, 30));
    QList<TTextElement*> sorted = list;
    SortByColumn(sorted);
    ASSERT_EQ(sorted.size(), list.size());
    for (TTextElement* e : list)
        EXPECT_TRUE(sorted.contains(e));
    for (qsizetype i = 1; i < sorted.size(); ++i)
        EXPECT_LE(TextElementColumnComparer(sorted.at(i - 1), sorted.at(i)), 0) << i;
}

TEST(ArenaTest, ElementsOutliveTheirRemovalFromAList) {
    TPageList pages;
    TPage* page = pages.AddPage();
    TTextElement* first = page->Arena().NewElement(QStringLiteral("kept"));
    page->Texts.append(first);
    for (int i = 0; i < 1000; ++i)
        page->Texts.append(page->Arena().NewElement(QStringLiteral("x")));
    TLine* line = page->Arena().NewLine();
    line->AddText(first);
    page->Texts.removeFirst();
    EXPECT_EQ(line->Texts.first()->Value(), QStringLiteral("kept"));
    EXPECT_EQ(pages.Arena().ElementCount(), 1001);
    pages.Clear();
    EXPECT_EQ(pages.Count(), 0);
    EXPECT_EQ(pages.Arena().ElementCount(), 0);
}

} // namespace

// The memo of classified values changes no result: the PDF fixture and a set of drawn statements,
// recognised by both engines with every write classified anew and with the memo, give the same
// transactions. The statements repeat their values across pages while the date recogniser's state
// changes under them: slash dates stopping dots from separating dates, a day above 12 proving the
// order, proofs of both orders in turn, a dotted amount after dotted dates, dates without a year.
namespace {

struct StatementStyle {
    const char* name;
    const char* period;
    std::function<QString(int)> date;
    std::function<QString(int, double)> money; // row n's amount or balance v
    bool dottedPayees = true;                  // descriptions holding a dotted date and amount
};

QString Two(int v) {
    return QString::number(v).rightJustified(2, u'0');
}

// Three pages of twelve rows under a heading, each page with its column titles.
QString DrawStatement(const QString& dir, const StatementStyle& style) {
    static const char* const payees[] = {"Corner Grocery 112", "Acme Corp Payroll",
                                         "Check 1041",         "Transfer Ref 12.05.2024",
                                         "Coffee House 3.50",  "Online Transfer To Savings"};
    static const char* const plainPayees[] = {"Corner Grocery 112", "Acme Corp Payroll", "Check 1041",
                                              "Coffee House",       "Water Board",       "Bakery"};
    testsupport::StatementPdf pdf;
    for (int page = 0; page < 3; ++page) {
        if (page > 0) pdf.NewPage();
        pdf.Text(72, 60, QStringLiteral("Lakeside Community Credit"), 14, true)
            .Text(72, 80, QString::fromLatin1(style.period))
            .Text(72, 110, QStringLiteral("Date"), 10, true)
            .Text(150, 110, QStringLiteral("Description"), 10, true)
            .RightText(470, 110, QStringLiteral("Amount"), 10, true)
            .RightText(560, 110, QStringLiteral("Balance"), 10, true);
        for (int row = 0; row < 12; ++row) {
            const int n = page * 12 + row;
            const double y = 128 + row * 16;
            pdf.Text(72, y, style.date(n))
                .Text(150, y, QString::fromLatin1((style.dottedPayees ? payees : plainPayees)[n % 6]))
                .RightText(470, y, style.money(n, (n % 3 ? -1 : 1) * (n * 7.25 + 1)))
                .RightText(560, y, style.money(n, 10000 + n * 3.1));
        }
    }
    const QString file = dir + u'/' + QString::fromLatin1(style.name) + QStringLiteral(".pdf");
    return pdf.Save(file) ? file : QString();
}

// Every field of every transaction `engine` recognises in `file`.
QString Recognised(const QString& file, int engine, bool memo) {
    statementcheck::ResetRecogniser();
    SetClassificationMemo(memo);
    TPDFStatementParser parser(static_cast<std::uint8_t>(engine));
    QList<TParsedTransaction*> found;
    parser.Parse(file, found, nullptr, nullptr);
    QString s;
    for (const TParsedTransaction* T : found)
        s += QStringList{T->RawDate(),
                         QString::number(T->Date(), 'f', 6),
                         QString::number(T->Amount(), 'f', 2),
                         QString::number(T->Balance(), 'f', 2),
                         T->RawName(),
                         T->RawMemo(),
                         T->CheckNum(),
                         T->Reference(),
                         T->AccountID(),
                         T->AccountRawType()}
                 .join(u'|') +
             u'\n';
    qDeleteAll(found);
    ResetProcessState();
    return s;
}

} // namespace

TEST(TextElementTest, TheClassificationMemoChangesNoTransaction) {
    const QString dir = testsupport::PdfScratchDir(QStringLiteral("classification-memo"));
    const StatementStyle styles[] = {
        {"slash", "Statement period from 01/01/2024 to 12/31/2024",
         [](int n) { return Two(n / 12 + 1) + u'/' + Two(n % 28 + 1) + QStringLiteral("/2024"); },
         [](int, double v) { return QString::number(v, 'f', 2); }},
        {"day-first", "Statement period from 01/01/2024 to 31/12/2024",
         [](int n) { return Two(n % 28 + 1) + u'/' + Two(n / 12 + 1) + QStringLiteral("/2024"); },
         [](int n, double v) {
             return QString::number(std::abs(v), 'f', 2) +
                    (v < 0 && n % 2 ? QStringLiteral(" CR") : QString());
         }},
        // Dotted dates with decimal commas: nothing stops dots separating dates.
        {"dotted", "Your current account",
         [](int n) { return Two(n % 28 + 1) + u'.' + Two(n / 12 + 1) + QStringLiteral(".2024"); },
         [](int, double v) { return QString::number(v, 'f', 2).replace(u'.', u','); }, false},
        // The same with decimal points from the second page on: the first dotted amount stops dots
        // separating dates, so the dates read before it are read again with another state.
        {"dotted-then-points", "Your current account",
         [](int n) { return Two(n % 28 + 1) + u'.' + Two(n / 12 + 1) + QStringLiteral(".2024"); },
         [](int n, double v) { return QString::number(v, 'f', 2).replace(u'.', n < 12 ? u',' : u'.'); },
         false},
        // Rows that prove the day first and the month first in turn, between rows that prove
        // nothing: the order the date recogniser holds goes back and forth under the same values.
        {"alternating-orders", "Statement period from 01/01/2024 to 12/31/2024",
         [](int n) {
             static const char* const dates[] = {"13/01/2024", "01/14/2024", "13/01/2024", "05/06/2024"};
             return QString::fromLatin1(dates[n % 4]);
         },
         [](int, double v) { return QString::number(v, 'f', 2); }},
        {"year-less", "Statement period from 01/01/2024 to 12/31/2024",
         [](int n) { return Two(n / 12 + 1) + u'/' + Two(n % 28 + 1); },
         [](int, double v) { return QStringLiteral("$") + QString::number(v, 'f', 2); }},
    };
    QStringList files = {testsupport::FixturePath(QStringLiteral("pdf/statement.pdf"))};
    for (const StatementStyle& style : styles) {
        files << DrawStatement(dir, style);
        ASSERT_FALSE(files.last().isEmpty()) << style.name;
    }
    for (const QString& file : files)
        for (int engine : {0, 1}) {
            const QString everyWrite = Recognised(file, engine, false);
            EXPECT_EQ(Recognised(file, engine, true), everyWrite) << qPrintable(file) << " engine " << engine;
            // Dotted dates read before a dotted amount are no dates by the end of the run.
            if (!file.endsWith(QStringLiteral("dotted-then-points.pdf"))) {
                EXPECT_FALSE(everyWrite.isEmpty()) << qPrintable(file);
            }
        }
}

// The memo holds a bounded number of values and starts again when full: more distinct values than
// that, and values met again after it started again, get the types they get without the memo.
TEST(TextElementTest, ValuesPastTheMemoLimitClassifyAsWithoutIt) {
    const auto typesOf = [](bool memo) {
        ResetProcessState();
        TDateHelper::SetCurrentYear(2026);
        TDateHelper::SetPreferredDateFormat(QStringLiteral("M/D/Y"));
        SetClassificationMemo(memo);
        QString types;
        for (int round = 0; round < 2; ++round)
            for (int i = 0; i < 3000; ++i) {
                const QString n = QString::number(i);
                for (const QString& value :
                     {QStringLiteral("01/%1/2024").arg(i % 28 + 1), n + QStringLiteral(".50"),
                      QStringLiteral("Payee ") + n, QStringLiteral("12.05.") + n})
                    types += QString::number(TTextElement(value).ElementType);
            }
        types += TDateHelper::IsDotConsideredAsSeparator() ? u'+' : u'-';
        ResetProcessState();
        return types;
    };
    EXPECT_EQ(typesOf(true), typesOf(false));
}
