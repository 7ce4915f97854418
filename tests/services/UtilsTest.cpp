/*
 * Checks the utility functions inside a temporary home (TempHome), whose environment the tests
 * change to steer folder lookup. The folder functions follow XDG variables and user-dirs.dirs,
 * fall back step by step toward the home folder, and return paths ending in '/'. Message boxes,
 * URL opening and document opening go through replaceable handlers; with no message handler,
 * MsgBox writes to stderr and answers the default button. The remaining tests cover the combo
 * history list, the trace log, which records nothing until it has a target, and the version string
 * with its origin.txt tag.
 */
#include "services/utils.h"

#include "platform/Clock.h"
#include "platform/DateTime.h"
#include "support/ScopedEnv.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>

using testsupport::TempHome;
using testsupport::WriteFile;

TEST(Folders, FollowXdg) {
    TempHome home;
    EXPECT_EQ(SpecialFolder(CSIDL_APPDATA), home.Config());
    EXPECT_EQ(SpecialFolder(CSIDL_PROFILE), home.Home());
    // An unknown folder id gives an empty string.
    EXPECT_EQ(SpecialFolder(12345), QString());
    EXPECT_EQ(CommonAppDataFolder(), QStringLiteral("/usr/local/share/"));
    // The first absolute entry of XDG_DATA_DIRS wins, with a trailing slash added, and relative
    // entries are skipped. Without the variable, /usr/local/share/ is used.
    home.Env().Set("XDG_DATA_DIRS", "relative:/opt/share/:/usr/share");
    EXPECT_EQ(CommonAppDataFolder(), QStringLiteral("/opt/share/"));
    home.Env().Set("XDG_CONFIG_HOME", "relative/config"); // not absolute: ignored
    EXPECT_EQ(SpecialFolder(CSIDL_APPDATA), home.Home() + "/.config");
}

TEST(Folders, DocumentsAndDownloads) {
    TempHome home;
    // No Documents and no Downloads folder: the home folder is where documents go.
    EXPECT_EQ(DocumentsFolder(), home.Home() + "/");
    EXPECT_EQ(DownloadsFolder(), home.Home() + "/");
    QDir().mkpath(home.Home() + "/Documents");
    EXPECT_EQ(DocumentsFolder(), home.Home() + "/Documents/");
    EXPECT_EQ(DownloadsFolder(), home.Home() + "/Documents/"); // falls back to the documents folder
    QDir().mkpath(home.Home() + "/Downloads");
    EXPECT_EQ(DownloadsFolder(), home.Home() + "/Downloads/");

    // Named folders of user-dirs.dirs win.
    WriteFile(home.Config() + "/user-dirs.dirs", "# comment\n"
                                                 "XDG_DOCUMENTS_DIR=\"$HOME/Papiere\"\n"
                                                 "XDG_DOWNLOAD_DIR=\"/srv/missing-downloads\"\n");
    // $HOME in user-dirs.dirs becomes the home folder. The named download folder does not exist,
    // so the documents folder is used even though ~/Downloads exists.
    EXPECT_EQ(DocumentsFolder(), home.Home() + "/Papiere/");
    EXPECT_EQ(DownloadsFolder(), home.Home() + "/Papiere/"); // the named one does not exist
}

TEST(Folders, TempFolderIsPrivateToTheProcess) {
    TempHome home;
    const QString t = TempFolder();
    // The folder lies inside the temporary home's tmp folder, under a name made for this process.
    EXPECT_TRUE(t.startsWith(home.Tmp() + "/nimbrell-")) << t.toStdString();
    EXPECT_TRUE(t.endsWith('/'));
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(t).constData(), &st), 0);
    EXPECT_TRUE(S_ISDIR(st.st_mode));
    // Only the owner may read, write or enter it. A later call checks the mode again, which is why
    // the chmod to 0755 below makes TempFolder create a new folder.
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    EXPECT_EQ(TempFolder(), t); // the same for the whole run

    // A folder that vanished (or was opened to others) is replaced by a new private one.
    ::chmod(QFile::encodeName(t).constData(), 0755);
    const QString replaced = TempFolder();
    EXPECT_NE(replaced, t);
    // The abandoned folder is removed by hand, since TempFolder has moved on to its replacement.
    QDir(t).removeRecursively();
}

