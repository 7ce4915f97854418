// The window's road without the window: profiles, loading with retry, reviewing a mapping.
#include "csvimport/CSVImportRoad.h"
#include "model/DateHelper.h"
#include "platform/DateTime.h"
#include "support/FailingWrites.h"
#include "support/SpecialFiles.h"
#include "support/TestSupport.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Header and two data rows with m/d/y-style dates and signed amounts; each road test below expects
// two transactions from these lines.
const QStringList kFile{"Date,Description,Amount", "01/02/2020,Coffee,-3.50", "01/03/2020,Salary,1500.00"};

// Each case pairs a raw name with its sanitised form: slashes, backslashes, colons and control
// characters drop out, and leading dots and outer blanks go, so "../../etc/passwd" keeps only
// "etcpasswd"; letters beyond ASCII stay, and a name of dots alone leaves the empty string.
TEST(CSVProfiles, NamesAreSanitised) {
    struct Case {
        QString in, out;
    };
    const Case cases[] = {
        {"Bank A", "Bank A"},
        {"../../etc/passwd", "etcpasswd"},
        {"..hidden", "hidden"},
        {"a\\b:c", "abc"},
        {"tab\there\n", "tabhere"},
        {"  spaced  ", "spaced"},
        {"...", ""},
        {"Ünïcödé", "Ünïcödé"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TCSVProfileStore::SanitizeProfileName(c.in), c.out) << c.in.toStdString();
}

TEST(CSVProfiles, SaveLoadListAndNextFreeName) {
    QTemporaryDir dir;
    // The "CSV Mappings" folder does not exist in the fresh temporary directory, so the first Save
    // below must succeed without it being there beforehand.
    const TCSVProfileStore store(dir.path() + QStringLiteral("/CSV Mappings"));
    // An empty store offers Mapping1, and loading a name never saved gives an empty optional
    // rather than a cleared config.
    EXPECT_EQ(store.NextFreeName(), QStringLiteral("Mapping1"));
    EXPECT_FALSE(store.Load(QStringLiteral("Mapping1")).has_value());
    TCSVConfig c;
    ClearCSVConfig(c);
    c.DateField = QStringLiteral("Datum é");
    QString error;
    ASSERT_TRUE(store.Save(QStringLiteral("Mapping1"), c, &error)) << error.toStdString();
    // "../Bank" is stored as "Bank", as the listing below shows, so the dots and slash in the name
    // do not reach the file path.
    ASSERT_TRUE(store.Save(QStringLiteral("../Bank"), c, &error));
    // Only MappingN names count towards the next number: Mapping1 is taken, so Mapping2 is
    // offered, and "Bank" changes nothing.
    EXPECT_EQ(store.NextFreeName(), QStringLiteral("Mapping2"));
    // The listing comes back sorted and without the file extension.
    EXPECT_EQ(store.ProfileNames(), (QStringList{"Bank", "Mapping1"}));
    const std::optional<TCSVConfig> back = store.Load(QStringLiteral("Mapping1"));
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(back->DateField, QStringLiteral("Datum é"));
    // The bytes on disk hold é as the UTF-8 pair C3 A9, so profiles are written as UTF-8 and not
    // in a local code page.
    EXPECT_TRUE(
        testsupport::ReadAll(store.FileNameOf(QStringLiteral("Mapping1"))).contains("Datum \xC3\xA9"));
}

TEST(CSVProfiles, StoredProfileFileIsReadAsUtf8) {
    // The store points at the fixture folder, so this reads a profile file written outside the
    // test, including a column name with ü, a start line, a separator, a flag and an account type.
    const TCSVProfileStore store(testsupport::FixturePath(QStringLiteral("csvimport")));
    ASSERT_TRUE(store.ProfileNames().contains(QStringLiteral("postbank")));
    const std::optional<TCSVConfig> c = store.Load(QStringLiteral("postbank"));
    ASSERT_TRUE(c.has_value());
    EXPECT_EQ(c->NameField, QStringLiteral("Begünstigter / Auftraggeber"));
    EXPECT_EQ(c->StartLine, 8);
    EXPECT_EQ(c->CFieldSeparator, QChar(';'));
    EXPECT_TRUE(c->CHasHeader);
    EXPECT_EQ(c->OutputAccountOFXType, QStringLiteral("CHECKING"));
}

TEST(CSVProfiles, FailedWriteIsReported) {
    QTemporaryDir dir;
    testsupport::WriteFile(dir.path() + QStringLiteral("/blocker"), "a file, not a folder");
    // The store's folder path names an existing regular file, so no profile can be created under
    // it, and Save must return false with a non-empty error.
    const TCSVProfileStore store(dir.path() + QStringLiteral("/blocker"));
    TCSVConfig c;
    ClearCSVConfig(c);
    QString error;
    EXPECT_FALSE(store.Save(QStringLiteral("P"), c, &error));
    EXPECT_FALSE(error.isEmpty());
    // "///" sanitises to nothing, which is refused as well.
    EXPECT_FALSE(store.Save(QStringLiteral("///"), c, &error));
}

// A profile name that was a pipe or a link to a special file used to be replaced by a regular file.
TEST(CSVProfiles, AProfileThatIsNoRegularFileIsRefused) {
    // Each special kind is placed exactly where profile "P" would be written, P.csvmap in the
    // store folder; Save must refuse with the exact message naming that path and leave the special
    // file as it was.
    QTemporaryDir dir;
    const TCSVProfileStore store(dir.path());
    TCSVConfig c;
    ClearCSVConfig(c);
    for (const testsupport::SpecialKind kind : testsupport::kSpecialKinds) {
        const testsupport::SpecialName s =
            testsupport::PlaceSpecial(dir.filePath(QStringLiteral("P.csvmap")), kind);
        QString error;
        EXPECT_FALSE(store.Save(QStringLiteral("P"), c, &error)) << s.what;
        EXPECT_EQ(error, QStringLiteral("Cannot save to this file: %1").arg(s.path)) << s.what;
        EXPECT_TRUE(testsupport::Unchanged(s)) << s.what;
    }
}

TEST(CSVProfiles, TextIsDecodedByMarkThenUtf8ThenWindows1252) {
    // A leading byte order mark is dropped before the rest is decoded as UTF-8.
    EXPECT_EQ(DecodeCSVText(QByteArray("\xEF\xBB\xBF"
                                       "a\xC3\xA9")),
              QStringLiteral("aé"));
    EXPECT_EQ(DecodeCSVText(QByteArray("a\xC3\xA9")), QStringLiteral("aé"));
    // E9 80 is not valid UTF-8, so the whole text falls back to Windows-1252, where those two
    // bytes give é and the euro sign.
    EXPECT_EQ(DecodeCSVText(QByteArray("a\xE9\x80")), QStringLiteral("aé€"));
    // CR LF, a lone CR and a lone LF each end one line, and a final break adds no empty last line.
    EXPECT_EQ(CSVTextLines(QStringLiteral("a\r\nb\rc\n")), (QStringList{"a", "b", "c"}));
}

TEST(CSVRoad, MissingProfileMeansDetection) {
    QTemporaryDir dir;
    const TCSVProfileStore store(dir.path());
    QList<TParsedTransaction*> list;
    // "Gone" was never saved, so the road detects a mapping from the lines: fromProfile and
    // retried stay false, and the detected config names the Amount column.
    const TCSVRoadResult r = LoadCSVTransactions(kFile, QStringLiteral("Gone"), &store, {}, list);
    EXPECT_FALSE(r.fromProfile);
    EXPECT_FALSE(r.retried);
    EXPECT_EQ(r.count, 2);
    EXPECT_EQ(r.config.AmountField, QStringLiteral("Amount"));
}

TEST(CSVRoad, StoredProfileIsUsedAndAFruitlessOneRetriedWithDetection) {
    QTemporaryDir dir;
    const TCSVProfileStore store(dir.path());
    // "Good" names the file's real columns; "Wrong" expects a semicolon separator and columns the
    // file lacks, so on its own it finds no rows.
    ASSERT_TRUE(store.Save(
        QStringLiteral("Good"),
        [] {
            TCSVConfig c;
            LoadCSVConfig({"DATE=Date", "MEMO=Description", "AMOUNT=Amount", "HASHEADER=1", "STARTLINE=0"},
                          c);
            return c;
        }(),
        nullptr));
    ASSERT_TRUE(store.Save(
        QStringLiteral("Wrong"),
        [] {
            TCSVConfig c;
            LoadCSVConfig({"DATE=Posted", "AMOUNT=Value", "HASHEADER=1", "FIELDSEPARATOR=;"}, c);
            return c;
        }(),
        nullptr));
    QList<TParsedTransaction*> list;
    TCSVRoadResult r = LoadCSVTransactions(kFile, QStringLiteral("Good"), &store, {}, list);
    EXPECT_TRUE(r.fromProfile);
    EXPECT_EQ(r.count, 2);
    // The Wrong profile yields nothing, so the road runs again with detection and still finds both
    // rows; retried reports that second attempt.
    r = LoadCSVTransactions(kFile, QStringLiteral("Wrong"), &store, {}, list);
    EXPECT_TRUE(r.retried);
    EXPECT_EQ(r.count, 2);
    // The list is not cleared between loads: two loads of two rows each leave four transactions.
    EXPECT_EQ(list.size(), 4);
}

TEST(CSVRoad, CreditCardSwitchFlipsOnlyTheRowsOfThisLoad) {
    QList<TParsedTransaction*> list;
    // The first load uses default settings and keeps the printed signs.
    ImportCSVText(kFile.join(u'\n'), {}, nullptr, {}, list);
    TCSVRoadSettings card;
    card.creditCardPositive = true;
    // Only this second load is negated: 25.00 becomes -25, and its two split parts from the Gross
    // and Fee columns flip as well, 26 to -26 and -1 to 1, while the rows from the first load stay
    // as they were.
    ImportCSVText(QStringLiteral("Date,Description,Amount,Gross,Fee\n01/04/2020,Shop,25.00,26.00,-1.00"), {},
                  nullptr, card, list);
    ASSERT_EQ(list.size(), 3);
    EXPECT_EQ(list[0]->Amount(), -3.5);
    EXPECT_EQ(list[1]->Amount(), 1500);
    EXPECT_EQ(list[2]->Amount(), -25);
    ASSERT_EQ(list[2]->Split().size(), 2);
    EXPECT_EQ(list[2]->Split()[0]->SplitAmount(), -26);
    EXPECT_EQ(list[2]->Split()[1]->SplitAmount(), 1);
}

TEST(CSVRoad, InputDateOrderIsTheWindows) {
    QList<TParsedTransaction*> list;
    TCSVRoadSettings settings;
    // The D/M/Y order reads 01/02/2020 as 1 February rather than 2 January.
    settings.inputDateFormat = QStringLiteral("D/M/Y");
    ImportCSVText(QStringLiteral("Date,Description,Amount\n01/02/2020,Coffee,-3.50"), {}, nullptr, settings,
                  list);
    ASSERT_EQ(list.size(), 1);
    EXPECT_EQ(DateOf(list[0]->Date()), EncodeDate(2020, 2, 1));
}

TEST(CSVRoad, ReviewSavesUnderTheNextFreeNameOrTheSelectedOne) {
    QTemporaryDir dir;
    const TCSVProfileStore store(dir.path());
    TCSVConfig c;
    DetectCSVConfig(kFile, QStringLiteral("m/d/y"), c);
    QString offered;
    // The callback stands in for the review dialog: it gets the offered name by reference, may
    // edit the config, and returns whether to save; here it records the offer and adds a check
    // column.
    auto save = [&offered](const QStringList&, TCSVConfig& config, QString& name) {
        offered = name;
        config.CheckField = QStringLiteral("Description");
        return true;
    };
    // No name is selected, so the store's next free name, Mapping1, is offered and saved.
    TCSVReviewResult r = ReviewCSVMapping(store, {}, kFile, c, save);
    EXPECT_TRUE(r.saved);
    EXPECT_EQ(offered, QStringLiteral("Mapping1"));
    EXPECT_EQ(r.profileName, QStringLiteral("Mapping1"));
    // Mapping1 now exists, so the second review offers and saves Mapping2, and the stored profile
    // carries the callback's CheckField edit.
    r = ReviewCSVMapping(store, {}, kFile, c, save);
    EXPECT_EQ(r.profileName, QStringLiteral("Mapping2"));
    EXPECT_EQ(store.Load(QStringLiteral("Mapping2"))->CheckField, QStringLiteral("Description"));
    // A selected name is offered instead of a free one and kept as the result.
    r = ReviewCSVMapping(store, QStringLiteral("Bank"), kFile, c, save);
    EXPECT_EQ(r.profileName, QStringLiteral("Bank"));

    // A name that keeps nothing a file name can hold saves nothing, and says why.
    r = ReviewCSVMapping(store, {}, kFile, c, [](const QStringList&, TCSVConfig&, QString& name) {
        name = QStringLiteral("/");
        return true;
    });
    EXPECT_FALSE(r.saved);
    EXPECT_EQ(r.error, QStringLiteral("The mapping name / holds no character a file name can keep."));

    // After a declined review the caller's config must still equal this copy, and no Mapping3
    // profile may appear.
    const TCSVConfig before = c;
    r = ReviewCSVMapping(store, {}, kFile, c,
                         [](const QStringList&, TCSVConfig&, QString&) { return false; });
    EXPECT_FALSE(r.saved);
    EXPECT_EQ(c, before);
    EXPECT_FALSE(store.Exists(QStringLiteral("Mapping3")));
}

} // namespace

// A disk that fills while a mapping profile is saved leaves the profile saved before whole.
TEST(CSVProfiles, AWriteThatFailsHalfWayKeepsTheSavedProfile) {
    QTemporaryDir dir;
    const TCSVProfileStore store(dir.path());
    TCSVConfig c;
    ClearCSVConfig(c);
    const QString file = store.FileNameOf(QStringLiteral("Bank"));
    // The profile file starts out holding other text, so the helper can check that each failed
    // write leaves exactly that text.
    testsupport::WriteFile(file, "saved earlier");
    c.DateField = QStringLiteral("Booked");
    testsupport::ExpectEveryFailedWriteKeepsTheFile(
        file,
        [&] {
            QString error;
            const bool saved = store.Save(QStringLiteral("Bank"), c, &error);
            // A save reports success exactly when it leaves no error text.
            EXPECT_EQ(saved, error.isEmpty());
            return saved;
        },
        "mapping profile");
    // After the helper returns, loading Bank gives the new date field, so a write that completes
    // replaces the earlier profile.
    EXPECT_EQ(store.Load(QStringLiteral("Bank"))->DateField, QStringLiteral("Booked"));
}
