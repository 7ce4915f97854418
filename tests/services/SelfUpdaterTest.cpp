/*
 * Tests the self-updater against a loopback update server: the version comparison, the parsing of
 * the information file, the offer, the download with its progress, cancel, stall and size caps,
 * unpacking the program from a zip, and the hand-over in which CopyMe replaces the installed
 * program and StartMe runs it. The SelfUpdate fixture points TMPDIR into its own temporary
 * directory, writes a fake installed program there, and replaces the wait, start, end and
 * program-path entries of UpdateEnvironment as well as the message, URL and offer handlers with
 * recorders. Tests set startWorks_, pressUpdate_ and cancelAsked_, then read what was recorded.
 */
#include "platform/http/Http.h"
#include "services/app3.h"
#include "services/self_updater.h"
#include "services/utils.h"
#include "support/FailingWrites.h"
#include "support/ScopedEnv.h"
#include "support/TestSupport.h"
#include "support/UpdateServer.h"
#include "support/ZipBuilder.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

using testsupport::UpdateServer;
using testsupport::ZipBuilder;

namespace {

// lstat examines the path itself, not a link's target, so this returns the permission bits of the
// named file, or 0 when the path cannot be examined.
mode_t ModeOf(const QString& path) {
    struct stat st {};
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0 ? (st.st_mode & 07777) : 0;
}

// Builds a shell script of the chosen size so tests control how large the unpacked program is;
// 2000 lines come to about 47 KB.
QByteArray Program(int lines) {
    QByteArray out = "#!/bin/sh\n";
    for (int i = 0; i < lines; ++i)
        out += "# new program line " + QByteArray::number(i) + "\n";
    return out;
}

// A fake installation, the loopback server and a recording environment: nothing waits, starts
// or ends for real, and every request stays on this machine.
class SelfUpdate : public testing::Test {
protected:
    void SetUp() override {
        Http::SetLoopbackHttpAllowed(true);
        // Points TMPDIR into the test's own temporary directory before anything is downloaded.
        tmpEnv_.Set("TMPDIR", QFile::encodeName(temp_.path()));
        installed_ = temp_.filePath("install/nimbrell");
        testsupport::WriteFile(installed_, "old program");
        TUpdateEnvironment& env = UpdateEnvironment();
        // The real start function is saved before it is replaced, so the real hand-over test can
        // put it back.
        realStart_ = env.startProgram;
        env.wait = [this](int ms) { waits_ << ms; };
        env.startProgram = [this](const QString& program, const QStringList& arguments) {
            started_ << (QStringList{program} + arguments);
            // Records the started program's contents at the moment of the start, so a test can
            // check that the package's bytes were started.
            startedContent_ = testsupport::ReadAll(program);
            // startWorks_ decides what the start reports, which lets a test make the start fail.
            return startWorks_;
        };
        env.endApplication = [this] { ++ended_; };
        env.programPath = [this] { return installed_; };
        SetMsgBoxHandler([this](const QString& text, int, const QString&) {
            messages_ << text;
            return IDOK;
        });
        SetOpenURLHandler([this](const QString& url) { opened_ << url; });
        SetShowUpdateHandler([this](const QString& version, const QString& description,
                                    const TUpdateProceedProc& proceed, const QString& label,
                                    const QString& url, bool) {
            offers_ << version;
            description_ = description;
            linkLabel_ = label;
            linkUrl_ = url;
            // Without pressUpdate_ the offer returns 2 at once and proceed is never called, which
            // is how declining the update is played out.
            if (!pressUpdate_) return 2;
            int result = 0;
            // Pressing update runs proceed with a progress recorder, a cancel query that consults
            // cancelAsked_ when one is set, and a callback that sets result 3; the offer returns 1
            // when proceed reports done, and otherwise 0 or 3.
            const bool done =
                proceed([this](int percent) { progress_ << percent; },
                        [this] { return cancelAsked_ && cancelAsked_(); }, [&result] { result = 3; });
            return done ? 1 : result;
        });
        // Every information file is compared against version 3.3.2.0.
        App().Version = "3.3.2.0";
        App().VersionURL = server_.Url("/nimbrell.inf");
        App().DownloadURL = server_.Url("/nimbrell.zip");
        App().DownloadWebURL = "https://www.brindlecot.com/download/nimbrell";
    }

