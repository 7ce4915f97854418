// Trace lines of the PDF engines and the recogniser: formatted only when a log target is set, since
// most runs have none and the texts would be built for nothing.
#pragma once

#include "services/utils.h"

#include <QString>

class TPage;
class TTextElement;

inline bool PDFTracing() {
    return Logging();
}

template <typename MakeText>
void PDFTrace(MakeText makeText) {
    if (PDFTracing()) LogLine(makeText());
}

// tag, page number, ":", value, then ";(t:" top ";b:" bottom ";l:" left ";r:" right ";h:" height
// ";t:" type ")".
QString RunTraceLine(const QString& tag, const TPage& page, const TTextElement& e);
