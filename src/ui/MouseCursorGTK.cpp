/*
 * Ties MouseCursor runtime objects to the records they own. A record enters an object through
 * SetRecord, from MouseCursorInit or NewMouseCursorObject, and leaves it through the destructor,
 * which deletes the record and so drops its GDK reference.
 */
#include "kernel/objects/ClassDefBuilder.h"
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

// The field must hold null or a live record, and the new record must not be the one already there,
// because the old one is deleted first.
void SetRecord(RuntimeObjectHeader* mouseCursor, MouseCursorRecord* record) {
  MouseCursorObject* object = AsMouseCursor(mouseCursor);
  delete object->record;
  object->record = record;
}

}  // namespace

ObjectDefinition* MouseCursorClassDefinition() {
  static ObjectDefinition* const definition = BuildMouseCursorClass();
  return definition;
}

void MouseCursorInit(RuntimeObjectHeader* mouseCursor, GdkCursor* cursor, uint32_t resourceId) {
  SetRecord(mouseCursor, new MouseCursorRecord(cursor, resourceId));
}

MouseCursorRecord* MouseCursorRecordOf(RuntimeObjectHeader* mouseCursor) {
  return mouseCursor ? AsMouseCursor(mouseCursor)->record : nullptr;
}

RuntimeObjectHeader* NewMouseCursorObject(MouseCursorRecord* record) {
  RuntimeObjectHeader* mouseCursor = ObjectDefinitionNewInstance(MouseCursorClassDefinition());
  // The record was handed over with the call, so without an object to hold it, it is deleted here.
  if (!mouseCursor) {
    delete record;
    return nullptr;
  }
  SetRecord(mouseCursor, record);
  return mouseCursor;
}

void mouseCursorDestructor(RuntimeObjectHeader* mouseCursor) {
  // Storing null leaves nothing to delete should this run again.
  if (mouseCursor) SetRecord(mouseCursor, nullptr);
}

}  // namespace kq
