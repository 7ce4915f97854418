/*
 * Tests the self-translation services without the form. TTranslationGrid pairs the lines of a
 * language file with the base language's texts, and the language lists come from a scripted locale
 * environment. SaveTranslation writes a grid into the user's folder and falls back to a save
 * dialog, and WriteLanguageFile replaces a file only when the whole write succeeds.
 * SendLanguageFile posts a file to a loopback server. ScriptedBoxes and ScriptedSaveDialog replace
 * the message box handler and the save dialog and record what was shown, so every path runs
 * without a user.
 */
#include "platform/http/Http.h"
#include "services/product_config.h"
#include "services/self_translation.h"
#include "services/utils.h"
#include "support/FailingWrites.h"
#include "support/LoopbackServer.h"
#include "support/SpecialFiles.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QMap>
#include <QTemporaryDir>
#include <csignal>
#include <gtest/gtest.h>
#include <sys/resource.h>

using testsupport::LoopbackServer;
using testsupport::ReadAll;
using testsupport::WriteFile;

namespace {

struct ShownBox {
    QString text;
    int flags;
};

// Records every message box and answers with the scripted answers in order (then No).
class ScriptedBoxes {
public:
    // The handler is installed in the constructor and cleared in the destructor, so the script
    // holds only for the object's lifetime; the lambda captures this, so the object must stay
    // where it is while the handler is installed.
    explicit ScriptedBoxes(QList<int> answers = {}) : answers_(std::move(answers)) {
        SetMsgBoxHandler([this](const QString& text, int flags, const QString&) {
            shown.append({text, flags});
            return answers_.isEmpty() ? IDNO : answers_.takeFirst();
        });
    }
    ~ScriptedBoxes() { SetMsgBoxHandler({}); }
    QList<ShownBox> shown;

private:
    QList<int> answers_;
};

// A save dialog that gives the scripted names in order, then cancels.
struct ScriptedSaveDialog {
    QStringList names;
    QStringList presets; // the names the dialog was opened with
    // The provider captures this, so the dialog object must outlive every call made through it;
    // each call records the name the dialog was opened with, then either hands over the next
    // scripted name and returns true or returns false, which the callers treat as a cancel.
    TSaveFileProvider Provider() {
        return [this](const QString& title, QString& fileName) {
            EXPECT_EQ(title, "Save the language file");
            presets << fileName;
            if (names.isEmpty()) return false;
            fileName = names.takeFirst();
            return true;
        };
    }
};

TTranslationGrid GridOf(const QStringList& lines, const QStringList& base = {}) {
    TTranslationGrid grid;
    grid.SetLines(lines, base);
    return grid;
}

TLocaleEnvironment Locales(const QStringList& installed) {
    TLocaleEnvironment env;
    // LANG always reads as en_US, so the tests that use this differ only in the installed locales.
    env.variable = [](const char* name) { return QString::fromLatin1(name) == "LANG" ? "en_US" : QString(); };
    env.installedLocales = [installed] { return installed; };
    return env;
}

} // namespace

