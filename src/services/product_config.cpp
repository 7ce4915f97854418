/*
 * Holds the product's fixed name and addresses and copies them into the application object. The
 * version text is computed on first request and cached in a function-local optional. The
 * registered process-state reset clears that cache, so the next call computes it again.
 * ConfigureProduct reads the cached version and also sets the message-box title.
 */
#include "services/product_config.h"

#include "platform/ProcessState.h"
#include "services/app3.h"
#include "services/utils.h"

#include <optional>

namespace {

const QString kProductName = QStringLiteral("Nimbrell");
const QString kSite = QStringLiteral("https://www.brindlecot.com/");
const QString kAppHost = QStringLiteral("https://app.brindlecot.com/");
const QString kDownloadHost = QStringLiteral("https://download.brindlecot.com/");

// As a function-local static it is created on first use, so it does not depend on the order in
// which other files are initialised.
std::optional<QString>& VersionText() {
    static std::optional<QString> text;
    return text;
}

void ResetProductConfig() {
    VersionText().reset();
}
// Registered during static initialisation, so a state reset returns the version text to not yet
// computed.
const StateResetRegistrar g_reset(&ResetProductConfig);

} // namespace

const QString& AppVersionText() {
    auto& text = VersionText();
    if (!text) text = AppVersionString();
    return *text;
}

QString ProductPageURL() {
    return kSite + QStringLiteral("products/nimbrell");
}

QString SupportEmailAddress() {
    return QStringLiteral("support@brindlecot.com");
}

void ConfigureProduct(TMyApp& app) {
    app.Name = kProductName;
    app.Version = AppVersionText();
    app.ActivateURL = kAppHost + QStringLiteral("activate");
    app.VersionURL = kDownloadHost + QStringLiteral("nimbrell.inf");
    app.DownloadURL = kDownloadHost + QStringLiteral("nimbrell.zip");
    app.DownloadWebURL = kSite + QStringLiteral("download/nimbrell");
    app.SetupFileName = QStringLiteral("Nimbrell.zip");
    app.ManualURL = kSite + QStringLiteral("support/nimbrell");
    app.PrivacyURL = kSite + QStringLiteral("privacy");
    SetAppTitle(kProductName);
}
