/*
 * Tests TStorage, the INI-backed settings store, and InitSettingsStorage, which places the two
 * shared stores. Each test points a store at a file in a temporary folder or home, writes through
 * the typed Write methods and checks both the values read back and the exact bytes on disk. Values
 * live under a [main] section with keys matched without regard to case, and a string list keeps
 * its count in [main] and its items in a [main_<name>] section.
 */
#include "platform/DateTime.h"
#include "platform/Locale.h"
#include "services/settings_helper.h"
#include "support/FailingWrites.h"
#include "support/ScopedEnv.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using testsupport::ReadAll;
using testsupport::TempHome;
using testsupport::WriteFile;

// The writes go through a store destroyed at the end of the block and the reads use a second store
// with lower-case keys, so every value must come back from the file itself.
TEST(TStorage, ScalarsRoundTrip) {
    QTemporaryDir dir;
    const QString path = dir.filePath("Nimbrell.ini");
    {
        TStorage s;
        s.AssignFile(path);
        EXPECT_FALSE(QFileInfo::exists(path)); // assigning creates nothing
        s.WriteString("Name", "  Acme \"Bank\"  ");
        s.WriteInteger("Count", -42);
        s.WriteBoolean("On", true);
        s.WriteBoolean("Off", false);
        s.WriteDate("Day", EncodeDate(2024, 2, 29));
        // 0.1 + 0.2 is not exactly 0.3 in binary, so exact equality on reading shows the float is
        // stored with enough digits to restore every bit.
        s.WriteFloat("Rate", 0.1 + 0.2);
        EXPECT_TRUE(QFileInfo::exists(path)); // every write is on disk at once
    }
    TStorage s;
    s.AssignFile(path);
    EXPECT_EQ(s.ReadString("name", "x"), QStringLiteral("  Acme \"Bank\"  "));
    EXPECT_EQ(s.ReadInteger("count", 0), -42);
    EXPECT_TRUE(s.ReadBoolean("on", false));
    EXPECT_FALSE(s.ReadBoolean("off", true));
    EXPECT_EQ(s.ReadDate("day", 0), EncodeDate(2024, 2, 29));
    EXPECT_EQ(s.ReadFloat("rate", 0), 0.1 + 0.2);
    // Under the default locale a date is stored as month/day/year without leading zeros, so 29
    // February 2024 becomes 2/29/2024.
    EXPECT_TRUE(ReadAll(path).contains("Day=2/29/2024\n"));
    EXPECT_EQ(s.FileName(), path);
    EXPECT_EQ(s.StorageFolder(), dir.path() + "/");
}

TEST(TStorage, DecodingOfStoredText) {
    QTemporaryDir dir;
    const QString path = dir.filePath("a.ini");
    WriteFile(path, "[main]\n"
                    "hex=0x1A\nHEX2=0XfF\nwrap=0xFFFFFFFF\nbadhex=0x1G\nshort=0x\nmixed=12abc\nempty=\n"
                    "flag=7\nflagtext=yes\ndate=12/31/99\ndate2=31/12/2020\nfloat=1e3\nfloatbad=1,5\n");
    TStorage s;
    s.AssignFile(path);
    struct IntCase {
        const char* key;
        int expected;
    };
    // A 0x or 0X prefix reads hexadecimal in either case: 0x1A is 26, 0XfF is 255, and 0xFFFFFFFF
    // fills all 32 bits and comes back as -1. A bad digit, a bare prefix, trailing letters, an
    // empty value and a missing key each give the default -5.
    const IntCase ints[] = {{"hex", 26},   {"hex2", 255}, {"wrap", -1},  {"badhex", -5},
                            {"short", -5}, {"mixed", -5}, {"empty", -5}, {"missing", -5}};
    for (const IntCase& c : ints)
        EXPECT_EQ(s.ReadInteger(c.key, -5), c.expected) << c.key;
    EXPECT_EQ(s.ReadString("empty", "default"), QString()); // present but empty
    EXPECT_EQ(s.ReadString("missing", "default"), QStringLiteral("default"));
    EXPECT_TRUE(s.ReadBoolean("flag", false));
    EXPECT_TRUE(s.ReadBoolean("flagtext", true)); // no integer: the default
    // With the opposite default the same key reads false, which proves the value came from the
    // default and not from the text.
    EXPECT_FALSE(s.ReadBoolean("flagtext", false));
    EXPECT_EQ(s.ReadDate("date", 1), EncodeDate(1999, 12, 31)); // two-digit year near today
    EXPECT_EQ(s.ReadDate("date2", 1), 1.0);                     // no 31st month
    EXPECT_EQ(s.ReadFloat("float", 0), 1000.0);
    // The comma is not the default locale's decimal separator, so 1,5 gives the default 2.5.
    EXPECT_EQ(s.ReadFloat("floatbad", 2.5), 2.5);
    EXPECT_TRUE(s.ValueStored("EMPTY"));
    EXPECT_FALSE(s.ValueStored("missing"));

    // The user's own formats.
    PlatformLocale german = PlatformLocale::posix();
    german.shortDateFormat = "dd.MM.yyyy";
    german.dateSeparator = '.';
    german.decimalSeparator = ',';
    SetCurrentLocale(german);
    EXPECT_EQ(s.ReadDate("date2", 1), 1.0); // slashes are not this user's separator
    // The same stored text 1,5 now reads as 1.5 because the comma has become the decimal
    // separator.
    EXPECT_EQ(s.ReadFloat("floatbad", 0), 1.5);
    s.WriteDate("d", EncodeDate(2021, 3, 4));
    s.WriteFloat("f", -2.25);
    // Both values are written in the user's formats and appended to [main] in write order: 4 March
    // 2021 as dd.MM.yyyy is 04.03.2021, and -2.25 is -2,25.
    EXPECT_TRUE(ReadAll(path).contains("d=04.03.2021\nf=-2,25\n"));
    EXPECT_EQ(s.ReadDate("d", 0), EncodeDate(2021, 3, 4));
    EXPECT_EQ(s.ReadFloat("f", 0), -2.25);
}

