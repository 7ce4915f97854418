// What the main window holds and does apart from drawing: the loaded transactions, reading
// statement files into them and writing the checked ones as one QFX file. The command-line
// conversion runs the same code, so both write the same file.
#pragma once

#include "model/OFXParser.h"
#include "model/ParsedTransaction.h"
#include "model/ReadReport.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <initializer_list>

class TMainDocument {
public:
    // Shows a message to the user (a message box in the window, standard error on the command line).
    using MessageSink = std::function<void(const QString& text)>;

    TMainDocument();
    ~TMainDocument();
    TMainDocument(const TMainDocument&) = delete;
    TMainDocument& operator=(const TMainDocument&) = delete;

    void SetMessageSink(MessageSink sink) { message_ = std::move(sink); }

    // Receives, per file read, the dates and amounts that could not be read. Without a receiver
    // each such file gives one message with the number of rows and the first ten of them.
    using ReadReportSink = std::function<void(const ReadReport& report)>;
    void SetReadReportSink(ReadReportSink sink) { readReport_ = std::move(sink); }

    // The loaded transactions in load order; the document frees them when it is cleared.
    const QList<TParsedTransaction*>& transactions() const { return transactions_; }
    // Frees every loaded transaction.
    void Clear();

    // True for the extensions OpenStatementFile reads (.qbo, .qif, .ofx, .qfx, any letter case).
    static bool IsStatementFileName(const QString& fileName);
    // Opens one file by its extension. Returns true when a reader took the file.
    bool OpenStatementFile(const QString& fileName);
    // Reads an OFX-family or QIF file as text and hands it to the statement-file dispatcher;
    // afterwards re-dates every loaded transaction when the reader proved another date order.
    // Returns true when the file's text was read.
    bool LoadFile(const QString& aFileName);

    // The QFX text of the given rows (checked rows, in display order): header, then the bank-like,
    // credit-card and investment groups, then the closing tag.
    static QStringList BuildOFXLines(const QList<TParsedTransaction*>& rows, const QString& intuBid);
    // Appends one account-type group. All rows of one account form one statement, placed where the
    // account's first row stands, even when rows of several accounts are interleaved.
    static void PrepareOFXAccountType(QStringList& OFXLines, const QList<TParsedTransaction*>& rows,
                                      std::initializer_list<int> ATypes);
    static void PrepareOFXAccountType(TOFXLineSink& out, const QList<TParsedTransaction*>& rows,
                                      std::initializer_list<int> ATypes);
    // Writes the QFX file of `rows` in `encoding` ("Western", "Unicode", "Hebrew", "Japanese").
    // The file is written beside its final name and renamed into place, so a failed write never
    // leaves a truncated file. On failure shows "Cannot save to this file" and returns false.
    bool SaveOFXFile(const QString& aFileName, const QList<TParsedTransaction*>& rows, const QString& intuBid,
                     const QString& encoding);

private:
    // The whole QFX text of `rows`, as BuildOFXLines lists it.
    static void WriteOFX(TOFXLineSink& out, const QList<TParsedTransaction*>& rows, const QString& intuBid);
    void Message(const QString& text) const;
    void ReportUnreadableValues(const ReadReport& report) const;

    QList<TParsedTransaction*> transactions_;
    MessageSink message_;
    ReadReportSink readReport_;
};
