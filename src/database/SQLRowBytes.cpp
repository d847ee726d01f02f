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
      mDescending(!keys.empty() && keys.front().descending) {
  if (mKeyColumn < 0) return;
  // After the first key the further keys decide, those out of the rows passed
  // over, then the columns in their order. A column already compared equal
  // (the first key's, or a key's before) ties again and is passed over.
  size_t next = 0;
  auto taken = [&](int32_t column) {
    if (column == mKeyColumn) return true;
    for (size_t i = 0; i < next; ++i)
      if (mNext[i].position == column) return true;
    return false;
  };
  for (size_t k = 1; k < keys.size() && next < SQLRowPrefix::kNext; ++k) {
    const int32_t position = keys[k].position;
    if (position >= 0 && static_cast<size_t>(position) < columns && !taken(position)) mNext[next++] = keys[k];
  }
  for (size_t column = 0; column < columns && next < SQLRowPrefix::kNext; ++column)
    if (!taken(static_cast<int32_t>(column))) mNext[next++] = SQLSortKey{static_cast<int32_t>(column), false};
}

namespace {

// The value of the column, NULL when the row ends first.
SQLValueView ColumnOf(std::string_view row, int32_t wanted) {
  size_t at = 0;
  SQLValueView view{kDBNull, {}};
  for (int32_t column = 0; column <= wanted; ++column) {
    if (!NextColumn(row, &at, &view)) return SQLValueView{kDBNull, {}};
  }
  return view;
}

}  // namespace

SQLRowPrefix SQLRowBytesOrder::PrefixOf(std::string_view row) const {
  SQLRowPrefix prefix{};
  if (mKeyColumn < 0) return prefix;
  prefix.first = SQLOrderPrefixOf(ColumnOf(row, mKeyColumn));
  // The next places serve only after a first key known equal.
  if (!prefix.first.exact) return prefix;
  for (size_t i = 0; i < SQLRowPrefix::kNext && mNext[i].position >= 0; ++i)
    prefix.next[i] = SQLOrderPrefixOf(ColumnOf(row, mNext[i].position));
  return prefix;
}

int32_t SQLRowBytesOrder::CompareWhole(std::string_view a, std::string_view b) const {
  SQLRowViews(a, mColumns, &mA);
  SQLRowViews(b, mColumns, &mB);
  return SQLCompareRowViews(mA.data(), mA.size(), mB.data(), mB.size(), mKeys);
}

}  // namespace kq
