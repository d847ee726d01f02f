#include "database/SQLValueOrder.h"

#include <cmath>
#include <cstring>
#include <string_view>

#include "database/DatabaseEngineRecords.h"
#include "database/SQLTextOrder.h"
#include "kernel/strings/TextEncodingCodes.h"

namespace kq {

const uint8_t SQLCollationTable[256] = {
    0x00, 0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08, 0x09, 0x0a, 0x0b, 0x0c, 0x0d, 0x0e, 0x0f,
    0x10, 0x11, 0x12, 0x13, 0x14, 0x15, 0x16, 0x17, 0x18, 0x19, 0x1a, 0x1b, 0x1c, 0x1d, 0x1e, 0x1f,
    0x20, 0x22, 0x23, 0x28, 0x29, 0x2a, 0x2b, 0x2c, 0x2f, 0x30, 0x31, 0x32, 0x33, 0x34, 0x35, 0x36,
    0x37, 0x38, 0x39, 0x3a, 0x3b, 0x3c, 0x3d, 0x3e, 0x3f, 0x40, 0x41, 0x42, 0x43, 0x44, 0x45, 0x46,
    0x47, 0x48, 0x58, 0x5a, 0x5e, 0x60, 0x6a, 0x6e, 0x70, 0x72, 0x7d, 0x7f, 0x81, 0x83, 0x85, 0x89,
    0x99, 0x9b, 0x9d, 0x9f, 0xa2, 0xa4, 0xae, 0xb0, 0xb2, 0xb4, 0xb8, 0xba, 0xbb, 0xbc, 0xbd, 0xbe,
    0xbf, 0x4f, 0x59, 0x5c, 0x5f, 0x65, 0x6b, 0x6f, 0x71, 0x77, 0x7e, 0x80, 0x82, 0x84, 0x87, 0x90,
    0x9a, 0x9c, 0x9e, 0xa0, 0xa3, 0xa9, 0xaf, 0xb1, 0xb3, 0xb5, 0xb9, 0xc0, 0xc1, 0xc2, 0xc3, 0xc4,
    0x4c, 0x4e, 0x5b, 0x61, 0x86, 0x8d, 0xa8, 0x50, 0x51, 0x52, 0x53, 0x54, 0x55, 0x5d, 0x66, 0x67,
    0x68, 0x69, 0x79, 0x7a, 0x7b, 0x7c, 0x88, 0x91, 0x92, 0x93, 0x94, 0x95, 0xaa, 0xab, 0xac, 0xad,
    0xc5, 0xc6, 0xc7, 0xc8, 0xc9, 0xca, 0xcb, 0xa1, 0xcc, 0xcd, 0xce, 0xcf, 0xd0, 0xd1, 0x56, 0x8f,
    0xd2, 0xd3, 0xd4, 0xd5, 0xd6, 0xd7, 0xd8, 0xd9, 0xda, 0xdb, 0xdc, 0xdd, 0xde, 0xdf, 0x57, 0x96,
    0xe0, 0xe1, 0xe2, 0xe3, 0xe4, 0xe5, 0xe6, 0x24, 0x25, 0xe7, 0x21, 0x4a, 0x4d, 0x8e, 0x97, 0x98,
    0xe8, 0xe9, 0x26, 0x27, 0x2d, 0x2e, 0xea, 0xeb, 0xb6, 0xb7, 0xec, 0xed, 0xee, 0xef, 0x6c, 0x6d,
    0xf0, 0xf1, 0xf2, 0xf3, 0xf4, 0x4b, 0x63, 0x49, 0x64, 0x62, 0x73, 0x75, 0x76, 0x74, 0x8a, 0x8c,
    0xf5, 0x8b, 0xa5, 0xa7, 0xa6, 0x78, 0xf6, 0xf7, 0xf8, 0xf9, 0xfa, 0xfb, 0xfc, 0xfd, 0xfe, 0xff,
};

namespace {

template <typename T>
T Read(std::string_view bytes) {
  T value{};
  if (bytes.size() >= sizeof value) std::memcpy(&value, bytes.data(), sizeof value);
  return value;
}

enum Rank : int32_t { kNumberRank, kTextRank, kTimeRank, kBooleanRank, kNullRank };

// Numbers, texts, dates and times, Booleans, then NULL and the codes that
// read as nil.
Rank RankOf(uint8_t type) {
  if (SQLIsNumeric(type)) return kNumberRank;
  switch (type) {
    case kDBBytes4: case kDBText: case kDBBlob: case kDBBytes15: case kDBBytes16: case kDBStringHandle:
      return kTextRank;
    case kDBDate: case kDBTime: case kDBTimeStamp: return kTimeRank;
    case kDBBoolean: return kBooleanRank;
    default: return kNullRank;
  }
}

// A kept string handle starts with its encoding; the text is what follows.
std::string_view TextOf(const SQLValueView& value) {
  if (value.type != kDBStringHandle) return value.bytes;
  return value.bytes.size() < sizeof(TextEncodingCode) ? std::string_view()
                                                        : value.bytes.substr(sizeof(TextEncodingCode));
}

// Twelve bytes of big-endian words, year to second, that compare as bytes:
// a date is at midnight, a time on no day.
struct TimeKey {
  char bytes[12] = {};
  explicit TimeKey(const SQLValueView& value) {
    const size_t offset = value.type == kDBTime ? 6 : 0;
    const size_t length = value.type == kDBTimeStamp ? 12 : 6;
    const size_t kept = value.bytes.size() < length ? value.bytes.size() : length;
    if (kept) std::memcpy(bytes + offset, value.bytes.data(), kept);
  }
};

int32_t CompareTimes(const SQLValueView& a, const SQLValueView& b) {
  const TimeKey keyA(a), keyB(b);
  const int order = std::memcmp(keyA.bytes, keyB.bytes, sizeof keyA.bytes);
  return order < 0 ? -1 : (order > 0 ? 1 : 0);
}

bool TruthOf(const SQLValueView& value) { return !value.bytes.empty() && value.bytes[0] != 0; }

bool IsWhole(uint8_t type) { return type == kDBInt16 || type == kDBInt32 || type == kDBInt64; }

// Currency is a whole number of ten-thousandths.
bool SameScale(uint8_t a, uint8_t b) { return (a == kDBCurrency) == (b == kDBCurrency); }

int64_t WholeOf(const SQLValueView& value) {
  switch (value.type) {
    case kDBInt16: return Read<int16_t>(value.bytes);
    case kDBInt32: return Read<int32_t>(value.bytes);
    default: return Read<int64_t>(value.bytes);  // Int64 and Currency
  }
}

long double NumberOf(const SQLValueView& value) {
  switch (value.type) {
    case kDBInt16: return Read<int16_t>(value.bytes);
    case kDBInt32: return Read<int32_t>(value.bytes);
    case kDBInt64: return static_cast<long double>(Read<int64_t>(value.bytes));
    case kDBSingle: return Read<float>(value.bytes);
    case kDBDouble: return Read<double>(value.bytes);
    case kDBCurrency: return static_cast<long double>(Read<int64_t>(value.bytes)) / 10000;
    default: return 0;
  }
}

template <typename Number>
int32_t Ordered(Number x, Number y) {
  return x < y ? -1 : (x > y ? 1 : 0);
}

// Two whole numbers compare as such: the same answer as through long double,
// without the x87 unit, which the emulator works in software. NaN, which an
// engine may hand out, is one value above every other number: compared as
// numbers compare, it would equal everything and the order would not hold.
int32_t CompareNumbers(const SQLValueView& a, const SQLValueView& b) {
  const bool whole = (IsWhole(a.type) || a.type == kDBCurrency) && (IsWhole(b.type) || b.type == kDBCurrency);
  if (whole && SameScale(a.type, b.type)) return Ordered(WholeOf(a), WholeOf(b));
  const long double x = NumberOf(a), y = NumberOf(b);
  const bool nanX = std::isnan(x), nanY = std::isnan(y);
  if (nanX || nanY) return Ordered(nanX, nanY);
  return Ordered(x, y);
}

}  // namespace

bool SQLIsNumeric(uint8_t type) {
  return type == kDBInt16 || type == kDBInt32 || type == kDBInt64 || type == kDBSingle || type == kDBDouble ||
         type == kDBCurrency;
}

bool SQLIsNullValue(const SQLValue& value) { return RankOf(value.type) == kNullRank; }

bool SQLIsNullValue(const SQLValueView& value) { return RankOf(value.type) == kNullRank; }

bool SQLIsWhole(uint8_t type) { return IsWhole(type); }

int64_t SQLWholeOf(const SQLValueView& value) { return IsWhole(value.type) ? WholeOf(value) : 0; }

long double SQLNumberOf(const SQLValue& value) { return NumberOf(SQLViewOf(value)); }

long double SQLNumberOf(const SQLValueView& value) { return NumberOf(value); }

bool SQLIsText(uint8_t type) { return RankOf(type) == kTextRank; }

std::string_view SQLTextOf(const SQLValue& value) { return TextOf(SQLViewOf(value)); }

int32_t SQLCompareValueViews(const SQLValueView& a, const SQLValueView& b) {
  const Rank rankA = RankOf(a.type), rankB = RankOf(b.type);
  if (rankA != rankB) return rankA < rankB ? -1 : 1;
  switch (rankA) {
    case kNumberRank: return CompareNumbers(a, b);
    case kTextRank: return SQLCompareTextViews(a, b);
    case kTimeRank: return CompareTimes(a, b);
    case kBooleanRank: return Ordered(TruthOf(a), TruthOf(b));
    case kNullRank: break;
  }
  return 0;
}

int32_t SQLCompareValues(const SQLValue& a, const SQLValue& b) {
  return SQLCompareValueViews(SQLViewOf(a), SQLViewOf(b));
}

int32_t SQLCompareRowViews(const SQLValueView* a, size_t countA, const SQLValueView* b, size_t countB,
                           const std::vector<SQLSortKey>& keys) {
  for (const SQLSortKey& key : keys) {
    const auto position = static_cast<size_t>(key.position);
    if (key.position < 0 || position >= countA || position >= countB) continue;
    const int32_t result = SQLCompareValueViews(a[position], b[position]);
    if (result != 0) return key.descending ? -result : result;
  }
  for (size_t column = 0; column < countA && column < countB; ++column) {
    const int32_t result = SQLCompareValueViews(a[column], b[column]);
    if (result != 0) return result;
  }
  return 0;
}

namespace {

// A number's place as the bits of the nearest double, turned so that they
// order as the numbers do: rounding never reverses two numbers, so places
// that differ decide, and numbers that one double stands for tie and are
// compared. The zeros share a place; NaN has the last.
uint64_t NumberPrefix(const SQLValueView& value) {
  double number = static_cast<double>(NumberOf(value));
  if (std::isnan(number)) return UINT64_MAX;
  if (number == 0) number = 0;
  uint64_t bits = 0;
  std::memcpy(&bits, &number, sizeof bits);
  return bits >> 63 ? ~bits : bits | (uint64_t{1} << 63);
}

// A whole number that no other whole number shares its double with.
bool WithinADouble(int64_t whole) {
  constexpr int64_t kLargest = int64_t{1} << 53;
  return whole > -kLargest && whole < kLargest;
}

}  // namespace

SQLOrderPrefix SQLOrderPrefixOf(const SQLValueView& value) {
  const Rank rank = RankOf(value.type);
  uint64_t prefix = 0;
  if (rank == kNumberRank) {
    const bool exact = value.type != kDBCurrency && (value.type != kDBInt64 || WithinADouble(WholeOf(value)));
    return {NumberPrefix(value), static_cast<uint8_t>(rank), exact};
  }
  if (rank == kTextRank) prefix = SQLTextPrefix(value);
  return {prefix, static_cast<uint8_t>(rank)};
}

}  // namespace kq
