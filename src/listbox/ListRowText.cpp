/*
 * Turns list contents into tab-separated lines and back. Reading collects the chosen rows in one
 * UTF-8 buffer, with the editor's text standing in for the cell being edited. Writing converts the
 * text to UTF-8 once, then takes the cell, row, column or whole-list form depending on which of
 * row and column is -1. The last three cut the text into spans that point into the converted
 * string, so it is released only after they return.
 */
#include <algorithm>
#include <cstring>
#include <string>

#include "kernel/exceptions/ExceptionRaise.h"
#include "kernel/exceptions/RuntimeAssert.h"
#include "lang/EndOfLine.h"
#include "listbox/ListRowStore.h"

namespace kq {
namespace {

constexpr const char* kSourcePath = "../Common/runListbox";
// Fields from this index on have no column to go to.
constexpr int32_t kFieldLimit = kListCellColumnLimit - 1;

// Fetched once; it lives until the process ends.
TULOstring EndOfLine() {
  static TULOstring sEndOfLine = RuntimeEndOfLine();
  return sEndOfLine;
}

struct ByteSpan {
  const uint8_t* bytes;
  uint32_t length;
};

// Pieces of a text between separator bytes; an empty text is one empty
// piece, and a separator at the end leaves an empty last piece. Lines end at
// LF, a CR right before the LF belonging to the line end; fields end at tabs.
class PieceReader {
 public:
  PieceReader(ByteSpan text, uint8_t separator)
      : mCursor(text.bytes), mEnd(text.bytes + text.length), mSeparator(separator) {}
  bool Next(ByteSpan* piece) {
    if (mDone) return false;
    auto* separator = static_cast<const uint8_t*>(std::memchr(mCursor, mSeparator, mEnd - mCursor));
    const uint8_t* stop = separator ? separator : mEnd;
    // The test against the cursor keeps the look back inside this piece. Without an LF the CR
    // stays: "a\r\nb\r" gives "a" and "b\r".
    if (mSeparator == '\n' && separator && stop > mCursor && stop[-1] == '\r') --stop;
    *piece = ByteSpan{mCursor, static_cast<uint32_t>(stop - mCursor)};
    // Only a piece that no separator ended is the last. After "a\t" the cursor stands at the end
    // but one more call still succeeds, giving the empty second field.
    mDone = !separator;
    mCursor = separator ? separator + 1 : mEnd;
    return true;
  }

