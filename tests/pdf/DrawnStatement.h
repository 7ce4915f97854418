// Statements drawn with cairo in the layouts banks print, read through poppler with both engines
// and recognised: the transactions each gives, as "yyyy-mm-dd amount memo" lines. Set PDFTRACE to
// see the recogniser's trace of a run on standard error.
#pragma once

#include "HandPage.h"
#include "model/DateHelper.h"
#include "model/ParsedTransaction.h"
#include "pdf/PDFExtractorDebenu.h"
#include "pdf/PDFExtractorPDFium.h"
#include "pdf/PDFStatementParser.h"
#include "pdf/RecogniserState.h"
#include "platform/ProcessState.h"
#include "services/utils.h"
#include "support/PdfBuilder.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>
#include <vector>

namespace drawnstatement {

// One expected transaction.
struct Row {
    const char* date; // yyyy-mm-dd
    double amount;
    const char* memo;
};

inline QString Lines(const std::vector<Row>& rows) {
    QString s;
    for (const Row& r : rows)
        s += QString::fromUtf8(r.date) + u' ' + QString::number(r.amount, 'f', 2) + u' ' +
             QString::fromUtf8(r.memo) + u'\n';
    return s;
}

inline QString Lines(const QList<TParsedTransaction*>& list) {
    QString s;
    for (const TParsedTransaction* T : list)
        s += FormatDateTime(QStringLiteral("yyyy-mm-dd"), T->Date()) + u' ' +
             QString::number(T->Amount(), 'f', 2) + u' ' + T->RawMemo() + u'\n';
    return s;
}

// The parameter is the engine's index in the engine list (0 text blocks, 1 PDFium). The working
// year is 2026 and dates read month first, as the window sets them for a US user.
class DrawnStatementTest : public testing::TestWithParam<int> {
protected:
    void SetUp() override {
        ResetProcessState();
        QStringList engines;
        TPDFStatementParser::FillPDFLibraries(engines);
        TDateHelper::SetCurrentYear(2026);
        TDateHelper::SetPreferredDateFormat(QStringLiteral("M/D/Y"));
        SetStatementYear(2026);
    }
    void TearDown() override {
        qDeleteAll(found_);
        ResetProcessState();
    }

    // Parses `file` with the test's engine, appending to found_.
    bool Parse(const QString& file) {
        TPDFStatementParser parser(static_cast<std::uint8_t>(GetParam()));
        return handpage::Traced([&] { return parser.Parse(file, found_, nullptr, nullptr); });
    }

    // Saves `pdf` as `name` in the test's own folder and gives the transactions the recogniser
    // finds in it. Its tables stay for Tables() (a parse forgets them with its pages).
    QString Read(const testsupport::StatementPdf& pdf, const char* name) {
        const QString file = dir_ + u'/' + QString::fromUtf8(name);
        if (!pdf.Save(file)) return QStringLiteral("(not saved)");
        std::unique_ptr<TPDFExtractor> engine;
        if (TPDFStatementParser::SelectsPDFium(static_cast<std::uint8_t>(GetParam())))
            engine = std::make_unique<TPDFExtractorPDFium>();
        else
            engine = std::make_unique<TPDFExtractorDebenu>();
        TDateHelper::ConsiderDotAsSeparator(true);
        parser_ = std::make_unique<TPDFStatementParser>(static_cast<std::uint8_t>(GetParam()));
        const bool read = handpage::Traced([&] {
            if (engine->Process(file, pages_, nullptr) != TPDFOpenStatus::Opened) return false;
            parser_->Run(pages_, found_);
            return true;
        });
        return read ? Lines(found_) : QStringLiteral("(not read)");
    }

    // The tables of the last Read.
    const std::vector<std::unique_ptr<TCompleteTable>>& Tables() const { return parser_->CompleteTables; }

    // One folder per test, named after its suite and itself: tests run in parallel processes.
    QString dir_ = testsupport::PdfScratchDir(ScratchName());
    QList<TParsedTransaction*> found_;

private:
    static QString ScratchName() {
        const testing::TestInfo* info = testing::UnitTest::GetInstance()->current_test_info();
        QString name =
            QString::fromLatin1(info->test_suite_name()) + u'-' + QString::fromLatin1(info->name());
        return name.replace(u'/', u'-');
    }

    TPageList pages_;
    std::unique_ptr<TPDFStatementParser> parser_;
};

inline std::string EngineName(const testing::TestParamInfo<int>& p) {
    return p.param == 0 ? std::string("Foxit") : std::string("PDFium");
}

} // namespace drawnstatement
