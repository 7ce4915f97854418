/*
 * Tests TIniFile, which reads an ini file on construction, keeps writes in memory and writes them
 * out on UpdateFile. On update it merges the changes into the file's current text, writes a
 * temporary file beside the target and then replaces the target. The tests cover how lines are
 * parsed and how a written value survives a round trip. They also cover how the existing layout is
 * kept, what is left behind when a replace is interrupted, refusal of unwritable or non-regular
 * targets, two instances sharing one file, and file modes and symlinks.
 */
#include "platform/IniFile.h"

#include "support/SpecialFiles.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>

using testsupport::ReadAll;
using testsupport::WriteFile;

namespace {

// Masking with 0777 keeps only the permission bits and drops the file-type bits. Because st starts
// zeroed, a failed stat reads as 0.
int ModeOf(const QString& path) {
    struct stat st {};
    ::stat(QFile::encodeName(path).constData(), &st);
    return static_cast<int>(st.st_mode & 0777);
}

} // namespace

// A UTF-8 BOM is skipped, and CRLF, LF and a lone CR each end a line, so city is read as its own
// line. Keys and values are trimmed, and one pair of matching quotes is removed, so both keeps its
// inner single quotes and a lone quote stays. The first of two duplicate keys wins. Section and
// key names ignore case, and a repeated [MAIN] adds to [Main].
TEST(TIniFile, ReadsLikeTheSettingsStoreExpects) {
    QTemporaryDir dir;
    const QString path = dir.filePath("a.ini");
    WriteFile(path, "\xEF\xBB\xBF; written by hand\r\n"
                    "[Main]\r\n"
                    "  Key  =  value  \r\n"
                    "quoted=\"  padded  \"\n"
                    "single='x'\n"
                    "both=\"'in'\"\n"
                    "empty=\n"
                    "onlyquote=\"\n"
                    "dup=first\n"
                    "dup=second\n"
                    "a line without equals\r"
                    "city=Z\xC3\xBCrich\n"
                    "[other]\n"
                    "a=1\n"
                    "[MAIN]\n"
                    "later=yes\n");
    TIniFile ini(path);
    struct Case {
        const char* section;
        const char* key;
        const char* expected;
    };
    const Case cases[] = {
        {"main", "key", "value"},        {"MAIN", "KEY", "value"}, {"main", "quoted", "  padded  "},
        {"main", "single", "x"},         {"main", "both", "'in'"}, {"main", "empty", ""},
        {"main", "onlyquote", "\""},     {"main", "dup", "first"}, {"main", "city", "Z\xC3\xBCrich"},
        {"main", "later", "yes"},        {"Other", "A", "1"},      {"main", "missing", "<default>"},
        {"nosection", "a", "<default>"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ini.ReadString(c.section, c.key, "<default>"), QString::fromUtf8(c.expected))
            << c.section << "/" << c.key;
    // An empty value still counts as existing. A line without = defines no key.
    EXPECT_TRUE(ini.ValueExists("main", "EMPTY"));
    EXPECT_FALSE(ini.ValueExists("main", "a line without equals"));
    EXPECT_TRUE(ini.SectionExists("OTHER"));
}

// Every value, whether it has edge blanks, quotes, =, ;, #, brackets, tabs, non-ASCII text or 5000
// characters, reads back exactly as it was written.
TEST(TIniFile, EveryValueReadsBackAsWritten) {
    QTemporaryDir dir;
    const QString path = dir.filePath("round.ini");
    const QString values[] = {
        "",
        " leading",
        "trailing ",
        "\"quoted\"",
        "'single'",
        "\"",
        "\"half",
        "a=b=c",
        "x;y # z",
        "[not a section]",
        QString::fromUtf8("Z\xC3\xBCrich \xE2\x82\xAC"),
        "tab\tinside",
        QString(5000, QChar('v')), // no length limit
    };
    {
        // The block destroys the writer before the file is opened again, so the second instance
        // reads only what reached the disk.
        TIniFile ini(path);
        for (int i = 0; i < static_cast<int>(std::size(values)); ++i)
            ini.WriteString("main", QString::number(i), values[i]);
        ini.WriteString("main", "broken", "line one\r\nline two\rthree\nfour");
        ini.UpdateFile();
    }
    TIniFile again(path);
    for (int i = 0; i < static_cast<int>(std::size(values)); ++i)
        EXPECT_EQ(again.ReadString("main", QString::number(i), "<default>"), values[i]) << i;
    // A line break inside a value is stored as a blank and cannot start a line of its own.
    EXPECT_EQ(again.ReadString("main", "broken", ""), QStringLiteral("line one  line two three four"));
    // The count is one key per table value plus broken, so no value spilled into extra keys.
    EXPECT_EQ(again.ReadSectionPairs("main").size(), static_cast<qsizetype>(std::size(values)) + 1);
    // Every line is written with LF, and the CRs inside broken were replaced by blanks.
    EXPECT_FALSE(ReadAll(path).contains('\r'));
}

// An existing key is changed in its own line. A new key goes after the last key of its section,
// before the blank line. A section matched without regard to case keeps its original spelling, and
// a new section is added at the end of the file.
TEST(TIniFile, WritingKeepsOtherLinesAndSections) {
    QTemporaryDir dir;
    const QString path = dir.filePath("keep.ini");
    WriteFile(path, "; comment\n[main]\na=1\n\n[other]\nb=2\n");
    TIniFile ini(path);
    ini.WriteString("MAIN", "c", "3");
    ini.WriteString("main", "A", "one");
    ini.WriteString("new", "d", "4");
    ini.UpdateFile();
    EXPECT_EQ(ReadAll(path), QByteArray("; comment\n[main]\na=one\nc=3\n\n[other]\nb=2\n[new]\nd=4\n"));

    // Deleting a key removes its line, and erasing a section removes its header and keys. The
    // comment and the blank line before the erased section stay.
    ini.DeleteKey("main", "a");
    ini.EraseSection("OTHER");
    ini.UpdateFile();
    EXPECT_EQ(ReadAll(path), QByteArray("; comment\n[main]\nc=3\n\n[new]\nd=4\n"));
}

// The hook runs once the temporary file is complete and before the target is replaced. Throwing
// from it leaves the old file untouched and the temporary file removed; Hidden is listed so that a
// dot-named leftover would be counted. Modified stays true, so a later UpdateFile still writes.
// The hook is static, hence the reset to nullptr before the retry.
TEST(TIniFile, InterruptedFlushLeavesTheOldFile) {
    QTemporaryDir dir;
    const QString path = dir.filePath("settings.ini");
    WriteFile(path, "[main]\nkeep=old\n");
    TIniFile ini(path);
    ini.WriteString("main", "keep", "new");

    bool hookRan = false;
    TIniFile::SetBeforeReplaceHook([&](const QString& tempPath, const QString& targetPath) {
        hookRan = true;
        // The new text is complete beside the old file, which is still untouched.
        EXPECT_EQ(QFileInfo(tempPath).absolutePath(), QFileInfo(path).absolutePath());
        EXPECT_EQ(ReadAll(tempPath), QByteArray("[main]\nkeep=new\n"));
        EXPECT_EQ(ReadAll(targetPath), QByteArray("[main]\nkeep=old\n"));
        throw std::runtime_error("power failure");
    });
    EXPECT_THROW(ini.UpdateFile(), std::runtime_error);
    EXPECT_TRUE(hookRan);
    EXPECT_EQ(ReadAll(path), QByteArray("[main]\nkeep=old\n"));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"settings.ini"});
    EXPECT_TRUE(ini.Modified());

    TIniFile::SetBeforeReplaceHook(nullptr);
    ini.UpdateFile();
    EXPECT_EQ(ReadAll(path), QByteArray("[main]\nkeep=new\n"));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"settings.ini"});
}