 private:
  const uint8_t* mCursor;
  const uint8_t* mEnd;
  uint8_t mSeparator;
  bool mDone = false;
};

struct LineReader : PieceReader {
  explicit LineReader(ByteSpan text) : PieceReader(text, '\n') {}
};

struct FieldReader : PieceReader {
  explicit FieldReader(ByteSpan line) : PieceReader(line, '\t') {}
};

// The span borrows the string's bytes and holds no reference, so the string must outlive it.
ByteSpan SpanOf(TULOstring& s) { return ByteSpan{StringBytes(&s), StringLength(s)}; }

TULOstring StringOfSpan(ByteSpan span) { return StringFromBytes(span.bytes, span.length, kEncodingUTF8); }

// The cell being edited shows the editor's text instead of its own.
struct EditedCell {
  // Holds one reference to the editor's text until the destructor releases it; a copy would
  // release it twice, hence the deleted copying.
  int32_t row = -1;
  int32_t column = -1;
  TULOstring text = nullptr;
  explicit EditedCell(ListRowHost* host) {
    if (host->EditedCell(&row, &column)) {
      text = host->EditorText();
    } else {
      // Restores -1 whatever the host wrote, so that no real row or column matches.
      row = column = -1;
    }
  }
  ~EditedCell() { StringRelease(text); }
  EditedCell(const EditedCell&) = delete;
  EditedCell& operator=(const EditedCell&) = delete;
};

}  // namespace

void ListAppendUTF8(std::string& buffer, TULOstring text) {
  if (!text) return;
  TextEncodingCode encoding = StringEncoding(text);
  // Text in these encodings is appended byte for byte, without a converted copy.
  if (encoding == kEncodingUTF8 || encoding == kEncodingASCII || encoding == kEncodingUnspecified) {
    buffer.append(StringCStringConst(&text), StringLength(text));
    return;
  }
  TULOstring converted = StringToUTF8(text);
  buffer.append(StringCStringConst(&converted), StringLength(converted));
  StringRelease(converted);
}

namespace {

void AppendCellText(std::string& buffer, const RowEntry* entry, int32_t row, int32_t column,
                    const EditedCell& edited) {
  // Tested before the cell is looked up, so the editor's text appears even when the row has no
  // such cell yet.
  if (row == edited.row && column == edited.column) {
    ListAppendUTF8(buffer, edited.text);
    return;
  }
  if (CellEntry* cell = RowCellOfColumn(entry, column)) ListAppendUTF8(buffer, cell->text);
}

// Every column: column 0's text, then a tab and the text of each later
// column, a missing cell giving the tab alone.
void AppendRowText(std::string& buffer, const RowEntry* entry, int32_t row, int32_t column, int32_t columnCount,
                   const EditedCell& edited) {
  if (column >= 0) {
    AppendCellText(buffer, entry, row, column, edited);
    return;
  }
  // With three columns and cells only in 0 and 2, the row reads "a\t\tc".
  for (int32_t c = 0; c < columnCount; ++c) {
    if (c > 0) buffer.push_back('\t');
    AppendCellText(buffer, entry, row, c, edited);
  }
}

}  // namespace

TULOstring ListRowStore::CellRangeText(int32_t row, int32_t column, bool explicitRange) const {
  const bool bound = mHost->IsBound();
  const int32_t rowCount = bound ? mHost->BoundRowCount() : RowCount();
  if (explicitRange && (row < -1 || row >= rowCount || column < -1 || column >= kListCellColumnLimit)) {
    RaiseOutOfBoundsException();
    return nullptr;
  }
  SimpleVector<int32_t> rows;
  if (!explicitRange) {
    mHost->CollectSelectedRows(rows);
    // A selection gives whole rows, whatever column was passed.
    column = -1;
  } else if (row >= 0) {
    rows.Append(row);
  }
  const bool everyRow = explicitRange && row < 0;
  const int32_t count = everyRow ? rowCount : static_cast<int32_t>(rows.Count());
  // Whole-row text stops after 64 columns; a cell further right is read by naming its column.
  const int32_t columnCount = std::clamp(mHost->ColumnCount(), 0, kListColumnLimit);
  const EditedCell edited(mHost);
  TULOstring endOfLine = EndOfLine();
  ListBoundRowReader boundRow;
  std::string buffer;
  for (int32_t i = 0; i < count; ++i) {
    int32_t r = everyRow ? i : rows[static_cast<uint32_t>(i)];
    RowEntry* entry = bound ? nullptr : mRows.At(r);
    if (!bound && !entry) continue;
    if (!buffer.empty()) buffer.append(StringCStringConst(&endOfLine), StringLength(endOfLine));
    if (!bound) {
      AppendRowText(buffer, entry, r, column, columnCount, edited);
    } else if (!mHost->AppendBoundRowText(buffer, boundRow, r, column)) {
      RaiseOutOfBoundsException();
      return nullptr;
    }
  }
  return StringFromBytes(buffer.data(), static_cast<uint32_t>(buffer.size()), kEncodingUTF8);
}

void ListRowStore::SetCellText(int32_t row, int32_t column, TULOstring text, bool initial) {
  if (mHost->IsBound()) return;
  // Only the row form may name a row past the end: with 10 rows it accepts up to row 100009, while
  // the cell form stops at row 9.
  const bool rowInside = row < RowCount() || (column == -1 && row - RowCount() < kMostRowsAppendedByText);
  if (row < -1 || !rowInside || column < -1 || column >= kListCellColumnLimit) {
    RaiseOutOfBoundsException();
    return;
  }
  TULOstring utf8 = StringToUTF8(text);
  if (row >= 0 && column >= 0) {
    if (CellEntry* cell = CellAt(row, column, true)) {
      StringAssign(&cell->text, &utf8);
      mHost->RedrawCells(row, column);
    }
  } else if (row >= 0) {
    SetRowText(row, utf8);
  } else if (column >= 0) {
    SetColumnText(column, utf8);
  } else {
    SetListText(utf8, initial);
  }
  StringRelease(utf8);
}

void ListRowStore::SetInitialValue(TULOstring text) {
  TULOstring normalised = RuntimeReplaceLineEndings(text, EndOfLine());
  SetCellText(-1, -1, normalised, true);
  StringRelease(normalised);
}

// The row starts with a cell for column 0 because a row without cells cannot be given one later.
int32_t ListRowStore::AppendEmptyRow() {
  CellEntry* first = NewCellEntry(0, nullptr);
  return first ? AddRowEntry(first, 0, RowPlain) : -1;
}

// Does not redraw; the callers do so once after all their cells are stored.
void ListRowStore::StoreCellText(int32_t row, int32_t column, const uint8_t* bytes, uint32_t length) {
  CellEntry* cell = CellAt(row, column, true);
  if (!cell) return;
  StringRelease(cell->text);
  cell->text = StringFromBytes(bytes, length, kEncodingUTF8);
}

void ListRowStore::SetRowText(int32_t row, TULOstring text) {
  if (row < 0) ReportFailure(kSourcePath, 5211, "row >= 0");
  // Appends until the row exists. If memory runs out, the rows already added stay and no text is
  // stored.
  while (RowCount() <= row) {
    if (AppendEmptyRow() < 0) return;
  }
  ByteSpan line{};
  // Only the first line counts: "a\tb\nc" fills columns 0 and 1 and drops "c".
  LineReader(SpanOf(text)).Next(&line);
  FieldReader fields(line);
  int32_t fieldCount = 0;
  // Cells beyond the last field keep their text. Fields too far right are not stored but still
  // counted.
  for (ByteSpan field{}; fields.Next(&field); ++fieldCount) {
    if (fieldCount < kFieldLimit) StoreCellText(row, fieldCount, field.bytes, field.length);
  }
  // The count can grow here but not shrink: 3 columns and 5 fields give 5, 100 fields give 64.
  mHost->SetColumnCount(std::max(mHost->ColumnCount(), std::min(fieldCount, kListColumnLimit)));
  mHost->RedrawCells(row, -1);
}

void ListRowStore::SetColumnText(int32_t column, TULOstring text) {
  if (column < 0) ReportFailure(kSourcePath, 5288, "column >= 0");
  LineReader lines(SpanOf(text));
  int32_t row = 0;
  for (ByteSpan line{}; lines.Next(&line); ++row) {
    // Line n goes to row n, so five lines on a list of three rows append two.
    if (RowCount() <= row && AppendEmptyRow() < 0) return;
    if (column >= kFieldLimit) continue;
    FieldReader fields(line);
    int32_t index = 0;
    for (ByteSpan field{}; fields.Next(&field); ++index) {
      // The field with the column's own index is taken: for column 1, "a\tb" stores "b". A line
      // with too few fields leaves the cell as it was.
      if (index != column) continue;
      StoreCellText(row, column, field.bytes, field.length);
      break;
    }
  }
  mHost->SetColumnCount(std::max(mHost->ColumnCount(), std::min(column + 1, kListColumnLimit)));
  mHost->RedrawCells(-1, column);
}

void ListRowStore::SetListText(TULOstring text, bool initial) {
  // Comes before the length test, so an empty text empties the list and leaves the column count
  // alone.
  DeleteAllRows();
  if (StringLength(text) == 0) return;
  LineReader lines(SpanOf(text));
  ByteSpan line{};
  // The line is read last in this condition, so it is consumed only when it really is the heading;
  // otherwise it becomes the first row.
  if (initial && mHost->HasHeading() && lines.Next(&line)) {
    TULOstring heading = StringOfSpan(line);
    mHost->SetHeadingTexts(heading);
    StringRelease(heading);
  }
  int32_t mostFields = 0;
  while (lines.Next(&line)) {
    FieldReader fields(line);
    ByteSpan field{};
    // The first call always succeeds, so an empty line still makes a row with an empty first cell.
    fields.Next(&field);
    TULOstring first = StringOfSpan(field);
    // The returned index is used for the remaining fields because rows added while an ExpandRow
    // event runs go below that row, not at the end.
    int32_t row = AddRow(first, false);
    StringRelease(first);
    // Rows added so far are kept, and the column count and redraw below still follow.
    if (row < 0) break;
    int32_t fieldCount = 1;
    for (; fields.Next(&field); ++fieldCount) {
      if (fieldCount < kFieldLimit) StoreCellText(row, fieldCount, field.bytes, field.length);
    }
    mostFields = std::max(mostFields, fieldCount);
  }
  // The widest line sets the count, which may therefore shrink, unlike in the row and column
  // forms. An initial value leaves the existing columns in place.
  if (!initial) mHost->SetColumnCount(std::min(mostFields, kListColumnLimit));
  mHost->RedrawCells(-1, -1);
}

}  // namespace kq
