// The simple case table: entry i of the upper-case column pairs with entry i of
// the lower-case column, in ascending order of the upper-case column. Several
// upper-case values share a lower-case value; for each lower-case value exactly
// one pair is flagged as holding its capital, the result of upper-casing it.
#pragma once

#include <cstdint>

namespace kq {

constexpr int32_t kCaseTableSize = 724;

extern const uint16_t kCaseTableUpper[kCaseTableSize];
extern const uint16_t kCaseTableLower[kCaseTableSize];
extern const bool kCaseTableIsCapitalOfLower[kCaseTableSize];

}  // namespace kq