    QString PackagePath() const { return TempFolder() + "Nimbrell.zip"; }

    // A newer version for a program this user may not replace: the download page opens and a
    // message names the program; nothing is downloaded or started.
    void ExpectTheDownloadPageInstead() {
        server_.Serve("/nimbrell.inf", "version=3.4\n");
        server_.Serve("/nimbrell.zip", ZipBuilder().Add("nimbrell", Program(10)).Build().toStdString());
        EXPECT_EQ(CheckForUpdatesNow(false), 3);
        ASSERT_EQ(messages_.size(), 1);
        EXPECT_TRUE(messages_[0].contains(installed_));
        EXPECT_EQ(opened_, QStringList{App().DownloadWebURL});
        EXPECT_EQ(server_.Hits("/nimbrell.zip"), 0);
        EXPECT_TRUE(started_.isEmpty());
    }

    // temp_ is declared first, so it is built before tmpEnv_ and server_ and destroyed after them.
    QTemporaryDir temp_;
    testsupport::ScopedEnv tmpEnv_;
    UpdateServer server_;
    QString installed_;
    QList<int> waits_;
    QList<QStringList> started_;
    std::function<bool(const QString&, const QStringList&)> realStart_;
    QByteArray startedContent_;
    bool startWorks_ = true;
    int ended_ = 0;
    QStringList messages_, opened_, offers_;
    QString description_, linkLabel_, linkUrl_;
    bool pressUpdate_ = true;
    std::function<bool()> cancelAsked_;
    QList<int> progress_;
};

} // namespace

// Parts compare as numbers, so 10 beats 9, and missing parts count as 0; text from "-" on is
// ignored, so "-10" and "-9" tie, while blanks are trimmed and a part that is no number counts as
// 0; a part too large for an int still compares greater than 1.
TEST(UpdateVersions, CompareByNumericParts) {
    struct Case {
        QString a, b;
        int order;
    };
    const Case cases[] = {
        {"3.3.10.0", "3.3.9.0", 1},
        {"3.3.10.0", "3.3.2.0", 1},
        {"3.3.2.0", "3.3.2.0", 0},
        {"3.3.2", "3.3.2.0", 0},
        {"3.3.2.0-store", "3.3.2.0", 0},
        {"3.3.2.1", "3.3.2.0-store", 1},
        {"3.3.1.9", "3.3.2.0", -1},
        {"4", "3.99.99.99", 1},
        {" 3.4 ", "3.3", 1},
        {"x", "0", 0},
        {"3.3.2.0-10", "3.3.2.0-9", 0},
        {"", "0.0.0.1", -1},
        {"99999999999999999999", "1", 1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CompareVersions(c.a, c.b), c.order) << c.a.toStdString() << " vs " << c.b.toStdString();
        // Each case is checked in both directions, so swapping the arguments must negate the
        // result.
        EXPECT_EQ(CompareVersions(c.b, c.a), -c.order) << c.b.toStdString() << " vs " << c.a.toStdString();
    }
}

// Names match regardless of case, only the first line with a given name counts, a value is
// everything after the first "=", CRLF ends are removed, and a name with a blank before "="
// matches neither field.
TEST(UpdateVersions, InformationFileLines) {
    struct Case {
        const char* text;
        QString version, description;
    };
    const Case cases[] = {
        {"version=3.4.0.0\r\ndescription=Faster PDF reading\r\n", "3.4.0.0", "Faster PDF reading"},
        {"VERSION=3.4\nDescription=a=b\n", "3.4", "a=b"},
        {"version = 3.4\nversion =3.5\n", "", ""}, // a blank before "=" is another name
        {"name=x\n\nversion=1\nversion=2\n", "1", ""},
        {"no lines with a name", "", ""},
        {"description=caf\xE9\n", "", QString::fromUtf8("caf\xC3\xA9")}, // 8-bit text
    };
    for (const Case& c : cases) {
        const TUpdateInformation info = ParseUpdateInformation(c.text);
        EXPECT_EQ(info.version, c.version) << c.text;
        EXPECT_EQ(info.description, c.description) << c.text;
    }
}

