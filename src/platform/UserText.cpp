/*
 * Tells a tree of TUserText values in English or in the window's language. Each node first tells
 * its values; then a Plain node returns its wording, Lines joins the values with newlines, and
 * Pattern or Keyed fills %1 to %9 in one pass. A Keyed node uses the translation stored for its
 * key in a process-wide table only when that translation has the same places as the English
 * wording.
 */
#include "platform/UserText.h"

#include "platform/ProcessState.h"

#include <QStringList>
#include <algorithm>

namespace {

QHash<quint16, QString>& Translations() {
    static QHash<quint16, QString> translations;
    return translations;
}

void ResetTranslations() {
    Translations().clear();
}
// Registers the reset, so the state reset empties the table of translations.
const StateResetRegistrar resetTranslations(&ResetTranslations);

// Only % followed by a digit 1 to 9 is a place. "%0", "%%" and a final "%" stay text, and "%12" is
// place 1 followed by the text "2".
bool IsPlace(QStringView text, qsizetype i) {
    return text[i] == u'%' && i + 1 < text.size() && text[i + 1] >= u'1' && text[i + 1] <= u'9';
}

// The places a wording has, each once, in order of their numbers.
QList<int> PlacesOf(QStringView text) {
    QList<int> places;
    for (qsizetype i = 0; i < text.size(); ++i)
        if (IsPlace(text, i) && !places.contains(text[i + 1].unicode() - u'0'))
            places.append(text[i + 1].unicode() - u'0');
    // Sorted so that two wordings compare by their set of places, whatever the order: "%2 in %1"
    // and "%1: %2" both give [1, 2].
    std::sort(places.begin(), places.end());
    return places;
}

// One pass over the wording, so that a value holding "%1" (a file name) is never filled again.
QString Fill(QStringView wording, const QStringList& values) {
    QString out;
    out.reserve(wording.size());
    for (qsizetype i = 0; i < wording.size(); ++i) {
        // %3 gives index 2. A place with no value, such as %4 when there are three values, is
        // copied as it stands.
        const qsizetype index = IsPlace(wording, i) ? wording[i + 1].unicode() - u'1' : -1;
        if (index >= 0 && index < values.size()) {
            out += values[index];
            ++i;
        } else {
            out += wording[i];
        }
    }
    return out;
}

} // namespace

TUserText::TUserText(const QString& plain) : wording_(plain) {}

TUserText::TUserText(const TTextKey& key, std::vector<TUserText> values)
    : kind_(Kind::Keyed), key_(key.key), wording_(QString::fromUtf8(key.english)),
      values_(std::move(values)) {}

TUserText TUserText::Pattern(const QString& pattern, std::vector<TUserText> values) {
    TUserText text(pattern);
    text.kind_ = Kind::Pattern;
    text.values_ = std::move(values);
    return text;
}

TUserText TUserText::Lines(std::vector<TUserText> lines) {
    TUserText text;
    text.kind_ = Kind::Lines;
    text.values_ = std::move(lines);
    return text;
}

QString TUserText::English() const {
    return Told(false);
}

QString TUserText::Text() const {
    return Told(true);
}

QString TUserText::Told(bool translated) const {
    // Values are told first, in the same language, so a keyed value inside a pattern is translated
    // too.
    QStringList values;
    for (const TUserText& value : values_)
        values.append(value.Told(translated));
    switch (kind_) {
    case Kind::Plain:
        return wording_;
    case Kind::Lines:
        return values.join(QChar('\n'));
    case Kind::Pattern:
        return Fill(wording_, values);
    case Kind::Keyed:
        break;
    }
    // English() looks nothing up, so it does not depend on which translations are loaded.
    const QString translation = translated ? UserTextTranslations::Of(key_) : QString();
    // A translation that drops a value or names one the wording has not would tell less.
    const bool usable = !translation.isEmpty() && PlacesOf(translation) == PlacesOf(wording_);
    return Fill(usable ? translation : wording_, values);
}

TUserText FileNote(const QString& fileName, const TUserText& text) {
    return TUserText::Pattern(QStringLiteral("%1: %2"), {fileName, text});
}

QStringList EnglishTexts(const QList<TUserText>& texts) {
    QStringList lines;
    for (const TUserText& text : texts)
        lines.append(text.English());
    return lines;
}

namespace UserTextTranslations {

void Replace(QHash<quint16, QString> translations) {
    Translations() = std::move(translations);
}

QString Of(quint16 key) {
    return Translations().value(key);
}

} // namespace UserTextTranslations
