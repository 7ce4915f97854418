// The entry of the PDF statement recogniser: extracts the positioned text of every page with the
// chosen engine, finds the statement's tables and rows, and appends one transaction per
// recognised statement line to the caller's list.
#pragma once

#include "pdf/BankTable.h"
#include "pdf/CompleteTable.h"
#include "pdf/PDFExtractor.h"
#include "pdf/StatementFigures.h"
#include "pdf/TextElement.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class TParsedTransaction;

// Progress of one parse: a stage number and its text.
using TPDFParserCallback = std::function<void(int stage, const QString& stext)>;

// Where FillPDFLibraries put each engine in the window's engine list.
extern int FoxitLibraryIndex;
extern int DebenuTextLibraryIndex;
extern int PDFiumLibraryIndex;

// What a new table takes over from the table it ends (FlushTable).
struct FlushOptions {
    // The old table's column header (banks and an old skip table may refuse it).
    bool keepHeader = false;
    // The old table's skip mark, when the header is kept or the section is the same.
    bool keepSkip = false;
};

class TPDFStatementParser {
public:
    // PDFLibrary is the item index of the engine list: the PDFium engine when it equals
    // PDFiumLibraryIndex, otherwise the text-block engine.
    explicit TPDFStatementParser(std::uint8_t PDFLibrary);
    // The same engine reading through `opener` (files through poppler by default).
    TPDFStatementParser(std::uint8_t PDFLibrary, PdfOpener& opener);
    ~TPDFStatementParser();
    TPDFStatementParser(const TPDFStatementParser&) = delete;
    TPDFStatementParser& operator=(const TPDFStatementParser&) = delete;

    // Extracts and recognises `filename`, appending its transactions. False when the file could
    // not be opened (OpenStatus says why) or the recognition failed part-way, in which case the
    // transactions it had appended are freed again. Never throws.
    bool Parse(const QString& filename, QList<TParsedTransaction*>& transactions,
               const TPDFParserCallback& Callback, const TPDFVisualParseCallback& visualCallback);
    TPDFOpenStatus OpenStatus() const { return openStatus_; }
    // Some page of the opened file held text (a scanned statement holds none).
    bool TextFound() const { return textFound_; }
    // Pages of the opened file were left out (the warnings name them): a file without text on the
    // pages read may hold it there, so it is not to be taken for a scanned one.
    bool PagesLeftOut() const { return pagesLeftOut_; }
    // What the extraction and the run had to give up (a page left out, a page not read to its
    // end), one line each, naming file and page.
    const QList<TUserText>& WarningTexts() const { return warnings_; }
    QStringList Warnings() const { return EnglishTexts(warnings_); }
    // The year that dates printed without one took because the statement printed no year at all
    // (no period, year text or statement date); 0 when it printed one, or no date needed one.
    int AssumedYear() const { return assumedYear_; }
    // Where the transactions read disagree with the figures the statement prints (its balances,
    // its totals, its running balance), one note each, without the file's name. The transactions
    // stay as read.
    const QList<TUserText>& FigureNoteTexts() const { return figureNotes_; }
    QStringList FigureNotes() const { return EnglishTexts(figureNotes_); }
    // The transactions the last Run made, each with the line it was read from, and the figure
    // check of that run over such rows (its own or others of the same pages). Both point into the
    // pages run, so they hold only while those pages live: Parse ends them before it returns.
    const std::vector<TReadRow>& ReadRows() const { return readRows_; }
    QList<TUserText> CheckFigures(const std::vector<TReadRow>& rows) const;
    // The rows the last run found in its tables of transactions, kept or not: a statement of
    // which nothing is kept says whether it had rows at all.
    int RowsFound() const { return rowsFound_; }

    // "Foxit" and "PDFium", remembering their indices.
    static void FillPDFLibraries(QStringList& list);
    // Whether the parser made by this engine index reads with the PDFium engine.
    static bool SelectsPDFium(std::uint8_t PDFLibrary);

    // The recogniser proper over extracted pages.
    void Run(TPageList& pages, QList<TParsedTransaction*>& transactions);

    Bank DetermineBank(const QString& s, Bank currentOption) const;
    StatementType DetermineType(const QString& s, StatementType currentType) const;
    void FlushTable(const QString& NewHeaderText, FlushOptions options = {});
    static QString SectionCleanUp(const QString& s);
    static bool HeaderMatch(const QString& s);
    static bool HeaderMatchSure(const TTextElement* t, const TTextElement* tnext, Bank statement,
                                const QString& lastheader);
    // A column header starts at element i of the page: the element and the one beside it start a
    // header and a title stands on their row, or it is a title alone on its row right above such a
    // row (the upper row of captions printed on two rows). Testing the neighbour alone let a row
    // take a header of long or two-row captions into its memo.
    static bool HeaderRowAt(const TPage& page, int i, Bank statement, const QString& lastheader);
    // Collects the header that starts at `first` into the table, or into a table after it that
    // the header starts (the parser's CurrentTable then).
    bool FindHeader(TPage& page, TCompleteTable& CurrentTable, TTextElement* first, int& ifirst);

