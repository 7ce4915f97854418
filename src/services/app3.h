// The application object: the product's identity, the addresses of the maker's web service and
// product pages, the installation id and the two settings stores. One instance per process,
// reached through App().
#pragma once

#include <QString>

class TStorage;

class TMyApp {
public:
    // Every text empty except AppPath, no stores.
    TMyApp();
    ~TMyApp();
    TMyApp(const TMyApp&) = delete;
    TMyApp& operator=(const TMyApp&) = delete;

    // Keeps both stores (not owned).
    void InitStorage(TStorage* AppStorage, TStorage* CompanyStorage);
    // MachineID := "cin" of the maker-wide store; a new id when there is none.
    void LoadFromStorage();
    // A new installation id (32 upper-case hexadecimal digits), stored under "cin" and flushed.
    void SetMachineID();
    // Name + " (" + Version + ")".
    QString Caption() const;

    QString Name;
    QString MachineID;
    QString Version;
    QString Language;
    QString ManualURL;
    QString ActivateURL;
    QString VersionURL;
    QString DownloadURL;
    QString DownloadWebURL;
    QString SupportURL;
    QString SetupFileName;
    QString AppPath; // folder of the program, with a trailing separator
    QString PrivacyURL;

private:
    TStorage* FAppStorage = nullptr;
    TStorage* FCompanyStorage = nullptr;
};

// The one application object, created and filled with the product's configuration on first use.
TMyApp& App();
