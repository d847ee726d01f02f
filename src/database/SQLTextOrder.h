// The order of two texts in ORDER BY and GROUP BY. A text of bytes alone is
// read as UTF-8 where its bytes are well-formed UTF-8, and as bytes of a
// single-byte encoding otherwise; a kept string handle says its encoding.
// UTF-8 texts compare character by character: the characters that the
// collation table ranks (as their Mac Roman bytes) keep their weights, and
// every other character comes after all of them, by code point, so that no
// character falls among unrelated letters. Texts read as bytes take the
// table's weight of each byte.
#pragma once

#include <cstdint>

#include "database/SQLValueOrder.h"

namespace kq {

// -1, 0 or 1, for two values of the text rank. Texts of equal weights (one
// read as UTF-8, one as bytes) are ordered by their bytes, so that only the
// same text compares equal.
int32_t SQLCompareTextViews(const SQLValueView& a, const SQLValueView& b);

// The first weights of the text packed into 64 bits so that they order as the
// texts do: a table weight takes 9 bits, another character 22; a shorter
// text is padded with zero bits, which the weight of NUL also has.
uint64_t SQLTextPrefix(const SQLValueView& value);

}  // namespace kq
