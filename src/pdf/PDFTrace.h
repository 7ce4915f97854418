// Trace lines of the PDF engines: formatted only when a log target is set, since most runs have
// none and the texts would be built for nothing.
#pragma once

#include "services/utils.h"

#include <QString>

inline bool PDFTracing() {
    return LogTarget() != nullptr;
}

template <typename MakeText>
void PDFTrace(MakeText makeText) {
    if (PDFTracing()) LogLine(makeText());
}