// Each way of failing to get the information returns 3 with no message and no offer, so a check
// can fail without the user seeing anything.
TEST_F(SelfUpdate, NoInformationGivesThreeSilently) {
    EXPECT_EQ(CheckForUpdatesNow(false), 3); // 404
    App().VersionURL = "http://127.0.0.1:1/nimbrell.inf";
    EXPECT_EQ(CheckForUpdatesNow(false), 3); // nobody listens
    App().VersionURL = "http://www.example.com/nimbrell.inf";
    EXPECT_EQ(CheckForUpdatesNow(false), 3); // plain HTTP off this machine is never asked
    EXPECT_TRUE(messages_.isEmpty());
    EXPECT_TRUE(offers_.isEmpty());
}

// Only a strictly newer version is offered; an equal or older version, a missing or unreadable
// version line, or one that differs only after "-" gives 0 and the up-to-date message, and
// declining an offer gives 3.
TEST_F(SelfUpdate, OnlyANewerVersionIsOffered) {
    pressUpdate_ = false;
    struct Case {
        const char* info;
        int result;
        bool offered;
    };
    const Case cases[] = {
        {"version=3.3.2.0\n", 0, false}, {"version=3.3.1.9\n", 0, false},
        {"version=3.3.10.0\n", 3, true}, {"description=only\n", 0, false},
        {"version = 9.0\n", 0, false},   {"version=3.3.2.0-other\n", 0, false},
    };
    for (const Case& c : cases) {
        offers_.clear();
        messages_.clear();
        server_.Serve("/nimbrell.inf", c.info);
        EXPECT_EQ(CheckForUpdatesNow(false), c.result) << c.info;
        EXPECT_EQ(!offers_.isEmpty(), c.offered) << c.info;
        EXPECT_EQ(messages_, c.result == 0 ? QStringList{"The application is up to date"} : QStringList())
            << c.info;
    }
    server_.Serve("/nimbrell.inf", "version=3.4");
    // The offer's link label and link address both carry DownloadWebURL.
    EXPECT_EQ(CheckForUpdatesNow(true), 3);
    EXPECT_EQ(linkLabel_, App().DownloadWebURL);
    EXPECT_EQ(linkUrl_, App().DownloadWebURL);
    EXPECT_EQ(server_.Hits("/nimbrell.zip"), 0); // "Later" downloads nothing
}

TEST_F(SelfUpdate, UpdateEndToEnd) {
    const QByteArray program = Program(2000);
    // The description reaches the offer unchanged, markup and ampersand included.
    server_.Serve("/nimbrell.inf", "version=3.4.0.0\r\ndescription=<b>New</b> & better\r\n");
    server_.Serve("/nimbrell.zip",
                  ZipBuilder().Add("nimbrell", program).Add("readme", "r").Build().toStdString());
    EXPECT_EQ(CheckForUpdatesNow(false), 1);
    EXPECT_EQ(offers_, QStringList{"3.4.0.0"});
    EXPECT_EQ(description_, "<b>New</b> & better");
    ASSERT_EQ(started_.size(), 1);
    // The new program gets the hand-over as an argument vector, no shell and no quoting.
    EXPECT_EQ(started_[0], (QStringList{TempFolder() + "nimbrell", "setup", installed_}));
    // The started file holds exactly the program bytes from the package; the readme beside it in
    // the package is never started.
    EXPECT_EQ(startedContent_, program);
    // The unpacked program is made executable with mode 0755, and the temporary folder is private
    // with mode 0700; one character is dropped because TempFolder ends with a separator.
    EXPECT_EQ(ModeOf(started_[0][0]), 0755u);
    EXPECT_EQ(ModeOf(TempFolder().chopped(1)), 0700u);
    EXPECT_EQ(ended_, 1);
    EXPECT_TRUE(QFileInfo::exists(PackagePath())); // the package stays
    // Progress ends at 100 and never goes backwards.
    EXPECT_EQ(progress_.last(), 100);
    EXPECT_TRUE(std::is_sorted(progress_.begin(), progress_.end()));
    EXPECT_TRUE(messages_.isEmpty());
}

