// Statements drawn row by row for the figure check, and a test that reads one and gives the notes
// the check makes of it.
#pragma once

#include "StatementCheck.h"
#include "support/PdfBuilder.h"

#include <QStringList>

namespace figuredrawing {

using testsupport::StatementPdf;

inline QString Q(const char* text) {
    return QString::fromUtf8(text);
}

// A statement drawn row by row in one layout: a summary at the left, then tables of date,
// description, amount (or money out and money in) and balance.
class Drawing {
public:
    Drawing& Title(const char* text) {
        pdf_.Text(40, y_, Q(text), 12, true);
        y_ += 22;
        return *this;
    }
    Drawing& Text(const char* text) {
        pdf_.Text(40, y_, Q(text), 9);
        y_ += 14;
        return *this;
    }
    // A caption and its amount, as a summary prints them.
    Drawing& Figure(const char* caption, const char* amount) {
        pdf_.Text(40, y_, Q(caption), 9).RightText(330, y_, Q(amount), 9);
        y_ += 14;
        return *this;
    }
    Drawing& Section(const char* title) {
        y_ += 10;
        pdf_.Text(40, y_, Q(title), 10, true);
        y_ += 16;
        return *this;
    }
    Drawing& Header(const char* amount = "Amount", const char* balance = nullptr) {
        pdf_.Text(40, y_, QStringLiteral("Date"), 9, true)
            .Text(110, y_, QStringLiteral("Description"), 9, true);
        pdf_.RightText(kAmount, y_, Q(amount), 9, true);
        if (balance) pdf_.RightText(kBalance, y_, Q(balance), 9, true);
        y_ += 15;
        return *this;
    }
    // Money out and money in in columns of their own.
    Drawing& TwoColumnHeader() {
        pdf_.Text(40, y_, QStringLiteral("Date"), 9, true)
            .Text(110, y_, QStringLiteral("Description"), 9, true);
        pdf_.RightText(kOut, y_, QStringLiteral("Withdrawals"), 9, true)
            .RightText(kAmount, y_, QStringLiteral("Deposits"), 9, true)
            .RightText(kBalance, y_, QStringLiteral("Balance"), 9, true);
        y_ += 15;
        return *this;
    }
    Drawing& Row(const char* date, const char* text, const char* amount, const char* balance = "") {
        pdf_.Text(40, y_, Q(date), 9).Text(110, y_, Q(text), 9);
        if (*amount) pdf_.RightText(kAmount, y_, Q(amount), 9);
        if (*balance) pdf_.RightText(kBalance, y_, Q(balance), 9);
        y_ += 14;
        return *this;
    }
    Drawing& OutRow(const char* date, const char* text, const char* out, const char* balance = "") {
        pdf_.Text(40, y_, Q(date), 9).Text(110, y_, Q(text), 9).RightText(kOut, y_, Q(out), 9);
        if (*balance) pdf_.RightText(kBalance, y_, Q(balance), 9);
        y_ += 14;
        return *this;
    }
    // A total under the amount column.
    Drawing& Total(const char* caption, const char* amount) {
        pdf_.Text(110, y_, Q(caption), 9, true).RightText(kAmount, y_, Q(amount), 9, true);
        y_ += 14;
        return *this;
    }
    // Totals under the money-out and money-in columns.
    Drawing& Totals(const char* caption, const char* out, const char* in) {
        pdf_.Text(110, y_, Q(caption), 9, true)
            .RightText(kOut, y_, Q(out), 9, true)
            .RightText(kAmount, y_, Q(in), 9, true);
        y_ += 14;
        return *this;
    }
    Drawing& Gap(double points) {
        y_ += points;
        return *this;
    }
    Drawing& NewPage() {
        pdf_.NewPage();
        y_ = 60;
        return *this;
    }
    const StatementPdf& Pdf() const { return pdf_; }

private:
    static constexpr double kOut = 400, kAmount = 480, kBalance = 560;
    StatementPdf pdf_;
    double y_ = 50;
};

class StatementFigures : public statementcheck::EngineTest {
protected:
    // The notes on `drawing`, after checking that the recogniser read `rows` transactions from it.
    // Each drawing is read afresh.
    QStringList NotesOf(const Drawing& drawing, const char* name, qsizetype rows) {
        const QString file = dir_ + u'/' + QString::fromUtf8(name) + QStringLiteral(".pdf");
        if (!drawing.Pdf().Save(file)) return {QStringLiteral("(not saved)")};
        statementcheck::ResetRecogniser();
        TPDFStatementParser parser(static_cast<std::uint8_t>(GetParam()));
        QList<TParsedTransaction*> found;
        EXPECT_TRUE(statementcheck::Parse(parser, file, found)) << name;
        EXPECT_EQ(found.size(), rows) << name << "\n" << statementcheck::Describe(found).toStdString();
        qDeleteAll(found);
        return parser.FigureNotes();
    }
};

} // namespace figuredrawing
