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

qsizetype FirstLines(CSVLineViews lines, qsizetype n) {
    return qMin<qsizetype>(static_cast<qsizetype>(lines.size()), n);
}

int FieldCountOfFirstLines(CSVLineViews lines, QChar sep) {
    const QString noise = QStringLiteral("; ; ; ; ,");
    int sum = 0;
    FieldRow row;
    for (qsizetype i = 0; i < FirstLines(lines, 20); ++i) {
        const QString line = RemoveAll(lines[i].toString(), noise);
        SplitFields(line, sep, row);
        sum += static_cast<int>(row.fields.size());
    }
    return sum;
}

int SpecialLayoutLine(CSVLineViews lines) {
    const QString layout = QStringLiteral("Date,Libellé,Montant(EUROS),Montant(FRANCS)");
    for (qsizetype i = 0; i < FirstLines(lines, 22); ++i) {
        if (lines[i].size() != layout.size()) continue;
        QString line = lines[i].toString();
        if (line.replace(u';', u',') == layout) return static_cast<int>(i);
    }
    return -1;
}

bool IsOpeningOrTotalLine(const QString& line) {
    static const TKeywordList opening(keywords::OpeningBalance()), total(keywords::Total());
    if (opening.Match(line, false, true)) return true;
    return total.Match(line, false, true) && line.size() > 5 && (line[5] == u' ' || line[5] == u':');
}

bool AllBlank(const CSVFieldViews& fields) {
    for (const QStringView f : fields)
        if (!TrimView(f).isEmpty()) return false;
    return true;
}

FieldFacts FactsOfField(const QString& f) {
    // Parsed once: looking the list up by its text cost a hash of it for every field.
    static const TKeywordList headerWords(keywords::HeaderWords());
    return {IsAmount(f) || ProbeIsDate(f), headerWords.Match(TNormalizedValue(f), false, false)};
}

// Header words raise the score; a date or an amount in any field rules the line out.
int HeaderScore(const CSVFieldViews& fields, FieldFactsMemo& memo) {
    int score = 0;
    for (const QStringView f : fields) {
        if (f.isEmpty()) continue;
        const FieldFacts facts = memo.Of(f, FactsOfField);
        if (facts.dateOrAmount) return -1000;
        if (facts.headerWord) ++score;
    }
    return score;
}

