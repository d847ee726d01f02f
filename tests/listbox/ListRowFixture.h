// A row store on a fake pane, with short ways to build rows and read them back.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "listbox/FakeListRowHost.h"
#include "listbox/ListRowStore.h"
#include "support/OwnedString.h"
#include "support/RaisedExceptions.h"

namespace kq::test {

struct RowDescription {
  std::string text;
  uint16_t depth;
  bool folder;
};

class ListRowFixture : public testing::Test {
 protected:
  FakeListRowHost host;
  // The store is given host's address, so host has to be declared first: members are built in this
  // order and destroyed in reverse, which keeps the pane alive as long as the store.
  ListRowStore store{&host};
  RecordRaises raises;

  // Appends each row at the current end with exactly the depth given. Folders are left expanded,
  // since the deeper rows after them are already in the list; a test that wants ExpandRow to run
  // must set RowCollapsed first.
  void AddRows(const std::vector<RowDescription>& rows) {
    for (const RowDescription& row : rows) {
      OwnedString text(MakeString(row.text, kEncodingUTF8));
      int32_t index = store.InsertRow(store.RowCount(), text.s, row.folder, row.depth);
      if (row.folder) store.RowAt(index)->expandState = RowExpanded;
    }
  }

  void AddPlainRows(const std::vector<std::string>& texts) {
    for (const std::string& text : texts) AddRows({{text, 0, false}});
  }

  // An index of -1 reads across all rows or all columns. A bad index leaves a raise for
  // RaisedClasses to return.
  std::string Text(int32_t row, int32_t column) {
    OwnedString text(store.CellRangeText(row, column, true));
    return BytesOf(text.s);
  }

  void SetText(int32_t row, int32_t column, const std::string& text, bool initial = false) {
    OwnedString s(MakeString(text, kEncodingUTF8));
    store.SetCellText(row, column, s.s, initial);
  }

  // Each row as its depth and column 0's text, "2:name".
  std::vector<std::string> Outline() {
    std::vector<std::string> rows;
    for (int32_t row = 0; row < store.RowCount(); ++row) {
      rows.push_back(std::to_string(store.RowDepth(row)) + ":" + Text(row, 0));
    }
    return rows;
  }

  // Take empties the record, so each call returns just the raises since the previous one.
  std::vector<std::string> RaisedClasses() {
    std::vector<std::string> names;
    for (const RaisedException& raised : RecordRaises::Take()) names.push_back(raised.className);
    return names;
  }
};

}  // namespace kq::test
