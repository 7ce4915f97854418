/*
 * Keeps an INI file in memory as a list of sections, each holding its lines and an index from
 * folded key to its first pair line, with a second index from folded section name to position.
 * Parse builds this from the file's bytes, and Serialize writes it back line for line, so comments
 * and unrecognised lines survive. Each read or write first calls Sync, which reads the file again
 * only when nothing is pending and its stat stamp has changed. UpdateFile writes pending changes
 * through SafeFileWriter, runs the process-wide replace hook before committing, and then records
 * the new stamp.
 */
#include "platform/IniFile.h"

#include "platform/FileRead.h"
#include "platform/FileWrite.h"
#include "platform/ProcessState.h"
#include "platform/StrUtils.h"

#include <QFile>
#include <sys/stat.h>

namespace {

// At namespace scope, so that it outlives the settings stores that flush at exit.
TIniFile::ReplaceHook g_hook;

TIniFile::ReplaceHook& Hook() {
    return g_hook;
}

// Registered below, so that a reset of process state drops any hook that was set.
void ResetIniState() {
    Hook() = nullptr;
}
const StateResetRegistrar g_reset(&ResetIniState);

QString Fold(const QString& s) {
    return s.toCaseFolded();
}

// CR and LF would break the line structure of the file.
QString OneLine(const QString& s) {
    QString out = s;
    for (QChar& c : out)
        if (c == QChar('\r') || c == QChar('\n')) c = QChar(' ');
    return out;
}

bool IsQuote(QChar c) {
    return c == QChar('"') || c == QChar('\'');
}

bool EnclosedInQuotes(const QString& s) {
    // Needs the same quote character at both ends and at least two characters. "'a'" qualifies,
    // "'a\"" does not, and a lone quote does not.
    return s.size() >= 2 && IsQuote(s.front()) && s.back() == s.front();
}

QString DecodeValue(const QString& raw) {
    const QString t = Trim(raw);
    // Strips only one pair of quotes, so "\"\"x\"\"" decodes to "\"x\"".
    return EnclosedInQuotes(t) ? t.mid(1, t.size() - 2) : t;
}

QString EncodeValue(const QString& value) {
    if (value.isEmpty()) return value;
    // Quoting makes the value survive DecodeValue's trim and unquote. " a" is written as "\" a\""
    // and reads back as " a", and "'x'" is written as "\"'x'\"" and reads back as "'x'".
    if (IsBlankChar(value.front()) || IsBlankChar(value.back()) || EnclosedInQuotes(value))
        return QChar('"') + value + QChar('"');
    return value;
}

} // namespace

EIniFileException::EIniFileException(const QString& message) : std::runtime_error(message.toStdString()) {}

QString EIniFileException::Message() const {
    return QString::fromStdString(what());
}

void TIniFile::Section::Reindex() {
    index.clear();
    // Backwards, so that the first of repeated keys is the one kept.
    for (qsizetype i = static_cast<qsizetype>(lines.size()) - 1; i >= 0; --i)
        if (lines[static_cast<size_t>(i)].pair) index.insert(Fold(lines[static_cast<size_t>(i)].key), i);
}

TIniFile::TIniFile(const QString& fileName) : fileName_(fileName) {
    Reload();
}

void TIniFile::SetBeforeReplaceHook(ReplaceHook hook) {
    Hook() = std::move(hook);
}

TIniFile::Stamp TIniFile::StampOf(const QString& path) {
    Stamp s;
    struct stat st {};
    // A failed stat leaves exists false with all fields zero, so two missing files give equal
    // stamps.
    if (::stat(QFile::encodeName(path).constData(), &st) != 0) return s;
    s.exists = true;
    s.dev = static_cast<qint64>(st.st_dev);
    s.ino = static_cast<qint64>(st.st_ino);
    s.size = static_cast<qint64>(st.st_size);
    // With nanosecond times, a rewrite within the same second still changes the stamp.
    s.mtimeNs = static_cast<qint64>(st.st_mtim.tv_sec) * 1000000000LL + st.st_mtim.tv_nsec;
    return s;
}

