// A message for the user, kept apart from the language it is told in until it is told.
//
// The core builds what it has to say about a file (a page left out, a value that could not be
// read, a file refused) as a TUserText: the key of its wording in the language files with the
// English wording, and the values that fill its places %1 to %9. The window tells it in its own
// language, the command line in English; a language without a translation of the key (a user's
// language file made before the key existed) tells it in English too.
//
// A plain QString converts to a text without a key, told alike in every language. A note a
// reader adds as a plain text is therefore still told, in English, until its wording gets a key:
// a line in MessageTexts.h and the same key in the language files.
#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <vector>

// The key of a wording in the main window's section of the language files, with its English.
struct TTextKey {
    quint16 key;
    const char* english;
};

class TUserText {
public:
    TUserText() = default;
    // A text told as it is, in every language.
    TUserText(const QString& plain); // NOLINT(google-explicit-constructor): every QString is one
    // The wording of `key`, its places filled with `values` in order (%1 the first).
    TUserText(const TTextKey& key, std::vector<TUserText> values = {});

    // A wording that is the same in every language ("%1: %2"), its places filled with texts that
    // are told in the language.
    static TUserText Pattern(const QString& pattern, std::vector<TUserText> values);
    // The texts on lines of their own.
    static TUserText Lines(std::vector<TUserText> lines);

    // In English: for the command line, logs and tests.
    QString English() const;
    // In the window's language (see UserTextTranslations).
    QString Text() const;
    bool isEmpty() const { return English().isEmpty(); }
    // The key of the wording; 0 for a text without one.
    quint16 Key() const { return key_; }

private:
    enum class Kind { Plain, Keyed, Pattern, Lines };
    QString Told(bool translated) const;

    Kind kind_ = Kind::Plain;
    quint16 key_ = 0;
    QString wording_; // the plain text, the English of the key, or the pattern
    std::vector<TUserText> values_;
};

// "FILE: text", the form of every line about one file.
TUserText FileNote(const QString& fileName, const TUserText& text);
// Each text in English.
QStringList EnglishTexts(const QList<TUserText>& texts);

// The window's translations of the keyed wordings, by key. The window replaces them after each
// translation pass; a key without one, or whose translation lacks a place or has one too many,
// is told in English. Process-wide; the state reset empties it.
namespace UserTextTranslations {
void Replace(QHash<quint16, QString> translations);
QString Of(quint16 key);
} // namespace UserTextTranslations
