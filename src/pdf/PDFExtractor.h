// Base of the PDF text engines: an engine reads every page of a file into runs of positioned text
// (a page's Chars); PostParse then builds lines and words from them the same way for every engine.
#pragma once

#include "pdf/TextElement.h"
#include "platform/UserText.h"

#include <QString>
#include <QStringList>
#include <functional>

class PdfDocument;
class PdfOpener;

// Handed down to the engines with every element; nothing calls it yet.
using TPDFVisualParseCallback = std::function<void(TTextElement* e)>;

// How opening the file went. Only Opened delivers pages; the others tell a locked or unreadable
// file apart from a statement without text. TooLarge: the document's content is over the size
// limit; no page is read and the file is reported as too large.
enum class TPDFOpenStatus { Opened, PasswordRefused, PasswordCancelled, CannotOpen, TooLarge };

class TPDFExtractor {
public:
    TPDFExtractor();
    // Engines read through `opener` (poppler over files by default).
    explicit TPDFExtractor(PdfOpener& opener);
    virtual ~TPDFExtractor();
    TPDFExtractor(const TPDFExtractor&) = delete;
    TPDFExtractor& operator=(const TPDFExtractor&) = delete;

    // Appends one page per PDF page, its runs of text in Chars. Never throws.
    virtual TPDFOpenStatus Parse(const QString& fileName, TPageList& pages,
                                 const TPDFVisualParseCallback& visualparsecallback);
    // Parse, then PostParse.
    TPDFOpenStatus Process(const QString& fileName, TPageList& pages,
                           const TPDFVisualParseCallback& visualparsecallback);
    // Lines (page.Lines) and words (page.Texts) of every page from its runs.
    void PostParse(TPageList& pages, const TPDFVisualParseCallback& visualparsecallback);
    // The pages the last Process left out, one line each naming the file and the page.
    const QList<TUserText>& NoteTexts() const { return notes_; }
    QStringList Notes() const { return EnglishTexts(notes_); }

protected:
    PdfOpener& Opener() const { return *opener_; }
    // Whether the text of page `number` (from 1) can be read; a page that cannot is noted, and
    // the engine adds it without runs.
    bool PageReadable(PdfDocument& doc, int number, const QString& fileName);

private:
    PdfOpener* opener_;
    QList<TUserText> notes_;
};

// Dots: points times this, 300 to the inch.
inline constexpr double DotsPerPoint = 4.1666666;
