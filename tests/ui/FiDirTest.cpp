/*
 * Checks the bank ID directory support end to end. ReadFiDirLine turns one tab-separated line into
 * a row, and TFiDirList::PopulateList reads a whole file into filtered rows that Choose then picks
 * from. An incremental fill hands control to a host whose callbacks may change the search while
 * the fill runs. The tests also cover where TFiDirLookup finds the directory file and what the
 * main document's lookup button does when there is none. The list is always filled before Rows or
 * Choose is read.
 */
#include "ui/FiDir.h"

#include "DocumentTestSupport.h"
#include "support/TestSupport.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using testsupport::FixturePath;

namespace {

// Compared verbatim with the supports of the file's third row, which passes through unchanged.
const char* const kNotAllowed = "NOT ALLOWED, MIGHT NOT IMPORT";
// Supports shared by every row that offers banking; card or investment support is appended after
// it.
const QString kBanking = QStringLiteral("CHECKING,SAVINGS,CREDITLINE");

// Falls back to the description for rows without an id, so the quoted row, which has no id, still
// shows up in comparisons.
QStringList Ids(const TFiDirList& list) {
    QStringList ids;
    for (const TFiDirRow& r : list.Rows())
        ids << (r.id.isEmpty() ? r.description : r.id);
    return ids;
}

} // namespace

TEST(FiDir, DirectoryLines) {
    // In these cases, supports come only from "&WEB-CONNECT" fields that follow the status field,
    // matched without regard to case and whatever the status says; a bare "&WEB-CONNECT" or
    // "INVEST" adds nothing. The description is the field just before the first status or
    // web-connect field, or the last field when there is neither. Quotes are stripped, and the tab
    // and comma inside them are kept.
    struct Case {
        const char* line;
        const char *id, *description, *supports;
    } cases[] = {
        {"1\t12\t0\tBank\tACTIVE\t&WEB-CONNECT BANKING & CREDIT CARDS\t&WEB-CONNECT INVEST", "1", "Bank",
         "CHECKING,SAVINGS,CREDITLINE,CREDITCARD"},
        {"2\tUnion\tINACTIVE\tX\t&web-connect credit", "2", "Union", "CREDITCARD"},
        {"3\tBank\t&WEB-CONNECT BANKING\tACTIVE", "3", "Bank", ""},
        {"4\tBank\tACTIVE\tDIRECT", "4", "Bank", ""},
        {"5\t7\t8", "5", "8", ""},
        {"6", "6", "", ""},
        {"", "", "", ""},
        {"\t\"Quoted\tand, comma\"\tACTIVE\t&WEB-CONNECT INVESTMENTS", "", "Quoted\tand, comma",
         "INVESTMENT"},
        {"7\tBank\tACTIVE\t&WEB-CONNECT", "7", "Bank", ""},
        {"8\tBank\tACTIVE", "8", "Bank", ""},
        // The description's own field is never read as the active field.
        {"9\tACTIVE BANK\t&WEB-CONNECT BANKING", "9", "ACTIVE BANK", ""},
    };
    // The streamed line names the failing input in each message.
    for (const Case& c : cases) {
        const TFiDirRow row = ReadFiDirLine(QString::fromUtf8(c.line));
        EXPECT_EQ(row.id, QString::fromUtf8(c.id)) << c.line;
        EXPECT_EQ(row.description, QString::fromUtf8(c.description)) << c.line;
        EXPECT_EQ(row.supports, QString::fromUtf8(c.supports)) << c.line;
    }
}

// "union" in lower case matches row 00002, so the filter ignores case. "0000" keeps seven rows,
// leaving out only the row without an id. Choose copies the id and supports of a filtered row by
// index and gives an empty result for an index outside the rows.
TEST(FiDir, FileRowsFilterAndChoice) {
    TFiDirList list;
    const QString file = FixturePath(QStringLiteral("fidir/fidir.txt"));
    list.PopulateList(file, QString(), false);
    // The first two lines never become rows; a line without id needs description and supports.
    EXPECT_EQ(Ids(list), (QStringList{"00001", "00002", "00003", "00004", "00005", "Quoted, Description",
                                      "00007", "00008"}));
    EXPECT_EQ(list.Rows()[2].supports, QString::fromLatin1(kNotAllowed));
    EXPECT_EQ(list.Rows()[6].supports, kBanking + QStringLiteral(",INVESTMENT"));
    list.PopulateList(file, QStringLiteral("union"), false);
    EXPECT_EQ(Ids(list), QStringList{"00002"});
    // The filter looks at the id and the description, never at the supports.
    list.PopulateList(file, QStringLiteral("0000"), false);
    EXPECT_EQ(list.Rows().size(), 7);
    list.PopulateList(file, QStringLiteral("CREDITCARD"), false);
    EXPECT_TRUE(list.Rows().isEmpty());
    list.PopulateList(file, QStringLiteral("bank"), false);
    const TINTUBID chosen = list.Choose(0);
    EXPECT_EQ(chosen.id, QStringLiteral("00001"));
    EXPECT_EQ(chosen.supports, kBanking + QStringLiteral(",CREDITCARD"));
    EXPECT_TRUE(list.Choose(-1).id.isEmpty());
    EXPECT_TRUE(list.Choose(99).supports.isEmpty());
}

