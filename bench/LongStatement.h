// A 50-page statement of long descriptions (950 transactions, about 17,000 words): rows whose
// descriptions run to 60-90 characters of card numbers, references, places and dates, a section
// title every few rows and a continuation line under every fourth row. Drawn like the short
// statement of PdfBench.h, in a smaller type so that the long descriptions fit their column.
#pragma once

#include "PdfBench.h"

#include <QByteArray>

namespace pdfbench {
namespace statementlong {

// Fifty pages of RowsPerPage rows each give the 950 transactions that kLongStatement50Rows states:
// 50 × 19 = 950.
constexpr int Pages = 50;
// Each page starts at y = 96 and adds 21 for every row, 14 for each of four section titles and 12
// for each of four continuation lines. That is 96 + 399 + 56 + 48 = 599, which stays well inside
// the 792-point page.
constexpr int RowsPerPage = 19;

// Pads with leading zeros but never cuts a longer number, so Digits(7, 2) is "07" and Digits(123,
// 2) stays "123".
inline QByteArray Digits(int value, int width) {
    return QByteArray::number(value).rightJustified(width, '0');
}

// One row's description, 60 to 90 characters, from a few kinds banks print.
inline QByteArray Description(int n) {
    // The merchant is picked by n % 6, the same value that picks the switch case. Each kind
    // therefore always names the same merchant; the place changes only every six rows (n / 6 % 4).
    static const char* const merchants[] = {"CORNER GROCERY 112",   "CITY PARKING GARAGE",
                                            "MAPLE STREET RENTALS", "GAS STATION 0042",
                                            "RIVERSIDE PHARMACY",   "BLUE DOOR BAKERY"};
    static const char* const places[] = {"SPRINGFIELD IL", "PORTLAND OR", "AUSTIN TX", "COLUMBUS OH"};
    const QByteArray merchant = merchants[n % 6];
    const QByteArray place = places[n / 6 % 4];
    // Month n / 40 % 12 + 1 and day n % 28 + 1 never pass 28, so every date exists. For n = 45
    // this gives "02/18".
    const QByteArray day = Digits(n / 40 % 12 + 1, 2) + '/' + Digits(n % 28 + 1, 2);
    // The modulo binds before the addition, so the value lies in 1000..9999 and is always four
    // digits. For n = 300: 11100 % 9000 = 2100, giving "3100".
    const QByteArray card = Digits(1000 + n * 37 % 9000, 4);
    const QByteArray ref = Digits(n * 7919 % 1000000, 6);
    switch (n % 6) {
    case 0:
        return "POS PURCHASE TERMINAL " + Digits(n % 97, 2) + ' ' + merchant + ' ' + place + " CARD XXXX" +
               card + " ON " + day;
    case 1:
        return "ACH DEBIT ACME UTILITIES PAYMENT ID " + ref + " WEB PPD INDN J SMITH CO ID 99" + card;
    case 2:
        return "ONLINE TRANSFER TO SAVINGS XXXXXX" + card + " REF #IB" + ref + " ON " + day + "/24 CONF " +
               card;
    case 3:
        return "DEBIT CARD PURCHASE AT " + merchant + ", " + place + " ON " + day + " CARD#: XXXXXXXX" + card;
    case 4:
        return "DIRECT DEPOSIT ACME CORP PAYROLL PPD ID: 94" + ref + " INDN: JANE SMITH REF " + card;
    default:
        return "CHECK CRD PURCHASE " + day + ' ' + merchant + ' ' + place + " 4417XXXX" + card + " MCC 5411";
    }
}

// Sets 7 pt on every page, overriding the 9 pt that WriteStatementPdf chose before its first call.
inline void DrawPage(cairo_t* cr, int page) {
    static const char* const sections[] = {"Deposits and Additions", "Electronic Withdrawals",
                                           "Card Purchases", "Other Withdrawals and Fees"};
    cairo_set_font_size(cr, 7);
    statement50::ShowAt(cr, 30, 40, "Lakeside Community Credit");
    statement50::ShowAt(cr, 30, 52, "Statement period from 01/01/2024 to 12/31/2024");
    statement50::ShowAt(cr, 30, 80, "Date");
    statement50::ShowAt(cr, 70, 80, "Description");
    statement50::ShowAt(cr, 520, 80, "Amount", true);
    statement50::ShowAt(cr, 585, 80, "Balance", true);
    double y = 96;
    for (int row = 0; row < RowsPerPage; ++row) {
        const int n = page * RowsPerPage + row;
        // page * 4 is a multiple of 4, so the section depends only on row / 6. Rows 0-5 get title
        // 0, 6-11 get 1, 12-17 get 2 and row 18 gets 3, on every page.
        const int section = (page * 4 + row / 6) % 4;
        if (row % 6 == 0) {
            statement50::ShowAt(cr, 30, y, sections[section]);
            y += 14;
        }
        // Uses the same month and day formula as Description, so the date column agrees with the
        // date inside the description text.
        const QByteArray date = Digits(n / 40 % 12 + 1, 2) + '/' + Digits(n % 28 + 1, 2);
        // Only section 0, the deposits, is unsigned. For n = 7 the amount is 7 / 7.0 + 1, printed
        // as "2.00".
        const QByteArray amount =
            (section == 0 ? "" : "-") + QByteArray::number(double(n % 9000) / 7.0 + 1, 'f', 2);
        const QByteArray balance = QByteArray::number(10000 + double(n % 5000) * 3.1, 'f', 2);
        statement50::ShowAt(cr, 30, y, date.constData());
        statement50::ShowAt(cr, 70, y, Description(n).constData());
        statement50::ShowAt(cr, 520, y, amount.constData(), true);
        statement50::ShowAt(cr, 585, y, balance.constData(), true);
        y += 12;
        // Rows 3, 7, 11 and 15 get a second line in the description column, so each page has four
        // continuation lines.
        if (row % 4 == 3) {
            const QByteArray more = "Merchant category 5411 location " + Digits(n * 31 % 10000, 4) +
                                    " auth " + Digits(n * 131 % 1000000, 6);
            statement50::ShowAt(cr, 70, y, more.constData());
            y += 12;
        }
        y += 9;
    }
}

} // namespace statementlong

// The transactions GeneratedLongStatement50 prints.
inline constexpr qsizetype kLongStatement50Rows = 950;

// Later calls return the same path without drawing again, because WriteStatementPdf reuses a file
// that already exists.
inline QString GeneratedLongStatement50() {
    return WriteStatementPdf("generated-long-50.pdf", statementlong::Pages, statementlong::DrawPage);
}

} // namespace pdfbench
