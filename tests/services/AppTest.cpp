/*
 * Tests TMyApp and the process-wide App() object. A fresh TMyApp knows only its own directory, and
 * App() carries the product configuration and its web addresses. ResetProcessState restores App(),
 * and LoadFromStorage reads or creates the machine ID in the company storage file. The storage
 * tests point a TStorage at a file in a temporary directory and compare the bytes on disk before
 * and after.
 */
#include "platform/ProcessState.h"
#include "services/app3.h"
#include "services/product_config.h"
#include "services/settings_helper.h"
#include "services/utils.h"
#include "support/ScopedEnv.h"
#include "support/TestSupport.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using testsupport::ReadAll;

// AppPath ends in a slash and names the directory of the running test program, so appending
// 'test_services' gives an existing file.
TEST(TMyApp, CreateLeavesEverythingButThePathEmpty) {
    TMyApp app;
    EXPECT_TRUE(app.Name.isEmpty());
    EXPECT_TRUE(app.Version.isEmpty());
    EXPECT_TRUE(app.ActivateURL.isEmpty());
    EXPECT_TRUE(app.MachineID.isEmpty());
    EXPECT_TRUE(app.AppPath.endsWith('/'));
    EXPECT_TRUE(QFileInfo(app.AppPath + "test_services").exists()) << app.AppPath.toStdString();
}

TEST(App, HoldsTheProductConfiguration) {
    TMyApp& app = App();
    // App() returns the same object on every call.
    EXPECT_EQ(&app, &App());
    EXPECT_EQ(app.Name, QStringLiteral("Nimbrell"));
    EXPECT_EQ(app.Version, AppVersionText());
    EXPECT_TRUE(app.Version.startsWith(QStringLiteral(NIMBRELL_VERSION)));
    EXPECT_EQ(app.Caption(), "Nimbrell (" + app.Version + ")");
    EXPECT_EQ(app.SetupFileName, QStringLiteral("Nimbrell.zip"));
    EXPECT_TRUE(app.SupportURL.isEmpty());
    EXPECT_EQ(AppTitle(), QStringLiteral("Nimbrell"));
    // Every address of the maker is an HTTPS address of the maker's hosts.
    const QRegularExpression maker(QStringLiteral("^https://[a-z]+\\.brindlecot\\.com/"));
    struct Address {
        QString url;
        const char* ending;
    };
    const Address addresses[] = {{app.ManualURL, "support/nimbrell"},       {app.ActivateURL, "activate"},
                                 {app.VersionURL, "nimbrell.inf"},          {app.DownloadURL, "nimbrell.zip"},
                                 {app.DownloadWebURL, "download/nimbrell"}, {app.PrivacyURL, "privacy"},
                                 {ProductPageURL(), "products/nimbrell"}};
    // Each address must match the maker's HTTPS host pattern and end with its expected path.
    for (const Address& a : addresses) {
        EXPECT_TRUE(maker.match(a.url).hasMatch()) << a.url.toStdString();
        EXPECT_TRUE(a.url.endsWith(QLatin1String(a.ending))) << a.url.toStdString();
    }
}

// ResetProcessState gives App() a newly configured object: fields a test set are cleared and
// configuration values come back.
TEST(App, IsAFreshObjectAfterAReset) {
    App().Language = "de";
    App().MachineID = "X";
    // The reset of the test main runs before every test; run it here as well.
    ResetProcessState();
    EXPECT_TRUE(App().Language.isEmpty());
    EXPECT_TRUE(App().MachineID.isEmpty());
    EXPECT_EQ(App().Name, QStringLiteral("Nimbrell"));
}

TEST(TMyApp, LoadFromStorageKeepsAStoredId) {
    QTemporaryDir dir;
    const QString path = dir.filePath("brindlecot.ini");
    TStorage company;
    company.AssignFile(path);
    company.WriteString("cin", "0123456789ABCDEF0123456789ABCDEF");
    const QByteArray before = ReadAll(path);
    TMyApp app;
    // The first storage is null, so only the company storage is in play.
    app.InitStorage(nullptr, &company);
    app.LoadFromStorage();
    EXPECT_EQ(app.MachineID, QStringLiteral("0123456789ABCDEF0123456789ABCDEF"));
    // A stored 'cin' value becomes MachineID as it is, and the file is not rewritten.
    EXPECT_EQ(ReadAll(path), before);
}

TEST(TMyApp, LoadFromStorageMakesANewId) {
    QTemporaryDir dir;
    const QString path = dir.filePath("brindlecot.ini");
    TStorage company;
    company.AssignFile(path);
    TMyApp app;
    app.InitStorage(nullptr, &company);
    app.LoadFromStorage();
    EXPECT_TRUE(QRegularExpression("^[0-9A-F]{32}$").match(app.MachineID).hasMatch())
        << app.MachineID.toStdString();
    // With no stored ID, 32 upper-case hex digits are drawn and written as 'cin' under [main].
    EXPECT_EQ(ReadAll(path), "[main]\ncin=" + app.MachineID.toLatin1() + "\n");
    const QString first = app.MachineID;
    // SetMachineID draws a new ID even when one is already set.
    app.SetMachineID();
    EXPECT_NE(app.MachineID, first);
}
