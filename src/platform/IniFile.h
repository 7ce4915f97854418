// INI files as the settings store uses them.
//
// Text is UTF-8 (a leading byte-order mark is skipped); lines end in LF, CR LF or CR. A section
// header is "[name]", a value line "key=value". Section names and keys are compared without regard
// to case; the first occurrence wins. Keys and values are trimmed of blanks, and one pair of
// enclosing double or single quotes is removed from a value on reading. Writing quotes a value
// that starts or ends with a blank or that is itself enclosed in quotes, so that every value reads
// back as it was written; a CR or LF inside a key or value is stored as a blank. Comment lines,
// blank lines and other lines are kept as they are.
//
// Changes are kept in memory until UpdateFile(), which writes the whole file through SafeFileWriter
// (a temporary file in the same folder, renamed over the old one), so that the file on disk is
// always either the old or the new version and a pipe or device in its place is never replaced.
// While nothing is pending, a change of the file on disk (by another
// program sharing it) is picked up before the next read or write.
#pragma once

#include <QHash>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <functional>
#include <stdexcept>
#include <vector>

// Raised when the file cannot be written.
class EIniFileException : public std::runtime_error {
public:
    explicit EIniFileException(const QString& message);
    QString Message() const;
};

class TIniFile {
public:
    // Reads the file when it exists; a missing or unreadable file gives an empty one.
    explicit TIniFile(const QString& fileName);

    const QString& FileName() const { return fileName_; }

    QString ReadString(const QString& section, const QString& key, const QString& def);
    bool ValueExists(const QString& section, const QString& key);
    bool SectionExists(const QString& section);
    // The key=value pairs of a section in file order (values decoded as ReadString gives them).
    QList<QPair<QString, QString>> ReadSectionPairs(const QString& section);

    void WriteString(const QString& section, const QString& key, const QString& value);
    void DeleteKey(const QString& section, const QString& key);
    void EraseSection(const QString& section);

    // Writes pending changes; raises EIniFileException ("Unable to write to <file>") on failure,
    // keeping the changes pending.
    void UpdateFile();
    // Drops pending changes and reads the file again.
    void Reload();
    bool Modified() const { return modified_; }

    // Test hook: runs after the new text is complete in the temporary file and before it replaces
    // the file. An exception from it abandons the write (the temporary file is removed).
    using ReplaceHook = std::function<void(const QString& tempPath, const QString& targetPath)>;
    static void SetBeforeReplaceHook(ReplaceHook hook);

private:
    struct Line {
        bool pair = false;
        QString key;   // pair lines
        QString value; // pair lines: decoded value; other lines: the raw text
    };
    struct Section {
        QString name;
        bool header = true; // false for the lines before the first header
        std::vector<Line> lines;
        QHash<QString, qsizetype> index; // folded key -> first pair line
        void Reindex();
    };
    struct Stamp {
        bool exists = false;
        qint64 dev = 0, ino = 0, size = 0, mtimeNs = 0;
        bool operator==(const Stamp&) const = default;
    };

    void Parse(const QByteArray& bytes);
    QByteArray Serialize() const;
    void Sync();
    Section* FindSection(const QString& section);
    static Stamp StampOf(const QString& path);

    QString fileName_;
    std::vector<Section> sections_;
    QHash<QString, qsizetype> sectionIndex_; // folded name -> index in sections_
    Stamp stamp_;
    bool modified_ = false;
};