TEST(Folders, EnsureDataFolder) {
    TempHome home;
    const QString base = home.Root() + "/Data";
    // A base with or without a trailing slash yields the same folder, created if it is missing.
    for (const QString& b : {base, base + "/"}) {
        const QString f = EnsureDataFolder("CSV Mappings", "prompt", b);
        EXPECT_EQ(f, base + "/CSV Mappings/");
        EXPECT_TRUE(QFileInfo(f).isDir());
    }
    // Without a base, the documents folder is used.
    EXPECT_EQ(EnsureDataFolder("X"), DocumentsFolder() + "X/");
    WriteFile(home.Root() + "/plain", "x");
    // A plain file cannot hold the folder, so EInOutError is thrown.
    EXPECT_THROW(EnsureDataFolder("Y", QString(), home.Root() + "/plain"), EInOutError);
}

TEST(MsgBox, GoesThroughTheInstalledHandler) {
    SetAppTitle("Nimbrell");
    QString seenText, seenCaption;
    int seenFlags = -1;
    SetMsgBoxHandler([&](const QString& text, int flags, const QString& caption) {
        seenText = text;
        seenFlags = flags;
        seenCaption = caption;
        return IDNO;
    });
    EXPECT_EQ(MsgBox("Hello", MB_ICONERROR), IDNO);
    EXPECT_EQ(seenText, QStringLiteral("Hello"));
    // MB_ICONERROR reaches the handler unchanged as 16.
    EXPECT_EQ(seenFlags, 16);
    EXPECT_EQ(seenCaption, QStringLiteral("Nimbrell")); // the application title
    MsgBox("x", MB_ICONINFORMATION, "Own caption");
    EXPECT_EQ(seenCaption, QStringLiteral("Own caption"));
    // Confirm asks with MB_ICONQUESTION | MB_YESNO (0x20 | 0x4 = 36). It is true only for IDYES,
    // as the second handler shows.
    EXPECT_FALSE(Confirm("Sure?")); // closed without Yes
    EXPECT_EQ(seenFlags, 36);
    SetMsgBoxHandler([](const QString&, int, const QString&) { return IDYES; });
    EXPECT_TRUE(Confirm("Sure?"));
}

TEST(MsgBox, WithoutHandlerAnswersTheDefaultButton) {
    struct Case {
        int flags;
        int answer;
    };
    const Case cases[] = {
        {MB_ICONERROR, IDOK},
        {MB_ICONQUESTION | MB_YESNO, IDYES},
        {MB_ICONQUESTION | MB_YESNO | MB_DEFBUTTON2, IDNO},
        {MB_YESNOCANCEL | MB_DEFBUTTON3, IDCANCEL},
        {MB_OKCANCEL | MB_DEFBUTTON3, IDOK}, // no third button: the first
        {MB_RETRYCANCEL, IDRETRY},
        {0xE, IDOK},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DefaultButtonOf(c.flags), c.answer) << c.flags;
        // With no handler, MsgBox writes the caption, a colon and the text to stderr, and answers
        // the same button that DefaultButtonOf picks.
        testing::internal::CaptureStderr();
        EXPECT_EQ(MsgBox("Some text", c.flags, "Cap"), c.answer) << c.flags;
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "Cap: Some text\n");
    }
}

TEST(OpenURL, OnlyWebAddressesReachTheHandler) {
    QStringList opened, documents;
    SetOpenURLHandler([&](const QString& url) { opened << url; });
    SetOpenDocumentHandler([&](const QString& file) {
        documents << file;
        return true;
    });
    // Only http and https, in any letter case, and mailto reach the handler. File URLs, bare
    // paths, javascript and the empty string are dropped silently.
    for (const char* url : {"https://www.example.com/a?b=c", "HTTP://example.com", "mailto:help@example.com",
                            "file:///etc/passwd", "/usr/bin/xterm", "javascript:alert(1)", ""})
        OpenURL(QString::fromLatin1(url));
    EXPECT_EQ(opened, (QStringList{"https://www.example.com/a?b=c", "HTTP://example.com",
                                   "mailto:help@example.com"}));
    // OpenDocument returns whatever the document handler returns.
    EXPECT_TRUE(OpenDocument("/tmp/out.qfx"));
    EXPECT_EQ(documents, QStringList{"/tmp/out.qfx"});
    SetOpenURLHandler(nullptr);
    OpenURL("https://example.com"); // nothing installed: nothing happens
    EXPECT_EQ(opened.size(), 3);
    SetOpenDocumentHandler(nullptr);
    EXPECT_FALSE(OpenDocument("/tmp/out.qfx")); // nothing installed: nothing opened it
}