// Each read of the tick source adds 300. The host's four callbacks, in the order passed, are a
// pump that types into the search once during the fill, a timer start that is counted, a timer
// stop and a running query. The typing starts the timer exactly once, and only TimerFired applies
// the new filter, leaving row 00008. The filter is stored in upper case, and the search text swaps
// between empty and the placeholder when the field is left and entered.
TEST(FiDir, TypingDuringAFillIsAppliedByTheNextPass) {
    TFiDirList list;
    qint64 now = 0;
    int timerStarts = 0;
    bool timerRunning = false;
    list.SetTickSource([&] { return now += 300; }); // a pump every other line
    bool typed = false;
    list.SetHost({[&] {
                      if (!typed) {
                          typed = true;
                          list.SearchChanged(QStringLiteral("plain"));
                      }
                  },
                  [&] {
                      ++timerStarts;
                      timerRunning = true;
                  },
                  [&] { timerRunning = false; }, [&] { return timerRunning; }});
    list.PopulateList(FixturePath(QStringLiteral("fidir/fidir.txt")), QString(), false);
    EXPECT_TRUE(typed);
    EXPECT_EQ(timerStarts, 1);
    list.TimerFired();
    EXPECT_EQ(Ids(list), QStringList{"00008"});
    EXPECT_EQ(list.Filter(), QStringLiteral("PLAIN"));
    EXPECT_EQ(list.SearchFieldTextOnExit(QStringLiteral("plain")), QStringLiteral("plain"));
    TFiDirList fresh;
    EXPECT_EQ(fresh.SearchFieldTextOnExit(QString()), QStringLiteral("Type here to search..."));
    EXPECT_EQ(fresh.SearchFieldTextOnEnter(QStringLiteral("Type here to search...")), QString());
}

// When nothing exists the result is an empty path. A file in the program folder is used only until
// one turns up under the common folder. Among the searched paths, the one written later here beats
// the one written earlier, while a file lying directly in the common folder is never found.
TEST(FiDir, LocationPrefersTheSearchThenTheProgramFolder) {
    QTemporaryDir common, program;
    EXPECT_TRUE(TFiDirLookup::LocateDirectoryFile(common.path(), program.path()).isEmpty());
    testsupport::WriteFile(program.filePath(QStringLiteral("fidir-qfx.txt")), "x\n");
    EXPECT_EQ(TFiDirLookup::LocateDirectoryFile(common.path(), program.path()),
              program.filePath(QStringLiteral("fidir-qfx.txt")));
    testsupport::WriteFile(common.filePath(QStringLiteral("Intuit/QuickBooks 2020/data/fidir.txt")), "b\n");
    testsupport::WriteFile(common.filePath(QStringLiteral("Intuit/Quicken/Inet/fidir.txt")), "a\n");
    testsupport::WriteFile(common.filePath(QStringLiteral("fidir.txt")),
                           "never: the parent is not searched\n");
    EXPECT_EQ(TFiDirLookup::LocateDirectoryFile(common.path(), program.path()),
              common.filePath(QStringLiteral("Intuit/Quicken/Inet/fidir.txt")));
    testsupport::WriteFile(common.filePath(QStringLiteral("Quicken/fidir.txt")), "c\n");
    EXPECT_EQ(TFiDirLookup::LocateDirectoryFile(common.path(), program.path()),
              common.filePath(QStringLiteral("Quicken/fidir.txt")));
}

// With XDG_DATA_DIRS pointing at an empty folder, the lookup finds no directory file. The variable
// is unset before any assertion, so a failing check cannot leave it set for later tests. The field
// keeps its text and exactly one message box is shown.
TEST(FiDir, LookupWithoutDirectoryTellsTheUser) {
    QTemporaryDir empty;
    qputenv("XDG_DATA_DIRS", empty.path().toUtf8());
    doctest::MessageLog log;
    doctest::ScriptedHost host;
    TMainDocument doc;
    doc.SetHost(&host);
    doc.controls().edINTUBID.text = QStringLiteral("3000");
    doc.btLookUpINTUBIDClick();
    qunsetenv("XDG_DATA_DIRS");
    EXPECT_EQ(doc.controls().edINTUBID.text, QStringLiteral("3000"));
    ASSERT_EQ(log.texts.size(), 1);
    EXPECT_EQ(log.texts[0],
              QStringLiteral("Cannot find Bank ID directory. Quicken must be installed to do this lookup."));
}
