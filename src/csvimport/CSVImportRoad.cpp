// The delimited-text road of the window, for the window and for the headless entry alike.
#include "csvimport/CSVImportRoad.h"

#include "csvimport/CSVInternal.h"
#include "model/DateHelper.h"
#include "platform/CodePage.h"
#include "platform/FileWrite.h"
#include "platform/StrUtils.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

// The suffix of every profile file; ProfileNames cuts exactly its length back off each file name
// it lists.
const QString kExtension = QStringLiteral(".csvmap");

// Detection reads the dates in the order the recogniser holds now, so two calls can differ if that
// order changed between them (the retry below depends on this).
TCSVConfig DetectedConfig(CSVLineViews lines) {
    TCSVConfig config;
    DetectCSVConfig(lines, TDateHelper::GetCurrentDateFormat(), config);
    return config;
}

// The mapping the road starts with: the profile when it exists, else a detected one.
TCSVConfig StartingConfig(CSVLineViews lines, const QString& profileName, const TCSVProfileStore* profiles,
                          bool& fromProfile) {
    // Cleared first, so the caller sees true only on the one path that returns a stored profile.
    fromProfile = false;
    if (!profileName.isEmpty() && profiles) {
        if (std::optional<TCSVConfig> stored = profiles->Load(profileName)) {
            fromProfile = true;
            // The stored date format is replaced with the recogniser's current one, so a profile's
            // columns are kept but its dates are read in today's order.
            stored->CDateFormat = TDateHelper::GetCurrentDateFormat();
            return *stored;
        }
    }
    // Reached with no name, no store, or a profile that is missing or cannot be opened.
    return DetectedConfig(lines);
}

int RunLoop(CSVLineViews lines, const TCSVConfig& config, const TCSVRoadSettings& settings,
            QList<TParsedTransaction*>& transactions, const TCSVRowCallback& row,
            const TCSVHeaderCallback& header, TCSVRoadResult& result) {
    TCSVImportReport report;
    // The report is rebuilt on each run, so after a retry it describes only the second pass; the
    // first pass's notes are dropped.
    const int count =
        ParseCSVLines(lines, config, nullptr, settings.label, row, header, &transactions, &report);
    result.report = ReadReport{settings.label, report.undated, {}};
    for (const QString& note : std::as_const(report.notes))
        result.report.Note(note);
    return count;
}

// "Change + / -" on the rows this load added: amounts and split parts change sign.
void FlipAddedRows(QList<TParsedTransaction*>& transactions, qsizetype firstAdded) {
    // Only rows from firstAdded on are flipped: with 3 rows already in the list and 2 added,
    // indices 3 and 4 change sign and the earlier three keep theirs.
    for (qsizetype i = firstAdded; i < transactions.size(); ++i) {
        TParsedTransaction* t = transactions[i];
        t->SetAmount(-t->Amount());
        for (TParsedTransaction* part : t->Split())
            part->SetSplitAmount(-part->SplitAmount());
    }
}

} // namespace

TCSVProfileStore::TCSVProfileStore(QString folder) : folder_(std::move(folder)) {
    // The slash lets FileNameOf join folder and name by plain concatenation; an empty folder stays
    // empty, giving a bare file name.
    if (!folder_.isEmpty() && !folder_.endsWith(u'/')) folder_ += u'/';
}

// Example: " ../a:b " loses '/' and ':' to " ..ab ", trims to "..ab", then loses its leading dots
// to "ab".
QString TCSVProfileStore::SanitizeProfileName(const QString& name) {
    QString clean;
    for (QChar c : name) {
        if (IsControlChar(c) || c == u'/' || c == u'\\' || c == u':') continue;
        clean += c;
    }
    clean = clean.trimmed();
    while (clean.startsWith(u'.'))
        clean.remove(0, 1);
    // Trimmed again because dropping dots can expose blanks: ". x" becomes " x" and then "x".
    return clean.trimmed();
}

QString TCSVProfileStore::FileNameOf(const QString& name) const {
    const QString clean = SanitizeProfileName(name);
    // An empty result stands for "no file": Exists answers false and Save fails with a message.
    if (clean.isEmpty()) return QString();
    return folder_ + clean + kExtension;
}

bool TCSVProfileStore::Exists(const QString& name) const {
    const QString file = FileNameOf(name);
    return !file.isEmpty() && QFileInfo(file).isFile();
}

QStringList TCSVProfileStore::ProfileNames() const {
    QStringList names;
    // Only files ending in the suffix, sorted by name without regard to case.
    const QStringList files = QDir(folder_).entryList({QStringLiteral("*") + kExtension}, QDir::Files,
                                                      QDir::Name | QDir::IgnoreCase);
    for (const QString& f : files)
        names.append(f.left(f.size() - kExtension.size()));
    return names;
}

QString TCSVProfileStore::NextFreeName() const {
    // The search has no upper bound and fills gaps: with Mapping1 and Mapping3 present it answers
    // Mapping2.
    for (int k = 1;; ++k) {
        const QString name = QStringLiteral("Mapping") + QString::number(k);
        if (!Exists(name)) return name;
    }
}