// Reading from a path under a regular file gives the default without error. UpdateFile raises
// EIniFileException with that message, and the regular file keeps its contents.
TEST(TIniFile, UnwritableLocationRaises) {
    QTemporaryDir dir;
    const QString notAFolder = dir.filePath("plain-file");
    WriteFile(notAFolder, "x");
    const QString path = notAFolder + "/settings.ini"; // its parent is a regular file
    TIniFile ini(path);
    EXPECT_EQ(ini.ReadString("main", "k", "d"), QStringLiteral("d"));
    ini.WriteString("main", "k", "v");
    try {
        ini.UpdateFile();
        FAIL() << "no exception";
    } catch (const EIniFileException& e) {
        EXPECT_EQ(e.Message(), "Unable to write to " + path);
    }
    EXPECT_EQ(ReadAll(notAFolder), QByteArray("x"));
}

// A pipe named like the settings file is not waited on: the settings read as empty.
TEST(TIniFile, PipeInPlaceOfTheFileReadsAsEmpty) {
    // Reading does not wait for a writer on the FIFO; the file reads as if empty.
    QTemporaryDir dir;
    const QString path = dir.filePath("settings.ini");
    ASSERT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    TIniFile ini(path);
    EXPECT_EQ(ini.ReadString("main", "k", "d"), QStringLiteral("d"));
    EXPECT_FALSE(ini.SectionExists("main"));
}

