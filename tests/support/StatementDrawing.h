// Statements drawn a line at a time instead of a coordinate at a time.
//
// StatementDrawing draws titles, lines, section titles, column headers and rows at a cursor that
// moves down the page, the cells of a row lined up under its columns. FigureLayout is one layout
// of it: a summary at the left, then tables of date, description, amount (or money out and money
// in) and balance, its money columns where the figure tests put them unless told otherwise.
#pragma once

#include "support/PdfBuilder.h"

#include <QString>
#include <QtGlobal>
#include <initializer_list>
#include <utility>
#include <vector>

namespace testsupport {

// A column of a table: its text starting at x, or, for amounts, ending at it.
struct Column {
    double x;
    bool right = false;
};
inline Column LeftAt(double x) {
    return {x, false};
}
inline Column RightAt(double x) {
    return {x, true};
}

// One cell of a row, written as a literal or a QString; an empty cell draws nothing.
struct Cell {
    Cell(const char* utf8) : text(QString::fromUtf8(utf8)) {}
    Cell(QString t) : text(std::move(t)) {}
    QString text;
};

// The font sizes of a drawing and the distance down the page after each kind of line.
struct DrawingStyle {
    double margin = 72; // where titles, lines and section titles start
    double titleSize = 14, lineSize = 10, sectionSize = 11, size = 10; // size: of headers and rows
    double titleStep = 18, lineStep = 14, sectionStep = 20, headerStep = 18, rowStep = 16;
};

// Tables in 8 point under section titles in 10, rows 12 points apart, a title and a line of 9
// point at the left margin above them.
inline constexpr DrawingStyle kSmallPrint = {.margin = 40,
                                             .titleSize = 14,
                                             .lineSize = 9,
                                             .sectionSize = 10,
                                             .size = 8,
                                             .titleStep = 18,
                                             .lineStep = 14,
                                             .sectionStep = 14,
                                             .headerStep = 13,
                                             .rowStep = 12};

// Lines of 10 point at the left margin under a title, tables of 9 point under section titles of 10,
// rows 14 points apart.
inline constexpr DrawingStyle kNinePoint = {.margin = 40,
                                            .titleSize = 14,
                                            .lineSize = 10,
                                            .sectionSize = 10,
                                            .size = 9,
                                            .titleStep = 20,
                                            .lineStep = 14,
                                            .sectionStep = 16,
                                            .headerStep = 14,
                                            .rowStep = 14};

class StatementDrawing {
public:
    explicit StatementDrawing(DrawingStyle style = {}, double top = 50) : style_(style), y_(top) {}

    // The columns of the rows and headers drawn from here on.
    StatementDrawing& Columns(std::vector<Column> columns) {
        columns_ = std::move(columns);
        return *this;
    }
    // The font size of the headers and rows drawn from here on.
    StatementDrawing& Size(double points) {
        style_.size = points;
        return *this;
    }
    // The distance down the page after each row from here on.
    StatementDrawing& RowStep(double points) {
        style_.rowStep = points;
        return *this;
    }
    // Moves the cursor to the baseline y, or down by `points`.
    StatementDrawing& At(double y) {
        y_ = y;
        return *this;
    }
    StatementDrawing& Gap(double points) {
        y_ += points;
        return *this;
    }

    StatementDrawing& Title(const Cell& text) {
        return Draw(style_.margin, text, style_.titleSize, true, style_.titleStep);
    }
    // A line of text; `size` other than the style's where given.
    StatementDrawing& Line(const Cell& text, double size = 0) {
        return Draw(style_.margin, text, size > 0 ? size : style_.lineSize, false, style_.lineStep);
    }
    StatementDrawing& Section(const Cell& text) {
        return Draw(style_.margin, text, style_.sectionSize, true, style_.sectionStep);
    }
    // Bold captions over the columns.
    StatementDrawing& Header(std::initializer_list<Cell> captions) {
        return Cells(captions, true, style_.headerStep);
    }
    StatementDrawing& Row(std::initializer_list<Cell> cells) { return Cells(cells, false, style_.rowStep); }
    // A row in bold, as totals are printed.
    StatementDrawing& BoldRow(std::initializer_list<Cell> cells) {
        return Cells(cells, true, style_.rowStep);
    }

    // A page of its own, the cursor at its top.
    StatementDrawing& NewPage(double top = 50) {
        pdf_.NewPage();
        y_ = top;
        return *this;
    }

    // For what the layout does not draw: text placed by hand beside the drawn lines.
    StatementPdf& Pdf() { return pdf_; }
    const StatementPdf& Pdf() const { return pdf_; }

private:
    StatementDrawing& Draw(double x, const Cell& text, double size, bool bold, double step) {
        pdf_.Text(x, y_, text.text, size, bold);
        y_ += step;
        return *this;
    }
    StatementDrawing& Cells(std::initializer_list<Cell> cells, bool bold, double step) {
        if (cells.size() > columns_.size())
            qFatal("a row of %zu cells under %zu columns", cells.size(), columns_.size());
        auto column = columns_.begin();
        for (const Cell& cell : cells) {
            const Column at = *column++;
            if (cell.text.isEmpty()) continue;
            if (at.right)
                pdf_.RightText(at.x, y_, cell.text, style_.size, bold);
            else
                pdf_.Text(at.x, y_, cell.text, style_.size, bold);
        }
        y_ += step;
        return *this;
    }