// Every non-empty line becomes a row; a line without a numeric key before "=" is a read-only
// header, and a keyed row's Original is looked up in the base by the number, so "010015" finds
// 10015 and a key the base lacks takes its first own text.
TEST(TranslationGrid, RowsShowTheBaseTextBesideEachKey) {
    const QStringList base{"[TfmMain]", "10003 = Browse", "10015 = Transactions", "10016 = Source"};
    const QStringList own{
        "[TfmMain]",       "",        "10003=Durchsuchen", " 010015 = Buchungen ", "10099 = Eigenes",
        "10099 = Zweites", "10016 =", "no equals",         " [TfmOther] = x"};
    const TTranslationGrid grid = GridOf(own, base);
    const auto& rows = grid.Rows();
    ASSERT_EQ(rows.size(), 8); // the empty line is dropped
    EXPECT_TRUE(rows[0].ReadOnly);
    EXPECT_EQ(rows[0].Name, "[TfmMain]");
    // Matched by the numeric key, however the user wrote it.
    EXPECT_EQ(rows[1].Original, "Browse");
    EXPECT_EQ(rows[1].Value, "Durchsuchen");
    EXPECT_EQ(rows[2].Original, "Transactions");
    // A key the base lacks shows its own first text.
    EXPECT_EQ(rows[3].Original, "Eigenes");
    EXPECT_EQ(rows[4].Original, "Eigenes");
    EXPECT_EQ(rows[5].Original, "Source");
    EXPECT_TRUE(rows[5].Value.isEmpty());
    EXPECT_TRUE(rows[6].ReadOnly);
    EXPECT_TRUE(rows[7].ReadOnly); // a header, though it holds "="
    // Lines rebuilds each keyed row as the key as written, " = " and the trimmed value, and
    // returns header rows unchanged, leading blank included.
    EXPECT_EQ(grid.Lines(),
              (QStringList{"[TfmMain]", "10003 = Durchsuchen", "010015 = Buchungen", "10099 = Eigenes",
                           "10099 = Zweites", "10016 = ", "no equals", " [TfmOther] = x"}));
    // Building a grid from lines is not an edit, so the grid starts out clean.
    EXPECT_FALSE(grid.Dirty());
}

TEST(TranslationGrid, LoadingAndEditing) {
    QTemporaryDir dir;
    TVormethTranslator translator("Nimbrell");
    translator.AddPath(dir.path());
    TTranslationGrid grid;

    // A new language without a file starts as a copy of the base, with the base text beside.
    grid.LoadTranslationGrid(translator, "en", "xx");
    ASSERT_FALSE(grid.Rows().isEmpty());
    EXPECT_EQ(grid.Rows()[0].Name, "[TfmMain]");
    EXPECT_EQ(grid.Rows()[1].Value, "Browse");
    EXPECT_EQ(grid.Rows()[1].Original, "Browse");

    // A header cannot be edited; a cell edit makes the grid dirty.
    grid.SetValue(0, "changed");
    EXPECT_EQ(grid.Rows()[0].Name, "[TfmMain]");
    EXPECT_FALSE(grid.Dirty());
    grid.SetValue(1, "Durchsuchen");
    EXPECT_TRUE(grid.Dirty());

    // Loading replaces the edits but is no edit itself: the flag stays.
    WriteFile(dir.path() + "/xx.lng", "[TfmMain]\n10003 = Blättern\n");
    grid.LoadTranslationGrid(translator, "en", "xx");
    // The file has two lines, so the grid now has two rows, and the base still supplies the
    // Original text.
    EXPECT_EQ(grid.Rows().size(), 2);
    EXPECT_EQ(grid.Rows()[1].Value, "Blättern");
    EXPECT_EQ(grid.Rows()[1].Original, "Browse");
    EXPECT_TRUE(grid.Dirty());

    // Neither language has a translation: the grid keeps what it shows.
    grid.LoadTranslationGrid(translator, "yy", "zz");
    EXPECT_EQ(grid.Rows().size(), 2);
}

TEST(LanguageLists, ExistingAndAllLanguages) {
    // Of the six installed locales only de, en and en-ca come back as existing languages; the ids
    // are lower case with a hyphen, as en_CA becoming en-ca shows.
    SetLocaleEnvironment(Locales({"de_DE", "de_AT", "en_US", "en_CA", "ja_JP", "en_001"}));
    TVormethTranslator translator("Nimbrell");
    QStringList ids;
    for (const TLanguageItem& item : ExistingLanguageItems(translator))
        ids << item.Language;
    EXPECT_EQ(ids, (QStringList{"de", "en", "en-ca"}));

    const QList<TLanguageItem> all = AllLanguageItems();
    QStringList captions;
    for (const TLanguageItem& item : all)
        captions << item.Caption;
    // Captions read "code - language ( region )", and the bare language appears once even though
    // two German locales are installed; the list is sorted by caption.
    EXPECT_TRUE(captions.contains("de - Deutsch ( Österreich )"));
    EXPECT_EQ(captions.count("de - Deutsch"), 1);
    EXPECT_TRUE(std::is_sorted(captions.begin(), captions.end()));
    // Every entry could name a language file.
    for (const TLanguageItem& item : all)
        EXPECT_FALSE(NormalizeLanguageId(item.Language).isEmpty()) << item.Language.toStdString();
    // IndexOfLanguage matches regardless of case, so "JA-JP" finds the Japanese entry, and it
    // returns -1 when nothing matches.
    EXPECT_EQ(all[IndexOfLanguage(all, "JA-JP")].Caption, "ja - 日本語 ( 日本 )");
    EXPECT_EQ(IndexOfLanguage(all, "xx"), -1);
}

