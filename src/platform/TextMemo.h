// The one memo of answers derived from a text and the process-wide settings (a value's type, a
// date, a payee): an answer is given again for the same text only while the settings are in the
// generation it was worked out in (SettingsGeneration.h). An answer whose working out changed the
// settings (a date that taught the recogniser its day order) is not kept: given again, it would
// leave that change undone.
#pragma once

#include "platform/SettingsGeneration.h"
#include "platform/texthash/TextHash.h"

#include <QString>
#include <QStringView>
#include <algorithm>
#include <cstddef>
#include <vector>

template <class Answer>
class TextMemo {
public:
    // At most `limit` texts are kept; the memo starts empty again when it is full, so a file of
    // distinct values costs no more than working each out.
    explicit TextMemo(std::size_t limit) : limit_(limit) {}

    // The answer for `text`: remembered, or work(text) (work takes a const QString&).
    template <class Work>
    Answer Of(const QString& text, Work work) {
        return OfKey(
            QStringView(text), [&text] { return text; }, work);
    }
    // The same for a view, which is copied only when its answer has to be worked out.
    template <class Work>
    Answer Of(QStringView text, Work work) {
        return OfKey(
            text, [text] { return text.toString(); }, work);
    }

    void Clear() { shelves_.clear(); }
    std::size_t size() const {
        std::size_t n = 0;
        for (const Shelf& s : shelves_)
            n += s.answers.size();
        return n;
    }

private:
    // The answers of one generation. The memo keeps those of the few generations met last, the
    // one in force first: settings go back and forth (a switch set again for each statement and
    // then learned from its first values), and their answers are found again when they do.
    struct Shelf {
        std::uint64_t generation = 0;
        TextMap<Answer> answers;
    };
    static constexpr std::size_t kShelves = 4;

    template <class MakeKey, class Work>
    Answer OfKey(QStringView text, MakeKey makeKey, Work work) {
        const std::uint64_t generation = SettingsGeneration();
        TextMap<Answer>& answers = ShelfOf(generation);
        if (const auto it = answers.find(text); it != answers.end()) return it->second;
        QString key = makeKey();
        Answer answer = work(key);
        if (generation != SettingsGeneration()) return answer;
        // Found again: `work` may have asked this memo in other settings meanwhile.
        TextMap<Answer>& keep = ShelfOf(generation);
        if (size() >= limit_) {
            shelves_.resize(1);
            if (keep.size() >= limit_) keep.clear();
        }
        keep.emplace(std::move(key), answer);
        return answer;
    }

    // The answers of `generation`, moved to the front; the shelf used least lately makes room.
    TextMap<Answer>& ShelfOf(std::uint64_t generation) {
        if (!shelves_.empty() && shelves_.front().generation == generation) return shelves_.front().answers;
        auto it = std::find_if(shelves_.begin(), shelves_.end(),
                               [generation](const Shelf& s) { return s.generation == generation; });
        if (it == shelves_.end()) {
            if (shelves_.size() < kShelves) shelves_.emplace_back();
            it = shelves_.end() - 1;
            it->generation = generation;
            it->answers.clear();
        }
        std::rotate(shelves_.begin(), it, it + 1);
        return shelves_.front().answers;
    }

    std::vector<Shelf> shelves_;
    std::size_t limit_;
};