// A settings file that was a pipe or a link to a special file used to be replaced by a regular
// file on the first write; the write is refused as any other unwritable file is.
TEST(TIniFile, ASettingsFileThatIsNoRegularFileIsNotReplaced) {
    QTemporaryDir dir;
    // Each kind of special object is placed at the settings path in turn. The write is refused
    // with EIniFileException and the object is left as it was.
    for (const testsupport::SpecialKind kind : testsupport::kSpecialKinds) {
        const testsupport::SpecialName s = testsupport::PlaceSpecial(dir.filePath("settings.ini"), kind);
        TIniFile ini(s.path);
        ini.WriteString("main", "k", "v");
        EXPECT_THROW(ini.UpdateFile(), EIniFileException) << s.what;
        EXPECT_TRUE(testsupport::Unchanged(s)) << s.what;
    }
}

TEST(TIniFile, ChangesOfAnotherWriterAreKept) {
    QTemporaryDir dir;
    const QString path = dir.filePath("shared.ini");
    // first reads "other" without being reopened and the file ends with both keys, so each
    // instance sees the other's saved changes and UpdateFile keeps them instead of overwriting
    // them.
    TIniFile first(path);
    TIniFile second(path); // another program sharing the file
    first.WriteString("main", "cin", "ABC");
    first.UpdateFile();
    EXPECT_EQ(second.ReadString("main", "cin", ""), QStringLiteral("ABC"));
    second.WriteString("main", "other", "1");
    second.UpdateFile();
    EXPECT_EQ(first.ReadString("main", "other", ""), QStringLiteral("1"));
    EXPECT_EQ(ReadAll(path), QByteArray("[main]\ncin=ABC\nother=1\n"));
}

// Writing through a symlink replaces the file the link points to and keeps both the link and the
// target's 0640 mode. A file that did not exist is created only on UpdateFile, with mode 0600.
TEST(TIniFile, ReplacingKeepsModeAndLink) {
    QTemporaryDir dir;
    const QString real = dir.filePath("real.ini");
    const QString link = dir.filePath("link.ini");
    WriteFile(real, "[main]\na=1\n");
    ::chmod(QFile::encodeName(real).constData(), 0640);
    ASSERT_TRUE(QFile::link(real, link));
    TIniFile ini(link);
    ini.WriteString("main", "a", "2");
    ini.UpdateFile();
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_EQ(ReadAll(real), QByteArray("[main]\na=2\n"));
    EXPECT_EQ(ModeOf(real), 0640);

    TIniFile fresh(dir.filePath("fresh.ini"));
    EXPECT_FALSE(QFileInfo::exists(dir.filePath("fresh.ini"))); // opening creates nothing
    fresh.WriteString("main", "a", "1");
    fresh.UpdateFile();
    EXPECT_EQ(ModeOf(dir.filePath("fresh.ini")), 0600);
}
