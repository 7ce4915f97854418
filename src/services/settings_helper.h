// Persistent settings in two INI files of the current user: the product's own file and the
// maker-wide "brindlecot.ini". Scalars live in section "main"; a string list keeps its count in
// "main" under its key and its items in section "main_" + key under "0", "1", ...
// Every write goes to disk before it returns; a write that fails raises EIniFileException.
#pragma once

#include "platform/DateTime.h"
#include "platform/IniFile.h"

#include <QString>
#include <QStringList>
#include <memory>

class TStorage {
public:
    TStorage();
    ~TStorage();
    TStorage(const TStorage&) = delete;
    TStorage& operator=(const TStorage&) = delete;

    // Closes the current file and opens `aFileName`; the file is created by the first write.
    void AssignFile(const QString& aFileName);
    QString FileName() const;
    // The folder of the file, with a trailing separator.
    QString StorageFolder() const;

    // Without a file every read gives the default.
    QString ReadString(const QString& key, const QString& value);
    int ReadInteger(const QString& key, int value);
    bool ReadBoolean(const QString& key, bool value);
    TDateTime ReadDate(const QString& key, TDateTime value);
    double ReadFloat(const QString& key, double value);
    // Replaces the list's items; without a file the list is left as it is.
    void ReadStringList(const QString& key, QStringList& value);

    // Without a file writes do nothing.
    void WriteString(const QString& key, const QString& value);
    void WriteInteger(const QString& key, int value);
    void WriteBoolean(const QString& key, bool value);
    void WriteDate(const QString& key, TDateTime value);
    void WriteFloat(const QString& key, double value);
    void WriteStringList(const QString& key, const QStringList& value);

    void DeleteValue(const QString& key);
    bool ValueStored(const QString& key);
    // Writes what is still pending to disk.
    void Flush();
    // Opens the file again, reading what is on disk now.
    void Reload();

private:
    void CloseIni();

    QString FIniFileName;
    std::unique_ptr<TIniFile> FIni;
};

// The per-product and the maker-wide store, created without a file on first use.
TStorage& AppStorage();
TStorage& CompanyStorage();

// Places both files in the user's configuration folder: directly there when the file already
// lies there from an earlier installation, otherwise in its "Brindlecot" sub-folder, created
// when missing.
void InitSettingsStorage(const QString& appName);
