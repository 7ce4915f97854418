// Separator, header line and header names of a delimited-text file, and the detection entry.
#include "csvimport/CSVInternal.h"
#include "csvimport/CSVKeywords.h"
#include "model/AmountHelper.h"
#include "model/MatchHelper.h"
#include "platform/Locale.h"
#include "platform/ProcessState.h"
#include "platform/StrUtils.h"

#include <vector>

using namespace csvimport;

namespace {

QStringList DefaultCandidates() {
    return {QStringLiteral(","), QStringLiteral("\t"), QStringLiteral(";"), QStringLiteral("|")};
}

QStringList& CandidateList() {
    static QStringList list = DefaultCandidates();
    return list;
}

void ResetCandidates() {
    CandidateList() = DefaultCandidates();
}

const StateResetRegistrar resetCandidates(&ResetCandidates);

int FieldCountOfFirstLines(const QStringList& lines, QChar sep) {
    const QString noise = QStringLiteral("; ; ; ; ,");
    int sum = 0;
    QStringList fields;
    const qsizetype n = qMin<qsizetype>(lines.size(), 20);
    for (qsizetype i = 0; i < n; ++i) {
        SplitCSVLine(RemoveAll(lines[i], noise), fields, sep);
        sum += static_cast<int>(fields.size());
    }
    return sum;
}

int SpecialLayoutLine(const QStringList& lines) {
    const QString layout = QStringLiteral("Date,Libellé,Montant(EUROS),Montant(FRANCS)");
    const qsizetype n = qMin<qsizetype>(lines.size(), 22);
    for (qsizetype i = 0; i < n; ++i) {
        QString line = lines[i];
        if (line.replace(u';', u',') == layout) return static_cast<int>(i);
    }
    return -1;
}

bool IsOpeningOrTotalLine(const QString& line) {
    if (TMatchHelper::Match(line, QStringLiteral("\"OPENING BALANCE\""), false, true)) return true;
    return TMatchHelper::Match(line, QStringLiteral("\"TOTAL\""), false, true) && line.size() > 5 &&
           (line[5] == u' ' || line[5] == u':');
}

bool AllBlank(const QStringList& fields) {
    for (const QString& f : fields)
        if (!Trim(f).isEmpty()) return false;
    return true;
}

FieldFacts FactsOfField(const QString& f) {
    // Parsed once: looking the list up by its text cost a hash of it for every field.
    static const TMatchList headerWords(keywords::HeaderWords());
    return {IsAmount(f) || ProbeIsDate(f), headerWords.Match(TNormalizedValue(f), false, false)};
}

// Header words raise the score; a date or an amount in any field rules the line out.
int HeaderScore(const QStringList& fields, FieldFactsMemo& memo) {
    int score = 0;
    for (const QString& f : fields) {
        if (f.isEmpty()) continue;
        const FieldFacts facts = memo.Of(f, FactsOfField);
        if (facts.dateOrAmount) return -1000;
        if (facts.headerWord) ++score;
    }
    return score;
}

bool LooksLikeNumber(const QString& field) {
    auto numberEdge = [](QChar c, bool last) {
        return c.isDigit() || c == u'(' || c == u'-' || (last && c == u')');
    };
    return numberEdge(field.front(), false) && numberEdge(field.back(), true);
}

// The name as names are compared: trimmed, in upper case. Most names are ASCII, which UpperCase
// maps: the full case mapping cost a thousand instructions a name.
QString NameKey(const QString& name) {
    const QString key = Trim(name);
    for (const QChar c : key)
        if (c.unicode() >= 0x80) return key.toUpper();
    return UpperCase(key);
}

// Later names equal to an earlier one get their position appended; a suffix that collides
// again gets another, so stored profiles keep naming the same columns.
//
// Name j meets the earlier names in order and takes its position as a suffix each time it equals
// one (as it stands by then), so the earlier names are looked up by key instead of compared one by
// one: comparing every pair made a line of 150,000 fields take hours.
void MakeNamesUnique(QStringList& header) {
    const qsizetype n = header.size();
    QStringList keys;
    keys.reserve(n);
    // The names made so far by key: the first and the last position, and from each position the
    // next one with the same key.
    struct Chain {
        qsizetype first, last;
    };
    TextMap<Chain> chains;
    chains.reserve(static_cast<size_t>(n));
    std::vector<qsizetype> nextSame(static_cast<size_t>(n), -1);
    bool collided = false; // some name ended equal to an earlier one, which the second pass settles
    for (qsizetype j = 0; j < n; ++j) {
        QString key = NameKey(header[j]);
        qsizetype met = -1; // the position of the earlier name it equalled last
        for (;;) {
            const auto [it, added] = chains.try_emplace(key, Chain{j, j});
            if (added) break;
            Chain& chain = it->second;
            qsizetype at = chain.first;
            while (at >= 0 && at <= met)
                at = nextSame[static_cast<size_t>(at)];
            if (at < 0) { // no earlier name of this key is left to meet
                nextSame[static_cast<size_t>(chain.last)] = j;
                chain.last = j;
                collided = true;
                break;
            }
            met = at;
            header[j] += QString::number(j);
            key = NameKey(header[j]);
        }
        keys.append(key);
    }
    if (!collided) return; // the keys are all different already
    TextSet seen;
    seen.reserve(static_cast<size_t>(n));
    for (qsizetype j = 0; j < n; ++j) {
        while (!seen.insert(keys[j]).second) {
            header[j] += QString::number(j);
            keys[j] = NameKey(header[j]);
        }
    }
}

} // namespace

