// Pages of positioned text written by hand for the recogniser's rules: elements in reading order
// with their boxes in dots, and a run of the recogniser over them.
#pragma once

#include "StatementCheck.h"
#include "model/DateHelper.h"
#include "model/ParsedTransaction.h"
#include "pdf/PDFStatementParser.h"
#include "pdf/RecogniserState.h"
#include "platform/ProcessState.h"

#include <QList>
#include <QString>

namespace handpage {

class HandPages {
public:
    HandPages() { NewPage(); }

    TPage& Page() { return *page_; }
    TPageList& Pages() { return pages_; }
    TPage& NewPage() {
        page_ = pages_.AddPage();
        page_->Number = static_cast<int>(pages_.Count());
        page_->Width = 2550;
        page_->Height = 3300;
        if (page_->Number == 1) page_->Filename = QStringLiteral("statement.pdf");
        return *page_;
    }
    // An element at (top, left); its width from its length unless given.
    TTextElement* Add(const QString& value, int top, int left, int width = 0, int height = 40) {
        if (width == 0) width = 22 * static_cast<int>(value.size());
        TTextElement* e = pages_.Arena().NewElement(value, top, left, height, width);
        page_->Texts.append(e);
        return e;
    }
    // One printed row: the values at the given lefts.
    void Row(int top, std::initializer_list<std::pair<int, const char*>> cells) {
        for (const auto& [left, text] : cells)
            Add(QString::fromUtf8(text), top, left);
    }

private:
    TPageList pages_;
    TPage* page_ = nullptr;
};

// Process state as a case of a table starts from: working year 2026, dates month first, and the
// given statement year.
inline void StartCase(int statementYear) {
    ResetProcessState();
    TDateHelper::SetCurrentYear(2026);
    TDateHelper::SetPreferredDateFormat(QStringLiteral("M/D/Y"));
    SetStatementYear(statementYear);
}

using statementcheck::Traced;

// The run's transactions as "yyyy-mm-dd amount memo" lines; frees them.
inline QString RunAndDescribe(TPDFStatementParser& parser, HandPages& pages) {
    QList<TParsedTransaction*> found;
    Traced([&] {
        parser.Run(pages.Pages(), found);
        return true;
    });
    const QString s = statementcheck::Describe(found);
    qDeleteAll(found);
    return s;
}

} // namespace handpage
