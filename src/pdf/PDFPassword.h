// Opening a PDF for the text engines, with the password prompt. The prompt is replaceable: the
// window asks the user; without a provider (the command line) there is no password.
#pragma once

#include "pdf/PDFExtractor.h"

#include <QString>
#include <functional>
#include <memory>

class PdfDocument;

// True with the text when the user confirmed, false when cancelled.
using TPDFPasswordProvider =
    std::function<bool(const QString& caption, const QString& prompt, QString& password)>;

// Replaces the process-wide provider; an empty one means "no password".
void SetPDFPasswordProvider(TPDFPasswordProvider provider);

// Opens with the empty password first; only a document that needs a password prompts, once.
std::unique_ptr<PdfDocument> OpenPDFDocument(PdfOpener& opener, const QString& fileName,
                                             TPDFOpenStatus& status);
