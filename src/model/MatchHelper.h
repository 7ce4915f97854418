// Keyword tests: is a statement text one of, or does it contain one of, a list of candidates
// written as one comma-separated string ("PAYMENT","DEPOSIT",...). Punctuation, currency signs,
// spaces and case are ignored on the value side, so every recogniser treats them alike.
#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>
#include <QVarLengthArray>
#include <array>
#include <utility>
#include <vector>

class TKeywordList;

class TMatchHelper {
public:
    TMatchHelper() = delete;

    // True when the normalised value equals (HasToBeExact) or contains one of the candidates;
    // with HastoStartWith the first occurrence must start the value. ExtraValue, when given, is
    // one more candidate.
    static bool Match(const QString& sValue, const QString& MatchesAsString, bool HasToBeExact = false,
                      bool HastoStartWith = false, const QString& ExtraValue = QString());

    // Index of the first item of `list` that Match accepts, or -1. Items already in ExcludeList
    // and items that match NegativeMatch are skipped; an item "AMOUNT #2" is matched as AMOUNT.
    // Unless `dry`, the matched item is added to ExcludeList so that the next call passes over it.
    static int MatchList(const QStringList& list, const QString& MatchesAsString, bool HasToBeExact,
                         bool HastoStartWith, const QString& ExtraValue, QStringList* ExcludeList,
                         const QString& NegativeMatch = QString(), bool NegativeMatchStart = false,
                         bool dry = false);

    // MatchList with a compiled list and no extra value.
    static int MatchList(const QStringList& list, const TKeywordList& keywords, bool HasToBeExact,
                         bool HastoStartWith, QStringList* ExcludeList);

    // The value as Match compares it: punctuation and spaces removed, upper-cased.
    static QString NormalizeValue(const QString& sValue);
    // Drops the compiled candidate lists.
    static void ResetCache();
};

// A value normalised as TMatchHelper::NormalizeValue does, kept for several tests (short values
// stay on the stack). With a limit only that many units of the result are made: its start.
class TNormalizedValue {
public:
    explicit TNormalizedValue(QStringView value, qsizetype limit = -1);
    QStringView View() const { return QStringView(buf_.constData(), buf_.size()); }

private:
    QVarLengthArray<char16_t, 128> buf_;
};

// A keyword list compiled once: its candidates upper-cased and without spaces and dots, as
// TMatchHelper::Match makes them, kept in one buffer and grouped by their first two units. A test
// compares each position of the value only with the candidates that begin with its next two units,
// and allocates nothing.
// The tests are those of TMatchHelper::Match without extra value, on a value already normalised
// by TMatchHelper::NormalizeValue: is exactly a candidate, starts with one, contains one. An empty
// candidate is exactly the empty value and occurs nowhere.
class KeywordSet {
public:
    explicit KeywordSet(const QString& MatchesAsString);

    bool Test(QStringView normalised, bool HasToBeExact, bool HastoStartWith) const;
    bool Is(QStringView normalised) const;
    bool StartsWith(QStringView normalised) const;
    bool Contains(QStringView normalised) const;

    // Some candidate starts with this unit.
    bool MayStartWith(QChar unit) const { return GroupOf(unit.unicode()) != nullptr; }
    bool HoldsEmpty() const { return holdsEmpty_; }
    // The length of the longest candidate.
    qsizetype Longest() const { return longest_; }
    // The list holds `text` as a candidate, compared without regard to case.
    bool HoldsText(QStringView text) const;

private:
    // A candidate of one unit or more: where it lies in units_, and its second unit (0 for one unit).
    struct Entry {
        quint32 offset;
        quint32 length;
        char16_t second;
    };
    // The candidates that start with one unit: entries [begin, end), those of one unit first, the
    // others from `longer` on in the order of their second unit.
    struct Group {
        quint32 begin = 0, longer = 0, end = 0;
    };

    const Group* GroupOf(char16_t unit) const;
    bool StartsAt(QStringView v, qsizetype at, bool whole) const;

    QString units_;
    std::vector<Entry> entries_;
    std::array<Group, 128> asciiGroups_{};                // the recognisers test every position of long texts
    std::vector<std::pair<char16_t, Group>> otherGroups_; // sorted by unit
    qsizetype longest_ = 0;
    qsizetype shortest_ = 0; // of the candidates that are not empty
    bool holdsEmpty_ = false;
};

// A keyword list compiled once, for callers that test many values against the same list. Every
// keyword list of the recognisers is one of these, made once where the list is named.
// Two faces: Match answers as TMatchHelper::Match without extra value, on a value normalised once
// for several lists; Contains, StartsWith, Is and Test are the recognisers' tests, for which no
// empty value is or holds a word.
class TKeywordList {
public:
    explicit TKeywordList(const QString& MatchesAsString) : text_(MatchesAsString), set_(MatchesAsString) {}

    // The list as one comma-separated string of quoted candidates.
    const QString& Text() const { return text_; }

    bool Match(const TNormalizedValue& value, bool HasToBeExact, bool HastoStartWith) const {
        return set_.Test(value.View(), HasToBeExact, HastoStartWith);
    }
    // As TMatchHelper::Match(value, Text(), HasToBeExact, HastoStartWith).
    bool Match(const QString& value, bool HasToBeExact, bool HastoStartWith) const;

    bool Contains(const QString& value) const;
    bool StartsWith(const QString& value) const;
    bool Is(const QString& value) const;
    // The same tests on a value already normalised by TMatchHelper::NormalizeValue.
    bool Test(QStringView normalised, bool HasToBeExact, bool HastoStartWith) const {
        return !normalised.isEmpty() && set_.Test(normalised, HasToBeExact, HastoStartWith);
    }

    // How much of a normalised value the tests "is" and "starts with" can look at: a value
    // normalised only this far gets their answers for the whole value.
    qsizetype ValueLimit() const { return set_.Longest() + 1; }
    // False when the value, once normalised, can neither be nor start with a candidate: its first
    // kept character begins none of them. Cheap, for skipping the normalisation.
    bool MayBeOrStartValue(QStringView value) const;

private:
    QString text_;
    KeywordSet set_;
};
