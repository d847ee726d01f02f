// The list box's text forms over random texts: whole-list, row, column and
// cell texts and the initial value, with tabs, CR, LF and CR LF, more than 64
// columns and more than 255 fields, multi-byte and invalid UTF-8, at row and
// column numbers in and out of range. What a UTF-8 text puts in cells within
// the limits (fields 0-254, columns 0-63 for whole rows) reads back as it
// was; a number out of range raises OutOfBoundsException and changes nothing.
#include <algorithm>

#include "FuzzInput.h"
#include "listbox/FakeListRowHost.h"
#include "listbox/ListRowStore.h"

namespace {

using namespace kq;
using namespace kq::fuzz;

using Fields = std::vector<std::string>;

// Tested before each token, so a last run of tabs can carry a text past it, to at most 1499 + 256
// bytes.
constexpr size_t kLongestText = 1500;
constexpr int32_t kFieldLimit = 255;

// Runs on from one input to the next, so checks compare it with its value just before the call.
int gOutOfBoundsRaised = 0;

void CountRaise(RuntimeObjectHeader* exception) {
  if (BytesOf(exception->classPtr->name) == "OutOfBoundsException") ++gOutOfBoundsRaised;
}

// Bytes with the separators made likely: tabs, line ends of every kind, runs
// of tabs that pass 64 and 255 fields, and multi-byte or broken UTF-8.
std::string RandomText(FuzzInput& input) {
  std::string text;
  for (size_t n = input.Byte(); n > 0 && text.size() < kLongestText && !input.Empty(); --n) {
    const uint8_t token = input.Byte();
    switch (token % 12) {
      case 0:
        text += '\t';
        break;
      case 1:
        text += '\n';
        break;
      case 2:
        text += '\r';
        break;
      case 3:
        text += "\r\n";
        break;
      case 4:
        // One token gives 1 to 256 tabs, so a single run can make 257 fields.
        text.append(1 + input.Byte(), '\t');
        break;
      case 5:
        text += "\xc3\xa9";
        break;
      case 6:
        // A lone byte from 0x80 to 0xFF, which is valid UTF-8 only if its neighbours happen to
        // complete it.
        text += static_cast<char>(0x80 | input.Byte());
        break;
      default:
        text += static_cast<char>(token);
        break;
    }
  }
  return text;
}

// Splits at LF, a CR before it going with it; CR alone too when asked.
std::vector<std::string> Lines(const std::string& text, bool anyLineEnd) {
  std::vector<std::string> lines(1);
  for (size_t i = 0; i < text.size(); ++i) {
    const bool crlf = text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n';
    if (text[i] == '\n' || crlf || (anyLineEnd && text[i] == '\r')) {
      // Steps over the LF, or CR LF would end two lines and leave an empty one between them.
      if (crlf) ++i;
      lines.emplace_back();
    } else {
      lines.back() += text[i];
    }
  }
  return lines;
}

// There is one field more than there are tabs, so an empty line still gives one empty field.
Fields Split(const std::string& line) {
  Fields fields(1);
  for (char c : line) {
    if (c == '\t') {
      fields.emplace_back();
    } else {
      fields.back() += c;
    }
  }
  return fields;
}

// The host comes before the store, which takes its address when built and is destroyed first.
struct List {
  test::FakeListRowHost host;
  ListRowStore store{&host};