// An empty grid is never saved, so the dialog opens again after each chosen name: two scripted
// names and then the cancel make three openings, the first one preset to the user's folder plus
// "de.lng"; no file is written and no box is shown.
TEST(SaveTranslation, EmptyGridKeepsAskingUntilCancelled) {
    QTemporaryDir dir;
    ScriptedBoxes boxes;
    ScriptedSaveDialog dialog{{dir.path() + "/a.lng", dir.path() + "/b.lng"}, {}};
    const TSaveOutcome outcome =
        SaveTranslation(TTranslationGrid(), "de", dir.path() + "/", dialog.Provider(), nullptr);
    EXPECT_EQ(outcome, TSaveOutcome::Cancelled);
    EXPECT_EQ(dialog.presets.size(), 3);
    EXPECT_EQ(dialog.presets[0], dir.path() + "/de.lng");
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files).isEmpty());
    EXPECT_TRUE(boxes.shown.isEmpty());
}

// Runs once for each answer to the send question: the first box, answered IDOK, reports the failed
// save, and the second asks whether to send, which calls send with the chosen path only on IDYES;
// the language "DE" is lowered to "de" in the preset name.
TEST(SaveTranslation, FailedPlaceAsksForAnotherThenOffersToSend) {
    QTemporaryDir dir;
    const TTranslationGrid grid = GridOf({"[TfmMain]", "10003 = Durchsuchen"});
    for (const int answer : {IDNO, IDYES}) {
        ScriptedBoxes boxes({IDOK, answer});
        ScriptedSaveDialog dialog{{dir.path() + "/chosen.lng"}, {}};
        QStringList sent;
        const auto send = [&sent](const QString& fileName) {
            sent << fileName;
            return true;
        };
        // The user's folder does not exist: the save fails and the dialog is offered.
        const TSaveOutcome outcome =
            SaveTranslation(grid, "DE", dir.path() + "/missing/", dialog.Provider(), send);
        EXPECT_EQ(outcome, TSaveOutcome::Saved);
        EXPECT_EQ(dialog.presets, QStringList{dir.path() + "/missing/de.lng"});
        ASSERT_EQ(boxes.shown.size(), 2);
        EXPECT_EQ(boxes.shown[0].text, "Could not save the language file. Please select another location");
        EXPECT_EQ(boxes.shown[0].flags, 16);
        EXPECT_EQ(boxes.shown[1].flags, 36);
        EXPECT_EQ(ReadAll(dir.path() + "/chosen.lng"), "\xEF\xBB\xBF[TfmMain]\n10003 = Durchsuchen\n");
        EXPECT_EQ(sent, answer == IDYES ? QStringList{dir.path() + "/chosen.lng"} : QStringList{});
    }
}

// A language that contains a path is refused before the dialog opens, so nothing is asked or
// written, and the result is Cancelled.
TEST(SaveTranslation, MalformedLanguageSavesNothing) {
    QTemporaryDir dir;
    ScriptedSaveDialog dialog{{dir.path() + "/x.lng"}, {}};
    EXPECT_EQ(SaveTranslation(GridOf({"1 = x"}), "../de", dir.path() + "/", dialog.Provider(), nullptr),
              TSaveOutcome::Cancelled);
    EXPECT_TRUE(dialog.presets.isEmpty());
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files).isEmpty());
}

