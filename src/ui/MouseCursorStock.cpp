/*
 * Hands out the stock cursors in two ways. The three global functions build a new MouseCursor on
 * each call, while the getters of "_Cursors" go through SharedStockCursor, which keeps one object
 * for each index and adds a reference for the caller. The index picks a row of kStockCursors, the
 * row gives a bitmap or a GDK cursor number, and from that come the record and then the object.
 */
#include "ui/MouseCursorStock.h"

#include "ui/MouseCursor.h"
#include "ui/MouseCursorBitmaps.h"

namespace kq {
namespace {

// A drawn bitmap, or else a number of the GDK cursor font.
struct StockCursor {
  // Null makes NewStockRecord use cursorType instead.
  const CursorBitmap* bitmap;
  // Ignored when there is a bitmap, so the 0 in those rows is a filler.
  int32_t cursorType;
};

// The order must match the rows of kStockCursors. kAllDirections is 7, for example, and the eighth
// row holds GDK_FLEUR. A new cursor goes into the same place in both.
enum StockCursorIndex {
  kHandOpen,
  kHandClosed,
  kFingerPointer,
  kEastWest,
  kNorthSouth,
  kNorthEastSouthWest,
  kNorthWestSouthEast,
  kAllDirections,
  kSplitterEastWest,
  kSplitterNorthSouth,
  kStandardPointer,
  kIBeam,
  kWait,
  kMagnifyLarger,
  kMagnifySmaller,
  kInvisible,
  kStockCursorCount,
};

// The enum's count fixes the size, so a forgotten row would not stop the build: the last one would
// be filled with null and 0.
const StockCursor kStockCursors[kStockCursorCount] = {
    {&kHandOpenCursor, 0},
    {&kHandClosedCursor, 0},
    {&kFingerPointerCursor, 0},
    {&kEastWestCursor, 0},
    {&kNorthSouthCursor, 0},
    {&kNorthEastSouthWestCursor, 0},
    {&kNorthWestSouthEastCursor, 0},
    {nullptr, GDK_FLEUR},
    {&kSplitterEastWestCursor, 0},
    {&kSplitterNorthSouthCursor, 0},
    {nullptr, kDefaultPointerCursorType},
    {nullptr, GDK_XTERM},
    {nullptr, GDK_WATCH},
    {&kMagnifyLargerCursor, 0},
    {&kMagnifySmallerCursor, 0},
    {&kInvisibleCursor, 0},
};

MouseCursorRecord* NewStockRecord(const StockCursor& stock) {
  return stock.bitmap ? MouseCursorFromBitmap(stock.bitmap) : MouseCursorFromCursorType(stock.cursorType);
}

// Made on first use and kept until the process ends.
RuntimeObjectHeader* SharedStockCursor(StockCursorIndex index) {
  static RuntimeObjectHeader* cursors[kStockCursorCount] = {};
  // The reference from creation stays with the table. The one added below is the caller's, so a
  // caller that releases its own does not destroy the shared cursor.
  if (!cursors[index]) cursors[index] = NewMouseCursorObject(NewStockRecord(kStockCursors[index]));
  RuntimeLockObject(cursors[index]);
  return cursors[index];
}

}  // namespace

// The object is real, but its record has no GDK cursor, which stands for the default pointer.
RuntimeObjectHeader* getArrowCursor() {
  return NewMouseCursorObject(MouseCursorFromCursorType(kDefaultPointerCursorType));
}

RuntimeObjectHeader* getWatchCursor() { return NewMouseCursorObject(MouseCursorFromCursorType(GDK_WATCH)); }

RuntimeObjectHeader* getIBeamCursor() { return NewMouseCursorObject(MouseCursorFromCursorType(GDK_XTERM)); }

RuntimeObjectHeader* GetCursorsClass() {
  // The static keeps the first reference, so the object outlives the references given to callers.
  static RuntimeObjectHeader* const cursors = ObjectDefinitionNewInstance(CursorsClassDefinition());
  RuntimeLockObject(cursors);
  return cursors;
}

// Show and Hide keep no count and leave the current cursor alone, so they need not be paired.
void ShowMouseCursor(RuntimeObjectHeader*) {}

void HideMouseCursor(RuntimeObjectHeader*) {}

// Like the getters below, it ignores both the "_Cursors" object and the parameter; the enum
// constant alone decides the result.
RuntimeObjectHeader* GetHandOpenCursor(RuntimeObjectHeader*, int32_t) { return SharedStockCursor(kHandOpen); }

RuntimeObjectHeader* GetHandClosedCursor(RuntimeObjectHeader*, int32_t) { return SharedStockCursor(kHandClosed); }

RuntimeObjectHeader* GetFingerPointerCursor(RuntimeObjectHeader*, int32_t) { return SharedStockCursor(kFingerPointer); }

RuntimeObjectHeader* GetEastWestCursor(RuntimeObjectHeader*, int32_t) { return SharedStockCursor(kEastWest); }

RuntimeObjectHeader* GetNorthSouthCursor(RuntimeObjectHeader*, int32_t) { return SharedStockCursor(kNorthSouth); }

RuntimeObjectHeader* GetNorthEastSouthWestCursor(RuntimeObjectHeader*, int32_t) {
  return SharedStockCursor(kNorthEastSouthWest);
}

RuntimeObjectHeader* GetNorthWestSouthEastCursor(RuntimeObjectHeader*, int32_t) {
  return SharedStockCursor(kNorthWestSouthEast);
}

// The one arrow between the sides that has no bitmap here; it comes from the GDK cursor font.
RuntimeObjectHeader* GetAllDirectionsCursor(RuntimeObjectHeader*, int32_t) { return SharedStockCursor(kAllDirections); }

RuntimeObjectHeader* GetSplitterEastWestCursor(RuntimeObjectHeader*, int32_t) {
  return SharedStockCursor(kSplitterEastWest);
}

RuntimeObjectHeader* GetSplitterNorthSouthCursor(RuntimeObjectHeader*, int32_t) {
  return SharedStockCursor(kSplitterNorthSouth);
}

RuntimeObjectHeader* GetStandardPointerCursor(RuntimeObjectHeader*, int32_t) {
  return SharedStockCursor(kStandardPointer);
}

RuntimeObjectHeader* GetTheIBeamCursor(RuntimeObjectHeader*, int32_t) { return SharedStockCursor(kIBeam); }

RuntimeObjectHeader* GetWaitCursor(RuntimeObjectHeader*, int32_t) { return SharedStockCursor(kWait); }

RuntimeObjectHeader* GetMagLargeCursor(RuntimeObjectHeader*, int32_t) { return SharedStockCursor(kMagnifyLarger); }

RuntimeObjectHeader* GetMagSmallCursor(RuntimeObjectHeader*, int32_t) { return SharedStockCursor(kMagnifySmaller); }

// Uses a bitmap with an empty mask, because a null cursor would bring back the default pointer.
RuntimeObjectHeader* GetInvisibleCursor(RuntimeObjectHeader*, int32_t) { return SharedStockCursor(kInvisible); }

}  // namespace kq
