/*
 * Opens a PDF through the given opener with the empty password first. Only when the engine reports
 * that a password is needed does it ask the process-wide provider, once, and open again. The
 * provider sits in a function-local static that the process-state reset empties, and engine errors
 * map to the statuses callers show.
 */
#include "pdf/PDFPassword.h"

#include "platform/ProcessState.h"
#include "platform/pdfengine/PdfText.h"
#include "services/app3.h"

namespace {

TPDFPasswordProvider& Provider() {
    static TPDFPasswordProvider provider;
    return provider;
}

void ResetProvider() {
    Provider() = nullptr;
}
const StateResetRegistrar resetProvider(&ResetProvider);

// NeedsPassword and WrongPassword both read as refused, and any error not listed reads as
// CannotOpen.
TPDFOpenStatus StatusOf(PdfOpenError error) {
    switch (error) {
    case PdfOpenError::None:
        return TPDFOpenStatus::Opened;
    case PdfOpenError::NeedsPassword:
    case PdfOpenError::WrongPassword:
        return TPDFOpenStatus::PasswordRefused;
    case PdfOpenError::TooLarge:
        return TPDFOpenStatus::TooLarge;
    default:
        return TPDFOpenStatus::CannotOpen;
    }
}

// An empty answer counts as cancelled: the empty password has already failed.
bool AskPassword(QString& password) {
    const TPDFPasswordProvider& provider = Provider();
    if (!provider) return false;
    return provider(App().Name, QStringLiteral("PDF Password:"), password) && !password.isEmpty();
}

} // namespace

void SetPDFPasswordProvider(TPDFPasswordProvider provider) {
    Provider() = std::move(provider);
}

std::unique_ptr<PdfDocument> OpenPDFDocument(PdfOpener& opener, const QString& fileName,
                                             TPDFOpenStatus& status) {
    PdfOpenError error = PdfOpenError::None;
    std::unique_ptr<PdfDocument> doc = opener.Open(fileName, QString(), error);
    // Only NeedsPassword prompts; a WrongPassword on this first open is reported without asking.
    if (error == PdfOpenError::NeedsPassword) {
        QString password;
        if (!AskPassword(password)) {
            status = TPDFOpenStatus::PasswordCancelled;
            return nullptr;
        }
        doc = opener.Open(fileName, password, error);
    }
    // A document returned wins over any error the opener also set.
    status = doc ? TPDFOpenStatus::Opened : StatusOf(error);
    return doc;
}
