/*
 * Keeps one lazily built application object per process. App() creates it on its first call and
 * runs ConfigureProduct on it. ResetApp, handed to the state-reset registrar, destroys it, so the
 * next App() builds a fresh one. InitStorage gives the object its two stores, and LoadFromStorage
 * then reads the installation id from the maker-wide store or makes and saves a new one.
 */
#include "services/app3.h"

#include "platform/ProcessState.h"
#include "services/product_config.h"
#include "services/settings_helper.h"
#include "services/utils.h"

#include <QFileInfo>
#include <QUuid>
#include <memory>

namespace {

std::unique_ptr<TMyApp>& Instance() {
    static std::unique_ptr<TMyApp> app;
    return app;
}

void ResetApp() {
    Instance().reset();
}
const StateResetRegistrar g_reset(&ResetApp);

const QString kMachineIdKey = QStringLiteral("cin");

} // namespace

TMyApp::TMyApp() {
    const QString exe = ExeFileName();
    // An empty executable name leaves AppPath empty rather than a bare separator.
    AppPath = exe.isEmpty() ? QString() : IncludeTrailingPathDelimiter(QFileInfo(exe).absolutePath());
}

TMyApp::~TMyApp() = default;

void TMyApp::InitStorage(TStorage* AppStorage, TStorage* CompanyStorage) {
    FAppStorage = AppStorage;
    FCompanyStorage = CompanyStorage;
}

void TMyApp::LoadFromStorage() {
    MachineID = FCompanyStorage ? FCompanyStorage->ReadString(kMachineIdKey, QString()) : QString();
    if (MachineID.isEmpty()) SetMachineID();
}

void TMyApp::SetMachineID() {
    // Stripping the braces and hyphens from the UUID text leaves its 32 hexadecimal digits, which
    // are upper-cased here.
    QString id = QUuid::createUuid().toString(QUuid::WithBraces);
    id.remove(QChar('-'));
    id = id.toUpper();
    id.remove(QChar('{'));
    id.remove(QChar('}'));
    MachineID = id;
    if (FCompanyStorage) {
        FCompanyStorage->WriteString(kMachineIdKey, MachineID);
        FCompanyStorage->Flush();
    }
}

QString TMyApp::Caption() const {
    return Name + QStringLiteral(" (") + Version + QChar(')');
}

TMyApp& App() {
    auto& app = Instance();
    if (!app) {
        app = std::make_unique<TMyApp>();
        ConfigureProduct(*app);
    }
    return *app;
}
