/*
 * Drives the self-update and about dialogs inside a Qt application and checks their texts,
 * translations, modal results and links. ShowUpdate and CheckForUpdatesNow block in a modal loop,
 * so ClickLater is always queued before such a call, and its button press runs once that loop
 * starts. The proceed callback passed to ShowUpdate receives progress, cancel and failure
 * callbacks, and the outcome sets the result: 2 for Later, 1 when proceed returns true, 3 after a
 * failure. Several tests first fix the Clock or set shared hooks, such as the translator path and
 * language, the update environment and the URL handler.
 */
#include "platform/Clock.h"
#include "platform/DateTime.h"
#include "platform/http/Http.h"
#include "services/app3.h"
#include "services/forms/MainIcon.h"
#include "services/forms/form_about.h"
#include "services/forms/form_selfupdate.h"
#include "services/translator.h"
#include "services/utils.h"
#include "support/QtApplication.h"
#include "support/ScopedEnv.h"
#include "support/TestSupport.h"
#include "support/UpdateServer.h"
#include "support/ZipBuilder.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPointingDevice>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>
#include <memory>

using testsupport::Application;

namespace {

template <typename T>
T* Child(QWidget* parent, const char* name) {
    // Finds the widget by object name anywhere below parent. A missing widget adds a non-fatal
    // failure that carries the name, so the log shows which widget was absent.
    T* child = parent->findChild<T*>(QLatin1String(name));
    EXPECT_NE(child, nullptr) << name;
    return child;
}

// Clicks a button of the modal dialog once its loop runs.
void ClickLater(const char* button) {
    // A zero-delay timer fires only when an event loop processes events, which here is the modal
    // loop of the call that follows. Callers pass string literals, so the captured pointer
    // outlives the lambda.
    QTimer::singleShot(0, [button] {
        QWidget* dialog = QApplication::activeModalWidget();
        // An ASSERT inside a lambda returning void leaves only the lambda, not the test.
        ASSERT_NE(dialog, nullptr);
        Child<QPushButton>(dialog, button)->click();
    });
}

} // namespace

TEST(UpdateDialog, ShowsNetworkTextsAsPlainText) {
    Application();
    TfmSelfUpdate dialog;
    // Version and description arrive from the network. The checks below show that markup in them
    // is displayed literally, and that the fifth argument becomes the tooltip of the www label.
    dialog.Prepare("3.4<b>", "<i>Faster</i> & <a href='x'>safer</a>", {}, "www.brindlecot.com/download",
                   "https://www.brindlecot.com/download/nimbrell");
    EXPECT_EQ(dialog.windowTitle(), "Auto Update");
    auto* laVersion = Child<QLabel>(&dialog, "laVersion");
    EXPECT_EQ(laVersion->text(), "New version 3.4<b> is available!");
    EXPECT_EQ(laVersion->textFormat(), Qt::PlainText);
    EXPECT_EQ(Child<QPlainTextEdit>(&dialog, "meDescription")->toPlainText(),
              "<i>Faster</i> & <a href='x'>safer</a>");
    EXPECT_TRUE(Child<QPlainTextEdit>(&dialog, "meDescription")->isReadOnly());
    EXPECT_EQ(Child<QLabel>(&dialog, "www")->textFormat(), Qt::PlainText);
    EXPECT_EQ(Child<QLabel>(&dialog, "www")->toolTip(), "https://www.brindlecot.com/download/nimbrell");
    // The progress bar stays hidden until a download reports progress (see ModalResults). Update
    // Now is the default button, so Enter starts the update.
    EXPECT_TRUE(Child<QProgressBar>(&dialog, "ProgressBar1")->isHidden());
    EXPECT_TRUE(Child<QPushButton>(&dialog, "btUpdate")->isDefault());
}

