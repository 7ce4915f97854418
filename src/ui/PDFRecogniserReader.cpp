#include "ui/PDFRecogniserReader.h"

#include "pdf/PDFPassword.h"
#include "pdf/PDFStatementParser.h"
#include "pdf/RecogniserState.h"
#include "platform/MessageTexts.h"
#include "services/utils.h"

#include <algorithm>
#include <exception>

namespace {

// The window's password prompt for the length of one parse.
class PasswordScope {
public:
    explicit PasswordScope(const TPDFParseRequest& request) {
        if (!request.passwordProvider) {
            SetPDFPasswordProvider(nullptr);
            return;
        }
        SetPDFPasswordProvider([&request](const QString&, const QString&, QString& password) {
            password = request.passwordProvider(request.fileName);
            return !password.isEmpty();
        });
    }
    ~PasswordScope() { SetPDFPasswordProvider(nullptr); }
    PasswordScope(const PasswordScope&) = delete;
    PasswordScope& operator=(const PasswordScope&) = delete;
};

TPDFParseStatus StatusOf(const TPDFStatementParser& parser, bool parsed) {
    switch (parser.OpenStatus()) {
    case TPDFOpenStatus::Opened:
        if (!parsed) return TPDFParseStatus::CannotOpen;
        // Pages left out are told as such: the file is not taken for a scanned one for want of
        // the text they may hold.
        return parser.TextFound() || parser.PagesLeftOut() ? TPDFParseStatus::Ok : TPDFParseStatus::NoText;
    case TPDFOpenStatus::PasswordRefused:
        return TPDFParseStatus::PasswordWrong;
    case TPDFOpenStatus::PasswordCancelled:
        return TPDFParseStatus::PasswordRefused;
    case TPDFOpenStatus::TooLarge:
        return TPDFParseStatus::TooLarge;
    case TPDFOpenStatus::CannotOpen:
        break;
    }
    return TPDFParseStatus::CannotOpen;
}

// What a file with text of which nothing was kept held: rows without a readable date and amount,
// or no table at all. Either is told, since a scanned file is the one without any text.
TUserText NothingKeptNote(int rowsFound) {
    if (rowsFound == 0) return MessageTexts::NothingKeptNoTable;
    if (rowsFound == 1) return MessageTexts::NothingKeptOneRow;
    return TUserText(MessageTexts::NothingKeptRows, {QString::number(rowsFound)});
}

} // namespace

QStringList TPDFRecogniserReader::EngineNames() const {
    QStringList names;
    TPDFStatementParser::FillPDFLibraries(names);
    return names;
}

TPDFParseStatus TPDFRecogniserReader::Parse(const TPDFParseRequest& request,
                                            QList<TParsedTransaction*>& transactions) {
    if (request.year != lastWindowYear_) {
        SetStatementYear(request.year);
        lastWindowYear_ = request.year;
    }
    EngineNames(); // the engine indices are those of the window's list
    const PasswordScope password(request);
    QList<TParsedTransaction*> found;
    TPDFParseStatus status = TPDFParseStatus::CannotOpen;
    QList<TUserText> warnings;
    QList<TUserText> figureNotes;
    int assumedYear = 0;
    int rowsFound = 0;
    bool textFound = false;
    try {
        TPDFStatementParser parser(static_cast<std::uint8_t>(std::clamp(request.engine, 0, 255)));
        const bool parsed = parser.Parse(request.fileName, found, request.progress, nullptr);
        status = StatusOf(parser, parsed);
        warnings = parser.WarningTexts();
        figureNotes = parser.FigureNoteTexts();
        assumedYear = parser.AssumedYear();
        rowsFound = parser.RowsFound();
        textFound = parser.TextFound();
    } catch (...) {
        status = TPDFParseStatus::CannotOpen;
    }
    for (const TUserText& warning : warnings) {
        if (request.report)
            request.report->notes.append(warning);
        else
            MsgBox(warning, 0x30);
    }
    auto note = [&request](const TUserText& text) {
        if (request.report)
            request.report->Note(text);
        else
            MsgBox(FileNote(request.fileName, text), 0x30);
    };
    // Never silent about a year the statement did not give: the year box is the remedy.
    if (status == TPDFParseStatus::Ok && assumedYear != 0)
        note(TUserText(MessageTexts::YearAssumed, {QString::number(assumedYear)}));
    // Nor about transactions that do not add up to what the statement prints.
    if (status == TPDFParseStatus::Ok)
        for (const TUserText& text : figureNotes)
            note(text);
    // Only about text that was read: pages left out say for themselves why nothing came of them.
    if (status == TPDFParseStatus::Ok && found.isEmpty() && textFound) note(NothingKeptNote(rowsFound));
    if (status == TPDFParseStatus::Ok)
        transactions.append(found);
    else
        qDeleteAll(found);
    return status;
}
