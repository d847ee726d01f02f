/*
 * Defines the DockItem class and answers for the application's dock item, which is always nil. The
 * definition is built once, on first request, and records the initialiser and finaliser that
 * manage the single held reference, graphics. The getters report a missing receiver and return
 * null either way, while the two icon methods do nothing.
 */
#include "unsupported/DockItem.h"

#include <cstring>

#include "graphics/GraphicsObject.h"
#include "kernel/exceptions/RuntimeAssert.h"
#include "kernel/objects/ClassDefBuilder.h"
#include "kernel/objects/ClassDefTables.h"

namespace kq {
namespace {

const char kSourcePath[] = "Common/DockItem";

#define KQ_ACCESSOR(function) CodeAddress(&function), #function

// Writable because the type of Graphics is a definition obtained at run time; BuildDockItemClass
// fills it in.
ClassPropertyEntry gDockItemProperties[] = {
    {0, "Graphics", nullptr, KQ_ACCESSOR(DockItemIconGraphicsGetter), nullptr, nullptr, 0, 0},
};

const ClassMethodEntry kDockItemMethods[] = {
    {"ResetIcon", nullptr, nullptr, 0, {KQ_ACCESSOR(DockItemResetIcon), {}}, {}, 0, 0, 0},
    {"UpdateNow", nullptr, nullptr, 0, {KQ_ACCESSOR(DockItemIconUpdate), {}}, {}, 0, 0, 0},
};

#undef KQ_ACCESSOR

ObjectDefinition* BuildDockItemClass() {
  // Must precede ClassDefPropertiesFromTable, which would otherwise be given a property with a
  // null type.
  SetPropertyType(gDockItemProperties, "Graphics", GraphicsClassDefinition());
  ObjectDefinition* definition = NewBuiltDefinition("DockItem", nullptr, sizeof(DockItemObject));
  definition->initializer = FunctionRecordOf(CodeAddress(&DockItemInitializer), "DockItemInitializer");
  definition->finalizer = FunctionRecordOf(CodeAddress(&DockItemFinalizer), "DockItemFinalizer");
  ObjectDefinitionSetIvars(definition, ClassDefPropertiesFromTable(gDockItemProperties, CountOf(gDockItemProperties)));
  ClassDefMethodsFromTable(definition, kDockItemMethods, CountOf(kDockItemMethods));
  return definition;
}

DockItemObject* AsDockItem(RuntimeObjectHeader* item) { return reinterpret_cast<DockItemObject*>(item); }

}  // namespace

ObjectDefinition* DockItemClassDefinition() {
  static ObjectDefinition* const definition = BuildDockItemClass();
  return definition;
}

void DockItemInitializer(RuntimeObjectHeader* item) {
  if (!item) return;
  DockItemObject* self = AsDockItem(item);
  // Clears from graphics to the end and leaves the header alone: 40 - 24 = 16 bytes. Fields added
  // after graphics are cleared too.
  std::memset(&self->graphics, 0, sizeof(DockItemObject) - offsetof(DockItemObject, graphics));
}

void DockItemFinalizer(RuntimeObjectHeader* item) {
  if (!item) return;
  RuntimeUnlockObject(AsDockItem(item)->graphics);
  // Dropping the pointer after the unlock keeps a second finalisation from releasing the same
  // reference again.
  AsDockItem(item)->graphics = nullptr;
}

RuntimeObjectHeader* DockItemIconGraphicsGetter(RuntimeObjectHeader* item, int32_t) {
  if (!item) ReportFailure(kSourcePath, __LINE__, "dockItem");
  return nullptr;
}

void DockItemResetIcon(RuntimeObjectHeader*) {}

void DockItemIconUpdate(RuntimeObjectHeader*) {}

RuntimeObjectHeader* AppDockItemGetter(RuntimeObjectHeader* application, int32_t) {
  if (!application) ReportFailure(kSourcePath, __LINE__, "app");
  return nullptr;
}

}  // namespace kq
