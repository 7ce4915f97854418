/*
 * Reads the bank directory file and keeps a filtered list of its rows for a search field.
 * TFiDirList loads the file lazily and turns each line into an id, a description and the supported
 * account kinds. It rebuilds its rows when the file or the upper-cased filter changes. A long
 * rebuild yields to the host's message loop every 500 ticks; if new text has arrived, it stops and
 * leaves the timer to run the pass again. TFiDirLookup finds the file under the common application
 * data folder or beside the program, and answers the row that a caller's selection picks.
 */
#include "ui/FiDir.h"

#include "platform/Clock.h"
#include "platform/CodePage.h"
#include "platform/FileRead.h"
#include "platform/StrUtils.h"
#include "services/app3.h"
#include "services/utils.h"
#include "ui/FileSearch.h"
#include "ui/HintHelper.h"

#include <QFileInfo>

QString FiDirNotAllowedText() {
    return QStringLiteral("NOT ALLOWED, MIGHT NOT IMPORT");
}

QString FiDirSearchPlaceholder() {
    return QStringLiteral("Type here to search...");
}

QString FiDirAllSupports() {
    return QStringLiteral("CHECKING,SAVINGS,CREDITLINE,CREDITCARD,INVESTMENT");
}

namespace {

bool IsWholeNumber(const QString& s) {
    // Negative numbers and text that is not a number both fail, since both end up below zero.
    return StrToIntDef(s, -1) >= 0;
}

// Each keyword adds its kinds in a fixed order, so "Banking, Credit" gives
// "CHECKING,SAVINGS,CREDITLINE,CREDITCARD".
QString SupportsOf(const QString& field) {
    const QString up = UpperCase(field);
    QStringList parts;
    if (up.contains(QLatin1String("BANKING"))) parts << QStringLiteral("CHECKING,SAVINGS,CREDITLINE");
    if (up.contains(QLatin1String("CREDIT"))) parts << QStringLiteral("CREDITCARD");
    if (up.contains(QLatin1String("INVEST"))) parts << QStringLiteral("INVESTMENT");
    return parts.join(QChar(','));
}

// The supports named after the description (field index `from` on).
QString ReadSupports(const QStringList& fields, qsizetype from) {
    // The kinds are looked for only from the first field containing "ACTIVE" onward, and that
    // field may itself carry "&WEB-CONNECT".
    qsizetype active = -1;
    for (qsizetype i = from; i < fields.size() && active < 0; ++i)
        if (UpperCase(fields[i]).contains(QLatin1String("ACTIVE"))) active = i;
    if (active < 0) return {};
    for (qsizetype i = active; i < fields.size(); ++i)
        if (UpperCase(fields[i]).contains(QLatin1String("&WEB-CONNECT"))) return SupportsOf(fields[i]);
    return {};
}

} // namespace

TFiDirRow ReadFiDirLine(const QString& line) {
    TFiDirRow row;
    const QStringList fields = SplitDelimited(line, QChar('\t'), QChar('"'), true);
    if (fields.isEmpty()) return row;
    row.id = fields[0];
    qsizetype i = 1;
    // The numbers after the id are skipped, but never the last field. Example:
    // {"123","7","45","First Bank","ACTIVE","Banking&Web-Connect"} stops at i = 3, so the
    // description is "First Bank". The supports read from field 4 on give
    // "CHECKING,SAVINGS,CREDITLINE". With {"id","5"}, the description is "5".
    while (i < fields.size() - 1 && IsWholeNumber(fields[i]))
        ++i;
    if (i < fields.size()) row.description = fields[i];
    row.supports = ReadSupports(fields, i + 1);
    return row;
}

const QStringList& TFiDirList::GetFiDirList() {
    // The file is loaded only while the list is empty, so an empty or unreadable file is tried
    // again at each call. PopulateList clears the list when the file name changes.
    if (FList.isEmpty() && !FFileName.isEmpty() && QFileInfo(FFileName).isFile()) {
        QByteArray bytes;
        QString error;
        if (ReadRegularFile(FFileName, bytes, error)) // a vanished file leaves the list empty
            FList = SplitLines(DecodeSystemText(bytes));
    }
    return FList;
}

void TFiDirList::ProcessMessages() {
    if (FHost.processMessages) FHost.processMessages();
}