std::optional<TCSVConfig> TCSVProfileStore::Load(const QString& name) const {
    // A file that exists and opens always yields a config, whatever LoadCSVConfig makes of its
    // lines.
    if (!Exists(name)) return std::nullopt;
    QFile file(FileNameOf(name));
    if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
    TCSVConfig config;
    LoadCSVConfig(SplitLines(DecodeSystemText(file.readAll())), config);
    return config;
}

bool TCSVProfileStore::Save(const QString& name, const TCSVConfig& config, QString* error) const {
    const QString fileName = FileNameOf(name);
    auto fail = [error](const QString& why) {
        if (error) *error = why;
        return false;
    };
    if (fileName.isEmpty()) return fail(QStringLiteral("The profile needs a name."));
    if (!QDir().mkpath(folder_)) return fail(QStringLiteral("Cannot create the folder %1").arg(folder_));
    QStringList lines;
    SaveCSVConfig(config, lines);
    // Lines are joined with CR LF and end with one, then written as UTF-8.
    if (!WriteFileSafely(fileName, (lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toUtf8()))
        return fail(QStringLiteral("Cannot save to this file: %1").arg(fileName));
    return true;
}

QString DecodeCSVText(const QByteArray& bytes) {
    return DecodeSystemText(bytes);
}

QStringList CSVTextLines(const QString& text) {
    return SplitLines(text);
}

TCSVRoadResult LoadCSVTransactions(const QStringList& lines, const QString& profileName,
                                   const TCSVProfileStore* profiles, const TCSVRoadSettings& settings,
                                   QList<TParsedTransaction*>& transactions,
                                   const TCSVRowCallback& rowCallback,
                                   const TCSVHeaderCallback& headerCallback) {
    return LoadCSVTransactions(csvimport::LineViews(csvimport::ViewsOf(lines)), profileName, profiles,
                               settings, transactions, rowCallback, headerCallback);
}

TCSVRoadResult LoadCSVTransactions(CSVLineViews lines, const QString& profileName,
                                   const TCSVProfileStore* profiles, const TCSVRoadSettings& settings,
                                   QList<TParsedTransaction*>& transactions,
                                   const TCSVRowCallback& rowCallback,
                                   const TCSVHeaderCallback& headerCallback) {
    // Both switches are set before the starting mapping is made, so detection already sees them.
    if (!settings.inputDateFormat.isEmpty()) TDateHelper::SetPreferredDateFormat(settings.inputDateFormat);
    TDateHelper::ConsiderDotAsSeparator(true);
    // Taken before the first run so the retry can tell whether the loop changed the order.
    const QString orderAtStart = TDateHelper::PreferredDateFormat();
    TCSVRoadResult result;
    const qsizetype firstAdded = transactions.size();
    result.config = StartingConfig(lines, profileName, profiles, result.fromProfile);
    const bool detected = !result.fromProfile;
    result.count = RunLoop(lines, result.config, settings, transactions, rowCallback, headerCallback, result);
    if (result.count == 0) {
        result.retried = true;
        // Set even when the retry is skipped, since any second mapping would be a detected one.
        result.fromProfile = false;
        // Detection reads the lines, the dot switch and the date order alone: when the loop left
        // the last two as the first detection found them, it would find the same mapping, which
        // read nothing (a file of nothing but a wide line was read twice for nothing).
        const bool sameAgain = detected && TDateHelper::IsDotConsideredAsSeparator() &&
                               TDateHelper::PreferredDateFormat() == orderAtStart;
        if (!sameAgain) {
            result.config = DetectedConfig(lines);
            result.count =
                RunLoop(lines, result.config, settings, transactions, rowCallback, headerCallback, result);
        }
    }
    // Applied once, after the retry, so rows are never flipped twice.
    if (settings.creditCardPositive) FlipAddedRows(transactions, firstAdded);
    return result;
}

TCSVRoadResult ImportCSVText(const QString& text, const QString& profileName,
                             const TCSVProfileStore* profiles, const TCSVRoadSettings& settings,
                             QList<TParsedTransaction*>& transactions) {
    // The views point into the text held by file, which lives until this call returns.
    const CSVFileText file(text);
    return LoadCSVTransactions(file.Lines(), profileName, profiles, settings, transactions);
}

TCSVReviewResult ReviewCSVMapping(const TCSVProfileStore& profiles, const QString& selectedProfile,
                                  const QStringList& lines, TCSVConfig& config,
                                  const TCSVMappingDialog& dialog) {
    TCSVReviewResult result;
    QString name = selectedProfile.isEmpty() ? profiles.NextFreeName() : selectedProfile;
    // No dialog, or a cancelled one, returns with saved false and no error.
    if (!dialog || !dialog(lines, config, name)) return result;
    const QString typed = name;
    // The dialog's name is sanitised only after it closes; the typed text is kept for the message.
    name = TCSVProfileStore::SanitizeProfileName(name);
    if (name.isEmpty()) {
        // Saving nothing without a word lost the mapping the user had just made.
        result.error =
            QStringLiteral("The mapping name %1 holds no character a file name can keep.").arg(typed);
        return result;
    }
    // Save fills result.error itself when it fails.
    if (!profiles.Save(name, config, &result.error)) return result;
    result.saved = true;
    result.profileName = name;
    return result;
}
