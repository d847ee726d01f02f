/*
 * Describes the DragItem class to the runtime: tables pair the names that application code uses
 * with their types and with the functions that carry them out. DragItemClassDefinition builds the
 * definition on first request, and NewDragItemWithRect makes its instances from it. Most
 * properties go through functions that work on the current item's data and outline, while
 * MouseCursor and Destination use a general accessor that is given the field's offset in DragItem.
 */
#include "files/FolderItem.h"
#include "graphics/Picture.h"
#include "kernel/objects/ClassDefBuilder.h"
#include "kernel/objects/ClassDefTables.h"
#include "kernel/objects/FieldAccessors.h"
#include "kernel/objects/ObjectClassDefinition.h"
#include "ui/ControlParameters.h"
#include "ui/DragItem.h"
#include "ui/DragLoop.h"
#include "ui/MouseCursor.h"

namespace kq {
namespace {

// Fills two neighbouring table slots, the function's address and its name as text, so the two
// cannot drift apart when a function is renamed.
#define KQ_ACCESSOR(function) CodeAddress(&function), #function
// Fills the same two slots with nil. In the setter's place it leaves a property without a setter,
// as for Destination and Handle.
#define KQ_NO_ACCESSOR nullptr, nullptr
#define KQ_METHOD(function) {KQ_ACCESSOR(function), {}}

const ClassParameterEntry kTypeParameter[] = {{"type", &kStringType, 0, 0, 0, 0, {}}};
const ClassParameterEntry kTypeDataParameters[] = {
    {"type", &kStringType, 0, 0, 0, 0, {}},
    {"data", &kStringType, 0, 0, 0, 0, {}},
};
// Several names share one function: the Mac and Raw spellings act alike, and the Private getters
// read the same entries as the public ones. The number after a parameter table must equal its
// count of entries, such as 2 for type and data.
const ClassMethodEntry kDragItemMethods[] = {
    {"TextAvailable", &kBooleanType, nullptr, 0, KQ_METHOD(DragItemTextAvailable), {}, 0, 0, 0},
    {"PictureAvailable", &kBooleanType, nullptr, 0, KQ_METHOD(DragItemPictureAvailable), {}, 0, 0, 0},
    {"FolderItemAvailable", &kBooleanType, nullptr, 0, KQ_METHOD(DragItemFolderItemAvailable), {}, 0, 0, 0},
    {"MacDataAvailable", &kBooleanType, kTypeParameter, 1, KQ_METHOD(DragItemMacDataAvailable), {}, 0, 0, 0},
    {"RawDataAvailable", &kBooleanType, kTypeParameter, 1, KQ_METHOD(DragItemMacDataAvailable), {}, 0, 0, 0},
    {"MacData", &kStringType, kTypeParameter, 1, KQ_METHOD(DragItemGetMacData), {}, 0, 0, 0},
    {"RawData", &kStringType, kTypeParameter, 1, KQ_METHOD(DragItemGetMacData), {}, 0, 0, 0},
    {"PrivateMacData", &kStringType, kTypeParameter, 1, KQ_METHOD(DragItemGetMacData), {}, 0, 0, 0},
    {"PrivateRawData", &kStringType, kTypeParameter, 1, KQ_METHOD(DragItemGetMacData), {}, 0, 0, 0},
    {"SetMacData", nullptr, kTypeDataParameters, 2, KQ_METHOD(DragItemSetMacData), {}, 0, 0, 0},
    {"SetRawData", nullptr, kTypeDataParameters, 2, KQ_METHOD(DragItemSetMacData), {}, 0, 0, 0},
    {"SetPrivateMacData", nullptr, kTypeDataParameters, 2, KQ_METHOD(DragItemSetPrivateMacData), {}, 0, 0, 0},
    {"SetPrivateRawData", nullptr, kTypeDataParameters, 2, KQ_METHOD(DragItemSetPrivateMacData), {}, 0, 0, 0},
    {"NextItem", &kBooleanType, nullptr, 0, KQ_METHOD(DragItemNextItem), {}, 0, 0, 0},
    {"AddItem", nullptr, kRefreshRectParameters, 4, KQ_METHOD(DragItemAddItem), {}, 0, 0, 0},
    {"Drag", nullptr, nullptr, 0, KQ_METHOD(DragItemDrag), {}, 0, 0, 0},
};

// The property table is built inside the function because some of its types, such as the picture
// class, come from calls made at run time.
ObjectDefinition* BuildDragItemClass() {
  const ClassPropertyEntry properties[] = {
      {0, "Text", &kStringType, KQ_ACCESSOR(dragItemTextGetter), KQ_ACCESSOR(dragItemTextSetter), 0, 0},
      {0, "Picture", PictureClassDefinition(), KQ_ACCESSOR(dragItemPictureGetter),
       KQ_ACCESSOR(dragItemPictureSetter), 0, 0},
      {0, "FolderItem", FolderItemClassDefinition(), KQ_ACCESSOR(dragItemFolderItemGetter),
       KQ_ACCESSOR(dragItemFolderItemSetter), 0, 0},
      {0, "MouseCursor", MouseCursorClassDefinition(), KQ_ACCESSOR(objGetter), KQ_ACCESSOR(objSetter),
       offsetof(DragItem, mouseCursor), 0},
      {0, "DropLeft", &kIntegerType, KQ_ACCESSOR(dragItemDropLeft), KQ_ACCESSOR(DragItemDropLeftSetter), 0, 0},
      {0, "DropTop", &kIntegerType, KQ_ACCESSOR(dragItemDropTop), KQ_ACCESSOR(DragItemDropTopSetter), 0, 0},
      {0, "DropWidth", &kIntegerType, KQ_ACCESSOR(dragItemDropWidth), KQ_ACCESSOR(DragItemDropWidthSetter), 0, 0},
      {0, "DropHeight", &kIntegerType, KQ_ACCESSOR(dragItemDropHeight), KQ_ACCESSOR(DragItemDropHeightSetter), 0,
       0},
      {0, "Destination", ObjectClassDefinition(), KQ_ACCESSOR(objGetter), KQ_NO_ACCESSOR,
       offsetof(DragItem, destination), 0},
      {0, "Handle", &kIntegerType, KQ_ACCESSOR(dragItemGetHandle), KQ_NO_ACCESSOR, 0, 0},
  };
  // The instance size comes from the C++ class, so the objects have room for the fields that the
  // offsets above refer to.
  ObjectDefinition* definition = NewBuiltDefinition("DragItem", nullptr, sizeof(DragItem));
  definition->initializer = FunctionRecordOf(CodeAddress(&DragItemInitializer), "DragItemInitializer");
  definition->finalizer = FunctionRecordOf(CodeAddress(&DragItemFinalizer), "DragItemFinalizer");
  ObjectDefinitionSetIvars(definition, ClassDefPropertiesFromTable(properties, CountOf(properties)));
  ClassDefMethodsFromTable(definition, kDragItemMethods, CountOf(kDragItemMethods));
  return definition;
}

#undef KQ_METHOD
#undef KQ_NO_ACCESSOR
#undef KQ_ACCESSOR

}  // namespace

// The static local runs the build once, at the first call, and later calls return the same
// pointer. The build must not call this function itself, since entering the initialization of a
// static again is undefined.
ObjectDefinition* DragItemClassDefinition() {
  static ObjectDefinition* const definition = BuildDragItemClass();
  return definition;
}

}  // namespace kq
