// PDF statements opened by the window's logic through the recogniser: the year box and the date
// order reach it, the password comes from the person, and each way a file can fail is told apart.
#include "DocumentTestSupport.h"
#include "pdf/RecogniserState.h"
#include "platform/ProcessState.h"
#include "services/translator.h"
#include "support/PdfBombs.h"
#include "support/PdfBuilder.h"
#include "support/TestSupport.h"
#include "ui/PDFRecogniserReader.h"

#include <QDir>
#include <QProcess>
#include <gtest/gtest.h>
#include <initializer_list>
#include <memory>

using namespace doctest;
using testsupport::PdfScratchDir;
using testsupport::StatementPdf;

namespace {

class PasswordHost : public ScriptedHost {
public:
    QString password;
    int asked = 0;
    QStringList askedFor; // the file each prompt named
    QString AskPassword(const QString& fileName) override {
        ++asked;
        askedFor << fileName;
        return password;
    }
};

struct TableRow {
    const char* date;
    const char* description;
    const char* amount;
};

// `pdf` with a table of transactions below what it holds: a Date, Description and Amount header,
// and a row every 16 points under it.
StatementPdf WithTable(std::initializer_list<TableRow> rows, StatementPdf pdf = StatementPdf()) {
    pdf.Text(72, 140, QStringLiteral("Date"), 10, true)
        .Text(150, 140, QStringLiteral("Description"), 10, true)
        .RightText(540, 140, QStringLiteral("Amount"), 10, true);
    double y = 158;
    for (const TableRow& row : rows) {
        pdf.Text(72, y, QString::fromUtf8(row.date))
            .Text(150, y, QString::fromUtf8(row.description))
            .RightText(540, y, QString::fromUtf8(row.amount));
        y += 16;
    }
    return pdf;
}

bool SaveStatement(const QString& file) {
    return WithTable({{"03/02", "Coffee Shop", "-12.50"}, {"03/09", "Refund Bookshop", "30.00"}}).Save(file);
}

class PDFOpeningTest : public testing::Test {
protected:
    QString dir =
        PdfScratchDir(QStringLiteral("ui-") +
                      QString::fromLatin1(testing::UnitTest::GetInstance()->current_test_info()->name()));
    PasswordHost host;
    std::unique_ptr<MessageLog> messages;
    TMainDocument doc;

    void SetUp() override {
        ResetProcessState();
        messages = std::make_unique<MessageLog>(); // after the reset, which drops message handlers
        doc.SetHost(&host);
        doc.SetPDFReader(std::make_unique<TPDFRecogniserReader>());
        doc.controls().edYear = 2017;
        doc.controls().cbInputDateFormat.items = {QStringLiteral("M/D/Y"), QStringLiteral("D/M/Y"),
                                                  QStringLiteral("Y/M/D")};
        doc.controls().cbInputDateFormat.index = 0;
    }
    void TearDown() override {
        doc.ClearListView();
        messages.reset();
        ResetProcessState();
    }
};

} // namespace

TEST_F(PDFOpeningTest, StatementLandsInTheListWithTheYearOfTheYearBox) {
    const QString file = dir + QStringLiteral("/march.pdf");
    ASSERT_TRUE(SaveStatement(file));
    EXPECT_TRUE(doc.OpenStatementFile(file));
    ASSERT_EQ(doc.transactions().size(), 2);
    EXPECT_EQ(doc.transactions()[0]->Date(), EncodeDate(2017, 3, 2) + EncodeTime(13, 0, 0, 0));
    EXPECT_DOUBLE_EQ(doc.transactions()[0]->Amount(), -12.50);
    EXPECT_EQ(doc.transactions()[1]->RawMemo(), QStringLiteral("Refund Bookshop"));
    EXPECT_DOUBLE_EQ(doc.transactions()[1]->Amount(), 30.00);
    // The statement prints no year: the person learns which one its dates took.
    EXPECT_EQ(messages->texts,
              QStringList(file + QStringLiteral(": the statement prints no year; 2017 was used")));
    EXPECT_EQ(doc.PDFReader().EngineNames(),
              QStringList({QStringLiteral("Foxit"), QStringLiteral("PDFium")}));
}