TEST(AddComboHistory, KeepsTenNewestFirst) {
    QStringList items{"Alpha", "Beta"};
    // The entry is trimmed and matched without regard to case, so "  beta " finds Beta and nothing
    // moves.
    AddComboHistory(items, "  beta ");
    EXPECT_EQ(items, (QStringList{"Alpha", "Beta"})); // already there, order unchanged
    // A new entry is trimmed and put in front.
    AddComboHistory(items, "  Gamma ");
    EXPECT_EQ(items, (QStringList{"Gamma", "Alpha", "Beta"}));
    // Blanks trim to an empty entry, which is added like any other.
    AddComboHistory(items, "   ");
    EXPECT_EQ(items.first(), QString());
    AddComboHistory(items, "");
    EXPECT_EQ(items.size(), 4); // an empty entry only once
    // Ten new entries push out all four older ones: the list keeps at most ten, newest first.
    for (int i = 0; i < 10; ++i)
        AddComboHistory(items, QString("n%1").arg(i));
    EXPECT_EQ(items.size(), 10);
    EXPECT_EQ(items.first(), QStringLiteral("n9"));
    EXPECT_EQ(items.last(), QStringLiteral("n0"));
}

TEST(Trace, WritesOnlyToAnAssignedTarget) {
    // With no target set these go nowhere, so the log below holds only the two later lines.
    LogLine("ignored");
    LogNumber(1);
    QStringList log;
    SetLogTarget(&log);
    Clock::SetFixed(EncodeDateTime(2024, 5, 6, 14, 2, 11, 0), 0);
    // LogLine prefixes the clock time as HH:MM:SS:, while LogNumber writes the bare number.
    LogLine("abc");
    LogNumber(-7);
    EXPECT_EQ(log, (QStringList{"14:02:11:abc", "-7"}));
}

TEST(AppVersionString, AddsTheTagOfOriginTxt) {
    QTemporaryDir dir;
    const QString exe = dir.filePath("nimbrell");
    const QString version = QStringLiteral(NIMBRELL_VERSION);
    ASSERT_FALSE(version.isEmpty());
    // The tag comes from origin.txt next to the given program path. Without that file, the version
    // is returned alone.
    EXPECT_EQ(AppVersionString(exe), version); // no origin.txt

    struct Case {
        QByteArray content;
        QString expected;
    };
    // Content is cut to 50 characters before trimming. For example, 10 spaces plus 45 a's becomes
    // 10 spaces plus 40 a's, which trims to 40 a's; fifty t's followed by MORE keeps the fifty
    // t's.
    const QString fifty = QString(50, QChar('t'));
    // Only the first line counts, trimmed, with a UTF-8 byte order mark and a CR removed. Blank or
    // empty content adds no tag.
    const Case cases[] = {
        {"  store  \nsecond line\n", version + "-store"},
        {"   \t \n", version},
        {"", version},
        {"\xEF\xBB\xBF"
         "beta\r\n",
         version + "-beta"},
        {QByteArray(10, ' ') + QByteArray(45, 'a'),
         version + "-" + QString(40, QChar('a'))}, // cut before trim
        {fifty.toLatin1() + "MORE", version + "-" + fifty},
    };
    for (const Case& c : cases) {
        WriteFile(dir.filePath("origin.txt"), c.content);
        EXPECT_EQ(AppVersionString(exe), c.expected) << c.content.toStdString();
    }
    // The running program's own folder by default.
    EXPECT_TRUE(AppVersionString().startsWith(version));
}