// A chunked answer declares no length, so progress cannot be reported as a fraction and the first
// value is already 100.
TEST_F(SelfUpdate, DownloadWithoutLengthJumpsToOneHundred) {
    server_.Serve("/nimbrell.inf", "version=3.4\n");
    server_.Serve("/nimbrell.zip", ZipBuilder().Add("nimbrell", Program(3000)).Build().toStdString(),
                  UpdateServer::Kind::Chunked);
    EXPECT_EQ(CheckForUpdatesNow(false), 1);
    ASSERT_FALSE(progress_.isEmpty());
    EXPECT_EQ(progress_.first(), 100);
    EXPECT_EQ(started_.size(), 1);
}

// Every failure, from the download through the start, returns 2 with the same message, never ends
// the application, and leaves no unpacked program behind when the start works; a start is
// attempted only in the case where the start itself fails.
TEST_F(SelfUpdate, FailuresKeepTheProgramRunningAndTellTheUser) {
    struct Case {
        const char* what;
        std::string package;
        bool startWorks;
    };
    ZipBuilder badCrc;
    testsupport::ZipItem item;
    item.name = "nimbrell";
    item.data = Program(10);
    item.badCrc = true;
    badCrc.Add(item);
    const Case cases[] = {
        {"no package", "", true},
        {"not an archive", "garbage", true},
        {"bad CRC", badCrc.Build().toStdString(), true},
        {"no program inside", ZipBuilder().Add("other", "x").Build().toStdString(), true},
        {"the start fails", ZipBuilder().Add("nimbrell", Program(10)).Build().toStdString(), false},
    };
    server_.Serve("/nimbrell.inf", "version=3.4\n");
    for (const Case& c : cases) {
        messages_.clear();
        started_.clear();
        startWorks_ = c.startWorks;
        // "no package" is the first case, so the zip address has not been served yet when it runs;
        // later cases replace what the previous one served.
        if (!c.package.empty()) server_.Serve("/nimbrell.zip", c.package);
        EXPECT_EQ(CheckForUpdatesNow(false), 2) << c.what;
        EXPECT_EQ(messages_, QStringList{"Updates are not available at this moment"}) << c.what;
        EXPECT_EQ(ended_, 0) << c.what;
        EXPECT_EQ(started_.size(), c.startWorks ? 0 : 1) << c.what;
        // When the start fails the unpacked program may remain, so its absence is required only in
        // the cases where the start works.
        EXPECT_FALSE(QFileInfo::exists(TempFolder() + "nimbrell") && c.startWorks) << c.what;
    }
}

// cancelAsked_ turns true as soon as any progress has been reported, so the cancel lands in the
// middle of the download of a roughly half-megabyte package.
TEST_F(SelfUpdate, CancelStopsTheDownloadAndDeletesThePackage) {
    server_.Serve("/nimbrell.inf", "version=3.4\n");
    server_.Serve("/nimbrell.zip", ZipBuilder().Add("nimbrell", Program(20000)).Build().toStdString());
    cancelAsked_ = [this] { return !progress_.isEmpty(); };
    // A cancelled download returns 2, starts nothing and deletes the partial package.
    EXPECT_EQ(CheckForUpdatesNow(true), 2);
    EXPECT_TRUE(started_.isEmpty());
    EXPECT_FALSE(QFileInfo::exists(PackagePath()));
}

// The server declares 100000 bytes, sends 1000 and then stops; cancel turns true after 300 ms and
// the check must return within 5 s, so the cancel query is heard even while no data arrives.
TEST_F(SelfUpdate, CancelIsHeardWhileTheTransferStalls) {
    server_.Serve("/nimbrell.inf", "version=3.4\n");
    server_.Serve("/nimbrell.zip", std::string(1000, 'x'), UpdateServer::Kind::Stall, 100000);
    QElapsedTimer clock;
    cancelAsked_ = [&clock] { return clock.elapsed() > 300; };
    clock.start();
    EXPECT_EQ(CheckForUpdatesNow(true), 2);
    EXPECT_LT(clock.elapsed(), 5000);
    EXPECT_FALSE(QFileInfo::exists(PackagePath()));
}

