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
#include <cstddef>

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

    void Clear() { answers_.clear(); }
    std::size_t size() const { return answers_.size(); }

private:
    template <class MakeKey, class Work>
    Answer OfKey(QStringView text, MakeKey makeKey, Work work) {
        if (generation_ != SettingsGeneration()) {
            answers_.clear();
            generation_ = SettingsGeneration();
        }
        if (const auto it = answers_.find(text); it != answers_.end()) return it->second;
        QString key = makeKey();
        Answer answer = work(key);
        if (generation_ != SettingsGeneration()) return answer;
        if (answers_.size() >= limit_) answers_.clear();
        answers_.emplace(std::move(key), answer);
        return answer;
    }

    TextMap<Answer> answers_;
    std::uint64_t generation_ = 0;
    std::size_t limit_;
};
