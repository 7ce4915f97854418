/*
 * Drives one statement parse: it picks the PDFium or the text-block extractor at construction,
 * extracts pages in Parse, and runs the recogniser over them. Any exception becomes a warning, and
 * the caller's list is rolled back to its size on entry. FlushTable starts each new table, carries
 * the column sense, period and optionally the header over from the table it ends, and owns the new
 * table in CompleteTables. Tables and read rows point into the extracted pages, so ForgetTables
 * runs on every path before Parse returns.
 */
#include "pdf/PDFStatementParser.h"

#include "model/DateHelper.h"
#include "model/MatchHelper.h"
#include "model/ParsedTransaction.h"
#include "pdf/BankTable.h"
#include "pdf/PDFExtractorDebenu.h"
#include "pdf/PDFExtractorPDFium.h"
#include "pdf/RecogniserState.h"
#include "pdf/RecogniserText.h"
#include "pdf/StatementKeywords.h"
#include "platform/MessageTexts.h"
#include "platform/ProcessState.h"
#include "platform/StrUtils.h"

#include <exception>

// Distinct negative start values, so none equals another or any list index until FillPDFLibraries
// assigns them; the process reset restores them.
int FoxitLibraryIndex = -1;
int DebenuTextLibraryIndex = -2;
int PDFiumLibraryIndex = -3;

namespace {

void ResetLibraryIndices() {
    FoxitLibraryIndex = -1;
    DebenuTextLibraryIndex = -2;
    PDFiumLibraryIndex = -3;
}
const StateResetRegistrar resetIndices(&ResetLibraryIndices);

// Frees the transactions appended after `from`.
void DropAppended(QList<TParsedTransaction*>& transactions, qsizetype from) {
    // Only entries past `from` are deleted, so transactions the caller held before the parse are
    // untouched.
    while (transactions.size() > from)
        delete transactions.takeLast();
}

} // namespace

TPDFStatementParser::TPDFStatementParser(std::uint8_t PDFLibrary) {
    if (SelectsPDFium(PDFLibrary))
        FPDFExtractor = std::make_unique<TPDFExtractorPDFium>();
    else
        FPDFExtractor = std::make_unique<TPDFExtractorDebenu>();
}

TPDFStatementParser::TPDFStatementParser(std::uint8_t PDFLibrary, PdfOpener& opener) {
    if (SelectsPDFium(PDFLibrary))
        FPDFExtractor = std::make_unique<TPDFExtractorPDFium>(opener);
    else
        FPDFExtractor = std::make_unique<TPDFExtractorDebenu>(opener);
}

TPDFStatementParser::~TPDFStatementParser() = default;

// Before FillPDFLibraries runs, PDFiumLibraryIndex is -3, which no uint8 value equals, so the
// text-block engine is chosen.
bool TPDFStatementParser::SelectsPDFium(std::uint8_t PDFLibrary) {
    return static_cast<int>(PDFLibrary) == PDFiumLibraryIndex;
}

void TPDFStatementParser::FillPDFLibraries(QStringList& list) {
    list.clear();
    list.append(QStringLiteral("Foxit"));
    // Each index is the position just appended, so Foxit gets 0 and PDFium gets 1.
    FoxitLibraryIndex = static_cast<int>(list.size()) - 1;
    list.append(QStringLiteral("PDFium"));
    PDFiumLibraryIndex = static_cast<int>(list.size()) - 1;
}

bool TPDFStatementParser::Parse(const QString& filename, QList<TParsedTransaction*>& transactions,
                                const TPDFParserCallback& Callback,
                                const TPDFVisualParseCallback& visualCallback) {
    // The size on entry marks where the rollback stops if recognition throws.
    const qsizetype before = transactions.size();
    fileName_ = filename;
    // The previous file's results are cleared before anything can fail, so the getters never mix
    // two files.
    warnings_.clear();
    assumedYear_ = 0;
    figureNotes_.clear();
    rowsFound_ = 0;
    pagesLeftOut_ = false;
    try {
        TPageList pages;
        // A file read after a slash-dated one still reads dotted dates: the switch is set before
        // the extraction classifies the first element.
        TDateHelper::ConsiderDotAsSeparator(true);
        openStatus_ = FPDFExtractor->Process(filename, pages, visualCallback);
        warnings_.append(FPDFExtractor->NoteTexts());
        // Any note from the extractor means some page was left out.
        pagesLeftOut_ = !FPDFExtractor->NoteTexts().isEmpty();
        if (Callback) Callback(1, QStringLiteral("extract"));
        // A file that did not open returns false with nothing appended; OpenStatus tells why.
        if (openStatus_ != TPDFOpenStatus::Opened) return false;
        textFound_ = false;
        for (const auto& page : pages)
            textFound_ = textFound_ || !page->Texts.isEmpty();
        Run(pages, transactions);
        ForgetTables(); // their lines point into the pages, which end here
        return true;
    } catch (const std::exception& e) {
        warnings_.append(FileNote(
            filename, TUserText(MessageTexts::StatementUnreadableWhy, {QString::fromLocal8Bit(e.what())})));
    } catch (...) {
        warnings_.append(FileNote(filename, MessageTexts::StatementUnreadable));
    }
    // On failure, the appended transactions are freed, the tables are dropped before their pages
    // go, and the year and figure notes are cleared, so a failed file reports none.
    DropAppended(transactions, before);
    ForgetTables();
    assumedYear_ = 0;
    figureNotes_.clear();
    return false;
}

void TPDFStatementParser::ForgetTables() {
    // Both pointers are cleared along with the vector that owns what they point to.
    CurrentTable = LastGoodTable = nullptr;
    readRows_.clear();
    balanceLines_.clear();
    lostTables_.clear();
    figures_.reset();
    CompleteTables.clear();
}