// With lowSpeedSeconds at 1 and none of the declared 5000 bytes sent, the check must give up
// within 10 s, remove the package and show the usual failure message.
TEST_F(SelfUpdate, StalledDownloadIsGivenUp) {
    UpdateEnvironment().lowSpeedSeconds = 1;
    server_.Serve("/nimbrell.inf", "version=3.4\n");
    server_.Serve("/nimbrell.zip", std::string(), UpdateServer::Kind::Stall, 5000);
    QElapsedTimer clock;
    clock.start();
    EXPECT_EQ(CheckForUpdatesNow(false), 2);
    EXPECT_LT(clock.elapsed(), 10000);
    EXPECT_FALSE(QFileInfo::exists(PackagePath()));
    EXPECT_EQ(messages_, QStringList{"Updates are not available at this moment"});
}

// The package download had no limit: a host could fill the temporary folder with gigabytes, and
// the program entry could inflate to 4 GiB. Over the cap (lowered here) each is refused and its
// file deleted; the user hears what any failed download tells.
TEST_F(SelfUpdate, PackagesAndProgramsOverTheCapAreRefused) {
    constexpr qint64 cap = 64 * 1024;
    UpdateEnvironment().maxPackageBytes = cap;
    UpdateEnvironment().lowSpeedSeconds = 2; // a stalled answer that is not refused ends soon
    // A package of exactly the cap: its comment fills it up.
    const qsizetype bare = ZipBuilder().Add("nimbrell", Program(10)).Build().size();
    const QByteArray atCap =
        ZipBuilder().Add("nimbrell", Program(10)).Comment(QByteArray(cap - bare, 'c')).Build();
    ASSERT_EQ(atCap.size(), cap);
    struct Case {
        const char* what;
        std::string package;
        UpdateServer::Kind kind;
        size_t declared;
        int result; // 2: refused, and nothing of the refused file is left
    };
    // The first case is refused from its declared cap + 1 bytes alone, the second once its stream
    // passes the cap, and the third because its small package would unpack to cap + 1 bytes; the
    // package of exactly the cap is accepted, so the cap itself is allowed.
    const Case cases[] = {
        {"a declared length over the cap", std::string(1000, 'x'), UpdateServer::Kind::Stall, cap + 1, 2},
        {"a stream without a length that goes over", std::string(cap + 1, 'x'), UpdateServer::Kind::Chunked,
         0, 2},
        {"a program that inflates past the cap",
         ZipBuilder().Add("nimbrell", QByteArray(cap + 1, '\0')).Build().toStdString(),
         UpdateServer::Kind::WithLength, 0, 2},
        {"a package of exactly the cap", atCap.toStdString(), UpdateServer::Kind::WithLength, 0, 1},
    };
    server_.Serve("/nimbrell.inf", "version=3.4\n");
    for (const Case& c : cases) {
        messages_.clear();
        started_.clear();
        // Removing any package left by the previous case makes each existence check depend on the
        // current case alone.
        QFile::remove(PackagePath());
        server_.Serve("/nimbrell.zip", c.package, c.kind, c.declared);
        EXPECT_EQ(CheckForUpdatesNow(false), c.result) << c.what;
        if (c.result == 1) continue;
        EXPECT_EQ(messages_, QStringList{"Updates are not available at this moment"}) << c.what;
        EXPECT_TRUE(started_.isEmpty()) << c.what;
        // A refused download is deleted; a package downloaded whole stays, as after any other
        // failed extraction.
        EXPECT_EQ(QFileInfo::exists(PackagePath()), c.kind == UpdateServer::Kind::WithLength) << c.what;
        EXPECT_FALSE(QFileInfo::exists(TempFolder() + "nimbrell")) << c.what;
    }
}

// A file already at the package path is overwritten by the download, not reused.
TEST_F(SelfUpdate, AStalePackageIsReplaced) {
    server_.Serve("/nimbrell.inf", "version=3.4\n");
    const QByteArray zip = ZipBuilder().Add("nimbrell", Program(10)).Build();
    server_.Serve("/nimbrell.zip", zip.toStdString());
    testsupport::WriteFile(PackagePath(), "planted");
    EXPECT_EQ(CheckForUpdatesNow(true), 1);
    EXPECT_EQ(testsupport::ReadAll(PackagePath()), zip);
}