bool LooksLikeNumber(QStringView field) {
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

namespace {

QChar FieldSeparatorOf(CSVLineViews lines, QChar preferred) {
    if (lines.empty()) return preferred;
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

} // namespace

QChar DetectFieldSeparator(const QStringList& lines, QChar preferred) {
    return FieldSeparatorOf(LineViews(ViewsOf(lines)), preferred);
}

int DetectHeaderLine(const QStringList& lines, QChar sep) {
    FieldFactsMemo memo;
    return csvimport::DetectHeaderLine(LineViews(ViewsOf(lines)), sep, memo);
}

bool IsHeaderLine(const QStringList& lines, QChar sep, int StartLine) {
    FieldFactsMemo memo;
    return csvimport::IsHeaderLine(LineViews(ViewsOf(lines)), sep, StartLine, memo);
}

// The header line tests over one memo, so that a field is probed once however often it is met (a
// wide line, or data lines that repeat their dates).
int csvimport::DetectHeaderLine(CSVLineViews lines, QChar sep, FieldFactsMemo& memo) {
    const int special = SpecialLayoutLine(lines);
    if (special >= 0) return special;
    int best = 0;
    int answer = 0;
    bool lookAtSignatures = true;
    FieldRow fields;
    FieldRow previous;
    for (int i = 0; i < static_cast<qsizetype>(lines.size()); ++i) {
        const QStringView line = lines[i];
        if (IsOpeningOrTotalLine(line.toString())) continue;
        SplitFields(line, sep, fields);
        if (i > 0 && lookAtSignatures) {
            // A line starting with a date under a line whose second field is a date: data begins.
            SplitFields(lines[i - 1], sep, previous);
            const QString before = RowSignature(previous.fields, QStringLiteral("E"));
            const QString here = RowSignature(fields.fields, QStringLiteral("E"));
            lookAtSignatures = here.isEmpty();
            if ((before.startsWith(QLatin1String("ND")) || before.startsWith(QLatin1String("SD"))) &&
                here.startsWith(u'D')) {
                answer = i;
                continue;
            }
        }
        if (AllBlank(fields.fields)) continue;
        const int score = HeaderScore(fields.fields, memo);
        if (score > best && score > 2) {
            best = score;
            answer = i;
        }
        if (i > 1000) break;
    }
    return answer;
}

bool csvimport::IsHeaderLine(CSVLineViews lines, QChar sep, int StartLine, FieldFactsMemo& memo) {
    if (StartLine < 1) StartLine = 1;
    if (static_cast<qsizetype>(lines.size()) < StartLine) return false;
    const QStringView line = lines[StartLine - 1];
    if (Trim(RemoveAll(line.toString(), QString(sep))).isEmpty()) return false;
    FieldRow row;
    SplitFields(line, sep, row);
    for (const QStringView f : row.fields) {
        if (f.isEmpty()) continue;
        // A first row holding a date or an amount is data, whatever its edges look like.
        if (LooksLikeNumber(f) || memo.Of(f, FactsOfField).dateOrAmount) return false;
    }
    return true;
}

bool GetCSVHeader(const QStringList& lines, QStringList& header, const TCSVConfig& config) {
    return GetHeader(LineViews(ViewsOf(lines)), header, config);
}

bool csvimport::GetHeader(CSVLineViews lines, QStringList& header, const TCSVConfig& config) {
    header.clear();
    const int start = config.FirstLine();
    const auto count = static_cast<qsizetype>(lines.size());
    if (count < start) return false;
    const QChar sep = config.CFieldSeparator;
    FieldRow row;
    SplitFields(lines[start - 1], sep, row);
    header = TextsOf(row.fields);
    for (qsizetype k = 0; k < header.size(); ++k)
        if (!config.CHasHeader || header[k].isEmpty())
            header[k] = QStringLiteral("Field") + QString::number(k + 1);
    if (count > start + 1) {
        // The first record after the header, which may run on over several lines.
        const qsizetype end = RecordEnd(lines, start);
        const QString next = RecordText(lines, start, end < 0 ? start : end);
        SplitFields(next, sep, row);
        while (header.size() < row.fields.size())
            header.append(QStringLiteral("Field") + QString::number(header.size() + 1));
    }
    MakeNamesUnique(header);
    return true;
}

void DetectCSVConfig(const QStringList& lines, const QString& dateFormat, TCSVConfig& config) {
    DetectCSVConfig(LineViews(ViewsOf(lines)), dateFormat, config);
}

void DetectCSVConfig(CSVLineViews lines, const QString& dateFormat, TCSVConfig& config) {
    LearnedOrderGuard guard;
    ClearCSVConfig(config);
    config.CDateFormat = dateFormat;
    // The import loop passes over the blank top lines; the start line must count as it does.
    const CSVLineViews work = lines.subspan(static_cast<std::size_t>(LeadingEmptyLines(lines)));
    config.CFieldSeparator = FieldSeparatorOf(work, CurrentLocale().listSeparator);
    FieldFactsMemo memo;
    config.StartLine = csvimport::DetectHeaderLine(work, config.CFieldSeparator, memo) + 1;
    config.CHasHeader = csvimport::IsHeaderLine(work, config.CFieldSeparator, config.StartLine, memo);
    if (work.empty()) return;
    // The names depend on the file format alone: made once for both recognitions.
    QStringList header;
    GetHeader(work, header, config);
    if (config.CHasHeader) {
        MatchColumns(work, header, config);
        GuessColumns(work, header, config);
        config.ReadyWithoutReview = true;
    } else {
        config.ReadyWithoutReview = GuessColumns(work, header, config);
    }
}