  std::string Read(int32_t row, int32_t column) {
    OwnedString text(store.CellRangeText(row, column, true));
    // Callers compare bytes alone, so the encoding is checked here, also for cells filled from
    // Latin-1 text.
    FUZZ_CHECK(StringLength(text.s) == 0 || StringEncoding(text.s) == kEncodingUTF8);
    return text.Bytes();
  }
};

void ExpectCells(List& list, int32_t row, const Fields& fields) {
  for (int32_t field = 0; field < static_cast<int32_t>(fields.size()) && field < kFieldLimit; ++field) {
    FUZZ_CHECK(list.Read(row, field) == fields[field]);
  }
}

// The rows joined the way the list joins them: every column up to the count,
// no line end before the first non-empty text.
std::string ExpectedListText(const std::vector<Fields>& rows, int32_t columnCount) {
  std::string text;
  for (const Fields& fields : rows) {
    // Tests the text so far, not the row number. With one column, two empty rows and then a give
    // just a; with two columns an empty row already adds a tab, so the next row gets its line end.
    if (!text.empty()) text += '\n';
    for (int32_t column = 0; column < columnCount; ++column) {
      if (column > 0) text += '\t';
      if (column < static_cast<int32_t>(fields.size())) text += fields[column];
    }
  }
  return text;
}

void SetWholeList(List& list, const std::string& text, bool initial, bool utf8) {
  const int32_t columnsBefore = list.host.columnCount;
  OwnedString s(StringFromBytes(text.data(), uint32_t(text.size()), utf8 ? kEncodingUTF8 : kEncodingLatin1));
  if (initial) {
    list.store.SetInitialValue(s.s);
  } else {
    list.store.SetCellText(-1, -1, s.s, false);
  }
  // Latin-1 bytes above 0x7F change when they become UTF-8, so the byte comparisons below hold
  // only for UTF-8 input.
  if (!utf8) return;
  // Lines gives one empty line for an empty text, but the list must have no rows.
  if (text.empty()) {
    FUZZ_CHECK(list.store.RowCount() == 0);
    return;
  }
  std::vector<std::string> lines = Lines(text, initial);
  // The whole first line, tabs included, becomes the headings and is no row, so a text of one line
  // leaves the list without rows.
  if (initial && list.host.hasHeading) {
    FUZZ_CHECK(list.host.headings == lines.front());
    lines.erase(lines.begin());
  }
  FUZZ_CHECK(list.store.RowCount() == static_cast<int32_t>(lines.size()));
  std::vector<Fields> rows;
  size_t most = 0;
  for (size_t row = 0; row < lines.size(); ++row) {
    rows.push_back(Split(lines[row]));
    most = std::max(most, rows.back().size());
    ExpectCells(list, static_cast<int32_t>(row), rows.back());
    FUZZ_CHECK(list.store.CellAt(static_cast<int32_t>(row), kFieldLimit, false) == nullptr);
  }
  // An initial value keeps the column count. A whole-list text sets it from its longest line, up
  // or down: 3 fields give 3 columns, 70 give 64.
  const int32_t columns = initial ? columnsBefore : std::min<int32_t>(static_cast<int32_t>(most), kListColumnLimit);
  FUZZ_CHECK(list.host.columnCount == columns);
  FUZZ_CHECK(list.Read(-1, -1) == ExpectedListText(rows, columns));
}

// Only the first line of the text is expected in the row. A row at or past the end must exist
// afterwards.
void SetRow(List& list, int32_t row, const std::string& text) {
  const int32_t columnsBefore = list.host.columnCount;
  OwnedString s(StringFromBytes(text.data(), uint32_t(text.size()), kEncodingUTF8));
  list.store.SetCellText(row, -1, s.s, false);
  const Fields fields = Split(Lines(text, false).front());
  FUZZ_CHECK(list.store.RowCount() > row);
  ExpectCells(list, row, fields);
  const int32_t grown = std::min<int32_t>(static_cast<int32_t>(fields.size()), kListColumnLimit);
  // A row text can add columns but not remove them: with 3 columns, 2 fields leave 3 and 5 fields
  // make 5.
  FUZZ_CHECK(list.host.columnCount == std::max(columnsBefore, grown));
}

// Line n goes to row n, and the column takes the field of its own number: for column 1, a line of
// a, tab, b puts b in the cell. Lines too short to have that field are not compared.
void SetColumn(List& list, int32_t column, const std::string& text) {
  OwnedString s(StringFromBytes(text.data(), uint32_t(text.size()), kEncodingUTF8));
  list.store.SetCellText(-1, column, s.s, false);
  const std::vector<std::string> lines = Lines(text, false);
  FUZZ_CHECK(list.store.RowCount() >= static_cast<int32_t>(lines.size()));
  for (size_t row = 0; row < lines.size() && column < kFieldLimit; ++row) {
    const Fields fields = Split(lines[row]);
    if (column < static_cast<int32_t>(fields.size())) FUZZ_CHECK(list.Read(int32_t(row), column) == fields[column]);
  }
  FUZZ_CHECK(list.host.columnCount >= std::min(column + 1, kListColumnLimit));
}

// Numbers around the edges of the rows and columns, and far outside them.
int32_t PickNumber(FuzzInput& input, int32_t count) {
  const int32_t choices[] = {-2, -1, 0, 1, count - 1, count, count + 1, 63, 64, 254, 255, 256, INT32_MIN, INT32_MAX};
  return input.Pick(choices);
}

// Kinds 0 and 1 set the whole list, 2 a row, 3 a column and 4 a cell; 5 reads and 6 copies a
// selection. A picked number can also be -1, so kinds 2 to 4 may end up as a wider form, which the
// branches at the end sort out by the numbers alone.
void OneOperation(List& list, FuzzInput& input) {
  const int32_t rows = list.store.RowCount();
  const uint8_t kind = input.Byte() % 7;
  if (kind <= 1) {
    const bool utf8 = input.Byte() % 4 != 0;
    SetWholeList(list, RandomText(input), kind == 1, utf8);
    return;
  }
  if (kind == 6) {
    for (int32_t row = 0; row < rows; ++row) {
      if (input.Flag()) list.host.selected.insert(row);
    }
    OwnedString copy(list.store.CellRangeText(0, 0, false));
    // Cleared so that the selection does not carry over into later operations.
    list.host.selected.clear();
    return;
  }
  const bool read = kind == 5;
  const int32_t row = kind == 3 ? -1 : PickNumber(input, rows);
  const int32_t column = kind == 2 ? -1 : PickNumber(input, list.host.columnCount);
  const std::string text = RandomText(input);
  const bool columnInside = column >= -1 && column < kListCellColumnLimit;
  // Only a whole-row write may name a row past the end, and only within the append limit: with 5
  // rows, row 5 is 0 past the end. The subtraction cannot overflow, since row is at least rows by
  // then.
  const bool rowInside = row >= -1 && (row < rows || (!read && column == -1 &&
                                                     row - rows < ListRowStore::kMostRowsAppendedByText));
  const int before = gOutOfBoundsRaised;
  if (!rowInside || !columnInside) {
    OwnedString s(StringFromBytes(text.data(), uint32_t(text.size()), kEncodingUTF8));
    if (read) {
      list.Read(row, column);
    } else {
      list.store.SetCellText(row, column, s.s, false);
    }
    // Exactly one raise is expected, even when both numbers are out of range.
    FUZZ_CHECK(gOutOfBoundsRaised == before + 1);
    FUZZ_CHECK(list.store.RowCount() == rows);
    return;
  }
  if (read) {
    list.Read(row, column);
  } else if (row >= 0 && column >= 0) {
    OwnedString s(StringFromBytes(text.data(), uint32_t(text.size()), kEncodingUTF8));
    list.store.SetCellText(row, column, s.s, false);
    // A single cell keeps its text whole: tabs and line ends do not split it.
    FUZZ_CHECK(list.Read(row, column) == text);
  } else if (row >= 0) {
    SetRow(list, row, text);
  } else if (column >= 0) {
    SetColumn(list, column, text);
  } else {
    SetWholeList(list, text, false, true);
  }
  FUZZ_CHECK(gOutOfBoundsRaised == before);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  PrepareRuntime();
  // Set before the list is used, so that no raise is missed, and removed again before returning.
  SetExceptionRaisedHook(&CountRaise);
  FuzzInput input(data, size);
  List list;
  list.host.hasHeading = input.Flag();
  // The operations share one list, so each starts from the rows and columns the last one left.
  for (int operations = 0; operations < 12 && !input.Empty(); ++operations) {
    OneOperation(list, input);
    // The host's row count must match the store's after refused operations too.
    FUZZ_CHECK(list.host.listRowCount == list.store.RowCount());
  }
  SetExceptionRaisedHook(nullptr);
  return 0;
}
