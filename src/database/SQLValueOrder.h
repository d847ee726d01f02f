// The order of the values and rows that ORDER BY and GROUP BY sort.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "database/SQLSelectStatement.h"

namespace kq {

struct SQLValue {
  uint8_t type;
  std::string bytes;
};

// A value's type and bytes where they lie, in a row kept as bytes.
struct SQLValueView {
  uint8_t type;
  std::string_view bytes;
};

inline SQLValueView SQLViewOf(const SQLValue& value) { return {value.type, value.bytes}; }

// 256 byte weights: an upper-case letter just before its lower-case form,
// both before the next letter.
extern const uint8_t SQLCollationTable[256];

// -1, 0 or 1. Numbers (in any mix of codes, Currency among them) by value,
// NaN as one value above them all; texts of every text code by the
// collation (see SQLTextOrder.h), a string handle's text in UTF-8 as it was
// kept (see SQLStringValues.h); dates and times in time order; false before true.
// Numbers come first, then texts, dates and times,
// Booleans, and last NULL (with the codes that read as nil), so that the
// order never depends on which value comes first.
int32_t SQLCompareValues(const SQLValue& a, const SQLValue& b);
int32_t SQLCompareValueViews(const SQLValueView& a, const SQLValueView& b);
// By the keys in order (descending keys negated), then column by column.
int32_t SQLCompareRowViews(const SQLValueView* a, size_t countA, const SQLValueView* b, size_t countB,
                           const std::vector<SQLSortKey>& keys);

// Where a value falls in the order, in brief: values of a smaller rank come
// first, and among values of one rank a smaller prefix comes first. Equal
// ranks and prefixes decide nothing; the comparison above does. A text's
// prefix is its first weights (SQLTextPrefix), a number's its nearest
// double's bits in the numbers' order; other values have none.
struct SQLOrderPrefix {
  uint64_t prefix;
  uint8_t rank;
  // Set where equal places mean equal values: numbers that a double holds
  // exactly.
  bool exact = false;
};
SQLOrderPrefix SQLOrderPrefixOf(const SQLValueView& value);
bool SQLIsNumeric(uint8_t type);
// NULL, or a code that reads as nil.
bool SQLIsNullValue(const SQLValue& value);
bool SQLIsNullValue(const SQLValueView& value);
// A whole number's code (16, 32 and 64 bits), and its value.
bool SQLIsWhole(uint8_t type);
int64_t SQLWholeOf(const SQLValueView& value);
// A value of one of the text codes.
bool SQLIsText(uint8_t type);
// The bytes of a text value, past the encoding that a kept string handle starts with.
std::string_view SQLTextOf(const SQLValue& value);
// The value as a number; 0 for values that are not numbers.
long double SQLNumberOf(const SQLValue& value);
long double SQLNumberOf(const SQLValueView& value);

}  // namespace kq
