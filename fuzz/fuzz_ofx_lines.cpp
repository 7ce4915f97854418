// The OFX-family reader over a list of lines, against the same text read whole and the same file
// read piece by piece, in pieces of a few bytes that cut characters and line breaks anywhere: all
// entries must give the same transactions.
#include "FuzzSupport.h"
#include "model/OFXParser.h"
#include "platform/CodePage.h"
#include "platform/FileRead.h"

#include <QList>
#include <cmath>

namespace {

// Only values are kept, so the rows from separate readings can be compared field by field.
struct Row {
    double amount;
    TDateTime date;
    QString payee;
    QString memo;
    QString reference;
};

// NaN never equals itself, so two readings that both give NaN would otherwise count as different.
bool SameNumber(double a, double b) {
    return a == b || (std::isnan(a) && std::isnan(b));
}

// Rows are compared position by position, so the readings must deliver transactions in the same
// order.
bool SameRows(const QList<Row>& a, const QList<Row>& b) {
    if (a.size() != b.size()) return false;
    for (qsizetype i = 0; i < a.size(); ++i) {
        if (!SameNumber(a[i].amount, b[i].amount) || !SameNumber(a[i].date, b[i].date) ||
            a[i].payee != b[i].payee || a[i].memo != b[i].memo || a[i].reference != b[i].reference)
            return false;
    }
    return true;
}

// The callback holds a reference to rows, so the list must outlive the parse it is given to.
TImportItemCallback Collect(QList<Row>& rows) {
    return [&rows](TParsedTransaction* T) {
        rows.append({T->Amount(), T->Date(), T->Payee(), T->Memo(), T->Reference()});
    };
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzInputScope scope;
    const QString text = FuzzText(data, size);
    const auto always = [](int, int) { return true; };
    QList<Row> fromLines;
    QList<Row> fromText;
    const int lineCount =
        TOFXParser::ParseStrings(SplitLines(text), QStringLiteral("fuzz.qfx"), always, Collect(fromLines));
    const int textCount = TOFXParser::ParseText(text, QStringLiteral("fuzz.qfx"), always, Collect(fromText));
    FuzzCheck(lineCount == textCount, "both entries read the same number of transactions");
    FuzzCheck(SameRows(fromLines, fromText), "both entries read the same transactions");
    // Drops the accounts the two text readings left before the file is read a third time.
    ParsedAccountList::DestroyAll();

    const QString file = FuzzWriteFile(QStringLiteral("fuzz.qfx"), FuzzBytes(data, size));
    // Piece size is 1 to 13 bytes, taken from the input size: 100 bytes gives 1 + 100 % 13 = 10.
    TextFilePieces pieces(1 + qsizetype(size % 13));
    TUserText error;
    // A file that cannot be written or opened ends the input without a finding.
    if (file.isEmpty() || !pieces.Open(file, error)) return 0;
    QList<Row> fromPieces;
    const int pieceCount =
        TOFXParser::ParsePieces(pieces, QStringLiteral("fuzz.qfx"), always, Collect(fromPieces));
    FuzzCheck(!pieces.Failed(), "the file is read to its end");
    // The whole-text reading is the reference for the piece-wise one.
    FuzzCheck(pieceCount == textCount, "the file read in pieces gives as many transactions");
    FuzzCheck(SameRows(fromPieces, fromText), "the file read in pieces gives the same transactions");
    return 0;
}