TEST(WriteLanguageFile, FailedWriteKeepsTheEarlierFile) {
    QTemporaryDir dir;
    const QString path = dir.path() + "/de.lng";
    WriteFile(path, "earlier\n");
    // A successful write replaces the earlier contents completely and ends every line with a
    // newline after the leading bytes.
    ASSERT_TRUE(WriteLanguageFile(path, {"10003 = a", "10015 = b"}));
    EXPECT_EQ(ReadAll(path), "\xEF\xBB\xBF"
                             "10003 = a\n10015 = b\n");

    // A file-size limit makes the write fail part-way, as a full disk would.
    const QStringList big(2000, QStringLiteral("10003 = a long line of text"));
    // RLIMIT_FSIZE makes any write past 4096 bytes fail; SIGXFSZ is ignored because that signal
    // would otherwise end the test process, and both the limit and the handler are restored before
    // any assertion, so a failed check cannot leave them in place.
    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limited = saved;
    limited.rlim_cur = 4096;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limited), 0);
    // 2000 lines of 28 bytes each, newline included, come to 56000 bytes, far past the 4096-byte
    // limit.
    const bool written = WriteLanguageFile(path, big);
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, oldHandler);
    EXPECT_FALSE(written);
    EXPECT_EQ(ReadAll(path), "\xEF\xBB\xBF"
                             "10003 = a\n10015 = b\n");
    // No partial or extra file is left beside de.lng after the failed write.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"de.lng"});
    // A missing folder makes the write fail rather than create the folder.
    EXPECT_FALSE(WriteLanguageFile(dir.path() + "/missing/de.lng", {"1 = x"}));
    // Whichever of its writes fails.
    testsupport::ExpectEveryFailedWriteKeepsTheFile(
        path, [&] { return WriteLanguageFile(path, big); }, "language file");
}

// A language file that was a pipe or a link to a special file used to be replaced by a regular file.
TEST(WriteLanguageFile, AFileThatIsNoRegularFileIsRefused) {
    QTemporaryDir dir;
    // For each kind of special file placed at the path, the write must return false and leave that
    // file exactly as it was.
    for (const testsupport::SpecialKind kind : testsupport::kSpecialKinds) {
        const testsupport::SpecialName s = testsupport::PlaceSpecial(dir.path() + "/de.lng", kind);
        EXPECT_FALSE(WriteLanguageFile(s.path, {"1 = x"})) << s.what;
        EXPECT_TRUE(testsupport::Unchanged(s)) << s.what;
    }
}

// The upload address is the base address with its trailing slashes removed and
// "/lib/translate.php" appended.
TEST(SendLanguageFile, UploadAddress) {
    EXPECT_EQ(TranslationUploadURL("https://www.brindlecot.com/products/nimbrell"),
              "https://www.brindlecot.com/products/nimbrell/lib/translate.php");
    EXPECT_EQ(TranslationUploadURL("https://www.brindlecot.com/products/nimbrell/"),
              "https://www.brindlecot.com/products/nimbrell/lib/translate.php");
    EXPECT_EQ(TranslationUploadURL("https://www.brindlecot.com//"),
              "https://www.brindlecot.com/lib/translate.php");
}

TEST(SendLanguageFile, PostsTheFieldsAndTheFile) {
    // Allows plain HTTP to the loopback server these tests talk to.
    Http::SetLoopbackHttpAllowed(true);
    LoopbackServer server;
    QTemporaryDir dir;
    const QString path = dir.path() + "/de.lng";
    // The file holds CRLF line ends and markup, and the posted file part must equal these bytes
    // exactly, so the sender sends the file as it is on disk.
    const QByteArray bytes = "\xEF\xBB\xBF[TfmMain]\r\n10003 = Durchsuchen <b>\r\n";
    WriteFile(path, bytes);
    ScriptedBoxes boxes;
    // The base address ends in "/ok/", and the request path shows the upload address rule applied
    // to it.
    ASSERT_TRUE(SendLanguageFile("de", path, "Nimbrell", "0.1.0", server.Url("/ok/")));
    const auto requests = server.Requests();
    ASSERT_EQ(requests.size(), 1u);
    const auto& r = requests[0];
    EXPECT_EQ(r.method, "POST");
    EXPECT_EQ(r.path, "/ok/lib/translate.php");
    EXPECT_EQ(r.contentType.rfind("multipart/form-data; boundary=", 0), 0u);
    const std::map<std::string, std::string> fields{
        {"type", "Nimbrell"}, {"version", "0.1.0"}, {"language", "de"}};
    // Each of the three text fields arrives as its own form part, exactly once.
    for (const auto& [name, value] : fields) {
        ASSERT_EQ(r.files.count(name), 1u) << name;
        EXPECT_EQ(r.files.find(name)->second.content, value) << name;
    }
    ASSERT_EQ(r.files.count("file"), 1u);
    const auto& file = r.files.find("file")->second;
    EXPECT_EQ(file.filename, "de.lng");
    EXPECT_EQ(file.content, bytes.toStdString());
    // The server's reply is shown in exactly one box, after "Received response:".
    ASSERT_EQ(boxes.shown.size(), 1);
    EXPECT_EQ(boxes.shown[0].text, QString::fromUtf8("Received response:\nthanks \xC3\xA9"));
    EXPECT_EQ(boxes.shown[0].flags, 64);
}