// Transactions that do not add up to the statement's balances all land in the list; the person is
// told by how much they miss, in the message that names the file, in the window's language with
// the figures as the statement prints them.
TEST_F(PDFOpeningTest, FiguresThatDisagreeAreToldAndTheTransactionsKept) {
    const QString file = dir + QStringLiteral("/short.pdf");
    ASSERT_TRUE(
        WithTable({{"03/02/2017", "Coffee Shop", "-12.50"}, {"03/09/2017", "Grocery Market", "-87.50"}},
                  StatementPdf()
                      .Text(72, 90, QStringLiteral("Opening balance"))
                      .RightText(300, 90, QStringLiteral("1,000.00"))
                      .Text(72, 104, QStringLiteral("Closing balance"))
                      .RightText(300, 104, QStringLiteral("850.00")))
            .Save(file));
    const struct {
        QString language;
        QString told;
    } cases[] = {
        {kDefaultLanguage, QStringLiteral("the transactions read add up to \u2212100.00; the statement shows "
                                          "\u2212150.00 between its opening and closing balance")},
        {QStringLiteral("de"),
         QStringLiteral("die gelesenen Buchungen ergeben \u2212100.00; der Kontoauszug zeigt "
                        "\u2212150.00 zwischen seinem Anfangs- und Schlusssaldo")},
    };
    Translator().Translate(&doc);
    for (const auto& c : cases) {
        Translator().SetLanguage(c.language);
        messages->texts.clear();
        EXPECT_TRUE(doc.OpenStatementFile(file));
        EXPECT_EQ(doc.transactions().size(), 2);
        EXPECT_EQ(messages->texts, QStringList(file + QStringLiteral(": ") + c.told))
            << c.language.toStdString();
        doc.ClearListView();
    }
}

TEST_F(PDFOpeningTest, YearBoxMovesOnlyTheYearsStatementsDidNotPrint) {
    // A card statement across a year end whose rows print no year, an OFX file of 2024 and a QIF
    // file of 2018.
    const QString card = dir + QStringLiteral("/card.pdf");
    ASSERT_TRUE(
        WithTable({{"12/22", "Corner Bakery", "-45.10"}, {"01/04", "Bookshop Online", "-19.99"}},
                  StatementPdf().Text(72, 90, QStringLiteral("Billing period 12/21/2018 - 01/20/2019")))
            .Save(card));
    doc.controls().edYear = 2026;
    ASSERT_TRUE(doc.OpenStatementFile(card));
    ASSERT_TRUE(doc.OpenStatementFile(testsupport::FixturePath(QStringLiteral("ofx/bank_sgml.qfx"))));
    ASSERT_TRUE(doc.OpenStatementFile(testsupport::FixturePath(QStringLiteral("qif/bank.qif"))));
    QList<TDateTime> before;
    for (const TParsedTransaction* t : doc.transactions())
        before << t->Date();
    ASSERT_GE(before.size(), 4);
    EXPECT_EQ(DateOf(before[0]), EncodeDate(2018, 12, 22));
    EXPECT_EQ(DateOf(before[1]), EncodeDate(2019, 1, 4));

    doc.edYearChange(2021);
    const QList<TParsedTransaction*>& after = doc.transactions();
    // December stays in the year before the period's end.
    EXPECT_EQ(DateOf(after[0]->Date()), EncodeDate(2020, 12, 22));
    EXPECT_EQ(DateOf(after[1]->Date()), EncodeDate(2021, 1, 4));
    for (qsizetype k = 2; k < after.size(); ++k)
        EXPECT_EQ(after[k]->Date(), before[k]) << after[k]->RawMemo().toStdString();
}