QStringList& SeparatorCandidates() {
    return CandidateList();
}

QStringList& PreferredSeparatorFirst(QChar ch) {
    QStringList& list = CandidateList();
    const QString s(ch);
    const qsizetype i = list.indexOf(s);
    if (i == 0) return list;
    if (i > 0) list.removeAt(i);
    list.prepend(s);
    return list;
}

QChar DetectFieldSeparator(const QStringList& lines, QChar preferred) {
    if (lines.isEmpty()) return preferred;
    const QStringList candidates = PreferredSeparatorFirst(preferred);
    int best = -1;
    QChar answer = preferred;
    for (const QString& c : candidates) {
        const int sum = FieldCountOfFirstLines(lines, c[0]);
        if (sum > best) {
            best = sum;
            answer = c[0];
        }
    }
    return answer;
}

int DetectHeaderLine(const QStringList& lines, QChar sep) {
    FieldFactsMemo memo;
    return csvimport::DetectHeaderLine(lines, sep, memo);
}

bool IsHeaderLine(const QStringList& lines, QChar sep, int StartLine) {
    FieldFactsMemo memo;
    return csvimport::IsHeaderLine(lines, sep, StartLine, memo);
}

// The header line tests over one memo, so that a field is probed once however often it is met (a
// wide line, or data lines that repeat their dates).
int csvimport::DetectHeaderLine(const QStringList& lines, QChar sep, FieldFactsMemo& memo) {
    const int special = SpecialLayoutLine(lines);
    if (special >= 0) return special;
    int best = 0;
    int answer = 0;
    bool lookAtSignatures = true;
    QStringList fields;
    QStringList previous;
    for (int i = 0; i < lines.size(); ++i) {
        const QString& line = lines[i];
        if (IsOpeningOrTotalLine(line)) continue;
        SplitCSVLine(line, fields, sep);
        if (i > 0 && lookAtSignatures) {
            // A line starting with a date under a line whose second field is a date: data begins.
            SplitCSVLine(lines[i - 1], previous, sep);
            const QString before = RowTypeSignature(previous, QStringLiteral("E"));
            const QString here = RowTypeSignature(fields, QStringLiteral("E"));
            lookAtSignatures = here.isEmpty();
            if ((before.startsWith(QLatin1String("ND")) || before.startsWith(QLatin1String("SD"))) &&
                here.startsWith(u'D')) {
                answer = i;
                continue;
            }
        }
        if (AllBlank(fields)) continue;
        const int score = HeaderScore(fields, memo);
        if (score > best && score > 2) {
            best = score;
            answer = i;
        }
        if (i > 1000) break;
    }
    return answer;
}

bool csvimport::IsHeaderLine(const QStringList& lines, QChar sep, int StartLine, FieldFactsMemo& memo) {
    if (StartLine < 1) StartLine = 1;
    if (lines.size() < StartLine) return false;
    const QString& line = lines[StartLine - 1];
    if (Trim(RemoveAll(line, QString(sep))).isEmpty()) return false;
    QStringList fields;
    SplitCSVLine(line, fields, sep);
    for (const QString& f : fields) {
        if (f.isEmpty()) continue;
        // A first row holding a date or an amount is data, whatever its edges look like.
        if (LooksLikeNumber(f) || memo.Of(f, FactsOfField).dateOrAmount) return false;
    }
    return true;
}

bool GetCSVHeader(const QStringList& lines, QStringList& header, const TCSVConfig& config) {
    header.clear();
    const int start = config.FirstLine();
    if (lines.size() < start) return false;
    const QChar sep = config.CFieldSeparator;
    SplitCSVLine(lines[start - 1], header, sep);
    for (qsizetype k = 0; k < header.size(); ++k)
        if (!config.CHasHeader || header[k].isEmpty())
            header[k] = QStringLiteral("Field") + QString::number(k + 1);
    if (lines.size() > start + 1) {
        // The first record after the header, which may run on over several lines.
        const qsizetype end = RecordEnd(lines, start);
        QStringList next;
        SplitCSVLine(end < 0 ? lines[start] : RecordText(lines, start, end), next, sep);
        while (header.size() < next.size())
            header.append(QStringLiteral("Field") + QString::number(header.size() + 1));
    }
    MakeNamesUnique(header);
    return true;
}

void DetectCSVConfig(const QStringList& lines, const QString& dateFormat, TCSVConfig& config) {
    LearnedOrderGuard guard;
    ClearCSVConfig(config);
    config.CDateFormat = dateFormat;
    // The import loop drops the blank top lines; the start line must count as it does.
    QStringList work = lines;
    TrimLeadingEmptyLines(work);
    config.CFieldSeparator = DetectFieldSeparator(work, CurrentLocale().listSeparator);
    FieldFactsMemo memo;
    config.StartLine = csvimport::DetectHeaderLine(work, config.CFieldSeparator, memo) + 1;
    config.CHasHeader = csvimport::IsHeaderLine(work, config.CFieldSeparator, config.StartLine, memo);
    if (work.isEmpty()) return;
    // The names depend on the file format alone: made once for both recognitions.
    QStringList header;
    GetCSVHeader(work, header, config);
    if (config.CHasHeader) {
        MatchColumns(work, header, config);
        GuessColumns(work, header, config);
        config.ReadyWithoutReview = true;
    } else {
        config.ReadyWithoutReview = GuessColumns(work, header, config);
    }
}