TEST(TStorage, StringListsRoundTrip) {
    QTemporaryDir dir;
    const QString path = dir.filePath("lists.ini");
    TStorage s;
    s.AssignFile(path);

    s.WriteStringList("Recent", {"a", "", " b ", "c"});
    // The count goes under [main] and the items under [main_Recent], numbered from 0; an item with
    // outer blanks is quoted so the blanks survive, and an empty item is written as an empty
    // value.
    EXPECT_EQ(ReadAll(path), QByteArray("[main]\nRecent=4\n[main_Recent]\n0=a\n1=\n2=\" b \"\n3=c\n"));
    QStringList read{"stale"};
    s.ReadStringList("recent", read);
    EXPECT_EQ(read, (QStringList{"a", " b ", "c"})); // the empty item is skipped, later ones move up

    s.WriteStringList("Recent", {"1", "2", "3", "4", "5"});
    s.WriteStringList("Recent", {"x", "y"});
    // A shorter list removes the items past its count: after five items and then two, only indexes
    // 0 and 1 remain.
    EXPECT_EQ(ReadAll(path), QByteArray("[main]\nRecent=2\n[main_Recent]\n0=x\n1=y\n"));

    s.WriteStringList("Recent", {});
    // An empty list removes the count key and the whole item section, leaving only the [main]
    // header.
    EXPECT_EQ(ReadAll(path), QByteArray("[main]\n"));
    read = QStringList{"stale"};
    s.ReadStringList("Recent", read);
    EXPECT_TRUE(read.isEmpty());
}

TEST(TStorage, StringListReadsMissingItemsAndOddCounts) {
    QTemporaryDir dir;
    const QString path = dir.filePath("odd.ini");
    // The count 5 allows indexes 0 to 4: 07 has a leading zero and is no index, the empty item 1
    // is skipped, the second 0 loses to the first, and 9 lies beyond the count, which leaves a and
    // d in index order.
    WriteFile(path, "[main]\nL=5\nHuge=2000000000\n"
                    "[main_L]\n3=d\n0=a\n07=not an index\n1=\n0=later duplicate\n9=beyond\n"
                    "[main_Huge]\n1999999999=last\n5=five\n");
    TStorage s;
    s.AssignFile(path);
    QStringList read;
    s.ReadStringList("L", read);
    EXPECT_EQ(read, (QStringList{"a", "d"}));
    s.ReadStringList("Huge", read); // a large count costs no more than the items present
    EXPECT_EQ(read, (QStringList{"five", "last"}));
}

// Before AssignFile every read gives its default, and writes, deletes, Flush and Reload do nothing
// and raise nothing.
TEST(TStorage, WithoutAFileNothingHappens) {
    TStorage s;
    EXPECT_EQ(s.ReadString("a", "d"), QStringLiteral("d"));
    EXPECT_EQ(s.ReadInteger("a", 3), 3);
    EXPECT_FALSE(s.ValueStored("a"));
    QStringList list{"kept"};
    s.ReadStringList("a", list);
    EXPECT_EQ(list, QStringList{"kept"});
    s.WriteString("a", "b");
    s.WriteStringList("a", {"x"});
    s.DeleteValue("a");
    s.Flush();
    s.Reload();
    EXPECT_EQ(s.FileName(), QString());
    EXPECT_EQ(s.StorageFolder(), QString());
}

TEST(TStorage, DeleteValueAndReload) {
    QTemporaryDir dir;
    const QString path = dir.filePath("d.ini");
    TStorage s;
    s.AssignFile(path);
    s.WriteString("a", "1");
    s.WriteString("b", "2");
    // The key match ignores case, so A removes a, and the file is rewritten at once.
    s.DeleteValue("A");
    EXPECT_EQ(ReadAll(path), QByteArray("[main]\nb=2\n"));
    WriteFile(path, "[main]\nb=3\n");
    s.Reload();
    EXPECT_EQ(s.ReadString("b", ""), QStringLiteral("3"));
}