TEST_F(PDFOpeningTest, DayFirstOrderOfTheWindowReadsDayFirstDates) {
    const QString file = dir + QStringLiteral("/dayfirst.pdf");
    ASSERT_TRUE(WithTable({{"04/03/2019", "Bakery", "-3.20"}}).Save(file));
    doc.controls().cbInputDateFormat.index = 1;
    EXPECT_TRUE(doc.OpenStatementFile(file));
    ASSERT_EQ(doc.transactions().size(), 1);
    EXPECT_EQ(DateOf(doc.transactions()[0]->Date()), EncodeDate(2019, 3, 4));
    EXPECT_TRUE(messages->texts.isEmpty()) << messages->texts.join(u'\n').toStdString(); // its year printed
}

TEST_F(PDFOpeningTest, LockedStatementAsksThePersonOnce) {
    const QString plain = dir + QStringLiteral("/plain.pdf");
    const QString locked = dir + QStringLiteral("/locked.pdf");
    ASSERT_TRUE(SaveStatement(plain));
    ASSERT_TRUE(testsupport::EncryptWithQpdf(plain, locked, QStringLiteral("s3cret")));

    host.password = QStringLiteral("wrong");
    EXPECT_FALSE(doc.OpenStatementFile(locked));
    EXPECT_EQ(host.asked, 1);
    EXPECT_TRUE(doc.transactions().isEmpty());
    ASSERT_EQ(messages->texts.size(), 1);
    EXPECT_TRUE(messages->texts[0].contains(QStringLiteral("password"))) << messages->texts[0].toStdString();

    host.password = QStringLiteral("s3cret");
    EXPECT_TRUE(doc.OpenStatementFile(locked));
    EXPECT_EQ(host.asked, 2);
    EXPECT_EQ(doc.transactions().size(), 2);
}

TEST_F(PDFOpeningTest, EachFailureIsToldApart) {
    const QString blank = dir + QStringLiteral("/blank.pdf");
    ASSERT_TRUE(testsupport::RawPdf().Page("").Save(blank));
    const QString broken = dir + QStringLiteral("/broken.pdf");
    testsupport::WriteFile(broken, "%PDF-1.4\nthis is no PDF at all\n");

    EXPECT_FALSE(doc.OpenStatementFile(blank));
    EXPECT_FALSE(doc.OpenStatementFile(broken));
    ASSERT_EQ(messages->texts.size(), 2);
    EXPECT_TRUE(messages->texts[0].contains(QStringLiteral("could not find any text data")))
        << messages->texts[0].toStdString();
    EXPECT_TRUE(messages->texts[1].contains(QStringLiteral("Cannot open this PDF file")))
        << messages->texts[1].toStdString();
    EXPECT_EQ(host.asked, 0);
}

// A PDF with text of which nothing is kept says what was found: rows none of which had a date and
// an amount, or no table at all. Neither is told as a scanned file.
TEST_F(PDFOpeningTest, NothingKeptFromTextIsToldAsItIs) {
    const QString undated = dir + QStringLiteral("/undated.pdf");
    ASSERT_TRUE(WithTable({{"Pending", "Coffee Shop", "-12.50"}, {"Pending", "Refund Bookshop", "30.00"}})
                    .Save(undated));
    const QString letter = dir + QStringLiteral("/letter.pdf");
    ASSERT_TRUE(
        StatementPdf()
            .Text(72, 100, QStringLiteral("Dear customer,"))
            .Text(72, 120, QStringLiteral("your new card is on its way and will arrive within ten days."))
            .Text(72, 134, QStringLiteral("Please sign it on the back as soon as it arrives."))
            .Save(letter));
    struct Case {
        QString file;
        const char* told;
    } cases[] = {
        {undated, ": no transactions were read: 2 rows were found in its tables, but none with a date and "
                  "an amount that could be read"},
        {letter, ": no transactions were read: it holds text, but no table of transactions that could be "
                 "read"},
    };
    for (const Case& c : cases) {
        messages->texts.clear();
        EXPECT_TRUE(doc.OpenStatementFile(c.file));
        EXPECT_TRUE(doc.transactions().isEmpty());
        ASSERT_EQ(messages->texts.size(), 1) << messages->texts.join(u'\n').toStdString();
        EXPECT_TRUE(
            messages->texts[0].contains(QDir::toNativeSeparators(c.file) + QString::fromLatin1(c.told)))
            << messages->texts[0].toStdString();
        EXPECT_FALSE(messages->texts[0].contains(QStringLiteral("scanned")));
    }
}

