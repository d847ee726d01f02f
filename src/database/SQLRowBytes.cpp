#include "database/SQLRowBytes.h"

#include <cstring>

#include "database/DatabaseEngineRecords.h"

namespace kq {

size_t SQLBeginColumn(std::string* row, uint8_t type) {
  const size_t header = row->size();
  const uint16_t code = type;
  const uint32_t length = 0;
  row->append(reinterpret_cast<const char*>(&code), sizeof code);
  row->append(reinterpret_cast<const char*>(&length), sizeof length);
  return header;
}

void SQLEndColumn(std::string* row, size_t header) {
  const auto length = static_cast<uint32_t>(row->size() - header - kSQLColumnHeaderSize);
  std::memcpy(&(*row)[header + sizeof(uint16_t)], &length, sizeof length);
}

namespace {

// The column that starts at the given place in the row, and the place after
// it; false when the bytes end first.
bool NextColumn(std::string_view row, size_t* at, SQLValueView* view) {
  if (row.size() - *at < kSQLColumnHeaderSize) return false;
  uint16_t type = 0;
  uint32_t length = 0;
  std::memcpy(&type, row.data() + *at, sizeof type);
  std::memcpy(&length, row.data() + *at + sizeof type, sizeof length);
  const size_t start = *at + kSQLColumnHeaderSize;
  if (length > row.size() - start) return false;
  *view = SQLValueView{static_cast<uint8_t>(type), row.substr(start, length)};
  *at = start + length;
  return true;
}

}  // namespace

// Sorting calls this twice for most comparisons of rows whose first keys
// tie: each view is written once.
bool SQLRowViews(std::string_view row, size_t columns, std::vector<SQLValueView>* views) {
  views->resize(columns);
  size_t at = 0;
  for (size_t column = 0; column < columns; ++column) {
    if (NextColumn(row, &at, &(*views)[column])) continue;
    for (; column < columns; ++column) (*views)[column] = SQLValueView{kDBNull, {}};
    return false;
  }
  return true;
}

SQLRowBytesOrder::SQLRowBytesOrder(const std::vector<SQLSortKey>& keys, size_t columns)
    : mKeys(keys),
      mColumns(columns),
      mKeyColumn(!keys.empty() && keys.front().position >= 0 && static_cast<size_t>(keys.front().position) < columns
                     ? keys.front().position
                     : -1),
      mDescending(!keys.empty() && keys.front().descending) {}

SQLOrderPrefix SQLRowBytesOrder::PrefixOf(std::string_view row) const {
  if (mKeyColumn < 0) return {0, 0};
  size_t at = 0;
  SQLValueView view{kDBNull, {}};
  for (int32_t column = 0; column <= mKeyColumn; ++column) {
    if (!NextColumn(row, &at, &view)) return SQLOrderPrefixOf(SQLValueView{kDBNull, {}});
  }
  return SQLOrderPrefixOf(view);
}

int32_t SQLRowBytesOrder::CompareWhole(std::string_view a, std::string_view b) const {
  SQLRowViews(a, mColumns, &mA);
  SQLRowViews(b, mColumns, &mB);
  return SQLCompareRowViews(mA.data(), mA.size(), mB.data(), mB.size(), mKeys);
}

}  // namespace kq