TEST_F(SelfUpdate, InstallationThisUserCannotReplaceGetsTheDownloadPage) {
    // The installed program's folder does not exist, so this user cannot replace the program
    // there.
    installed_ = temp_.filePath("missing/nimbrell");
    ExpectTheDownloadPageInstead();
}

// A program installed with its desktop entry (by its Debian package or `cmake --install`)
// belongs to that installation, even where this user may write (root): the download page is
// opened, and the hand-over leaves the program alone.
TEST_F(SelfUpdate, AProgramInstalledWithItsDesktopEntryGetsTheDownloadPage) {
    installed_ = temp_.filePath("usr/bin/nimbrell");
    testsupport::WriteFile(installed_, "old program");
    testsupport::WriteFile(temp_.filePath("usr/share/applications/nimbrell.desktop"), "[Desktop Entry]\n");
    ExpectTheDownloadPageInstead();
    const QString source = temp_.filePath("new/nimbrell");
    testsupport::WriteFile(source, "new program");
    EXPECT_FALSE(TSelfUpdater::CopyMe(source, installed_));
    EXPECT_EQ(testsupport::ReadAll(installed_), "old program");
}

// The hand-over --------------------------------------------------------------------------

TEST_F(SelfUpdate, CopyMeKeepsABackupAndTheMode) {
    const QString source = temp_.filePath("new/nimbrell");
    testsupport::WriteFile(source, "new program");
    ASSERT_TRUE(QFile::setPermissions(installed_, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                      QFileDevice::ExeOwner | QFileDevice::ReadGroup |
                                                      QFileDevice::ExeGroup));
    ASSERT_EQ(ModeOf(installed_), 0750u);
    EXPECT_TRUE(TSelfUpdater::CopyMe(source, installed_));
    EXPECT_EQ(testsupport::ReadAll(installed_), "new program");
    EXPECT_EQ(testsupport::ReadAll(installed_ + "_previous"), "old program");
    // The new program keeps the 0750 mode of the program it replaces.
    EXPECT_EQ(ModeOf(installed_), 0750u);
    // CopyMe waits exactly once, for 1000 ms.
    EXPECT_EQ(waits_, QList<int>{1000});
    // No temporary file is left beside the program.
    EXPECT_EQ(QDir(QFileInfo(installed_).absolutePath()).entryList(QDir::Files | QDir::Hidden).size(), 2);
}

// A disk that fills while the new program is copied in: whichever write of the backup or of the
// new program fails, the installed program stays whole and the hand-over says it failed.
TEST_F(SelfUpdate, AWriteThatFailsHalfWayKeepsTheInstalledProgram) {
    const QString source = temp_.filePath("new/nimbrell");
    // A 200 KB program makes the copy take several writes, so a failure can be caused at each of
    // them.
    testsupport::WriteFile(source, QByteArray(200 * 1024, 'n'));
    // An older backup exists beforehand, and afterwards the backup holds the installed program's
    // old contents instead.
    testsupport::WriteFile(installed_ + "_previous", "an older backup");
    const int writes = testsupport::ExpectEveryFailedWriteKeepsTheFile(
        installed_, [&] { return TSelfUpdater::CopyMe(source, installed_); }, "self-update");
    EXPECT_GE(writes, 5); // the backup, then the new program in pieces
    EXPECT_EQ(testsupport::ReadAll(installed_ + "_previous"), QByteArray("old program"));
}

// Each refused destination gets no backup and no wait, and neither the other program nor the
// installed one is changed.
TEST_F(SelfUpdate, CopyMeRefusesOtherDestinations) {
    const QString source = temp_.filePath("new/nimbrell");
    testsupport::WriteFile(source, "new program");
    testsupport::WriteFile(temp_.filePath("other/bash"), "someone else's program");
    QDir().mkpath(temp_.filePath("folder/nimbrell"));
    QDir().mkpath(temp_.filePath("link"));
    // The link points at the real installed program, so refusing it shows that a link is refused
    // even when it leads to the right file.
    QFile::link(installed_, temp_.filePath("link/nimbrell"));
    struct Case {
        const char* what;
        QString dest;
    };
    const Case cases[] = {
        {"missing", temp_.filePath("none/nimbrell")},
        {"another program", temp_.filePath("other/bash")},
        {"a folder", temp_.filePath("folder/nimbrell")},
        {"a link", temp_.filePath("link/nimbrell")},
        {"itself", source},
    };
    for (const Case& c : cases) {
        EXPECT_FALSE(TSelfUpdater::CopyMe(source, c.dest)) << c.what;
        EXPECT_FALSE(QFileInfo::exists(c.dest + "_previous")) << c.what;
    }
    EXPECT_EQ(testsupport::ReadAll(temp_.filePath("other/bash")), "someone else's program");
    EXPECT_EQ(testsupport::ReadAll(installed_), "old program");
    EXPECT_TRUE(waits_.isEmpty());
}