Bank TPDFStatementParser::DetermineBank(const QString& s, Bank currentOption) const {
    const Bank result = DetermineBankByRules(s, currentOption);
    // Only a recognised bank is traced, and the text is built only when tracing is on.
    if (result != Bank::None)
        PDFTrace([&] { return QStringLiteral("bank:") + QString::number(static_cast<int>(result)); });
    return result;
}

StatementType TPDFStatementParser::DetermineType(const QString& s, StatementType currentType) const {
    // Once a type has been decided, every further call answers Unknown.
    if (currentType != StatementType::Unknown) return StatementType::Unknown;
    const TStatementKeywords& kw = Keywords();
    const QString v = TMatchHelper::NormalizeValue(s);
    // The veto words explain a card word away (a debit card, a card payment from the account, a
    // credit line's new balance beside its limit); an amount due with its minimum or its due date
    // is a card's, whatever stands beside it ("New Balance ... Minimum Payment Due ...").
    if (kw.CardTypeMatches.Test(v, false, false) &&
        (!kw.CardTypeVetoMatches.Test(v, false, false) || kw.CardDueMatches.Test(v, false, false)))
        return StatementType::Card;
    if (kw.BankTypeMatches.Test(v, false, false)) return StatementType::Bank;
    return StatementType::Unknown;
}

QString TPDFStatementParser::SectionCleanUp(const QString& s) {
    // Pos and Copy count from 1. For "3 Deposits", p is 2 and Copy(s,1,1) is "3", which is
    // positive, so "Deposits" comes back; "0 Fees" and "Fees" come back whole.
    const qsizetype p = Pos(QChar(' '), s);
    if (p > 0 && IntegerValue(Copy(s, 1, p - 1)) > 0) return Copy(s, p + 1);
    return s;
}

// Table flush ---------------------------------------------------------------------------------

void TPDFStatementParser::FlushTable(const QString& NewHeaderText, FlushOptions options) {
    const Bank bank = RecogniserState().bankId;
    TCompleteTable* old = CurrentTable;
    bool kh = options.keepHeader;
    // A skip table hands on its header only when a new header text is given.
    if (old && old->skip && kh && NewHeaderText.isEmpty()) kh = false;
    // These banks never carry a header into the next table.
    if (BankIn(bank, {Bank::BankOfAmerica, Bank::BmoHarris, Bank::TrueEarnings, Bank::HeaderPerTableBank}))
        kh = false;
    if (NewHeaderText.isEmpty() && BankIn(bank, {Bank::AAdvantage, Bank::Achievacu, Bank::Absa})) kh = false;
    if (old) {
        // A table marked as holding all transactions that got no lines loses that mark before it
        // is handed on.
        if (old->alltransactions && old->Lines.isEmpty()) old->alltransactions = false;
        // Only a non-skip table with lines becomes LastGoodTable, whose column sense may override
        // the new table's below.
        if (!old->Lines.isEmpty() && !old->skip) LastGoodTable = old;
    }
    // Each table shares the parser's arena and page turns; CurrentTable points to it before the
    // unique_ptr is moved into CompleteTables.
    auto table = std::make_unique<TCompleteTable>(*arena_, turns_);
    TCompleteTable* fresh = table.get();
    fresh->LastDate = LastDate;
    if (old) {
        fresh->debits = old->debits;
        fresh->credits = old->credits;
        fresh->checks = old->checks;
        fresh->alltransactions = old->alltransactions;
        fresh->fromdate = old->fromdate;
        fresh->todate = old->todate;
        fresh->PeriodText = old->PeriodText;
        // A row made a table of its own stays in its section: the rows of a daily-balance box
        // after its first are no more transactions than the first.
        const bool sameSection = !NewHeaderText.isEmpty() && NewHeaderText == old->HeaderText;
        // With keepSkip and a kept header, old->skip is copied. A new, different header text
        // without a kept header gives skip false.
        fresh->skip = options.keepSkip && (kh || sameSection) ? old->skip : false;
        if (kh) {
            for (TTextElement* h : old->Header.Texts) {
                // The same element objects go into the new header, so resetting Top also changes
                // them in the old table's header.
                h->Top = 0;
                fresh->Header.AddText(h);
            }
        }
        if (!old->Lines.isEmpty() && kh && BankIn(bank, {Bank::RbcCard, Bank::Fnb, Bank::Pnc}))
            fresh->debits = fresh->credits = false;
        // With neither a kept header nor a new header text, none of the old table's column sense
        // or skip mark survives.
        if (!kh && NewHeaderText.isEmpty())
            fresh->debits = fresh->credits = fresh->alltransactions = fresh->checks = fresh->skip = false;
        // A box that lists no transactions tells nothing of how the next table's amounts read.
        if (old->skip && !fresh->skip) fresh->debits = fresh->credits = fresh->checks = false;
        if (BankIn(bank, {Bank::AAdvantage, Bank::Achievacu, Bank::Bmo}))
            fresh->debits = fresh->credits = fresh->checks = false;
        // This runs last, so a good table without header text overrides every rule above for
        // debits, credits and checks.
        if (LastGoodTable && LastGoodTable->HeaderText.isEmpty()) {
            fresh->debits = LastGoodTable->debits;
            fresh->credits = LastGoodTable->credits;
            fresh->checks = LastGoodTable->checks;
        }
    }
    fresh->HeaderText = NewHeaderText;
    CurrentTable = fresh;
    CompleteTables.push_back(std::move(table));
    PDFTrace([] { return QStringLiteral("flush table"); });
}
