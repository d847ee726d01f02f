// The drawn cursors of the "_Cursors" class.
#pragma once

#include "ui/MouseCursor.h"

namespace kq {

// A cursor record made from one of these keeps a pointer to it and does not own it, so the bitmaps
// must outlive the records; as global objects they do.
extern const CursorBitmap kHandOpenCursor;
extern const CursorBitmap kHandClosedCursor;
extern const CursorBitmap kFingerPointerCursor;
extern const CursorBitmap kEastWestCursor;
extern const CursorBitmap kNorthSouthCursor;
extern const CursorBitmap kNorthEastSouthWestCursor;
extern const CursorBitmap kNorthWestSouthEastCursor;
extern const CursorBitmap kSplitterEastWestCursor;
extern const CursorBitmap kSplitterNorthSouthCursor;
extern const CursorBitmap kMagnifyLargerCursor;
extern const CursorBitmap kMagnifySmallerCursor;
// Nothing visible.
extern const CursorBitmap kInvisibleCursor;

}  // namespace kq
