// Text clean-up shared by the statement readers: the character clean-up of every text setter,
// the user's renaming rules, a short payee name made from a bank description, check numbers, and
// the small strip routines of the PDF recogniser.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

class TParsedTransaction;

// One split line of a tagged text file (filled and read by the QIF reader).
struct TagValue {
    QString Tag;
    QString SubTag;
    QString Value;
    QString FullValue;
};

// Middle dots and bullets become "-", a left single quotation mark becomes an apostrophe.
QString CleanText(const QString& s);

// One of the user's renaming rules: the name (it may start and/or end with "*") and the value it
// gives. Name and value are kept apart, so either may hold "=".
struct TMappingRule {
    QString name;
    QString value;
    bool operator==(const TMappingRule&) const = default;
};

// The user's renaming rules applied to `s`; `defaultValue` when no rule matches. The kept part of
// a one-sided star rule is cut from `s`, the text that was searched.
QString ApplyMappingRules(const QString& s, const QList<TMappingRule>& rules, const QString& defaultValue);
// A short payee name made from a bank description.
QString SimplifyPayee(const QString& description);
// Removes bank transfer phrases and a date at either end.
QString StripBankPhrases(const QString& s);
// Removes every digit and every "-", "/", ",", "." and space.
QString StripDigitsAndSeparators(const QString& s);
// Trims and removes "*", " T" (any case), "^", "<", ">", "|" and bullets, then trims again.
QString StripMarkerChars(const QString& s);
// The check number written after a check word ("CHECK # 1234" gives 1234), or empty.
QString ExtractCheckNumber(const QString& s);
// Moves text between the fields of T. Each code names the source of one target field, read before
// anything changes: 1 check number, 2 memo, 3 payee, 4 raw category, 5 empty text; any other code
// leaves its target alone. Targets are written payee, memo, check number, raw category.
void RemapFields(TParsedTransaction& T, int payeeFrom, int memoFrom, int checkNumFrom, int categoryFrom);

// Decodes the character entities of SGML and XML text in one left-to-right pass: &amp; &lt; &gt;
// &quot; &apos; (any letter case) and numeric references (&#233; &#xE9;). Anything else, also a
// reference to a code point that does not exist, stays as written.
QString DecodeCharacterEntities(const QString& s);
