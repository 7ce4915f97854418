// The window's road for delimited text, without the window: mapping profiles in their folder,
// loading a file's lines with the chosen profile or a detected mapping (retried once with a
// fresh detection when nothing is found), and reviewing a mapping through a dialog seam.
#pragma once

#include "csvimport/CSVParser.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

// The ".csvmap" profiles of one folder.
class TCSVProfileStore {
public:
    explicit TCSVProfileStore(QString folder);

    const QString& Folder() const { return folder_; }
    // A name fit for a file: no path separators, no leading dots, no control characters, trimmed.
    static QString SanitizeProfileName(const QString& name);
    // Folder + sanitised name + ".csvmap"; empty when nothing is left of the name.
    QString FileNameOf(const QString& name) const;
    bool Exists(const QString& name) const;
    // The profile names (file names without ".csvmap"), sorted.
    QStringList ProfileNames() const;
    // The first of "Mapping1", "Mapping2", ... without a file.
    QString NextFreeName() const;
    // The stored mapping; none when the profile does not exist or cannot be read.
    std::optional<TCSVConfig> Load(const QString& name) const;
    // Writes the profile as UTF-8, replacing the old file only once the new one is complete.
    // False with a message in `error` when it cannot be written.
    bool Save(const QString& name, const TCSVConfig& config, QString* error) const;

private:
    QString folder_;
};

// A file's bytes as text: a byte-order mark decides, else UTF-8 when valid, else Windows-1252.
QString DecodeCSVText(const QByteArray& bytes);
// The text's lines (CR LF, LF or CR).
QStringList CSVTextLines(const QString& text);

struct TCSVRoadSettings {
    QString label;                   // the account label of the rows (the window passes none)
    QString inputDateFormat;         // the window's input date order; empty keeps the recogniser's
    bool creditCardPositive = false; // charges are positive in the file: flip the rows of this load
};

struct TCSVRoadResult {
    int count = 0;     // transactions added
    TCSVConfig config; // the mapping the rows were read with
    bool fromProfile = false;
    bool retried = false; // the first mapping found nothing: a detected mapping was tried (or would
                          // have been the same one again)
    ReadReport report;    // rows left out (no date, a quote that never closes), for the window
};

// LoadTransactions of the window without its views: the profile when it exists (else detection),
// the import loop over `lines`, one retry with detection when nothing was found, and the
// credit-card switch on the rows of this load.
TCSVRoadResult LoadCSVTransactions(const QStringList& lines, const QString& profileName,
                                   const TCSVProfileStore* profiles, const TCSVRoadSettings& settings,
                                   QList<TParsedTransaction*>& transactions,
                                   const TCSVRowCallback& rowCallback = {},
                                   const TCSVHeaderCallback& headerCallback = {});
// The same over views into the file's text (CSVFileText), which the road reads without copying.
TCSVRoadResult LoadCSVTransactions(CSVLineViews lines, const QString& profileName,
                                   const TCSVProfileStore* profiles, const TCSVRoadSettings& settings,
                                   QList<TParsedTransaction*>& transactions,
                                   const TCSVRowCallback& rowCallback = {},
                                   const TCSVHeaderCallback& headerCallback = {});

// The headless entry: a file's text as the source, read exactly as the window reads it.
TCSVRoadResult ImportCSVText(const QString& text, const QString& profileName,
                             const TCSVProfileStore* profiles, const TCSVRoadSettings& settings,
                             QList<TParsedTransaction*>& transactions);

// The mapping dialog as a seam: true when the user saved, with the record and name updated.
using TCSVMappingDialog =
    std::function<bool(const QStringList& lines, TCSVConfig& config, QString& profileName)>;

struct TCSVReviewResult {
    bool saved = false;
    QString profileName; // the name the mapping was saved under
    QString error;       // why the profile could not be written
};

// ReviewMapping of the window: the selected profile name or the next free one, the dialog, and
// the profile written on Save.
TCSVReviewResult ReviewCSVMapping(const TCSVProfileStore& profiles, const QString& selectedProfile,
                                  const QStringList& lines, TCSVConfig& config,
                                  const TCSVMappingDialog& dialog);