void TIniFile::Reload() {
    stamp_ = StampOf(fileName_);
    // Only a regular file is read: a FIFO in its place would block the start for ever.
    QByteArray bytes;
    QString error;
    // A read error is discarded and the file parses as empty.
    if (stamp_.exists && !ReadRegularFile(fileName_, bytes, error)) bytes.clear();
    Parse(bytes);
    // Any pending changes are dropped along with the old contents.
    modified_ = false;
}

void TIniFile::Sync() {
    // Pending changes take precedence: while modified_ is set, edits made on disk are ignored
    // until UpdateFile overwrites them.
    if (!modified_ && !(StampOf(fileName_) == stamp_)) Reload();
}

void TIniFile::Parse(const QByteArray& bytes) {
    sections_.clear();
    sectionIndex_.clear();
    // The lines before the first header go to this headerless section. It is never entered in
    // sectionIndex_, so lookups by name cannot reach it.
    sections_.push_back(Section{QString(), false, {}, {}});
    QString text = QString::fromUtf8(bytes);
    // The byte-order mark is dropped, and Serialize does not write it back.
    if (text.startsWith(QChar(0xFEFF))) text.remove(0, 1);

    Section* current = &sections_.back();
    const qsizetype n = text.size();
    qsizetype start = 0;
    while (start < n) {
        qsizetype end = start;
        while (end < n && text[end] != QChar('\n') && text[end] != QChar('\r'))
            ++end;
        const QString line = text.mid(start, end - start);
        start = end;
        if (start < n)
            start += (text[start] == QChar('\r') && start + 1 < n && text[start + 1] == QChar('\n')) ? 2 : 1;

        const QString t = Trim(line);
        if (t.startsWith(QChar('['))) {
            const qsizetype close = t.indexOf(QChar(']'));
            // Without a ']', the rest of the line is the name. Text after ']' is ignored, so "[
            // Main ]x" names the section "Main".
            const QString name = Trim(close < 0 ? t.mid(1) : t.mid(1, close - 1));
            const auto found = sectionIndex_.constFind(Fold(name));
            if (found != sectionIndex_.constEnd()) {
                current =
                    &sections_[static_cast<size_t>(found.value())]; // a repeated section continues the first
            } else {
                sectionIndex_.insert(Fold(name), static_cast<qsizetype>(sections_.size()));
                sections_.push_back(Section{name, true, {}, {}});
                current = &sections_.back();
            }
            continue;
        }
        const qsizetype eq = t.indexOf(QChar('='));
        // The comment test comes after the '=' search, so ";a=b" is still kept raw. Raw lines keep
        // their untrimmed text in value.
        if (t.isEmpty() || eq < 0 || t.startsWith(QChar(';')) || t.startsWith(QChar('#'))) {
            current->lines.push_back(Line{false, QString(), line});
            continue;
        }
        // t is already trimmed. "key = \" a \"" gives the key "key" and the value " a ".
        current->lines.push_back(Line{true, Trim(t.left(eq)), DecodeValue(t.mid(eq + 1))});
    }
    // Indexes are built only after every line is in place.
    for (Section& s : sections_)
        s.Reindex();
}

QByteArray TIniFile::Serialize() const {
    QString out;
    for (const Section& s : sections_) {
        // The headerless section gets no header line.
        if (s.header) out += QChar('[') + s.name + QLatin1String("]\n");
        for (const Line& l : s.lines) {
            if (l.pair)
                out += l.key + QChar('=') + EncodeValue(l.value);
            else
                out += l.value;
            // Every line ends in LF, so a CR LF file is rewritten with LF, and a file without a
            // final newline gains one.
            out += QChar('\n');
        }
    }
    return out.toUtf8();
}

TIniFile::Section* TIniFile::FindSection(const QString& section) {
    const auto found = sectionIndex_.constFind(Fold(section));
    // The pointer stays valid only until sections_ grows or shrinks.
    return found == sectionIndex_.constEnd() ? nullptr : &sections_[static_cast<size_t>(found.value())];
}

QString TIniFile::ReadString(const QString& section, const QString& key, const QString& def) {
    Sync();
    const Section* s = FindSection(section);
    if (!s) return def;
    const auto found = s->index.constFind(Fold(key));
    return found == s->index.constEnd() ? def : s->lines[static_cast<size_t>(found.value())].value;
}

