// The bank-identifier directory: the "fidir.txt" list of an installed personal-finance program,
// read into rows of bank id, description and supported account kinds, filtered by a search text,
// and the look-up that finds the file and asks the user to pick a row.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

// The result of a look-up; both empty when nothing was chosen.
struct TINTUBID {
    QString id;
    QString supports;
};

struct TFiDirRow {
    QString id;
    QString description;
    QString supports; // as shown: "NOT ALLOWED, MIGHT NOT IMPORT" when the line names none
};

// Shown for a row whose line names no Web Connect support.
QString FiDirNotAllowedText();
// The search field's placeholder.
QString FiDirSearchPlaceholder();
// Every account type a bank ID can support, as the supports text names them.
QString FiDirAllSupports();

// One line of the directory file (TAB-separated; a field starting with a quote is quoted):
// id, numbers passed over, the description, then the supports of the first "&WEB-CONNECT" field
// at or after the first field containing "ACTIVE". Supports are empty when there is none.
TFiDirRow ReadFiDirLine(const QString& line);

// The dialog's logic: the cached lines, the rows the filter keeps, and the debounced search.
class TFiDirList {
public:
    // What the dialog supplies: letting window messages run during a long fill, and its timer.
    struct Host {
        std::function<void()> processMessages;
        std::function<void()> startTimer; // fires TimerFired once, 500 ms later
        std::function<void()> stopTimer;
        std::function<bool()> timerActive;
    };

    void SetHost(Host host) { FHost = std::move(host); }

    // The file's lines; loaded on first use when the file exists.
    const QStringList& GetFiDirList();
    // Fills Rows() with the lines (the first two are never rows) that `filter` keeps (upper-cased
    // ASCII, found in the id or the description). Stops early when the search text changes
    // while messages run.
    void PopulateList(const QString& filename, const QString& filter, bool force);
    const QList<TFiDirRow>& Rows() const { return FRows; }

    // The search field changed (while it has the focus).
    void SearchChanged(const QString& text);
    void ActivateRepopulation();
    void TimerFired();
    const QString& SearchString() const { return FSearchString; }
    // The field's text when it gets or loses the focus: the placeholder shows while nothing is
    // searched.
    QString SearchFieldTextOnEnter(const QString& current) const;
    QString SearchFieldTextOnExit(const QString& current) const;

    // The choice of row `index` (-1: none selected).
    TINTUBID Choose(int index) const;

    const QString& FileName() const { return FFileName; }
    const QString& Filter() const { return FFilter; }

    // Tick source for the 500 ms pump cadence (tests fix it).
    void SetTickSource(std::function<qint64()> ticks) { FTicks = std::move(ticks); }

private:
    void ProcessMessages();

    Host FHost;
    std::function<qint64()> FTicks;
    QStringList FList;
    QList<TFiDirRow> FRows;
    QString FFileName;
    QString FFilter;
    bool FTimerEnabled = true;
    QString FSearchString;
    bool FNeedRepopulate = true;
};

// The whole look-up of the "Look up" button.
class TFiDirLookup {
public:
    // Shows the list of `dir` (filled for the current search text) and answers the chosen row
    // index, or -1 when cancelled.
    using SelectRow = std::function<int(TFiDirList& dir)>;

    // Start masks under the common application-data folder, in search order.
    static QStringList SearchMasks(const QString& commonAppData);
    // The directory file: the first "fidir.txt" below the masks, else "fidir-qfx.txt" in
    // `programFolder` when it exists; empty when neither.
    static QString LocateDirectoryFile(const QString& commonAppData, const QString& programFolder);
    // Finds the file and lets the user pick; tells the user (MsgBox) when there is no file.
    static TINTUBID LookupINTUBID(TFiDirList& dir, const SelectRow& select);
    static TINTUBID SelectBankID(TFiDirList& dir, const QString& filename, const SelectRow& select);
};
