// Rows as an ordering keeps them, in memory and in its files: each column a
// 16-bit type, a 32-bit length and that many bytes. They are compared where
// they lie, without a copy of any value.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "database/SQLValueOrder.h"

namespace kq {

constexpr size_t kSQLColumnHeaderSize = 6;

// Appends a column's header, of no length yet; where it starts is what the
// end of the column takes.
size_t SQLBeginColumn(std::string* row, uint8_t type);
// The header's length becomes that of the bytes appended after it.
void SQLEndColumn(std::string* row, size_t header);

// The row's columns as views into its bytes; false when the bytes end
// before the last column's, which leaves that column and those after it NULL.
bool SQLRowViews(std::string_view row, size_t columns, std::vector<SQLValueView>* views);

// The order of rows kept as bytes: by the keys, then column by column, as
// SQLCompareRowViews orders them. Each row's place by its first key is
// taken once, so that most comparisons read two numbers and no row.
// Where a row falls by its first key, and by the next values that decide
// while the values before them are equal: the further keys', then the
// columns' in their order, each column once.
struct SQLRowPrefix {
  static constexpr size_t kNext = 2;
  SQLOrderPrefix first;
  SQLOrderPrefix next[kNext];
};

class SQLRowBytesOrder {
 public:
  SQLRowBytesOrder(const std::vector<SQLSortKey>& keys, size_t columns);

  SQLRowPrefix PrefixOf(std::string_view row) const;
  // -1, 0 or 1; the prefixes are those of the rows. A next value's place
  // decides only where the values before it are known to be equal.
  int32_t Compare(const SQLRowPrefix& prefixA, std::string_view a, const SQLRowPrefix& prefixB,
                  std::string_view b) const {
    int32_t order = Decided(prefixA.first, prefixB.first, mDescending);
    bool equal = prefixA.first.exact && prefixB.first.exact;
    for (size_t i = 0; order == 0 && equal && i < SQLRowPrefix::kNext && mNext[i].position >= 0; ++i) {
      order = Decided(prefixA.next[i], prefixB.next[i], mNext[i].descending);
      equal = prefixA.next[i].exact && prefixB.next[i].exact;
    }
    return order != 0 ? order : CompareWhole(a, b);
  }

 private:
  static int32_t Decided(const SQLOrderPrefix& a, const SQLOrderPrefix& b, bool descending) {
    if (a.rank == b.rank && a.prefix == b.prefix) return 0;
    const bool before = a.rank != b.rank ? a.rank < b.rank : a.prefix < b.prefix;
    return before != descending ? -1 : 1;
  }

  int32_t CompareWhole(std::string_view a, std::string_view b) const;

  const std::vector<SQLSortKey>& mKeys;
  size_t mColumns;
  // The column of the first key, -1 when there is none to take a prefix of.
  int32_t mKeyColumn;
  bool mDescending;
  // The columns that decide next, -1 past the last.
  SQLSortKey mNext[SQLRowPrefix::kNext] = {{-1, false}, {-1, false}};
  // Scratch for the rows a full comparison reads, kept between calls.
  mutable std::vector<SQLValueView> mA, mB;
};

}  // namespace kq
