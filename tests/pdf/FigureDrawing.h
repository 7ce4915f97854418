// Statements drawn in the figure layout, and a test that reads one and gives the notes the check
// makes of it.
#pragma once

#include "StatementCheck.h"
#include "support/PdfBuilder.h"
#include "support/StatementDrawing.h"

#include <QStringList>

namespace figuredrawing {

// The layout every figure test draws in.
using Drawing = testsupport::FigureLayout;

class StatementFigures : public statementcheck::EngineTest {
protected:
    // The notes on `drawing`, after checking that the recogniser read `rows` transactions from it.
    // Each drawing is read afresh.
    QStringList NotesOf(const Drawing& drawing, const char* name, qsizetype rows) {
        const QString file = dir_ + u'/' + QString::fromUtf8(name) + QStringLiteral(".pdf");
        if (!drawing.Pdf().Save(file)) return {QStringLiteral("(not saved)")};
        statementcheck::ResetRecogniser();
        TPDFStatementParser parser(static_cast<std::uint8_t>(GetParam()));
        QList<TParsedTransaction*> found;
        EXPECT_TRUE(statementcheck::Parse(parser, file, found)) << name;
        EXPECT_EQ(found.size(), rows) << name << "\n" << statementcheck::Describe(found).toStdString();
        qDeleteAll(found);
        return parser.FigureNotes();
    }
};

} // namespace figuredrawing
