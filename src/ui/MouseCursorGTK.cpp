#include "kernel/ClassDefBuilder.h"
#include "ui/MouseCursor.h"

namespace kq {
namespace {

MouseCursorObject* AsMouseCursor(RuntimeObjectHeader* mouseCursor) {
  return reinterpret_cast<MouseCursorObject*>(mouseCursor);
}

ObjectDefinition* BuildMouseCursorClass() {
  ObjectDefinition* definition = NewBuiltDefinition("MouseCursor", nullptr, sizeof(MouseCursorObject));
  definition->finalizer = FunctionRecordOf(CodeAddress(&mouseCursorDestructor), "mouseCursorDestructor");
  return definition;
}

void DeleteRecord(MouseCursorRecord* record) {
  if (record && record->cursor) gdk_cursor_unref(record->cursor);
  delete record;
}

}  // namespace

ObjectDefinition* MouseCursorClassDefinition() {
  static ObjectDefinition* const definition = BuildMouseCursorClass();
  return definition;
}

void MouseCursorInit(RuntimeObjectHeader* mouseCursor, GdkCursor* cursor, uint32_t resourceId) {
  MouseCursorObject* object = AsMouseCursor(mouseCursor);
  DeleteRecord(object->record);
  object->record = new MouseCursorRecord{cursor, resourceId};
}

void mouseCursorDestructor(RuntimeObjectHeader* mouseCursor) {
  if (!mouseCursor) return;
  DeleteRecord(AsMouseCursor(mouseCursor)->record);
  AsMouseCursor(mouseCursor)->record = nullptr;
}

}  // namespace kq