    DrawingStyle style_;
    std::vector<Column> columns_;
    StatementPdf pdf_;
    double y_;
};

// The right edges of FigureLayout's money columns, and the room it leaves above a section title.
struct FigureGeometry {
    double out = 400, amount = 480, balance = 560;
    double sectionGap = 10;
};

// A statement drawn row by row in one layout: a summary at the left, then tables of date,
// description, amount (or money out and money in) and balance.
class FigureLayout {
public:
    explicit FigureLayout(FigureGeometry geometry = FigureGeometry()) : g_(geometry) {}

    FigureLayout& Title(const char* text) {
        pdf_.Text(40, y_, Q(text), 12, true);
        y_ += 22;
        return *this;
    }
    FigureLayout& Text(const char* text, double x = 40) {
        pdf_.Text(x, y_, Q(text), 9);
        y_ += 14;
        return *this;
    }
    // A caption and its amount, as a summary prints them.
    FigureLayout& Figure(const char* caption, const char* amount) {
        pdf_.Text(40, y_, Q(caption), 9).RightText(330, y_, Q(amount), 9);
        y_ += 14;
        return *this;
    }
    FigureLayout& Section(const char* title) {
        y_ += g_.sectionGap;
        pdf_.Text(40, y_, Q(title), 10, true);
        y_ += 16;
        return *this;
    }
    FigureLayout& Header(const char* amount = "Amount", const char* balance = nullptr) {
        pdf_.Text(40, y_, QStringLiteral("Date"), 9, true)
            .Text(110, y_, QStringLiteral("Description"), 9, true);
        pdf_.RightText(g_.amount, y_, Q(amount), 9, true);
        if (balance) pdf_.RightText(g_.balance, y_, Q(balance), 9, true);
        y_ += 15;
        return *this;
    }
    // Money out and money in in columns of their own.
    FigureLayout& TwoColumnHeader() {
        pdf_.Text(40, y_, QStringLiteral("Date"), 9, true)
            .Text(110, y_, QStringLiteral("Description"), 9, true);
        pdf_.RightText(g_.out, y_, QStringLiteral("Withdrawals"), 9, true)
            .RightText(g_.amount, y_, QStringLiteral("Deposits"), 9, true)
            .RightText(g_.balance, y_, QStringLiteral("Balance"), 9, true);
        y_ += 15;
        return *this;
    }
    FigureLayout& Row(const char* date, const char* text, const char* amount, const char* balance = "") {
        if (*date) pdf_.Text(40, y_, Q(date), 9);
        pdf_.Text(110, y_, Q(text), 9);
        if (*amount) pdf_.RightText(g_.amount, y_, Q(amount), 9);
        if (*balance) pdf_.RightText(g_.balance, y_, Q(balance), 9);
        y_ += 14;
        return *this;
    }
    FigureLayout& OutRow(const char* date, const char* text, const char* out, const char* balance = "") {
        pdf_.Text(40, y_, Q(date), 9).Text(110, y_, Q(text), 9).RightText(g_.out, y_, Q(out), 9);
        if (*balance) pdf_.RightText(g_.balance, y_, Q(balance), 9);
        y_ += 14;
        return *this;
    }
    // A total under the amount column.
    FigureLayout& Total(const char* caption, const char* amount) {
        pdf_.Text(110, y_, Q(caption), 9, true).RightText(g_.amount, y_, Q(amount), 9, true);
        y_ += 14;
        return *this;
    }
    // Totals under the money-out and money-in columns.
    FigureLayout& Totals(const char* caption, const char* out, const char* in) {
        pdf_.Text(110, y_, Q(caption), 9, true)
            .RightText(g_.out, y_, Q(out), 9, true)
            .RightText(g_.amount, y_, Q(in), 9, true);
        y_ += 14;
        return *this;
    }
    // Cells at the given right edges, on one row `step` points high.
    FigureLayout& Cells(std::initializer_list<std::pair<double, const char*>> cells, double step = 14,
                        double size = 9) {
        for (const auto& [right, text] : cells)
            pdf_.RightText(right, y_, Q(text), size);
        y_ += step;
        return *this;
    }
    // A check listed as cleared: its number and date at their left edges, its amount at its right.
    FigureLayout& Check(double left, const char* number, const char* date, const char* amount) {
        pdf_.Text(left, y_, Q(number), 7)
            .Text(left + 90, y_, Q(date), 7)
            .RightText(left + 200, y_, Q(amount), 7);
        return *this;
    }
    FigureLayout& Gap(double points) {
        y_ += points;
        return *this;
    }
    FigureLayout& NewPage() {
        pdf_.NewPage();
        y_ = 60;
        return *this;
    }
    const StatementPdf& Pdf() const { return pdf_; }

private:
    static QString Q(const char* text) { return QString::fromUtf8(text); }

    FigureGeometry g_;
    StatementPdf pdf_;
    double y_ = 50;
};

} // namespace testsupport