bool TIniFile::ValueExists(const QString& section, const QString& key) {
    Sync();
    const Section* s = FindSection(section);
    return s && s->index.contains(Fold(key));
}

bool TIniFile::SectionExists(const QString& section) {
    Sync();
    return FindSection(section) != nullptr;
}

QList<QPair<QString, QString>> TIniFile::ReadSectionPairs(const QString& section) {
    Sync();
    QList<QPair<QString, QString>> pairs;
    if (const Section* s = FindSection(section))
        for (const Line& l : s->lines)
            if (l.pair) pairs.append({l.key, l.value});
    return pairs;
}

void TIniFile::WriteString(const QString& section, const QString& key, const QString& value) {
    Sync();
    // Section and key are flattened and trimmed. The value is only flattened, so its outer blanks
    // are kept and later quoted by EncodeValue.
    const QString cleanSection = Trim(OneLine(section));
    const QString cleanKey = Trim(OneLine(key));
    const QString cleanValue = OneLine(value);
    Section* s = FindSection(cleanSection);
    if (!s) {
        sectionIndex_.insert(Fold(cleanSection), static_cast<qsizetype>(sections_.size()));
        sections_.push_back(Section{cleanSection, true, {}, {}});
        s = &sections_.back();
    }
    const auto found = s->index.constFind(Fold(cleanKey));
    if (found != s->index.constEnd()) {
        Line& l = s->lines[static_cast<size_t>(found.value())];
        // An unchanged value leaves modified_ as it was, so UpdateFile may have nothing to write.
        if (l.value == cleanValue) return;
        l.value = cleanValue;
    } else {
        // After the last line that is not blank, so that blank lines keep separating sections.
        qsizetype at = static_cast<qsizetype>(s->lines.size());
        // For the lines [a=1, "", ""], at ends at 1, so the new pair goes before the two blank
        // lines.
        while (at > 0 && !s->lines[static_cast<size_t>(at - 1)].pair &&
               Trim(s->lines[static_cast<size_t>(at - 1)].value).isEmpty())
            --at;
        s->lines.insert(s->lines.begin() + at, Line{true, cleanKey, cleanValue});
        s->index.insert(Fold(cleanKey), at); // only blank lines followed it
    }
    modified_ = true;
}

void TIniFile::DeleteKey(const QString& section, const QString& key) {
    Sync();
    Section* s = FindSection(section);
    if (!s) return;
    const auto found = s->index.constFind(Fold(key));
    if (found == s->index.constEnd()) return;
    // Erasing shifts the indices of later lines, so the whole index is rebuilt. A later duplicate
    // of the key then becomes the one found.
    s->lines.erase(s->lines.begin() + found.value());
    s->Reindex();
    modified_ = true;
}

void TIniFile::EraseSection(const QString& section) {
    Sync();
    const auto found = sectionIndex_.constFind(Fold(section));
    if (found == sectionIndex_.constEnd()) return;
    // Every section after the erased one moves down by one, so the name index is rebuilt from
    // scratch.
    sections_.erase(sections_.begin() + found.value());
    sectionIndex_.clear();
    for (qsizetype i = 0; i < static_cast<qsizetype>(sections_.size()); ++i)
        if (sections_[static_cast<size_t>(i)].header)
            sectionIndex_.insert(Fold(sections_[static_cast<size_t>(i)].name), i);
    modified_ = true;
}

void TIniFile::UpdateFile() {
    if (!modified_) return;
    const EIniFileException failure(QStringLiteral("Unable to write to %1").arg(fileName_));
    // A new settings file is private to its user.
    SafeFileWriter file(fileName_, 0600);
    // When a write fails, modified_ stays set and the changes remain pending.
    if (!file.Write(Serialize())) throw failure;
    if (Hook()) Hook()(file.TemporaryPath(), file.TargetPath()); // an exception drops the new text
    if (!file.Commit()) throw failure;
    // Recording the stamp of the committed file keeps Sync from treating this write as a change
    // made by another program.
    stamp_ = StampOf(fileName_);
    modified_ = false;
}