// A wrong password is not a missing one: each answer gets its own message, and each locked file
// of one choice is asked for once, by name.
TEST_F(PDFOpeningTest, WrongPasswordIsToldApartFromNone) {
    const QString plain = dir + QStringLiteral("/plain.pdf");
    const QString first = dir + QStringLiteral("/first.pdf");
    const QString second = dir + QStringLiteral("/second.pdf");
    ASSERT_TRUE(SaveStatement(plain));
    ASSERT_TRUE(testsupport::EncryptWithQpdf(plain, first, QStringLiteral("s3cret")));
    ASSERT_TRUE(testsupport::EncryptWithQpdf(plain, second, QStringLiteral("other")));
    auto wrong = [](const QString& file) {
        return QStringLiteral("The password for %1 is not correct.").arg(QDir::toNativeSeparators(file));
    };
    auto none = [](const QString& file) {
        return QDir::toNativeSeparators(file) +
               QStringLiteral(": This PDF file is protected by a password that was not given.");
    };
    const struct {
        const char* answer;
        QStringList messages;
    } cases[] = {
        {"wrong", {wrong(first), wrong(second)}},
        {"", {none(first), none(second)}},
    };
    for (const auto& c : cases) {
        messages->texts.clear();
        host.askedFor.clear();
        host.password = QString::fromUtf8(c.answer);
        host.openAnswer = {first, second};
        doc.btReadFileClick();
        EXPECT_EQ(host.askedFor, QStringList({first, second})) << c.answer;
        EXPECT_EQ(messages->texts, c.messages) << c.answer;
        EXPECT_TRUE(doc.transactions().isEmpty());
    }
}

// Pages left out of a statement are named in the one message of its file; the other pages load.
TEST_F(PDFOpeningTest, PagesLeftOutAreNamedInOneMessage) {
    using namespace testsupport;
    const QString statement = dir + QStringLiteral("/statement.pdf");
    ASSERT_TRUE(SaveStatement(statement));
    // The statement's page, then a page over the size limit and a page that cannot be read.
    FlatePdf extra;
    extra.Page(extra.Stream(HugeTextContent(80 * MiB))).Page(extra.Stream(QByteArray(40, 'x')));
    const QString pages = dir + QStringLiteral("/pages.pdf");
    const QString file = dir + QStringLiteral("/with-pages.pdf");
    ASSERT_TRUE(extra.Save(pages));
    QProcess qpdf;
    qpdf.start(QStringLiteral("qpdf"), {QStringLiteral("--empty"), QStringLiteral("--pages"), statement,
                                        pages, QStringLiteral("--"), file});
    ASSERT_TRUE(qpdf.waitForFinished(30000) && qpdf.exitCode() == 0)
        << qpdf.readAllStandardError().toStdString();

    EXPECT_TRUE(doc.OpenStatementFile(file));
    EXPECT_EQ(doc.transactions().size(), 2);
    const QString name = QDir::toNativeSeparators(file);
    // The statement's dates print no year, which the same message says.
    EXPECT_EQ(messages->texts,
              QStringList(name + QStringLiteral(": page 2 is too large to read\n") + name +
                          QStringLiteral(": page 3 could not be read; it was left out\n") + name +
                          QStringLiteral(": the statement prints no year; 2017 was used")));
}
