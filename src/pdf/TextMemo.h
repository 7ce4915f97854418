// Tables the recogniser keeps of answers about short texts (a value's type, a header text's
// column), looked up for every element it reads.
#pragma once

#include <QString>
#include <cstddef>
#include <functional>
#include <string_view>
#include <unordered_map>

// Qt's string hash (vector AES instructions) measured at a tenth of a PDF conversion's wall time
// for these lookups, although few instructions; the keys are short, and a plain hash of their
// UTF-16 units costs less.
struct TextKeyHash {
    std::size_t operator()(const QString& s) const noexcept {
        return std::hash<std::u16string_view>{}(
            std::u16string_view(reinterpret_cast<const char16_t*>(s.constData()), std::size_t(s.size())));
    }
};

// A table holds at most this many texts, so that a file crafted to make their hashes collide
// costs a bounded number of comparisons per lookup; a statement's distinct values fit.
constexpr std::size_t TextMemoLimit = 4096;

template <typename Answer>
using TextMemo = std::unordered_map<QString, Answer, TextKeyHash>;