TEST(TStorage, UnwritableLocationRaises) {
    QTemporaryDir dir;
    WriteFile(dir.filePath("file"), "x");
    const QString path = dir.filePath("file/Nimbrell.ini"); // the parent is a regular file
    TStorage s;
    s.AssignFile(path); // opening alone writes nothing and does not fail
    EXPECT_EQ(s.ReadString("a", "d"), QStringLiteral("d"));
    try {
        s.WriteString("a", "b");
        FAIL() << "no exception";
    } catch (const EIniFileException& e) {
        EXPECT_EQ(e.Message(), "Unable to write to " + path);
    }
    EXPECT_THROW(s.WriteStringList("l", {"x"}), EIniFileException);
}

// A disk that fills while a setting is written leaves the settings file as it was, and the write
// raises, so the caller learns it; the value is written with the next write that goes through.
TEST(TStorage, AWriteThatFailsHalfWayKeepsTheSettingsFile) {
    QTemporaryDir dir;
    const QString path = dir.filePath("Nimbrell.ini");
    TStorage s;
    s.AssignFile(path);
    s.WriteString("Name", "kept");
    // Three thousand items make the file large, so a write can be cut off part way through it.
    s.WriteStringList("Lines", QStringList(3000, QStringLiteral("a line long enough to fill a page")));
    testsupport::ExpectEveryFailedWriteKeepsTheFile(
        path,
        [&] {
            // The callback reports true when the write went through and false when it raised, so
            // the helper can tell the two outcomes apart.
            try {
                s.WriteString("Name", "new");
                return true;
            } catch (const EIniFileException&) {
                return false;
            }
        },
        "settings file");
    s.Reload();
    EXPECT_EQ(s.ReadString("Name", QString()), QStringLiteral("new"));
}

// Both files land in the maker sub-folder of the config home, which is created; the app file keeps
// the case it was given while the maker-wide name is lower-case.
TEST(InitSettingsStorage, PlacesFilesInTheMakerFolder) {
    TempHome home;
    InitSettingsStorage("Nimbrell");
    const QString maker = home.Config() + "/Brindlecot/";
    EXPECT_TRUE(QFileInfo(maker).isDir());
    EXPECT_EQ(AppStorage().FileName(), maker + "Nimbrell.ini");
    EXPECT_EQ(CompanyStorage().FileName(), maker + "brindlecot.ini");
    EXPECT_EQ(CompanyStorage().StorageFolder(), maker);
    AppStorage().WriteString("k", "v");
    EXPECT_EQ(ReadAll(maker + "Nimbrell.ini"), QByteArray("[main]\nk=v\n"));
}

// An app file already lying directly in the config folder is used in place of the sub-folder one,
// together with its content.
TEST(InitSettingsStorage, KeepsAnEarlierPlainFile) {
    TempHome home;
    WriteFile(home.Config() + "/Nimbrell.ini", "[main]\nold=1\n");
    InitSettingsStorage("Nimbrell");
    EXPECT_EQ(AppStorage().FileName(), home.Config() + "/Nimbrell.ini");
    EXPECT_EQ(AppStorage().ReadString("old", ""), QStringLiteral("1"));
    // The two choices are independent: the maker-wide file goes into the sub-folder.
    EXPECT_EQ(CompanyStorage().FileName(), home.Config() + "/Brindlecot/brindlecot.ini");
    EXPECT_TRUE(QFileInfo(home.Config() + "/Brindlecot").isDir());
}

TEST(InitSettingsStorage, KeepsAnEarlierPlainMakerFile) {
    TempHome home;
    WriteFile(home.Config() + "/brindlecot.ini", "[main]\ncin=X\n");
    InitSettingsStorage("Nimbrell");
    EXPECT_EQ(CompanyStorage().FileName(), home.Config() + "/brindlecot.ini");
    EXPECT_EQ(CompanyStorage().ReadString("cin", ""), QStringLiteral("X"));
    EXPECT_EQ(AppStorage().FileName(), home.Config() + "/Brindlecot/Nimbrell.ini");
}

TEST(InitSettingsStorage, FollowsHomeWithoutXdgConfigHome) {
    TempHome home;
    home.Env().Unset("XDG_CONFIG_HOME");
    InitSettingsStorage("Nimbrell");
    // Without XDG_CONFIG_HOME the config folder is .config in the home folder, as the XDG base
    // directory rules give.
    EXPECT_EQ(AppStorage().FileName(), home.Home() + "/.config/Brindlecot/Nimbrell.ini");
}

TEST(SettingsSingletons, AreResetBetweenTests) {
    // Whatever an earlier test assigned is gone: each store starts without a file.
    EXPECT_EQ(AppStorage().FileName(), QString());
    EXPECT_EQ(CompanyStorage().FileName(), QString());
    EXPECT_NE(&AppStorage(), &CompanyStorage());
}
