/*
 * Checks TMyFileSearcher::SearchForFile, which expands each wildcard mask in order into matching
 * folders. It returns the first file of the given name found inside them, checking a folder's own
 * entries before its sub-folders. Masks that match only files are skipped and linked folders are
 * never entered. A progress hook sees each folder as it is entered and can stop that one search.
 */
#include "ui/FileSearch.h"

#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using testsupport::WriteFile;

namespace {

class FileSearchTest : public testing::Test {
protected:
    QTemporaryDir root;
    // Absolute path under the temporary root, used both to build masks and to state expected
    // results.
    QString P(const char* relative) const { return root.filePath(QString::fromUtf8(relative)); }
    void Touch(const char* relative) { WriteFile(P(relative), "x"); }
};

} // namespace

TEST_F(FileSearchTest, MasksAndOrder) {
    Touch("target.txt");            // in the parent of the masks: never found
    Touch("AppOne.txt/target.txt"); // no: "AppOne.txt" is a folder here, found below
    Touch("AppTwo/deep/er/target.txt");
    Touch("AppTwo/target.txt"); // a folder's own copy wins over its sub-folders
    Touch("Other/target.txt");
    TMyFileSearcher s;
    // Mask order decides: with "Other" before "AppTwo", the copy under Other wins although both
    // folders hold one. "*.txt" also matches the root's own target.txt, which is skipped because
    // it is a file, so the hit comes from inside the AppOne.txt folder.
    struct Case {
        QStringList masks;
        QString expected;
    } cases[] = {
        {{}, QString()},
        {{P("Nothing*")}, QString()},
        {{P("AppTwo*")}, P("AppTwo/target.txt")},
        {{P("Nothing*"), P("Oth?r")}, P("Other/target.txt")},
        {{P("Other"), P("AppTwo")}, P("Other/target.txt")},
        {{P("*.txt")}, P("AppOne.txt/target.txt")},
        {{P("AppTwo/deep")}, P("AppTwo/deep/er/target.txt")},
    };
    for (const Case& c : cases)
        EXPECT_EQ(s.SearchForFile(c.masks, QStringLiteral("target.txt")), c.expected)
            << c.masks.join(',').toStdString();
}

TEST_F(FileSearchTest, MaskMatchingOnlyFilesAndFolderNamedLikeTheFile) {
    Touch("Quicken.ini");
    QDir().mkpath(P("QuickenData/target.txt")); // a folder of that name does not count
    Touch("QuickenData/target.txt/target.txt");
    TMyFileSearcher s;
    // The first mask matches only a file and is passed over. The second reaches the folder named
    // like the target, which is searched into but never returned itself.
    EXPECT_EQ(s.SearchForFile({P("Quicken.ini"), P("QuickenD*")}, QStringLiteral("target.txt")),
              P("QuickenData/target.txt/target.txt"));
}

TEST_F(FileSearchTest, LinkedFoldersAreNotFollowed) {
    Touch("Real/inner/target.txt");
    QDir().mkpath(P("App/loop"));
    ASSERT_TRUE(QFile::link(P("Real"), P("App/link")));
    ASSERT_TRUE(QFile::link(P("App"), P("App/loop/back"))); // a cycle
    ASSERT_TRUE(QFile::link(P("Real"), P("AppLinked")));
    TMyFileSearcher s;
    QStringList entered;
    s.SetProgressHook([&](const QString& d) {
        entered << d;
        return true;
    });
    EXPECT_TRUE(s.SearchForFile({P("App*")}, QStringLiteral("target.txt")).isEmpty());
    // Only real folders reach the hook. App/link, App/loop/back and AppLinked, which matches the
    // mask, are links and are skipped, so the cycle is never walked.
    EXPECT_EQ(entered, (QStringList{P("App"), P("App/loop")}));
    // The last folder handed to the hook.
    EXPECT_EQ(s.LastEnteredDirectory(), P("App/loop"));
}

TEST_F(FileSearchTest, TheHookMayStopTheSearch) {
    Touch("A1/x/target.txt");
    Touch("A2/target.txt");
    TMyFileSearcher s;
    // A hook that refuses every folder leaves the result empty and marks the searcher stopped.
    s.SetProgressHook([](const QString&) { return false; });
    EXPECT_TRUE(s.SearchForFile({P("A1"), P("A2")}, QStringLiteral("target.txt")).isEmpty());
    EXPECT_TRUE(s.Stopped());
    // The hook lasts one search; the next one starts afresh.
    EXPECT_EQ(s.SearchForFile({P("A1"), P("A2")}, QStringLiteral("target.txt")), P("A1/x/target.txt"));
}