    QString LastDate;
    TCompleteTable* LastGoodTable = nullptr;
    TCompleteTable* CurrentTable = nullptr;
    int Height = 0;
    std::vector<std::unique_ptr<TCompleteTable>> CompleteTables;
    bool WebPrinted = false;

private:
    // What a stage of the element loop does with the element's turn.
    enum class Turn { Continue, Next, Again, EndPage };

    void RunPages(TPageList& pages);
    void ProcessPage(TPageList& pages, qsizetype index);
    void DetectBankAndType(TPage& page);
    void DetectBankOnLastPages(TPageList& pages);
    void LaterPagePass(TPage& page);
    static void DropPageNumbers(TPage& page);
    void CleanUpPass(TPage& page);
    void NewPageBreak(TPage& page, bool firstOfRun);
    void ElementLoop(TPage& page, bool firstPage);
    Turn NormaliseAndJoin(TPage& page, int& i);
    void ReorderDateDateThrough(TPage& page, int i);
    bool StartsTransactionDetails(TPage& page, int i);
    void JoinPeriodInOneElement(TPage& page, int i);
    TCompleteTable& TableAfterSummary(TCompleteTable& summary);
    Turn PeriodAndYear(TPage& page, int& i, bool firstPage);
    Turn Sections(TPage& page, int& i);
    struct SectionTitle;
    QString SectionText(const TPage& page, int i, int& joinable) const;
    void FlushAtSecondHeader(const TPage& page, int i);
    bool SectionTitleCandidate(TPage& page, int i, int passed = 0) const;
    static SectionTitle ReadSectionTitle(const TPage& page, int i, int passed = 0);
    Turn ChecksTitleWithCount(TPage& page, int& i);
    static int NumbersBeside(const TPage& page, int i);
    Turn ApplySectionRules(TPage& page, int& i);
    Turn ApplyTitleRules(TPage& page, int& i, const SectionTitle& title);
    bool StartsTitledTable(TPage& page, int i, const SectionTitle& title, bool rowsAbove);
    bool StartsTotals(const SectionTitle& title);
    bool StopsTable(const SectionTitle& title);
    void FlushAtVerticalGap(const TTextElement& t);
    bool StartsSummary(const SectionTitle& title);
    bool StartsStatementInformation(const SectionTitle& title);
    bool StartsActivity(const SectionTitle& title);
    bool StartsTransfers(const SectionTitle& title);
    bool StartsWithdrawals(const SectionTitle& title);
    bool StartsCardSummary(const SectionTitle& title);
    bool IsChecksTitle(const SectionTitle& title) const;
    Turn StartChecks(TPage& page, int& i, const SectionTitle& title);
    Turn AbsorbRestOfTitleRow(TPage& page, int& i, Bank statement);
    bool StartsDeposits(const SectionTitle& title);
    Turn TableStage(TPage& page, int& i);
    Turn LineUnderHeader(TPage& page, int& i, TCompleteTable& table);
    bool StartsHeaderSearch(const TPage& page, int i, const TCompleteTable& table) const;
    Turn SearchHeader(TPage& page, int& i, TCompleteTable& table);
    static TLine* DatedRowWithoutHeader(TPage& page, int& i, TCompleteTable& table);
    void MakeTableOfRow(TCompleteTable& table, TLine& line);
    enum class PeriodOutcome { None, Applied, EndsTurn, Implausible };
    PeriodOutcome ApplyPeriod(const QString& s, char variant);
    void ApplyYearHint(const TTextElement& t);
    void YearFromStatementDate(const TPage& page, TCompleteTable& table);
    void RereadPeriodsInProvenOrder();
    void ApplyBalanceTableRule();
    void AbandonPage(const TPage& page);
    void MakeTransactions(QList<TParsedTransaction*>& transactions);
    void NoteAssumedYear(const QList<TParsedTransaction*>& transactions, qsizetype first);
    void ForgetTables();

    std::unique_ptr<TPDFExtractor> FPDFExtractor;
    TElementArena* arena_ = nullptr;
    TPageTurns turns_;
    QString fileName_;
    TPDFOpenStatus openStatus_ = TPDFOpenStatus::CannotOpen;
    bool textFound_ = false;
    bool pagesLeftOut_ = false;
    QList<TUserText> warnings_;
    int assumedYear_ = 0;
    std::vector<TReadRow> readRows_;           // what MakeTransactions made, and from which line
    std::vector<TReadRow> balanceLines_;       // the tables' lines of a balance and no transaction
    std::vector<TLostTable> lostTables_;       // tables of transactions of which no row was kept
    std::optional<TStatementFigures> figures_; // the pages of the last run as printed
    StatementType statementType_ = StatementType::Unknown; // the kind of statement the last run decided on
    QList<TUserText> figureNotes_;
    // The first statement period the run read, as printed, then read again once the run has
    // learnt the statement's date order (0 and 0 while none): rows after it are pending, and rows
    // kept outside it are named.
    QString printedPeriod_;
    TDateTime printedFrom_ = 0, printedTo_ = 0;
    int rowsFound_ = 0;
};
