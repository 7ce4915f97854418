#include "pdf/PDFExtractor.h"

#include "model/MatchHelper.h"
#include "model/TextRoutines.h"
#include "pdf/PDFTrace.h"
#include "platform/MessageTexts.h"
#include "platform/StrUtils.h"
#include "platform/pdfengine/PdfText.h"

#include <algorithm>
#include <cmath>
#include <exception>

namespace {

int RoundHalfEven(double x) {
    return static_cast<int>(std::nearbyint(x));
}

// A run joins the current line when it starts above the line's middle and its height is within
// a factor 1.5 of the line's (or it does not lie lower than the line's top).
bool JoinsLine(const TLine* L, const TTextElement* c) {
    if (!L || c->Top > L->Middle) return false;
    const double lineHeight = L->Height();
    if (c->Height > 0 && lineHeight / c->Height > 1.5 && c->Top > L->Top) return false;
    if (c->Height / lineHeight > 1.5 && c->Top > L->Top) return false;
    return true;
}

void BuildLines(TPage& page) {
    TLine* current = nullptr;
    int n = 0;
    for (TTextElement* c : std::as_const(page.Chars)) {
        if (!JoinsLine(current, c)) {
            ++n;
            current = page.Arena().NewLine();
            current->LineNumber = n;
            page.Lines.append(current);
        }
        current->AddText(c);
        c->LineNumber = n;
    }
}

// A write right after the run's own classification: left out when it repeats the value and that
// classification settled, since it would find the same type and change nothing.
void WriteAgain(TTextElement* c, QChar dash) {
    if (c->Value().contains(dash))
        c->SetValue(QString(c->Value()).replace(dash, u'-'));
    else if (!c->ClassificationSettled())
        c->SetValue(c->Value());
}

// The run's text written three times through the classifying setter: no-break spaces, en dashes
// and em dashes made plain. The first write classifies the run in the state the line building
// finds; the others only when they change the text or the first changed that state.
void CleanRunValue(TTextElement* c) {
    c->SetValue(NormalizeSpaces(c->Value()));
    WriteAgain(c, QChar(0x2013));
    WriteAgain(c, QChar(0x2014));
}

int GapUnit(double height) {
    return std::max(RoundHalfEven(height * 20 / 100), 3);
}

// A new word of the run's text, which the run's classification (the last one made) gives its type
// when it settled.
TTextElement* StartWord(TPage& page, const TTextElement* c) {
    TElementArena& arena = page.Arena();
    TTextElement* w = c->ClassificationSettled()
                          ? arena.NewElementLike(*c, c->Top, c->Left, c->Height, c->Width)
                          : arena.NewElement(c->Value(), c->Top, c->Left, c->Height, c->Width);
    page.Texts.append(w);
    return w;
}

// Only text joins text: close runs directly, a little farther ones with one blank.
bool AppendToWord(TTextElement* w, const TTextElement* c, int g) {
    const int d = c->Left - w->Right();
    if (d < 0 || !c->isText() || !w->isText()) return false;
    if (d < 2 * g)
        w->SetValue(w->Value() + c->Value());
    else if (d < 4 * g)
        w->SetValue(Trim(w->Value()) + QLatin1Char(' ') + c->Value());
    else
        return false;
    w->Width = c->Right() - w->Left + 1;
    return true;
}

// Text printed twice at one place (fake bold) becomes one word. Whole normalised values are
// compared: a value is never read as a keyword list.
TTextElement* DropRepeatedWord(TPage& page, TTextElement* w) {
    if (page.Texts.size() <= 2) return w;
    TTextElement* last = page.Texts.last();
    TTextElement* previous = page.Texts.at(page.Texts.size() - 2);
    if (last->Top != previous->Top || last->Left != previous->Left) return w;
    if (TMatchHelper::NormalizeValue(last->Value()) != TMatchHelper::NormalizeValue(previous->Value()))
        return w;
    page.Texts.removeLast();
    return previous;
}

void BuildWords(TPage& page, TLine* L) {
    SortByLeft(L->Texts);
    int g = GapUnit(L->Height());
    TTextElement* w = nullptr;
    long long sum = 0;
    int count = 0;
    for (TTextElement* c : std::as_const(L->Texts)) {
        CleanRunValue(c);
        if (!w || !AppendToWord(w, c, g)) {
            w = StartWord(page, c);
            sum = 0;
            count = 0;
        }
        w = DropRepeatedWord(page, w);
        sum += page.Texts.size() > 2 ? page.Texts.last()->Height : c->Height;
        ++count;
        g = GapUnit(double(sum) / count);
    }
}

} // namespace

QString RunTraceLine(const QString& tag, const TPage& page, const TTextElement& e) {
    return tag + QString::number(page.Number) + QLatin1Char(':') + e.Value() + QStringLiteral(";(t:") +
           QString::number(e.Top) + QStringLiteral(";b:") + QString::number(e.Bottom()) +
           QStringLiteral(";l:") + QString::number(e.Left) + QStringLiteral(";r:") +
           QString::number(e.Right()) + QStringLiteral(";h:") + QString::number(e.Height) +
           QStringLiteral(";t:") + e.ElementTypeAsString() + QLatin1Char(')');
}

TPDFExtractor::TPDFExtractor() : opener_(&PopplerFileOpener()) {}

TPDFExtractor::TPDFExtractor(PdfOpener& opener) : opener_(&opener) {}

TPDFExtractor::~TPDFExtractor() = default;

TPDFOpenStatus TPDFExtractor::Parse(const QString&, TPageList&, const TPDFVisualParseCallback&) {
    PDFTrace([] { return QStringLiteral("no PDFExtractor descendent defined"); });
    return TPDFOpenStatus::CannotOpen;
}

TPDFOpenStatus TPDFExtractor::Process(const QString& fileName, TPageList& pages,
                                      const TPDFVisualParseCallback& visualparsecallback) {
    // Nothing a file does may leave the extractor as an exception: a failure is a file that
    // cannot be read.
    notes_.clear();
    try {
        PDFTrace([] { return QStringLiteral("parse"); });
        const TPDFOpenStatus status = Parse(fileName, pages, visualparsecallback);
        PDFTrace([] { return QStringLiteral("post parse"); });
        PostParse(pages, visualparsecallback);
        return status;
    } catch (const std::exception&) {
        pages.Clear();
        return TPDFOpenStatus::CannotOpen;
    }
}

bool TPDFExtractor::PageReadable(PdfDocument& doc, int number, const QString& fileName) {
    // A page left out used to vanish without a word; the user is told which one and why.
    switch (doc.PageProblem(number - 1)) {
    case PdfPageProblem::None:
        return true;
    case PdfPageProblem::TooLarge:
        notes_.append(FileNote(fileName, TUserText(MessageTexts::PageTooLarge, {QString::number(number)})));
        return false;
    case PdfPageProblem::Unreadable:
        break;
    }
    notes_.append(FileNote(fileName, TUserText(MessageTexts::PageLeftOut, {QString::number(number)})));
    return false;
}

void TPDFExtractor::PostParse(TPageList& pages, const TPDFVisualParseCallback&) {
    for (const auto& page : pages) {
        PDFTrace([&] { return QStringLiteral("final page:") + QString::number(page->Number); });
        SortByChar(page->Chars);
        BuildLines(*page);
        for (TLine* L : std::as_const(page->Lines))
            BuildWords(*page, L);
    }
}
