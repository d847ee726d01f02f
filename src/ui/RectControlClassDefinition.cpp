/*
 * Describes the RectControl class to the run-time through tables of its events, properties and
 * methods, which tie script names to native functions. The builder first writes in the class types
 * that are known only at run time, then passes the tables on. RectControlClassDefinition builds on
 * first use and returns the same definition afterwards. RectControlEventHook goes through it
 * before reading a token from the event table.
 */
#include <cstring>

#include "kernel/objects/ClassDefBuilder.h"
#include "kernel/objects/ClassDefTables.h"
#include "kernel/objects/FieldAccessors.h"
#include "ui/ControlAccessors.h"
#include "ui/ControlClass.h"
#include "ui/ControlObject.h"
#include "ui/ControlParameters.h"
#include "ui/DragItem.h"
#include "ui/DragLoop.h"
#include "ui/MouseCursor.h"

namespace kq {
namespace {

// Events are numbered through the class chain: Control's come first, and the table holds just
// those RectControl adds.
constexpr int32_t kOwnEventCount = kRectControlEventCount - kControlOwnEventCount;

// The order is bound to ControlEvent: an entry's index is the event's number less
// kControlOwnEventCount, so MouseMove, at index 0, is the event numbered kControlOwnEventCount. An
// entry moved or inserted here shifts the hooks of others. Too many entries do not compile; too
// few leave empty ones at the end.
ClassEventEntry gRectControlEvents[kOwnEventCount] = {
    {0, "MouseMove", "X As Integer, Y As Integer", "", nullptr, 0},
    {0, "MouseEnter", "", "", nullptr, 0},
    {0, "MouseExit", "", "", nullptr, 0},
    {0, "DropObject", "obj As DragItem, action As Integer", "", nullptr, 0},
    {0, "MouseWheel", "X As Integer, Y As Integer, deltaX as Integer, deltaY as Integer", "Boolean", nullptr, 0},
    {0, "ConstructContextualMenu", "base as MenuItem, x as Integer, y as Integer", "Boolean", nullptr, 0},
    {0, "ContextualMenuAction", "hitItem as MenuItem", "Boolean", nullptr, 0},
    {0, "DragEnter", "obj As DragItem, action As Integer", "Boolean", nullptr, 0},
    {0, "DragExit", "obj As DragItem, action As Integer", "", nullptr, 0},
    {0, "DragOver", "x As Integer, y As Integer, obj As DragItem, action As Integer", "Boolean", nullptr, 0},
    {0, "KeyDown", "Key As String", "Boolean", nullptr, 0},
    {0, "KeyUp", "Key As String", "", nullptr, 0},
};

// Gives two initialisers, the function's address and its name as text, so that the two cannot
// drift apart.
#define KQ_ACCESSOR(function) CodeAddress(&function), #function
// Fills the same two fields as KQ_ACCESSOR: Active has no setter and InitialParent no getter.
#define KQ_NO_ACCESSOR nullptr, nullptr
// One getter and one setter serve all four position properties, told apart by the selector:
// KQ_POSITION("Left", Left) puts kControlLeft where HelpTag has its field offset.
#define KQ_POSITION(name, selector) \
  { 0, name, &kIntegerType, KQ_ACCESSOR(ctlPosGetter), KQ_ACCESSOR(ctlPosSetter), kControl##selector, 0 }
#define KQ_BOOLEAN(name, getter, setter) \
  { 0, name, &kBooleanType, KQ_ACCESSOR(getter), KQ_ACCESSOR(setter), 0, 0 }

// The Graphics class is not part of the run-time yet: no type word for it.
ClassPropertyEntry gRectControlProperties[] = {
    {0, "HelpTag", &kStringType, KQ_ACCESSOR(stringGetter), KQ_ACCESSOR(controlHelpTagSetter),
     offsetof(ControlObject, helpTag), 0},
    {0, "MouseCursor", nullptr, KQ_ACCESSOR(objGetter), KQ_ACCESSOR(controlMouseCursorSetter),
     offsetof(ControlObject, mouseCursor), 0},
    KQ_BOOLEAN("Visible", ControlVisibleGetter, ControlVisibleSetter),
    KQ_POSITION("Left", Left),
    KQ_POSITION("Top", Top),
    KQ_POSITION("Width", Width),
    KQ_POSITION("Height", Height),
    KQ_BOOLEAN("Enabled", controlEnabledGetter, controlEnabledSetter),
    {0, "Active", &kBooleanType, KQ_ACCESSOR(controlActiveGetter), KQ_NO_ACCESSOR, 0, 0},
    KQ_BOOLEAN("AutoDeactivate", controlAutoDeactivateGetter, controlAutoDeactivateSetter),
    KQ_BOOLEAN("LockLeft", controlLockLeftGetter, controlLockLeftSetter),
    KQ_BOOLEAN("LockTop", controlLockTopGetter, controlLockTopSetter),
    KQ_BOOLEAN("LockRight", controlLockRightGetter, controlLockRightSetter),
    KQ_BOOLEAN("LockBottom", controlLockBottomGetter, controlLockBottomSetter),
    {0, "Parent", nullptr, KQ_ACCESSOR(ControlParentGetter), KQ_ACCESSOR(ControlParentSetter), 0, 0},
    {0, "InitialParent", &kStringType, KQ_NO_ACCESSOR, KQ_ACCESSOR(ControlInitialParentSetter), 0, 0},
    {0, "TabIndex", &kIntegerType, KQ_ACCESSOR(ControlTabIndexGetter), KQ_ACCESSOR(ControlTabIndexSetter), 0, 0},
};

#undef KQ_BOOLEAN
#undef KQ_POSITION
#undef KQ_NO_ACCESSOR
#undef KQ_ACCESSOR

// The 3 in DrawInto's entry counts these, so the two change together.
const ClassParameterEntry kDrawIntoParameters[] = {
    {"graphics", nullptr, 0, 0, 0, 0, {}},
    {"left", &kIntegerType, 0, 0, 0, 0, {}},
    {"top", &kIntegerType, 0, 0, 0, 0, {}},
};

// Entries may share functions and parameter lists: AcceptRawDataDrop runs
// controlAcceptMacDataDrop, while NewDragItem and _Move take 4 parameters from the list of which
// RefreshRect takes 5.
#define KQ_METHOD(function)               \
  {                                       \
    CodeAddress(&function), #function, {} \
  }

// NewDragItem's result type goes in when the class is built.
ClassMethodEntry gRectControlMethods[] = {
    {"DrawInto", nullptr, kDrawIntoParameters, 3, KQ_METHOD(RuntimeControlDrawInto), {}, 0, 0, 0},
    {"Refresh", nullptr, kRefreshParameters, 1, KQ_METHOD(RuntimeControlRefresh), {}, 0, 0, 0},
    {"RefreshRect", nullptr, kRefreshRectParameters, 5, KQ_METHOD(RuntimeControlRefreshRect), {}, 0, 0, 0},
    {"Invalidate", nullptr, kRefreshParameters, 1, KQ_METHOD(RuntimeControlInvalidate), {}, 0, 0, 0},
    {"InvalidateRect", nullptr, kRefreshRectParameters, 5, KQ_METHOD(RuntimeControlInvalidateRect), {}, 0, 0, 0},
    {"SetFocus", nullptr, nullptr, 0, KQ_METHOD(RuntimeSetFocus), {}, 0, 0, 0},
    {"AcceptTextDrop", nullptr, nullptr, 0, KQ_METHOD(controlAcceptTextDrop), {}, 0, 0, 0},
    {"AcceptPictureDrop", nullptr, nullptr, 0, KQ_METHOD(controlAcceptPictureDrop), {}, 0, 0, 0},
    {"AcceptFileDrop", nullptr, kTypeParameters, 1, KQ_METHOD(controlAcceptFileDrop), {}, 0, 0, 0},
    {"AcceptMacDataDrop", nullptr, kTypeParameters, 1, KQ_METHOD(controlAcceptMacDataDrop), {}, 0, 0, 0},
    {"AcceptRawDataDrop", nullptr, kTypeParameters, 1, KQ_METHOD(controlAcceptMacDataDrop), {}, 0, 0, 0},
    {"NewDragItem", nullptr, kRefreshRectParameters, 4, KQ_METHOD(controlNewDragItem), {}, 0, 0, 0},
    {"_AddMenuHandler", nullptr, kAddMenuHandlerParameters, 2, KQ_METHOD(ControlAddMenuHandler), {}, 0, 0, 0},
    {"RectControl", nullptr, nullptr, 0, KQ_METHOD(RectControlDefaultConstructor), {}, 0, 0, 0},
    {"_Move", nullptr, kRefreshRectParameters, 4, KQ_METHOD(RuntimeControlMove), {}, 0, 0, 0},
    {"_DefaultHeight", &kIntegerType, nullptr, 0, KQ_METHOD(RuntimeControlDefaultHeight), {}, 0, 0, 0},
};

#undef KQ_METHOD

void BuildRectControlClass(ObjectDefinition* definition) {
  ClassDefEventsFromTable(definition, gRectControlEvents, kOwnEventCount);
  for (ClassMethodEntry& entry : gRectControlMethods) {
    // Found by name, so the entry may move within the table; the type has to be in place before
    // ClassDefMethodsFromTable gets the table.
    if (std::strcmp(entry.name, "NewDragItem") == 0) entry.returnType = DragItemClassDefinition();
  }
  ClassDefMethodsFromTable(definition, gRectControlMethods, CountOf(gRectControlMethods));
  SetPropertyType(gRectControlProperties, "MouseCursor", MouseCursorClassDefinition());
  // Parent is of the very class being built, whose definition exists already but is not finished.
  SetPropertyType(gRectControlProperties, "Parent", definition);
  ObjectDefinitionSetIvars(definition,
                           ClassDefPropertiesFromTable(gRectControlProperties, CountOf(gRectControlProperties)));
}

}  // namespace

// Control's builder may build Window, whose builder asks for this class:
// that nested call makes the definition, and this one then finds it.
ObjectDefinition* RectControlClassDefinition() {
  static ObjectDefinition* definition = nullptr;
  if (definition) return definition;
  ObjectDefinition* super = ControlClassDefinition();
  if (!definition) {
    // Stored before the build, so that a request for RectControl made while its members are added
    // gets this definition instead of starting another.
    definition = NewBuiltDefinition("RectControl", super, sizeof(ControlObject));
    BuildRectControlClass(definition);
  }
  return definition;
}

// The event has to be one of RectControl's own, from kControlOwnEventCount to
// kRectControlEventCount - 1. For example, kControlOwnEventCount + 1 reads index 1, MouseEnter.
const ObjectHook* RectControlEventHook(ControlEvent event) {
  // Called for its effect: until the class is built, the table holds only its initial zeros as
  // tokens.
  RectControlClassDefinition();
  return gRectControlEvents[event - kControlOwnEventCount].token;
}

}  // namespace kq
