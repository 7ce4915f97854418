// The text the OFX reader cuts: its lines one at a time, from a list, a whole text or a file read
// in pieces, and the buffer that holds them.
#pragma once

#include "platform/FileRead.h"
#include "platform/StrUtils.h"

#include <QStringList>
#include <QStringView>
#include <algorithm>
#include <memory>

namespace ofx {

// The first c in text from `from` on, or -1. What the reader looks for is mostly a few characters
// away: those are looked at one by one, and only a longer search goes to Qt's, whose set-up costs
// more than such a short look.
inline qsizetype IndexOf(QStringView text, char16_t c, qsizetype from) {
    const qsizetype near = std::min(text.size(), from + 32);
    for (qsizetype i = from; i < near; ++i)
        if (text[i].unicode() == c) return i;
    return near < text.size() ? text.indexOf(QChar(c), near) : -1;
}

// The text without the blanks at either end (as TrimView), inline for the reading loop.
inline QStringView Trimmed(QStringView s) {
    const QChar* p = s.data();
    qsizetype b = 0;
    qsizetype e = s.size();
    while (b < e && IsBlankChar(p[b]))
        ++b;
    while (e > b && IsBlankChar(p[e - 1]))
        --e;
    return QStringView(p + b, e - b);
}

// A growing run of UTF-16 units that keeps its room when it is emptied or its front is dropped.
class TextBuffer {
public:
    qsizetype Size() const { return size_; }
    const char16_t* Data() const { return data_.get(); }
    QStringView View(qsizetype from, qsizetype count) const { return QStringView(data_.get() + from, count); }
    void Append(QStringView s) {
        const qsizetype n = s.size();
        if (size_ + n > capacity_) Grow(size_ + n);
        std::copy_n(s.utf16(), n, data_.get() + size_);
        size_ += n;
    }
    void DropFront(qsizetype n) {
        std::copy(data_.get() + n, data_.get() + size_, data_.get());
        size_ -= n;
    }
    void Clear() { size_ = 0; }
    qsizetype Capacity() const { return capacity_; }
    // Room for `capacity` units at once, where the size to come is known.
    void Reserve(qsizetype capacity) {
        if (capacity > capacity_) Resize(capacity);
    }

private:
    void Grow(qsizetype needed) { Resize(std::max<qsizetype>({needed, capacity_ * 2, 256})); }
    // The room not yet written is not touched, so it costs no memory until it is.
    void Resize(qsizetype capacity) {
        auto grown = std::make_unique_for_overwrite<char16_t[]>(static_cast<std::size_t>(capacity));
        std::copy_n(data_.get(), size_, grown.get());
        data_ = std::move(grown);
        capacity_ = capacity;
    }

    std::unique_ptr<char16_t[]> data_;
    qsizetype size_ = 0;
    qsizetype capacity_ = 0;
};

// The lines of the input one at a time: the items of a line list, or the lines of a text cut at
// CR LF, LF or a lone CR exactly as SplitLines cuts them (a final line break adds no empty line),
// without making a list. The text may be whole, or come in pieces read from a file: then only
// the line being cut is held, with the rest of the piece it ends in.
class LineSource {
public:
    explicit LineSource(const QStringList& lines) : list_(&lines), end_(lines.size()) {}
    explicit LineSource(QStringView text) : text_(text), end_(text.size()) {}
    explicit LineSource(TextFilePieces& pieces) : pieces_(&pieces) {}

    // Read in pieces, this may read the next one: a line given before is then no longer valid.
    bool AtEnd() {
        if (pieces_ && next_ >= end_) ReadPiece();
        return next_ >= end_;
    }
    // The next line, valid until the next call to Next or AtEnd; only when not AtEnd().
    QStringView Next() {
        if (list_) return (*list_)[next_++];
        const qsizetype end = LineEnd(); // may move the text read in pieces
        const qsizetype start = next_;
        next_ = end + 1;
        if (end + 1 < text_.size() && text_[end] == u'\r' && text_[end + 1] == u'\n') ++next_;
        return text_.mid(start, end - start);
    }

private:
    // Position of the first CR or LF from next_ on, or the end of the text. Read in pieces, the
    // text grows until it holds the line's end and, after a CR, the LF that may follow it.
    qsizetype LineEnd() {
        for (;;) {
            const qsizetype end = NextBreak();
            const qsizetype needed = end < text_.size() && text_[end] == u'\r' ? end + 1 : end;
            if (!pieces_ || needed < text_.size() || !ReadPiece()) return end;
        }
    }

    // The first CR or LF from next_ on, or the end of the text. A line is mostly a few characters
    // long: those are looked at one by one, for either break at once; a longer one is searched
    // through by Qt, for each break apart. scanned_, nextLf_ and nextCr_ keep where the last
    // searches ended: at a break, or at the end of the text as it then was, before which there is
    // none; so a line that grows piece by piece is searched on, not again, and a text whose lines
    // end in only one of CR and LF is not searched to its end for the other at every long line.
    qsizetype NextBreak() {
        const QChar* p = text_.data();
        const qsizetype n = text_.size();
        qsizetype i = std::max(scanned_, next_);
        const qsizetype near = std::min(n, i + 64);
        while (i < near && p[i].unicode() != u'\n' && p[i].unicode() != u'\r')
            ++i;
        if (i == near && i < n) i = std::min(Find(u'\n', nextLf_, i), Find(u'\r', nextCr_, i));
        scanned_ = i;
        return i;
    }

    // The next c from `from` on, or the end of the text; `at` is where the last search for c
    // ended.
    qsizetype Find(char16_t c, qsizetype& at, qsizetype from) const {
        at = std::max(at, from);
        if (at < text_.size() && text_[at] != QChar(c)) {
            const qsizetype i = text_.indexOf(QChar(c), at);
            at = i < 0 ? text_.size() : i;
        }
        return at;
    }

    // Drops the text already cut and appends the next piece; false at the end of the file.
    bool ReadPiece() {
        if (piecesEnded_) return false;
        if (next_ > 0) {
            held_.DropFront(next_);
            scanned_ = std::max<qsizetype>(0, scanned_ - next_);
            nextLf_ -= next_;
            nextCr_ -= next_;
            next_ = 0;
        }
        QStringView piece;
        piecesEnded_ = !pieces_->Next(piece);
        if (!piecesEnded_) {
            // A line this long is mostly a file written on one line: room for the rest of the file
            // at once, instead of a copy of the line at every doubling.
            if (held_.Size() >= kLongLine && held_.Size() + piece.size() > held_.Capacity())
                held_.Reserve(held_.Size() + piece.size() + qsizetype(pieces_->BytesLeft()));
            held_.Append(piece);
        }
        text_ = held_.View(0, held_.Size());
        end_ = held_.Size();
        return !piecesEnded_;
    }

    const QStringList* list_ = nullptr;
    QStringView text_;
    qsizetype end_ = 0; // lines of the list, or units of the text
    qsizetype next_ = 0;
    qsizetype scanned_ = 0;
    qsizetype nextLf_ = 0;
    qsizetype nextCr_ = 0;
    static constexpr qsizetype kLongLine = qsizetype(4) << 20;
    TextFilePieces* pieces_ = nullptr;
    TextBuffer held_; // the text read in pieces and not yet cut
    bool piecesEnded_ = false;
};

} // namespace ofx
