// Tables the recogniser keeps of answers about short texts (a value's type, a header text's
// column), looked up for every element it reads.
#pragma once

#include "platform/texthash/TextHash.h"

#include <cstddef>

// A table holds at most this many texts; a statement's distinct values fit.
constexpr std::size_t TextMemoLimit = 4096;

template <typename Answer>
using TextMemo = TextMap<Answer>;