void TFiDirList::PopulateList(const QString& filename, const QString& filter, bool force) {
    // Cleared for the length of the pass, so typing delivered inside ProcessMessages only sets
    // FNeedRepopulate instead of restarting the timer.
    FTimerEnabled = false;
    FNeedRepopulate = false;
    const QString wanted = UpperCase(filter);
    if (filename != FFileName) {
        FFileName = filename;
        FList.clear();
        force = true;
    }
    GetFiDirList();
    // When the file and the upper-cased filter are unchanged, the rows stay as they are unless
    // force is set.
    if (force || wanted != FFilter) {
        FFilter = wanted;
        FRows.clear();
        // FTicks, when set, replaces the system tick count.
        const auto ticks = FTicks ? FTicks : [] { return Clock::TickCount(); };
        qint64 last = ticks();
        // The first two lines of the file are not rows.
        for (qsizetype i = 2; i < FList.size(); ++i) {
            // Yields to the host's message loop about every 500 ticks; any typing it delivers is
            // seen by the check just below.
            if (ticks() - last > 500) {
                ProcessMessages();
                last = ticks();
            }
            if (FNeedRepopulate) {
                // The user typed: a later pass applies the newest text, also when this pass was
                // not started by the timer.
                FTimerEnabled = true;
                if (FHost.startTimer) FHost.startTimer();
                return;
            }
            TFiDirRow row = ReadFiDirLine(FList[i]);
            const bool matches = wanted.isEmpty() || UpperCase(row.id).contains(wanted) ||
                                 UpperCase(row.description).contains(wanted);
            // A row without an id is kept only when it has both a description and supported kinds.
            const bool meaningful =
                !row.id.isEmpty() || (!row.description.isEmpty() && !row.supports.isEmpty());
            if (!matches || !meaningful) continue;
            if (row.supports.isEmpty()) row.supports = FiDirNotAllowedText();
            FRows.append(std::move(row));
        }
    }
    // Reached only when the pass ends without being interrupted.
    FTimerEnabled = true;
}

void TFiDirList::SearchChanged(const QString& text) {
    if (text == FSearchString) return;
    FSearchString = text;
    // A change always sets FNeedRepopulate, but the timer is started only when no pass is running.
    ActivateRepopulation();
}

void TFiDirList::ActivateRepopulation() {
    if (FTimerEnabled) {
        // Stopping and restarting a running timer puts the pass off again, so fast typing leads to
        // one rebuild after the last keystroke.
        if (FHost.timerActive && FHost.timerActive()) {
            if (FHost.stopTimer) FHost.stopTimer();
            ProcessMessages();
        }
        if (FHost.startTimer) FHost.startTimer();
    }
    FNeedRepopulate = true;
}

void TFiDirList::TimerFired() {
    if (FHost.stopTimer) FHost.stopTimer();
    // PopulateList clears FNeedRepopulate at its start, and an interrupted pass sets it again. The
    // loop therefore runs until a pass finds no newer text.
    while (FNeedRepopulate)
        PopulateList(FFileName, FSearchString, false);
}

QString TFiDirList::SearchFieldTextOnEnter(const QString& current) const {
    // Entering the field with no search clears the placeholder; leaving it with no search puts the
    // placeholder back.
    return FSearchString.isEmpty() ? QString() : current;
}

QString TFiDirList::SearchFieldTextOnExit(const QString& current) const {
    return FSearchString.isEmpty() ? FiDirSearchPlaceholder() : current;
}

TINTUBID TFiDirList::Choose(int index) const {
    TINTUBID r;
    // An index out of range, including -1 for no selection, gives an empty id and empty supports.
    if (index < 0 || index >= FRows.size()) return r;
    r.id = FRows[index].id;
    r.supports = FRows[index].supports;
    return r;
}

QStringList TFiDirLookup::SearchMasks(const QString& commonAppData) {
    const QString base = IncludeTrailingPathDelimiter(commonAppData);
    return {base + QStringLiteral("Quicken*"), base + QStringLiteral("Intuit/Quicken*"),
            base + QStringLiteral("Intuit/QuickBook*")};
}

QString TFiDirLookup::LocateDirectoryFile(const QString& commonAppData, const QString& programFolder) {
    TMyFileSearcher searcher;
    // A file found in the searched folders takes precedence over the copy beside the program.
    QString path = searcher.SearchForFile(SearchMasks(commonAppData), QStringLiteral("fidir.txt"));
    if (path.isEmpty()) {
        const QString fallback =
            IncludeTrailingPathDelimiter(programFolder) + QStringLiteral("fidir-qfx.txt");
        if (QFileInfo(fallback).isFile()) path = fallback;
    }
    return path;
}

TINTUBID TFiDirLookup::LookupINTUBID(TFiDirList& dir, const SelectRow& select) {
    const QString path = LocateDirectoryFile(CommonAppDataFolder(), App().AppPath);
    if (!path.isEmpty() && QFileInfo(path).isFile()) {
        TINTUBID r = SelectBankID(dir, path, select);
        // A pick with an empty id is returned as a fully empty result; the message appears only
        // when the file is missing.
        if (!r.id.isEmpty()) return r;
        return {};
    }
    MsgBox(MainWindowTexts::Text(MainWindowTexts::BankDirectoryMissing), MB_ICONINFORMATION);
    return {};
}

TINTUBID TFiDirLookup::SelectBankID(TFiDirList& dir, const QString& filename, const SelectRow& select) {
    // Uses the list's current search string without force, so rows already built for the same file
    // and filter are reused.
    dir.PopulateList(filename, dir.SearchString(), false);
    const int chosen = select ? select(dir) : -1;
    return dir.Choose(chosen);
}
