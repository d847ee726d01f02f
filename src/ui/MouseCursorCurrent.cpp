#include "ui/MouseCursor.h"

namespace kq {
namespace {

MouseCursorRecord* gCurrent = nullptr;  // owned

}  // namespace

void MouseCursorSetCurrent(const MouseCursorRecord* record) {
  // The copy is made before the old record goes, which may be the one given.
  MouseCursorRecord* copy = nullptr;
  if (record && record->cursor) {
    copy = new MouseCursorRecord(gdk_cursor_ref(record->cursor), record->source);
  }
  delete gCurrent;
  gCurrent = copy;
}

void MouseCursorSetDefault() { MouseCursorSetCurrent(nullptr); }

const MouseCursorRecord* MouseCursorCurrent() { return gCurrent; }

}  // namespace kq
