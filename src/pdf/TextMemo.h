// The limit of the recogniser's memos of answers about short texts (a value's type, a header
// text's column), looked up for every element it reads: the distinct values of a statement of a
// hundred pages fit (a page of long descriptions holds about two hundred, its words included), so
// that the values classified while the pages are read are found again when the recogniser reads
// them, and a hostile file grows the memo by a few megabytes at most.
#pragma once

#include "platform/TextMemo.h"

#include <cstddef>

constexpr std::size_t TextMemoLimit = std::size_t(1) << 15;
