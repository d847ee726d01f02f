// Rows kept as bytes, and the brief places that let most comparisons of
// them read no value: the order they give must be the full comparison's.
#include <gtest/gtest.h>

#include <cstring>
#include <limits>

#include "database/DatabaseEngineRecords.h"
#include "database/SQLRowBytes.h"
#include "kernel/strings/TextEncodingCodes.h"

namespace kq::test {
namespace {

template <typename T>
SQLValue Typed(uint8_t type, T value) {
  return {type, std::string(reinterpret_cast<const char*>(&value), sizeof value)};
}

SQLValue Handle(const std::string& text) {
  const TextEncodingCode encoding = kEncodingUTF8;
  return {kDBStringHandle, std::string(reinterpret_cast<const char*>(&encoding), sizeof encoding) + text};
}

// Texts alike in their first eight bytes, shorter than eight, with NUL bytes
// where a shorter one's padding falls, in either case, in every text code;
// numbers of every code that one double stands for, both zeros, infinities
// and NaN; and values of the other ranks, which have no prefix.
std::vector<SQLValue> Values() {
  using namespace std::string_literals;
  const double nan = std::numeric_limits<double>::quiet_NaN(), infinity = std::numeric_limits<double>::infinity();
  const int64_t twoTo53 = int64_t{1} << 53;
  return {Typed<int32_t>(kDBInt32, 5), Typed<double>(kDBDouble, -2.5), Typed<int64_t>(kDBCurrency, 70000),
          Typed<int64_t>(kDBInt64, twoTo53), Typed<int64_t>(kDBInt64, twoTo53 + 1), Typed<double>(kDBDouble, 0x1p53),
          Typed<int64_t>(kDBInt64, INT64_MAX), Typed<int64_t>(kDBInt64, INT64_MAX - 1), Typed<int64_t>(kDBInt64, INT64_MIN),
          Typed<int64_t>(kDBCurrency, INT64_MAX), Typed<int64_t>(kDBCurrency, INT64_MAX - 1), Typed<int64_t>(kDBCurrency, 1),
          Typed<double>(kDBDouble, 0.0001), Typed<double>(kDBDouble, -0.0), Typed<double>(kDBDouble, 0.0),
          Typed<int16_t>(kDBInt16, 0), Typed<float>(kDBSingle, 0.1f), Typed<double>(kDBDouble, 0.1),
          Typed<double>(kDBDouble, nan), Typed<float>(kDBSingle, std::numeric_limits<float>::quiet_NaN()),
          Typed<double>(kDBDouble, infinity), Typed<double>(kDBDouble, -infinity), Typed<int16_t>(kDBInt16, -1),
          {kDBText, ""}, {kDBText, "\0"s}, {kDBText, "\0\0"s}, {kDBText, "a"}, {kDBText, "a\0"s},
          {kDBText, "a\0b"s}, {kDBText, "A"}, {kDBBytes4, "ab"}, {kDBText, "n0000001"}, {kDBText, "n0000001x"},
          {kDBText, "n0000001\0"s}, {kDBText, "n0000002"}, {kDBText, "N0000002"}, {kDBText, "n000000"},
          {kDBBlob, "n00000010"}, {kDBBytes16, "\xff\xff\xff\xff\xff\xff\xff\xff\xff"}, {kDBBytes15, "\xe9t\xe9"},
          Handle("n0000001"), Handle("n000000"), Handle(""), {kDBStringHandle, ""},
          {kDBDate, std::string("\x07\xd0\x00\x01\x00\x01", 6)}, Typed<int16_t>(kDBBoolean, 1), {kDBNull, ""},
          {13, "x"}};
}

TEST(SQLRowBytes, PrefixesNeverContradictTheComparison) {
  const std::vector<SQLValue> values = Values();
  for (const SQLValue& a : values) {
    for (const SQLValue& b : values) {
      const SQLOrderPrefix pa = SQLOrderPrefixOf(SQLViewOf(a)), pb = SQLOrderPrefixOf(SQLViewOf(b));
      const int32_t order = SQLCompareValues(a, b);
      if (pa.rank != pb.rank) {
        EXPECT_EQ(order, pa.rank < pb.rank ? -1 : 1) << a.bytes << " | " << b.bytes;
      } else if (pa.prefix != pb.prefix) {
        EXPECT_EQ(order, pa.prefix < pb.prefix ? -1 : 1) << a.bytes << " | " << b.bytes;
      }
    }
  }
}

std::string RowBytes(const std::vector<SQLValue>& row) {
  std::string bytes;
  for (const SQLValue& value : row) {
    const size_t header = SQLBeginColumn(&bytes, value.type);
    bytes += value.bytes;
    SQLEndColumn(&bytes, header);
  }
  return bytes;
}

// Every pair of two-column rows of the values above, by either column
// ascending or descending, the other breaking ties.
TEST(SQLRowBytes, RowsCompareAsTheirValuesDo) {
  const std::vector<SQLValue> values = Values();
  std::vector<std::string> rows;
  for (size_t i = 0; i < values.size(); ++i) rows.push_back(RowBytes({values[i], values[(i * 7) % values.size()]}));
  const std::vector<std::vector<SQLSortKey>> orders = {{{0, false}}, {{0, true}}, {{1, true}, {0, false}}, {}};
  std::vector<SQLValueView> viewsA, viewsB;
  for (const std::vector<SQLSortKey>& keys : orders) {
    const SQLRowBytesOrder order(keys, 2);
    for (const std::string& a : rows) {
      for (const std::string& b : rows) {
        ASSERT_TRUE(SQLRowViews(a, 2, &viewsA) && SQLRowViews(b, 2, &viewsB));
        const int32_t expected = SQLCompareRowViews(viewsA.data(), 2, viewsB.data(), 2, keys);
        EXPECT_EQ(order.Compare(order.PrefixOf(a), a, order.PrefixOf(b), b), expected)
            << keys.size() << " " << a << " | " << b;
      }
    }
  }
}

// Three columns, the third a copy of the first as a hidden key is: rows
// whose keys tie exactly are placed by the next values, which must agree
// with the full comparison too.
TEST(SQLRowBytes, RowsWhoseKeysTieCompareAsTheirValuesDo) {
  const std::vector<SQLValue> values = Values();
  std::vector<std::string> rows;
  for (size_t i = 0; i < values.size(); ++i) {
    const SQLValue& key = values[(i * 5) % values.size()];
    rows.push_back(RowBytes({key, values[(i * 7) % values.size()], key}));
    rows.push_back(RowBytes({key, values[(i * 3) % values.size()], key}));
  }
  const std::vector<std::vector<SQLSortKey>> orders = {
      {{2, false}}, {{2, true}, {1, true}}, {{0, false}, {2, false}}, {{1, true}, {1, false}, {0, false}}, {{2, false}, {5, false}, {1, true}}};
  std::vector<SQLValueView> viewsA, viewsB;
  for (const std::vector<SQLSortKey>& keys : orders) {
    const SQLRowBytesOrder order(keys, 3);
    for (const std::string& a : rows) {
      for (const std::string& b : rows) {
        ASSERT_TRUE(SQLRowViews(a, 3, &viewsA) && SQLRowViews(b, 3, &viewsB));
        const int32_t expected = SQLCompareRowViews(viewsA.data(), 3, viewsB.data(), 3, keys);
        EXPECT_EQ(order.Compare(order.PrefixOf(a), a, order.PrefixOf(b), b), expected) << keys.size();
      }
    }
  }
}

TEST(SQLRowBytes, ViewsEndWhereTheBytesDo) {
  const std::string row = RowBytes({{kDBText, "abc"}, Typed<int32_t>(kDBInt32, 7)});
  std::vector<SQLValueView> views;
  ASSERT_TRUE(SQLRowViews(row, 2, &views));
  EXPECT_EQ(views[0].type, kDBText);
  EXPECT_EQ(views[0].bytes, "abc");
  EXPECT_EQ(views[1].bytes.size(), 4u);
  for (size_t cut : {row.size() - 1, kSQLColumnHeaderSize + 3 + 2, size_t(4), size_t(0)}) {
    EXPECT_FALSE(SQLRowViews(std::string_view(row).substr(0, cut), 2, &views)) << cut;
    EXPECT_EQ(views[1].type, kDBNull) << cut;
  }
  EXPECT_FALSE(SQLRowViews(row, 3, &views));
  EXPECT_EQ(views[1].bytes.size(), 4u);
}

}  // namespace
}  // namespace kq::test
