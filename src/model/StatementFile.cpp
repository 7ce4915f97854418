#include "model/StatementFile.h"

#include "model/OFXParser.h"
#include "model/QIFParser.h"
#include "platform/CodePage.h"
#include "platform/FileRead.h"
#include "platform/StrUtils.h"

namespace {

// The extension of a file name without its dot, upper-cased (ASCII); empty when the name has none.
QString ExtensionOf(const QString& filename) {
    for (qsizetype i = filename.size() - 1; i >= 0; --i) {
        const QChar c = filename[i];
        if (c == QChar('.')) return UpperCase(filename.mid(i + 1));
        if (c == QChar('/') || c == QChar('\\') || c == QChar(':')) break;
    }
    return QString();
}

enum class Reader { None, OFX, QIF };

Reader ReaderFor(const QString& filename) {
    const QString ext = ExtensionOf(filename);
    // A name without extension reads as OFX too: "," alone occurs in the list.
    if (QStringLiteral("OFX,QFX,OFC,QBO,ASO,").contains(ext + QChar(','))) return Reader::OFX;
    if (ext == u"QIF" || ext == u"QMTF") return Reader::QIF;
    return Reader::None;
}

// Where a statement's text comes from: exactly one of its lines, its whole text or its file's
// pieces.
struct Source {
    const QStringList* lines = nullptr;
    const QString* text = nullptr;
    TextFilePieces* pieces = nullptr;
};

int ReadWithOFX(const Source& source, const StatementFileRequest& r) {
    if (source.lines) return TOFXParser::ParseStrings(*source.lines, r.fileName, r.load, r.item, r.report);
    if (source.text) return TOFXParser::ParseText(*source.text, r.fileName, r.load, r.item, r.report);
    return TOFXParser::ParsePieces(*source.pieces, r.fileName, r.load, r.item, r.report);
}

// The QIF reader reads a list of lines: a text is cut as SplitLines cuts it, a file's pieces are
// gathered first.
int ReadWithQIF(const Source& source, const StatementFileRequest& r) {
    QStringList cut;
    if (!source.lines) {
        QString gathered;
        if (source.pieces) source.pieces->AppendRest(gathered);
        cut = SplitLines(source.text ? *source.text : gathered);
    }
    return TQIFParser::ParseStrings(source.lines ? *source.lines : cut, r.fileName, r.load, r.item,
                                    r.category, r.memorized, r.reset, r.dateFormat, r.currency, r.report);
}

int Dispatch(const Source& source, const StatementFileRequest& request) {
    switch (ReaderFor(request.fileName)) {
    case Reader::OFX:
        return ReadWithOFX(source, request);
    case Reader::QIF:
        return ReadWithQIF(source, request);
    case Reader::None:
        break;
    }
    return 0;
}

} // namespace

int ParseStatementStrings(const QStringList& list, const QString& filename, const TLoadCallback& LoadCallback,
                          const TImportItemCallback& ViewCallback,
                          const TImportCategoryItemCallback& ViewCategoryCallback,
                          const TImportMemorizedItemCallback& ViewMemorizedCallback,
                          const TImportResetCallback& ResetCallback, const QString& aDateFormat,
                          const QString& aCurrency) {
    const StatementFileRequest request{.fileName = filename,
                                       .load = LoadCallback,
                                       .item = ViewCallback,
                                       .category = ViewCategoryCallback,
                                       .memorized = ViewMemorizedCallback,
                                       .reset = ResetCallback,
                                       .dateFormat = aDateFormat,
                                       .currency = aCurrency};
    return Dispatch({.lines = &list}, request);
}

int ReadStatementText(const QString& text, const StatementFileRequest& request) {
    return Dispatch({.text = &text}, request);
}

StatementFileResult ReadStatementFile(const StatementFileRequest& request) {
    StatementFileResult result;
    if (request.wholeText) {
        // Decoded as it is read: the file's bytes and its text are never held whole at once.
        if (!ReadRegularTextFile(request.fileName, *request.wholeText, result.error)) return result;
        result.opened = true;
        result.count = ReadStatementText(*request.wholeText, request);
        return result;
    }
    TextFilePieces pieces(request.pieceBytes);
    if (!pieces.Open(request.fileName, result.error)) return result;
    result.opened = true;
    result.count = Dispatch({.pieces = &pieces}, request);
    // A file that could not be read to its end: what was read stays, and the caller says why the
    // rest is missing.
    if (pieces.Failed()) result.error = pieces.Error();
    return result;
}
