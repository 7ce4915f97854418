/*
 * Tests how ParseStatementStrings picks a reader from the file name. OFX, QFX, QBO, OFC and ASO
 * extensions in any letter case, and names with no extension, go to the OFX reader. QIF and QMTF
 * go to the QIF reader. Any other extension reads nothing. Only the final path component counts,
 * so dots in directory names are ignored.
 */
#include "model/StatementFile.h"

#include "model/ReaderProbe.h"

#include <gtest/gtest.h>

using namespace readerprobe;

namespace {

QString U(const char* s) {
    return QString::fromUtf8(s);
}

// Only the OFX reader delivers this fixture's reference, which is how a result is tied to that
// reader.
bool ReadByOfxReader(const Result& r) {
    for (const TParsedTransaction* T : r.delivered)
        if (T->Reference() == U("2024030201")) return true;
    return false;
}

} // namespace

TEST(ParseStatementStrings, ExtensionChoosesTheReader) {
    const QStringList ofx = FixtureLines(U("bank_sgml.qfx"));
    // OFX family, any letter case, and a name without extension ("," alone is in the list).
    for (const char* name : {"a.ofx", "a.QFX", "a.Qbo", "a.ofc", "A.ASO", "statement", "statement.",
                             "/home/me/dir.v2/statement", "C:\\dir.x\\statement", "a.FX"}) {
        // The account list is process-wide, so it is emptied before each parse to keep counts per
        // name.
        ParsedAccountList::DestroyAll();
        const Result r = ParseLines(ofx, U(name));
        EXPECT_EQ(r.count, 4) << name;
        EXPECT_TRUE(ReadByOfxReader(r)) << name;
    }
    // QIF and QMTF go to the QIF reader, which finds nothing of the OFX statement.
    for (const char* name : {"a.qif", "a.QMTF", "C:\\x.ofx\\a.QIF"}) {
        ParsedAccountList::DestroyAll();
        const Result r = ParseLines(ofx, U(name));
        EXPECT_FALSE(ReadByOfxReader(r)) << name;
        EXPECT_NE(r.count, 4) << name;
    }
    // Anything else reads nothing and calls nothing.
    for (const char* name : {"a.csv", "a.pdf", "a.qfx.bak", "a.ofxx", "a.xml", "a.sgml"}) {
        ParsedAccountList::DestroyAll();
        const Result r = ParseLines(ofx, U(name));
        EXPECT_EQ(r.count, 0) << name;
        EXPECT_TRUE(r.events.empty()) << name;
        EXPECT_TRUE(r.delivered.empty()) << name;
        EXPECT_EQ(ParsedAccountList::Count(), 0) << name;
    }
}

// For QIF, the load callback first receives mode 0 and finally mode 2.
TEST(ParseStatementStrings, QifCallbacksArePassedThrough) {
    const QStringList qif = {U("!Type:Bank"), U("D03/02/2024"), U("T-12.34"), U("PCORNER SHOP"), U("^")};
    std::vector<int> modes;
    const TLoadCallback load = [&modes](int mode, int) {
        modes.push_back(mode);
        return true;
    };
    ParseStatementStrings(qif, U("a.qif"), load, {}, {}, {}, {}, QString(), QString());
    ASSERT_FALSE(modes.empty());
    EXPECT_EQ(modes.front(), 0);
    EXPECT_EQ(modes.back(), 2);
}
