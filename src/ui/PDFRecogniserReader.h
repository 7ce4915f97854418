// The PDF statement recogniser behind the window's PDF seam: the engine the user chose, the year
// and date order of the window, the window's password prompt (none on the command line).
#pragma once

#include "ui/PDFStatementReader.h"

class TPDFRecogniserReader final : public TPDFStatementReader {
public:
    QStringList EngineNames() const override;
    bool Available() const override { return true; }
    TPDFParseStatus Parse(const TPDFParseRequest& request, QList<TParsedTransaction*>& transactions) override;

private:
    // The year the window gave last: the statement year follows the window only when the user
    // picks another year, so a year the previous statement showed carries over as it should.
    int lastWindowYear_ = 0;
};
