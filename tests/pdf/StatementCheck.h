// Statements drawn as PDFs at test time and read through either engine: the transactions a file
// gives, written one a line as "yyyy-mm-dd amount memo", against the rows a test expects.
#pragma once

#include "model/DateHelper.h"
#include "model/ParsedTransaction.h"
#include "pdf/PDFExtractorDebenu.h"
#include "pdf/PDFExtractorPDFium.h"
#include "pdf/PDFStatementParser.h"
#include "pdf/RecogniserState.h"
#include "platform/Clock.h"
#include "platform/DateTime.h"
#include "platform/ProcessState.h"
#include "services/utils.h"
#include "support/PdfBuilder.h"
#include "support/TestSupport.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <cstdio>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace statementcheck {

struct Row {
    QString date; // yyyy-mm-dd
    double amount;
    QString memo;
};

inline QString Describe(const QList<TParsedTransaction*>& list) {
    QString s;
    for (const TParsedTransaction* T : list)
        s += FormatDateTime(QStringLiteral("yyyy-mm-dd"), T->Date()) + u' ' +
             QString::number(T->Amount(), 'f', 2) + u' ' + T->RawMemo() + u'\n';
    return s;
}

inline QString Describe(const std::vector<Row>& rows) {
    QString s;
    for (const Row& r : rows)
        s += r.date + u' ' + QString::number(r.amount, 'f', 2) + u' ' + r.memo + u'\n';
    return s;
}

// Runs `run` with the recogniser's trace on standard error when PDFTRACE is set.
template <typename Run>
auto Traced(Run run) {
    QStringList log;
    if (qEnvironmentVariableIsSet("PDFTRACE")) SetLogTarget(&log);
    const auto result = run();
    SetLogTarget(nullptr);
    for (const QString& l : log)
        fprintf(stderr, "%s\n", qPrintable(l));
    return result;
}

// Parses `file` into `found`, traced.
inline bool Parse(TPDFStatementParser& parser, const QString& file, QList<TParsedTransaction*>& found) {
    return Traced([&] { return parser.Parse(file, found, nullptr, nullptr); });
}

// The recogniser as a statement test starts it: process state reset, the engines listed, 2026 as
// the working and the statement year, month-first dates.
inline void ResetRecogniser() {
    ResetProcessState();
    QStringList engines;
    TPDFStatementParser::FillPDFLibraries(engines);
    TDateHelper::SetCurrentYear(2026);
    TDateHelper::SetPreferredDateFormat(QStringLiteral("M/D/Y"));
    SetStatementYear(2026);
}

// A statement test run once per engine (0 the text-block engine, 1 PDFium), with the clock on
// 15 June 2026 and the recogniser as ResetRecogniser leaves it.
class EngineTest : public testing::TestWithParam<int> {
protected:
    void SetUp() override {
        Clock::SetFixed(EncodeDateTime(2026, 6, 15, 10, 0, 0, 0), 0);
        ResetRecogniser();
    }
    void TearDown() override {
        qDeleteAll(found_);
        ResetProcessState();
        Clock::Reset();
    }

    // A folder of this test's own, made empty: tests run in parallel processes.
    static QString ScratchDir() {
        const testing::TestInfo* info = testing::UnitTest::GetInstance()->current_test_info();
        QString name =
            QString::fromLatin1(info->test_suite_name()) + u'-' + QString::fromLatin1(info->name());
        return testsupport::PdfScratchDir(name.replace(u'/', u'-'));
    }

    // Reads `file` with the engine under test and compares every transaction with `rows`.
    void Expect(const QString& file, const std::vector<Row>& rows) {
        TPDFStatementParser parser(static_cast<std::uint8_t>(GetParam()));
        ASSERT_TRUE(Parse(parser, file, found_));
        EXPECT_EQ(Describe(found_), Describe(rows));
        assumedYear_ = parser.AssumedYear();
    }

    // Draws `pdf` as `name` in this test's folder and reads it as Expect does; the next file then
    // starts afresh (nothing found yet, the statement year back at the working year).
    void ExpectDrawn(const testsupport::StatementPdf& pdf, const QString& name,
                     const std::vector<Row>& rows) {
        const QString file = dir_ + u'/' + name;
        ASSERT_TRUE(pdf.Save(file));
        Expect(file, rows);
        qDeleteAll(found_);
        found_.clear();
        SetStatementYear(2026);
    }

    // Saves `pdf` as `name` in this test's folder and gives the transactions the recogniser finds
    // in it. Its tables stay for Tables() (a parse forgets them with its pages).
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
        const bool read = Traced([&] {
            if (engine->Process(file, pages_, nullptr) != TPDFOpenStatus::Opened) return false;
            parser_->Run(pages_, found_);
            return true;
        });
        return read ? Describe(found_) : QStringLiteral("(not read)");
    }

    // The tables of the last Read.
    const std::vector<std::unique_ptr<TCompleteTable>>& Tables() const { return parser_->CompleteTables; }

    const QString dir_ = ScratchDir();
    QList<TParsedTransaction*> found_;
    int assumedYear_ = 0; // of the file read last

private:
    TPageList pages_;
    std::unique_ptr<TPDFStatementParser> parser_;
};

inline std::string EngineName(const testing::TestParamInfo<int>& p) {
    return p.param == 0 ? "Foxit" : "PDFium";
}

} // namespace statementcheck
