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
class SQLRowBytesOrder {
 public:
  SQLRowBytesOrder(const std::vector<SQLSortKey>& keys, size_t columns);

  SQLOrderPrefix PrefixOf(std::string_view row) const;
  // -1, 0 or 1; the prefixes are those of the rows.
  int32_t Compare(const SQLOrderPrefix& prefixA, std::string_view a, const SQLOrderPrefix& prefixB,
                  std::string_view b) const {
    if (prefixA.rank == prefixB.rank && prefixA.prefix == prefixB.prefix) return CompareWhole(a, b);
    const bool before = prefixA.rank != prefixB.rank ? prefixA.rank < prefixB.rank : prefixA.prefix < prefixB.prefix;
    return before != mDescending ? -1 : 1;
  }

 private:
  int32_t CompareWhole(std::string_view a, std::string_view b) const;

  const std::vector<SQLSortKey>& mKeys;
  size_t mColumns;
  // The column of the first key, -1 when there is none to take a prefix of.
  int32_t mKeyColumn;
  bool mDescending;
  // Scratch for the rows a full comparison reads, kept between calls.
  mutable std::vector<SQLValueView> mA, mB;
};

}  // namespace kq