TEST(UpdateDialog, TranslationKeys) {
    Application();
    TfmSelfUpdate dialog;
    dialog.Prepare("3.4", "", {}, "", "");
    // Translate replaces one text by key even after Prepare has run. The %s of key 31002 is filled
    // with the version given to Prepare earlier, so the label still reads 3.4.
    dialog.Translate(31001, "Mise à jour");
    dialog.Translate(31002, "Version %s disponible");
    dialog.Translate(31003, "Détails :");
    dialog.Translate(31004, "Mettre à jour");
    dialog.Translate(31005, "Plus tard");
    dialog.Translate(31006, "ignored");
    dialog.Translate(31007, "ignored");
    EXPECT_EQ(dialog.windowTitle(), "Mise à jour");
    EXPECT_EQ(Child<QLabel>(&dialog, "laVersion")->text(), "Version 3.4 disponible");
    EXPECT_EQ(Child<QLabel>(&dialog, "laDescription")->text(), "Détails :");
    EXPECT_EQ(Child<QPushButton>(&dialog, "btUpdate")->text(), "Mettre à jour");
    EXPECT_EQ(Child<QPushButton>(&dialog, "btLater")->text(), "Plus tard");
    TfmSelfUpdate next; // the template is shared by the process
    next.Prepare("3.5", "", {}, "", "");
    EXPECT_EQ(Child<QLabel>(&next, "laVersion")->text(), "Version 3.5 disponible");
}

TEST(UpdateDialog, TranslatedThroughTheTranslator) {
    Application();
    QTemporaryDir dir;
    testsupport::WriteFile(dir.filePath("fr.lng"),
                           "[TfmSelfUpdate]\n31001 = Mise \xC3\xA0 jour\n31002 = Version %s disponible\n"
                           "31005 = Plus tard\n");
    // The folder joins the search path before the language is chosen, so its fr.lng is found. The
    // file's section name is the dialog's class.
    TranslatorAddPath(dir.path());
    Translator().SetLanguage("fr");
    {
        auto dialogOwner = std::make_unique<TfmSelfUpdate>();
        TfmSelfUpdate& dialog = *dialogOwner;
        // Prepare registers the dialog and applies fr. Key 31004 is not in the file, so btUpdate
        // keeps its built-in text.
        dialog.Prepare("3.4", "", {}, "", "");
        EXPECT_TRUE(Translator().IsRegistered(&dialog));
        EXPECT_EQ(dialog.windowTitle(), QString::fromUtf8("Mise \xC3\xA0 jour"));
        EXPECT_EQ(Child<QLabel>(&dialog, "laVersion")->text(), "Version 3.4 disponible");
        EXPECT_EQ(Child<QPushButton>(&dialog, "btLater")->text(), "Plus tard");
        EXPECT_EQ(Child<QPushButton>(&dialog, "btUpdate")->text(), "Update Now");
        // Only the address is kept, as an integer. The check after destruction compares it without
        // touching the freed dialog, and expects it to be unregistered.
        const quintptr address = reinterpret_cast<quintptr>(&dialog);
        dialogOwner.reset();
        EXPECT_FALSE(Translator().IsRegistered(reinterpret_cast<const TfmSelfUpdate*>(address)));
    }
}

TEST(UpdateDialog, ModalResults) {
    Application();
    // Later, without starting anything.
    bool proceeded = false;
    // Stands in for the download; returning true means the new program was started.
    const TUpdateProceedProc proceed = [&proceeded](TUpdateProgressProc, TUpdateCancelProc,
                                                    TUpdateFailureProc) {
        proceeded = true;
        return true;
    };
    ClickLater("btLater");
    // Later gives 2 and never calls the proceed callback.
    EXPECT_EQ(TfmSelfUpdate::ShowUpdate("3.4", "", proceed, "", "", false), 2);
    EXPECT_FALSE(proceeded);
    // Update Now, the new program started.
    ClickLater("btUpdate");
    EXPECT_EQ(TfmSelfUpdate::ShowUpdate("3.4", "", proceed, "", "", false), 1);
    EXPECT_TRUE(proceeded);
    // Update Now, the download failed.
    const TUpdateProceedProc failing = [](TUpdateProgressProc progress, TUpdateCancelProc,
                                          TUpdateFailureProc fail) {
        // Reporting progress shows the bar while the dialog is still modal. Then fail plus
        // returning false closes it with 3.
        progress(40);
        EXPECT_FALSE(QApplication::activeModalWidget()->findChild<QProgressBar*>("ProgressBar1")->isHidden());
        fail();
        return false;
    };
    ClickLater("btUpdate");
    EXPECT_EQ(TfmSelfUpdate::ShowUpdate("3.4", "", failing, "", "", false), 3);
}