TEST(SendLanguageFile, FailuresTellTheUserTheSupportAddress) {
    Http::SetLoopbackHttpAllowed(true);
    LoopbackServer server;
    QTemporaryDir dir;
    const QString path = dir.path() + "/de.lng";
    WriteFile(path, "1 = x\n");
    // A port that was open a moment ago and is closed now.
    QString closedUrl;
    {
        LoopbackServer gone;
        closedUrl = gone.Url("/ok");
    }
    const struct {
        const char* name;
        QString language;
        QString file;
        QString url;
        size_t requests;
    } cases[] = {
        {"500", "de", path, server.Url("/error"), 1},
        {"closed port", "de", path, closedUrl, 0},
        {"missing file", "de", dir.path() + "/none.lng", server.Url("/ok"), 0},
        {"malformed language", "../de", path, server.Url("/ok"), 0},
    };
    // Each case compares the server's request count before and after the send, so only the 500
    // case reaches the server; every failure shows the same single box, which names the support
    // address.
    for (const auto& c : cases) {
        const size_t before = server.Requests().size();
        ScriptedBoxes boxes;
        EXPECT_FALSE(SendLanguageFile(c.language, c.file, "Nimbrell", "0.1.0", c.url)) << c.name;
        EXPECT_EQ(server.Requests().size() - before, c.requests) << c.name;
        ASSERT_EQ(boxes.shown.size(), 1) << c.name;
        EXPECT_EQ(boxes.shown[0].flags, 64) << c.name;
        EXPECT_EQ(boxes.shown[0].text, "The language file could not be sent.\nPlease send it by e-mail to " +
                                           SupportEmailAddress() + ".")
            << c.name;
    }
}

// Only keys 32011 and 32013 are accepted here and 32001 is refused, while a text whose key was
// never translated, such as saveTitle, keeps its English wording.
TEST(SelfTranslateTexts, TranslationReplacesTheKeyedTexts) {
    EXPECT_TRUE(TranslateSelfTranslateText(32011, "Speichern fehlgeschlagen"));
    EXPECT_TRUE(TranslateSelfTranslateText(32013, "Senden fehlgeschlagen, bitte an %s schicken"));
    EXPECT_FALSE(TranslateSelfTranslateText(32001, "Titel"));
    EXPECT_EQ(SelfTranslateTexts().saveFailed, "Speichern fehlgeschlagen");
    EXPECT_EQ(SelfTranslateTexts().saveTitle, "Save the language file");
    // A user's template without the placeholder is shown as it is.
    TranslateSelfTranslateText(32013, "Senden fehlgeschlagen");
    ScriptedBoxes boxes;
    // The send fails with the empty file name, so the translated failure text is shown unchanged
    // because it has no %s to fill in; these translated texts stay in effect after the test, since
    // nothing here restores them.
    EXPECT_FALSE(SendLanguageFile("de", "", "Nimbrell", "1", "https://www.brindlecot.com"));
    EXPECT_EQ(boxes.shown.value(0).text, "Senden fehlgeschlagen");
}
