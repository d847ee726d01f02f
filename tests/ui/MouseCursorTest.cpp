/*
 * Checks mouse cursors from the drawn bitmaps up to the cursor currently in force. The bitmap and
 * class definition cases read static data and need no display; the others use the MouseCursorTest
 * fixture, which skips without one. Cursor objects wrap a record holding an optional GdkCursor and
 * the bitmap it came from, and the cases look into that record through RecordOf. The current
 * cursor is shared by the whole process, so the fixture puts the default back after each case.
 * Much of the checking is of reference counts: who shares an object, who gets a new one, and what
 * is released.
 */
#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include <string>

#include "support/AssertRecorder.h"
#include "support/OwnedString.h"
#include "ui/MouseCursor.h"
#include "ui/MouseCursorBitmaps.h"
#include "ui/MouseCursorStock.h"

namespace kq {
namespace {

using test::Asserts;
using test::BytesOf;

// Stands for the default pointer, which has no cursor of its own.
constexpr int kNoCursor = -2;

// The record goes with its object, so the pointer may be used only while a reference to the object
// is held.
const MouseCursorRecord* RecordOf(RuntimeObjectHeader* mouseCursor) {
  return reinterpret_cast<MouseCursorObject*>(mouseCursor)->record;
}

TEST(CursorBitmapTest, DrawnCursorsHaveTheirHotSpots) {
  const struct {
    const CursorBitmap* bitmap;
    // Row comes first: {0, 7} for the finger is the top row, eighth column.
    int16_t row, column;
  } cases[] = {
      {&kHandOpenCursor, 9, 8},           {&kHandClosedCursor, 9, 8},       {&kFingerPointerCursor, 0, 7},
      {&kEastWestCursor, 7, 7},           {&kNorthSouthCursor, 7, 7},       {&kNorthEastSouthWestCursor, 7, 7},
      {&kNorthWestSouthEastCursor, 7, 7}, {&kSplitterEastWestCursor, 8, 8}, {&kSplitterNorthSouthCursor, 8, 8},
      {&kMagnifyLargerCursor, 5, 5},      {&kMagnifySmallerCursor, 5, 5},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.row, c.bitmap->hotRow);
    EXPECT_EQ(c.column, c.bitmap->hotColumn);
    bool someBlack = false;
    for (int i = 0; i < 32; ++i) {
      // A bit set in the image but not in the mask would be a black pixel that is never drawn.
      // Image 0x03 with mask 0x01, for example, leaves 0x02 and fails.
      EXPECT_EQ(0, c.bitmap->image[i] & ~c.bitmap->mask[i]) << "black pixels are visible";
      // An all-zero image would pass the mask check, so at least one black pixel is required too.
      someBlack = someBlack || c.bitmap->image[i];
    }
    EXPECT_TRUE(someBlack);
  }
}

TEST(CursorBitmapTest, RowsAreBigEndianWithTheLeftmostPixelHigh) {
  // The finger's tip is the two black pixels in columns 6 and 7 of row 0.
  EXPECT_EQ(0x03, kFingerPointerCursor.image[0]);
  // The highest bit of a byte is its leftmost pixel, so 0x03 sets columns 6 and 7. The second byte
  // carries on with columns 8 to 15 of the same row.
  EXPECT_EQ(0x00, kFingerPointerCursor.image[1]);
}

TEST(CursorBitmapTest, InvisibleCursorShowsNothing) {
  const CursorBitmap nothing = {};
  // Compares the whole structure, so the hot spot has to be zero as well as image and mask.
  EXPECT_EQ(0, memcmp(&nothing, &kInvisibleCursor, sizeof nothing));
}

class MouseCursorTest : public testing::Test {
 protected:
  void SetUp() override {
    if (!gtk_init_check(nullptr, nullptr)) GTEST_SKIP() << "no display";
  }
  // Runs after skipped cases too, and keeps a cursor set by one case from being the starting point
  // of the next.
  void TearDown() override { MouseCursorSetDefault(); }
};

TEST_F(MouseCursorTest, StockCursorsComeFromBitmapsOrTheCursorFont) {
  using Getter = RuntimeObjectHeader* (*)(RuntimeObjectHeader*, int32_t);
  // A cursor has either a bitmap, for which GDK reports the pixmap type, or a shape from the
  // cursor font. The standard pointer has neither.
  const struct {
    Getter getter;
    const CursorBitmap* bitmap;
    int cursorType;
  } cases[] = {
      {&GetHandOpenCursor, &kHandOpenCursor, GDK_CURSOR_IS_PIXMAP},
      {&GetHandClosedCursor, &kHandClosedCursor, GDK_CURSOR_IS_PIXMAP},
      {&GetFingerPointerCursor, &kFingerPointerCursor, GDK_CURSOR_IS_PIXMAP},
      {&GetEastWestCursor, &kEastWestCursor, GDK_CURSOR_IS_PIXMAP},
      {&GetNorthSouthCursor, &kNorthSouthCursor, GDK_CURSOR_IS_PIXMAP},
      {&GetNorthEastSouthWestCursor, &kNorthEastSouthWestCursor, GDK_CURSOR_IS_PIXMAP},
      {&GetNorthWestSouthEastCursor, &kNorthWestSouthEastCursor, GDK_CURSOR_IS_PIXMAP},
      {&GetAllDirectionsCursor, nullptr, GDK_FLEUR},
      {&GetSplitterEastWestCursor, &kSplitterEastWestCursor, GDK_CURSOR_IS_PIXMAP},
      {&GetSplitterNorthSouthCursor, &kSplitterNorthSouthCursor, GDK_CURSOR_IS_PIXMAP},
      {&GetStandardPointerCursor, nullptr, kNoCursor},
      {&GetTheIBeamCursor, nullptr, GDK_XTERM},
      {&GetWaitCursor, nullptr, GDK_WATCH},
      {&GetMagLargeCursor, &kMagnifyLargerCursor, GDK_CURSOR_IS_PIXMAP},
      {&GetMagSmallCursor, &kMagnifySmallerCursor, GDK_CURSOR_IS_PIXMAP},
      {&GetInvisibleCursor, &kInvisibleCursor, GDK_CURSOR_IS_PIXMAP},
  };
  for (const auto& c : cases) {
    RuntimeObjectHeader* cursor = c.getter(nullptr, 0);
    ASSERT_NE(nullptr, cursor);
    EXPECT_EQ("MouseCursor", BytesOf(cursor->classPtr->name));
    const MouseCursorRecord* record = RecordOf(cursor);
    // Compares addresses: the record must point at the shared bitmap itself, not at a copy with
    // the same pixels.
    EXPECT_EQ(c.bitmap, record->source);
    if (c.cursorType == kNoCursor) {
      EXPECT_EQ(nullptr, record->cursor);
    } else {
      ASSERT_NE(nullptr, record->cursor);
      EXPECT_EQ(c.cursorType, gdk_cursor_get_cursor_type(record->cursor));
    }
    RuntimeUnlockObject(cursor);
  }
  // X requests are queued and their errors arrive later; the round trip makes an error from any
  // cursor above show up within this case.
  gdk_display_sync(gdk_display_get_default());  // an X error would end the process here
  EXPECT_TRUE(Asserts().reports.empty());       // every hot spot lies inside its image
}

TEST_F(MouseCursorTest, StockPropertyKeepsOneObject) {
  RuntimeObjectHeader* first = GetHandOpenCursor(nullptr, 0);
  // Read after the first call, so references held elsewhere are part of the baseline. The two
  // further calls must add exactly one each, hence count + 2.
  const int32_t count = first->refCount;
  RuntimeObjectHeader* second = GetHandOpenCursor(nullptr, 0);
  RuntimeObjectHeader* third = GetHandOpenCursor(nullptr, 0);
  EXPECT_EQ(first, second);
  EXPECT_EQ(first, third);
  EXPECT_EQ(count + 2, first->refCount);
  for (RuntimeObjectHeader* cursor : {first, second, third}) RuntimeUnlockObject(cursor);
}

TEST_F(MouseCursorTest, GlobalFunctionsMakeANewCursorEachCall) {
  const struct {
    RuntimeObjectHeader* (*function)();
    int cursorType;
  } cases[] = {{&getArrowCursor, kNoCursor}, {&getWatchCursor, GDK_WATCH}, {&getIBeamCursor, GDK_XTERM}};
  for (const auto& c : cases) {
    RuntimeObjectHeader* first = c.function();
    RuntimeObjectHeader* second = c.function();
    // Both objects are alive here, so different addresses do mean two objects; a cursor already
    // freed could have had its address used again.
    EXPECT_NE(first, second);
    // The caller holds the only reference, unlike the stock properties, which keep their object.
    EXPECT_EQ(1, first->refCount);
    const MouseCursorRecord* record = RecordOf(first);
    EXPECT_EQ(nullptr, record->source);
    if (c.cursorType == kNoCursor) {
      EXPECT_EQ(nullptr, record->cursor);
    } else {
      ASSERT_NE(nullptr, record->cursor);
      EXPECT_EQ(c.cursorType, gdk_cursor_get_cursor_type(record->cursor));
    }
    RuntimeUnlockObject(first);
    RuntimeUnlockObject(second);
  }
}

TEST_F(MouseCursorTest, CurrentCursorHoldsItsOwnCopy) {
  RuntimeObjectHeader* watch = getWatchCursor();
  GdkCursor* cursor = RecordOf(watch)->cursor;
  const guint references = cursor->ref_count;  // GDK may keep font cursors too
  MouseCursorSetCurrent(RecordOf(watch));
  const MouseCursorRecord* current = MouseCursorCurrent();
  ASSERT_NE(nullptr, current);
  // The record is copied, while the GdkCursor inside is shared by taking one more reference.
  EXPECT_NE(RecordOf(watch), current);
  EXPECT_EQ(cursor, current->cursor);
  EXPECT_EQ(references + 1, cursor->ref_count);
  RuntimeUnlockObject(watch);
  // Setting the cursor added one reference and unlocking the watch gave one back, so the count is
  // at its starting value, with the current cursor now holding the watch's share.
  EXPECT_EQ(references, cursor->ref_count);  // the current cursor outlives the object it came from

  MouseCursorSetCurrent(MouseCursorCurrent());  // the old record goes only after the copy
  ASSERT_NE(nullptr, MouseCursorCurrent());
  EXPECT_EQ(cursor, MouseCursorCurrent()->cursor);
  // The new copy takes a reference and the old record gives one up, so the count does not move.
  EXPECT_EQ(references, cursor->ref_count);
  // Keeps the GdkCursor alive so that its count can still be read after MouseCursorSetDefault
  // drops the current cursor's reference: one up here, one down there.
  gdk_cursor_ref(cursor);
  MouseCursorSetDefault();
  EXPECT_EQ(references, cursor->ref_count);
  gdk_cursor_unref(cursor);
}

TEST_F(MouseCursorTest, CursorsWithoutGdkCursorMakeTheDefaultCurrent) {
  // A bare record with no object around it, so it is deleted at the end, while the two cursor
  // objects are unlocked.
  MouseCursorRecord* watch = MouseCursorFromCursorType(GDK_WATCH);
  RuntimeObjectHeader* arrow = getArrowCursor();
  RuntimeObjectHeader* standard = GetStandardPointerCursor(nullptr, 0);
  const MouseCursorRecord* const records[] = {RecordOf(arrow), RecordOf(standard), nullptr};
  for (const MouseCursorRecord* record : records) {
    // Each pass starts from a real cursor; otherwise the null left by the pass before would
    // satisfy the check.
    MouseCursorSetCurrent(watch);
    MouseCursorSetCurrent(record);
    EXPECT_EQ(nullptr, MouseCursorCurrent());
  }
  MouseCursorSetCurrent(watch);
  MouseCursorSetDefault();
  EXPECT_EQ(nullptr, MouseCursorCurrent());
  delete watch;
  RuntimeUnlockObject(arrow);
  RuntimeUnlockObject(standard);
}

TEST_F(MouseCursorTest, ListHeaderResizeCursors) {
  const struct {
    int32_t id;
    int cursorType;
  } cases[] = {{6601, GDK_SB_H_DOUBLE_ARROW}, {6602, GDK_LEFT_SIDE}, {6603, GDK_RIGHT_SIDE}};
  for (const auto& c : cases) {
    MouseCursorRecord* record = MouseCursorFromResourceID(c.id);
    ASSERT_NE(nullptr, record);
    ASSERT_NE(nullptr, record->cursor);
    EXPECT_EQ(c.cursorType, gdk_cursor_get_cursor_type(record->cursor));
    // Each call makes a record that the caller owns.
    delete record;
  }
  // 6600 and 6604 lie just outside the known range 6601 to 6603, and an unknown number answers
  // null.
  EXPECT_EQ(nullptr, MouseCursorFromResourceID(6600));
  EXPECT_EQ(nullptr, MouseCursorFromResourceID(6604));
}

TEST_F(MouseCursorTest, CursorsObjectIsSharedAndDoesNothingToShow) {
  RuntimeObjectHeader* first = GetCursorsClass();
  // The baseline is taken with one reference already held, so the second call must add exactly
  // one.
  const int32_t count = first->refCount;
  RuntimeObjectHeader* second = GetCursorsClass();
  EXPECT_EQ(first, second);
  EXPECT_EQ(count + 1, first->refCount);
  EXPECT_EQ("_Cursors", BytesOf(first->classPtr->name));
  // Starts from the default, so a cursor set by either of the next two calls would be noticed.
  MouseCursorSetCurrent(nullptr);
  ShowMouseCursor(first);
  HideMouseCursor(first);
  EXPECT_EQ(nullptr, MouseCursorCurrent());
  RuntimeUnlockObject(first);
  RuntimeUnlockObject(second);
}

TEST(CursorsClassTest, PropertiesAreReadOnlyMouseCursors) {
  ObjectDefinition* definition = CursorsClassDefinition();
  int properties = 0;
  // The properties form a linked list ending in null; the names are printed with a failure to show
  // which one is wrong.
  for (const InstanceVariable* property = definition->ivars; property; property = property->next) {
    ++properties;
    EXPECT_EQ(MouseCursorClassDefinition(), property->type) << BytesOf(property->name);
    EXPECT_EQ(1u, property->readOnly) << BytesOf(property->name);
  }
  // One property for each getter in the stock cursor table above, so adding a cursor changes both
  // places.
  EXPECT_EQ(16, properties);
  EXPECT_EQ("HandOpen", BytesOf(definition->ivars->name));
  // Stops the case before the first method is read through a null pointer.
  ASSERT_NE(nullptr, definition->methods);
  EXPECT_EQ("Show", BytesOf(definition->methods->name));
  EXPECT_EQ("ShowMouseCursor", std::string(definition->methods->entry.function.exportName));
}

}  // namespace
}  // namespace kq
