// Keyword tests: is a statement text one of, or does it contain one of, a list of candidates
// written as one comma-separated string ("PAYMENT","DEPOSIT",...). Punctuation, currency signs,
// spaces and case are ignored on the value side, so every recogniser treats them alike.
#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>
#include <QVarLengthArray>
#include <vector>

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

    // The value as Match compares it: punctuation and spaces removed, upper-cased.
    static QString NormalizeValue(const QString& sValue);
    // Drops the parsed candidate lists.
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

// A keyword list parsed once, for a caller that tests many values against the same list: the
// answers are those of TMatchHelper::Match without extra value.
class TMatchList {
public:
    explicit TMatchList(const QString& MatchesAsString);

    // How much of a normalised value the tests "is" and "starts with" can look at: a value
    // normalised only this far gets their answers for the whole value.
    qsizetype ValueLimit() const { return longest_ + 1; }
    // False when the value, once normalised, can neither be nor start with a candidate: its first
    // kept character begins none of them. Cheap, for skipping the normalisation.
    bool MayBeOrStartValue(QStringView value) const;
    bool Match(const TNormalizedValue& value, bool HasToBeExact, bool HastoStartWith) const;

private:
    QStringList candidates_;
    std::vector<quint64> units_; // the units each candidate holds, as bits
    qsizetype longest_ = 0;
    bool hasEmpty_ = false; // an empty candidate, which an empty value is
    QString firstUnits_;    // the first unit of each candidate
};
