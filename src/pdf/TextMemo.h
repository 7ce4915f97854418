// The limit of the recogniser's memos of answers about short texts (a value's type, a header
// text's column), looked up for every element it reads: a statement's distinct values fit.
#pragma once

#include "platform/TextMemo.h"

#include <cstddef>

constexpr std::size_t TextMemoLimit = 4096;