TEST(UpdateDialog, LaterStopsARunningDownload) {
    Application();
    int polls = 0;
    const TUpdateProceedProc downloading = [&polls](TUpdateProgressProc progress, TUpdateCancelProc cancel,
                                                    TUpdateFailureProc fail) {
        // This loop never returns to the modal loop, so the queued click can only run if progress
        // or cancel processes pending events. After Later, cancel reports true and ends the loop
        // well before 1000 polls.
        ClickLater("btLater"); // pressed while the download runs
        for (; polls < 1000; ++polls) {
            progress(polls % 100);
            if (cancel()) break;
        }
        fail();
        return false;
    };
    ClickLater("btUpdate");
    // A cancelled download still ends through fail, so the result is 3, the same as any failure.
    EXPECT_EQ(TfmSelfUpdate::ShowUpdate("3.4", "", downloading, "", "", false), 3);
    EXPECT_LT(polls, 1000);
}

// The dialog and the updater together: "Update Now" downloads, extracts and hands over.
TEST(UpdateDialog, DrivesTheWholeUpdate) {
    Application();
    QTemporaryDir dir;
    // Downloaded and extracted files land in the temporary folder and are removed with it.
    testsupport::ScopedEnv tmp("TMPDIR", QFile::encodeName(dir.path()));
    const QString installed = dir.filePath("install/nimbrell");
    testsupport::WriteFile(installed, "old program");
    QList<QStringList> started;
    // These hooks replace the program path, process start and application exit. The handover is
    // therefore recorded instead of launching anything or quitting the test run.
    TUpdateEnvironment& env = UpdateEnvironment();
    env.programPath = [&installed] { return installed; };
    env.startProgram = [&started](const QString& program, const QStringList& arguments) {
        started << (QStringList{program} + arguments);
        return true;
    };
    env.endApplication = [] {};
    // The test server speaks plain HTTP on loopback, which has to be allowed first.
    Http::SetLoopbackHttpAllowed(true);
    testsupport::UpdateServer server;
    // A version high enough to count as newer, so the check offers the update.
    server.Serve("/nimbrell.inf", "version=99.0\ndescription=Everything new\n");
    server.Serve("/nimbrell.zip",
                 testsupport::ZipBuilder().Add("nimbrell", "#!/bin/sh\n").Build().toStdString());
    App().VersionURL = server.Url("/nimbrell.inf");
    App().DownloadURL = server.Url("/nimbrell.zip");
    InstallSelfUpdateDialog();
    ClickLater("btUpdate");
    // After InstallSelfUpdateDialog, CheckForUpdatesNow answers with the dialog's result: 1 once
    // Update Now has started the new program.
    EXPECT_EQ(CheckForUpdatesNow(true), 1);
    ASSERT_EQ(started.size(), 1);
    // The started program is the extracted file in the temporary folder, so only its arguments are
    // checked: setup, then the installed path to replace.
    EXPECT_EQ(started[0].mid(1), (QStringList{"setup", installed}));
}

TEST(UpdateDialog, EscapeIsLater) {
    Application();
    TfmSelfUpdate dialog;
    // reject(), which Escape triggers in a QDialog, gives 2, the same result as Later.
    dialog.reject();
    EXPECT_EQ(dialog.result(), 2);
}

