// Statement files the benchmarks generate once per run in a temporary folder.
#pragma once

#include <QFile>
#include <QString>
#include <QTemporaryDir>
#include <cstdlib>

namespace benchfiles {

// A function-local static, so every generator in this header shares one folder. The folder is
// created on first use and, as QTemporaryDir does by default, removed when the program ends.
inline QTemporaryDir& WorkDir() {
    static QTemporaryDir dir;
    return dir;
}

// A generated bank statement in the common multi-line SGML form, one element per line; with
// `accented`, payees and memos in UTF-8 with letters outside ASCII.
inline QString StatementFile(int count, bool accented = false) {
    // The name carries both the count and the accented flag, so each pair gets its own file; for
    // example, StatementFile(500, true) writes statement-500-accented.ofx.
    const QString path =
        WorkDir().filePath(QStringLiteral("statement-%1%2.ofx").arg(count).arg(accented ? "-accented" : ""));
    // Later calls with the same arguments reuse the file written earlier in this run.
    if (QFile::exists(path)) return path;
    QFile f(path);
    // Stops the program when the file cannot be opened, since no benchmark could use the path.
    if (!f.open(QIODevice::WriteOnly)) std::abort();
    // The header block and opening tags use CRLF line endings. In this SGML form, leaf elements
    // such as CODE and TRNAMT are left unclosed.
    f.write("OFXHEADER:100\r\nDATA:OFXSGML\r\nVERSION:102\r\nSECURITY:NONE\r\nENCODING:USASCII\r\n"
            "CHARSET:1252\r\nCOMPRESSION:NONE\r\nOLDFILEUID:NONE\r\nNEWFILEUID:NONE\r\n\r\n"
            "<OFX>\r\n<SIGNONMSGSRSV1>\r\n<SONRS>\r\n<STATUS>\r\n<CODE>0\r\n<SEVERITY>INFO\r\n</STATUS>\r\n"
            "<DTSERVER>20260131120000.000[-5:EST]\r\n<LANGUAGE>ENG\r\n</SONRS>\r\n</SIGNONMSGSRSV1>\r\n"
            "<BANKMSGSRSV1>\r\n<STMTTRNRS>\r\n<TRNUID>1\r\n<STMTRS>\r\n<CURDEF>USD\r\n"
            "<BANKACCTFROM>\r\n<BANKID>121000248\r\n<ACCTID>4455667788\r\n<ACCTTYPE>CHECKING\r\n"
            "</BANKACCTFROM>\r\n<BANKTRANLIST>\r\n<DTSTART>20200101\r\n<DTEND>20260131\r\n");
    // Six payees, indexed by i % 6; one of them contains the "&amp;" entity.
    static const char* const payees[] = {"CORNER GROCERY #112",   "ACME CORP PAYROLL",    "CITY PARKING",
                                         "Caf&amp; Music Stream", "MAPLE STREET RENTALS", "GAS STATION 0042"};
    static const char* const accentedPayees[] = {"CAF\xC3\x89 CR\xC3\x88ME",      "M\xC3\x9CLLER GMBH",
                                                 "BOULANGERIE \xC3\x89PI",        "S\xC3\xA3o Paulo Pag",
                                                 "\xC3\x85SA STR\xC3\x96M & SON", "Ni\xC3\xB1o Caf\xC3\xA9"};
    QByteArray buf;
    for (int i = 0; i < count; ++i) {
        // Every seventh transaction is a credit: i = 0, 7, 14 and so on.
        const bool credit = i % 7 == 0;
        // For i = 30 the date is month 30 / 28 % 12 + 1 = 2 and day 3, giving "20250203". The
        // amount is "-30.30", and the FITID is 100000030, distinct for every i. The ternary
        // chooses between the two arrays, and i % 6 indexes the chosen one.
        buf += "<STMTTRN>\r\n<TRNTYPE>" + QByteArray(credit ? "CREDIT" : "DEBIT") + "\r\n<DTPOSTED>2025" +
               QByteArray::number(i / 28 % 12 + 1).rightJustified(2, '0') +
               QByteArray::number(i % 28 + 1).rightJustified(2, '0') + "120000.000[-5:EST]\r\n<TRNAMT>" +
               (credit ? "" : "-") + QByteArray::number(i % 5000) + "." +
               QByteArray::number(i % 100).rightJustified(2, '0') + "\r\n<FITID>" +
               QByteArray::number(100000000 + i) + "\r\n<NAME>" +
               (accented ? accentedPayees : payees)[i % 6] + "\r\n<MEMO>" +
               (accented ? "Op\xC3\xA9ration n\xC2\xB0 " : "Transaction number ") + QByteArray::number(i) +
               "\r\n</STMTTRN>\r\n";
        // Flushes once the buffer passes 1 MiB, so memory stays bounded however large `count` is.
        if (buf.size() > (1 << 20)) {
            f.write(buf);
            buf.clear();
        }
    }
    // Writes the rows still buffered, then the closing part of the file.
    f.write(buf);
    f.write("</BANKTRANLIST>\r\n<LEDGERBAL>\r\n<BALAMT>1234.56\r\n<DTASOF>20260131\r\n</LEDGERBAL>\r\n"
            "</STMTRS>\r\n</STMTTRNRS>\r\n</BANKMSGSRSV1>\r\n</OFX>\r\n");
    return path;
}

// A bank export of 6 delimited columns: a year of dates over and over, card-shop memos, signed
// amounts with cents, a running balance, a reference and a category.
inline QString DelimitedExport(int rows) {
    static const char* const memos[] = {"COFFEE HOUSE 1234 SEATTLE WA",
                                        "GROCERY MARKET #55",
                                        "SALARY ACME CORP",
                                        "ONLINE BOOKS",
                                        "FUEL STATION 9",
                                        "RENT PAYMENT MAY"};
    QString text;
    // Reserves about 72 characters per row, an estimate of one line's length, to avoid regrowing
    // the string.
    text.reserve(static_cast<qsizetype>(rows) * 72);
    text += QStringLiteral("Date,Description,Amount,Balance,Reference,Category\n");
    // The balance is kept in whole cents, so it accumulates without floating-point error and is
    // turned into two-decimal text only when printed.
    long long balanceCents = 100000000;
    for (int i = 0; i < rows; ++i) {
        const int day = i % 365;
        // Credits are 2500.00 to 2509.99. Debits are -(1000 + i * 37 % 90000) cents, so they range
        // from -10.00 to -909.99. For i = 3 the amount is -(1000 + 111) cents, printed as
        // "-11.11".
        const long long cents = (i % 7 == 0) ? 250000 + i % 1000 : -(1000 + (i * 37) % 90000);
        balanceCents += cents;
        // Month and day come from `day` (0..364); i = 40 gives "02/13/2023". The category is
        // "Income" when i is a multiple of 3 and "Shopping" otherwise.
        text += QStringLiteral("%1/%2/2023,%3,%4,%5,REF%6,%7\n")
                    .arg(day / 28 % 12 + 1, 2, 10, QChar('0'))
                    .arg(day % 28 + 1, 2, 10, QChar('0'))
                    .arg(QLatin1String(memos[i % 6]))
                    .arg(QString::number(cents / 100.0, 'f', 2))
                    .arg(QString::number(balanceCents / 100.0, 'f', 2))
                    .arg(i)
                    .arg(i % 3 ? QStringLiteral("Shopping") : QStringLiteral("Income"));
    }
    return text;
}

// A bank export of 21 columns under names no keyword list knows, so that detection reads every
// column from the data: two dates, descriptions, a running balance left of the signed amount (the
// money pass of detection follows the pair to the last row), codes, identifiers and fillers.
inline QString WideDelimitedExport(int rows) {
    static const char* const names[] = {"COFFEE HOUSE SEATTLE", "GROCERY MARKET", "SALARY ACME CORP",
                                        "ONLINE BOOKS",         "FUEL STATION",   "RENT MAY",
                                        "PHARMACY 24",          "CINEMA CITY"};
    QString text;
    text.reserve(static_cast<qsizetype>(rows) * 160);
    // The header is Feld1 to Feld21, separated by commas, with a newline after the last name.
    for (int k = 1; k <= 21; ++k)
        text += QStringLiteral("Feld%1%2").arg(k).arg(k < 21 ? "," : "\n");
    long long balanceCents = 500000;
    for (int i = 0; i < rows; ++i) {
        const int day = i % 365;
        // Day comes first here and month second, the reverse of DelimitedExport; i = 40 gives
        // "13/02/2023".
        const QString date = QStringLiteral("%1/%2/2023")
                                 .arg(day % 28 + 1, 2, 10, QChar('0'))
                                 .arg(day / 28 % 12 + 1, 2, 10, QChar('0'));
        const long long cents = (i % 7 == 0) ? 250000 + i % 1000 : -(1000 + (i * 37) % 90000);
        balanceCents += cents;
        const QString name = QLatin1String(names[i % 8]);
        // There are 21 fields: two equal dates, the name, the balance, the signed amount, then
        // codes and fillers. The eighth field is the name's first word, such as "COFFEE", and the
        // fifteenth is empty.
        const QStringList fields = {date,
                                    date,
                                    name,
                                    QString::number(balanceCents / 100.0, 'f', 2),
                                    QString::number(cents / 100.0, 'f', 2),
                                    QStringLiteral("EUR"),
                                    QStringLiteral("R%1").arg(i * 7919 % 100000000, 8, 10, QChar('0')),
                                    name.section(u' ', 0, 0),
                                    QStringLiteral("DE%1").arg(i % 1000, 20, 10, QChar('0')),
                                    QStringLiteral("BANKDEFF"),
                                    QStringLiteral("Cat%1").arg(i % 5),
                                    QStringLiteral("TRF"),
                                    QString::number(100000 + i),
                                    QStringLiteral("note %1").arg(i % 50),
                                    QString(),
                                    i % 2 ? QStringLiteral("Y") : QStringLiteral("N"),
                                    QStringLiteral("x%1").arg(i % 9),
                                    QStringLiteral("0"),
                                    QStringLiteral("abc"),
                                    QStringLiteral("def"),
                                    QStringLiteral("ghi")};
        // No field holds a comma, so the fields are joined without quoting.
        text += fields.join(u',');
        text += u'\n';
    }
    return text;
}

// DelimitedExport written once per run as a UTF-8 file, for the benchmarks that read a file.
inline QString DelimitedExportFile(int rows) {
    // One file per row count, in the same folder as the statements.
    const QString path = WorkDir().filePath(QStringLiteral("export-%1.csv").arg(rows));
    if (QFile::exists(path)) return path;
    QFile f(path);
    // Aborts when the file cannot be opened or the write fails. Every character is ASCII, so the
    // UTF-8 bytes match the text.
    if (!f.open(QIODevice::WriteOnly) || f.write(DelimitedExport(rows).toUtf8()) < 0) std::abort();
    return path;
}

} // namespace benchfiles