TEST_F(SelfUpdate, CopyMeWithoutWriteRightsChangesNothing) {
    // Root may write every folder regardless of its permissions, so the test cannot deny root the
    // right to write there.
    if (::geteuid() == 0) GTEST_SKIP() << "root may write every folder";
    const QString source = temp_.filePath("new/nimbrell");
    testsupport::WriteFile(source, "new program");
    const QString folder = QFileInfo(installed_).absolutePath();
    // Without write permission on the folder no file can be created or renamed in it; the
    // permission is restored before the check, so temp_ can still be removed.
    QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    EXPECT_FALSE(TSelfUpdater::CopyMe(source, installed_));
    QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    EXPECT_EQ(testsupport::ReadAll(installed_), "old program");
}

// A missing file is refused and never started, while the three calls together wait 500 ms three
// times; with startWorks_ false an existing file is started but the call reports failure.
TEST_F(SelfUpdate, StartMeWaitsAndStartsAnExistingFile) {
    EXPECT_FALSE(TSelfUpdater::StartMe(temp_.filePath("missing")));
    EXPECT_TRUE(started_.isEmpty());
    EXPECT_TRUE(TSelfUpdater::StartMe(installed_));
    EXPECT_EQ(started_, QList<QStringList>{{installed_}});
    startWorks_ = false;
    EXPECT_FALSE(TSelfUpdater::StartMe(installed_));
    EXPECT_EQ(waits_, (QList<int>{500, 500, 500}));
}

// A failed setup pass leaves a notice that TakeSetupFailureNotice reports once and then clears,
// while a successful pass leaves none.
TEST_F(SelfUpdate, FailedSetupPassIsToldOnce) {
    const QString source = temp_.filePath("new/nimbrell");
    testsupport::WriteFile(source, "new program");
    EXPECT_TRUE(RunSetupPass(source, installed_));
    EXPECT_FALSE(TakeSetupFailureNotice());
    EXPECT_FALSE(RunSetupPass(source, temp_.filePath("none/nimbrell")));
    EXPECT_TRUE(TakeSetupFailureNotice());
    EXPECT_FALSE(TakeSetupFailureNotice());
    EXPECT_FALSE(SetupFailureText().isEmpty());
}

// A real start: the package holds a small script that the update starts with the hand-over
// arguments, and which leaves a marker file behind.
TEST_F(SelfUpdate, RealHandOverRunsTheNewProgram) {
    UpdateEnvironment().startProgram = realStart_;
    const QString marker = installed_ + ".marker";
    // The script writes its arguments one per line to a .part file named after its second
    // argument, the installed path, and then renames it, so the marker appears whole or not at all
    // while the test polls.
    const QByteArray script =
        "#!/bin/sh\nprintf '%s\\n' \"$@\" > \"$2.marker.part\"\nmv \"$2.marker.part\" \"$2.marker\"\n";
    server_.Serve("/nimbrell.inf", "version=3.4\n");
    server_.Serve("/nimbrell.zip", ZipBuilder().Add("nimbrell", script).Build().toStdString());
    EXPECT_EQ(CheckForUpdatesNow(false), 1);
    EXPECT_EQ(ended_, 1);
    QElapsedTimer clock;
    clock.start();
    // The real start runs the script in another process, so the test polls for the marker for up
    // to 20 s.
    while (!QFileInfo::exists(marker) && clock.elapsed() < 20000)
        QThread::msleep(20);
    // The script received exactly "setup" and the installed path as its arguments.
    EXPECT_EQ(testsupport::ReadAll(marker), "setup\n" + QFile::encodeName(installed_) + "\n");
}