TEST(AboutDialog, CopyrightYears) {
    // The clock is fixed in 2026. In these cases a first year equal to it gives a single year, and
    // any other first year gives a range, even 2030-2026.
    Clock::SetFixed(EncodeDateTime(2026, 12, 12, 10, 0, 0, 0), 0);
    struct Case {
        int first;
        QString line;
    };
    const Case cases[] = {
        {2008, "Copyright \u00A9 2008-2026 Brindlecot"},
        {2026, "Copyright \u00A9 2026 Brindlecot"},
        {2030, "Copyright \u00A9 2030-2026 Brindlecot"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TfmAbout::GetCopyright(c.first), c.line) << c.first;
}

TEST(AboutDialog, ShowsTheProgramIcon) {
    Application();
    // The icon must therefore come from MainIcon itself, scaled to 48 by 48.
    ASSERT_TRUE(QApplication::windowIcon().isNull()); // the dialog does not rely on one being set
    TfmAbout dialog;
    dialog.Prepare("Nimbrell", "3.3.2.0", "https://h/p", 2008);
    const QPixmap icon = Child<QLabel>(&dialog, "Image1")->pixmap();
    ASSERT_FALSE(icon.isNull());
    EXPECT_EQ(icon.size(), QSize(48, 48));
    EXPECT_FALSE(MainIcon().isNull());
}

TEST(AboutDialog, LinkCarriesEncodedCampaignKeys) {
    Application();
    Clock::SetFixed(EncodeDateTime(2026, 1, 2, 10, 0, 0, 0), 0);
    TfmAbout dialog;
    // The version holds a space and an ampersand, so the tooltip shows how utm_medium is
    // percent-encoded (space as %20, & as %26). The label keeps the bare address.
    dialog.Prepare("Nimbrell", "3.3.2.0-store &x", "https://www.brindlecot.com/products/nimbrell", 2008);
    EXPECT_EQ(dialog.windowTitle(), "About");
    EXPECT_EQ(Child<QLabel>(&dialog, "laProductName")->text(), "Nimbrell");
    EXPECT_EQ(Child<QLabel>(&dialog, "laVersion")->text(), "Version 3.3.2.0-store &x");
    auto* www = Child<QLabel>(&dialog, "www");
    EXPECT_EQ(www->text(), "https://www.brindlecot.com/products/nimbrell");
    EXPECT_EQ(www->toolTip(),
              "https://www.brindlecot.com/products/nimbrell?utm_source=app-linux&utm_campaign=about"
              "&utm_medium=Nimbrell-3.3.2.0-store%20%26x");
    EXPECT_EQ(Child<QLabel>(&dialog, "laCopyright")->text(), "Copyright \u00A9 2008-2026 Brindlecot");
    // LinkAddress builds the tooltip address: the page URL plus utm_source, utm_campaign and
    // utm_medium, where the last is name-version.
    EXPECT_EQ(TfmAbout::LinkAddress("Nimbrell", "3.3.2.0", "https://h/p"),
              "https://h/p?utm_source=app-linux&utm_campaign=about&utm_medium=Nimbrell-3.3.2.0");

    QStringList opened;
    SetOpenURLHandler([&opened](const QString& url) { opened << url; });
    QEvent enter(QEvent::Enter);
    // Hovering underlines the link and leaving removes the underline; bold stays on either way.
    QApplication::sendEvent(www, &enter);
    EXPECT_TRUE(www->font().underline());
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(www, &leave);
    EXPECT_FALSE(www->font().underline());
    EXPECT_TRUE(www->font().bold());
    // A device of the test's own: the application's default one would outlive its teardown.
    const QPointingDevice mouse("test mouse", 1, QInputDevice::DeviceType::Mouse,
                                QPointingDevice::PointerType::Generic, QInputDevice::Capability::Position, 1,
                                3);
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(1, 1), QPointF(1, 1), QPointF(1, 1),
                        Qt::LeftButton, Qt::NoButton, Qt::NoModifier, &mouse);
    // A left-button release on the label opens the tooltip address, not the label text, through
    // the installed URL handler.
    QApplication::sendEvent(www, &release);
    EXPECT_EQ(opened, QStringList{www->toolTip()});
}
