/*
 * Describes ContainerControl to the run-time as a subclass of Window. Static tables list its
 * properties, methods and parameters; the builder fills in the types that are known only at run
 * time, then turns the tables into a definition. Members that make sense only for a free-standing
 * window are listed again with a private flag, which hides what Window declares. The definition is
 * built on the first request and shared from then on. Some property rows are found by position, so
 * the order of that table matters.
 */
#include "graphics/GraphicsObject.h"
#include "kernel/objects/ClassDefBuilder.h"
#include "kernel/objects/ClassDefTables.h"
#include "ui/ControlClass.h"
#include "ui/ControlObject.h"
#include "ui/MenuItemClass.h"
#include "ui/WindowAccessors.h"
#include "ui/EmbeddedWindowControlSeam.h"
#include "ui/WindowClassContainer.h"
#include "ui/WindowDockItemClass.h"
#include "ui/WindowObject.h"
#include "ui/WindowServices.h"

namespace kq {
namespace {

// The members that Window declares and a container hides.
constexpr uint32_t kPrivateMember = 0x14000;


// Expands to two initialisers, the code address and the function's name as text, so one macro
// argument fills two neighbouring fields of a row. Renaming a function also changes the registered
// text.
#define KQ_ACCESSOR(function) CodeAddress(&function), #function
// Two nils, to keep the later fields of the row in their places.
#define KQ_NO_ACCESSOR nullptr, nullptr
// Getter and setter share the one offset, so both reach the same field of the control.
#define KQ_BOOL_PASS_THROUGH(name, offset)                                                                        \
  {                                                                                                               \
    0, name, &kBooleanType, KQ_ACCESSOR(eWindowBoolPassThroughGetter), KQ_ACCESSOR(eWindowBoolPassThroughSetter), \
        offset, 0                                                                                                 \
  }
// The row has no accessors and no offset; only the name, the type and the private flag carry
// meaning.
#define KQ_HIDDEN(name, type) \
  { kPrivateMember, name, type, KQ_NO_ACCESSOR, KQ_NO_ACCESSOR, 0, 0 }

// Not const, because the rows with a nil type get theirs from the builder. Rows 0 to 15 are the
// container's own properties and rows 16 to 35 the hidden ones. Inserting a row moves those after
// it, and the position constants below must move too.
ClassPropertyEntry gContainerProperties[] = {
    {0, "InitialParent", &kStringType, KQ_NO_ACCESSOR, KQ_ACCESSOR(eWindowInitialParentSetter), 0, 0},
    {0, "TabPanelIndex", &kIntegerType, KQ_ACCESSOR(eWindowIntPassThroughGetter),
     KQ_ACCESSOR(eWindowTabPanelIndexSetter), offsetof(ControlObject, tabPanelIndex), 0},
    {0, "Parent", nullptr, KQ_ACCESSOR(eWindowParentGetter), KQ_ACCESSOR(eWindowParentSetter), 0, 0},
    {0, "Window", nullptr, KQ_ACCESSOR(eWindowContainingWindowGettter), KQ_NO_ACCESSOR, 0, 0},
    {0, "_Control", nullptr, KQ_ACCESSOR(eWindowControlGetter), KQ_NO_ACCESSOR, 0, 0},
    KQ_BOOL_PASS_THROUGH("LockLeft", offsetof(ControlObject, lockLeft)),
    KQ_BOOL_PASS_THROUGH("LockTop", offsetof(ControlObject, lockTop)),
    KQ_BOOL_PASS_THROUGH("LockRight", offsetof(ControlObject, lockRight)),
    KQ_BOOL_PASS_THROUGH("LockBottom", offsetof(ControlObject, lockBottom)),
    {0, "Enabled", &kBooleanType, KQ_ACCESSOR(eWindowEnabledGetter), KQ_ACCESSOR(eWindowEnabledSetter), 0, 0},
    {0, "AutoDeactivate", &kBooleanType, KQ_ACCESSOR(eWindowBoolPassThroughGetter),
     KQ_ACCESSOR(eWindowAutoDeactivateSetter), offsetof(ControlObject, autoDeactivate), 0},
    KQ_BOOL_PASS_THROUGH("AcceptFocus", kEmbeddedAcceptFocusOffset),
    KQ_BOOL_PASS_THROUGH("AcceptTabs", kEmbeddedAcceptTabsOffset),
    KQ_BOOL_PASS_THROUGH("UseFocusRing", kEmbeddedUseFocusRingOffset),
    {0, "HelpTag", &kStringType, KQ_ACCESSOR(eWindowStringPassThroughGetter), KQ_ACCESSOR(eWindowHelpTagSetter),
     offsetof(ControlObject, helpTag), 0},
    KQ_BOOL_PASS_THROUGH("EraseBackground", kEmbeddedEraseBackgroundOffset),
    KQ_HIDDEN("Placement", &kIntegerType),
    KQ_HIDDEN("Title", &kStringType),
    KQ_HIDDEN("FullScreen", &kBooleanType),
    KQ_HIDDEN("MenuBarVisible", &kBooleanType),
    KQ_HIDDEN("CloseBox", &kBooleanType),
    KQ_HIDDEN("CloseButton", &kBooleanType),
    KQ_HIDDEN("GrowIcon", &kBooleanType),
    KQ_HIDDEN("Resizeable", &kBooleanType),
    KQ_HIDDEN("ZoomIcon", &kBooleanType),
    KQ_HIDDEN("MaximizeButton", &kBooleanType),
    KQ_HIDDEN("MinimizeButton", &kBooleanType),
    KQ_HIDDEN("Frame", &kIntegerType),
    KQ_HIDDEN("Composite", &kBooleanType),
    KQ_HIDDEN("LiveResize", &kBooleanType),
    KQ_HIDDEN("MacProcId", &kIntegerType),
    KQ_HIDDEN("FloaterProcess", &kBooleanType),
    KQ_HIDDEN("MacWindowPtr", &kIntegerType),
    KQ_HIDDEN("WinHWND", &kIntegerType),
    KQ_HIDDEN("DockItem", nullptr),
    KQ_HIDDEN("MenuBar", nullptr),
};
// The rows whose types the builder fills.
constexpr int32_t kParentProperty = 2;
constexpr int32_t kWindowProperty = 3;
constexpr int32_t kControlProperty = 4;
// DockItem is the nineteenth hidden row, and the hidden rows start at 16, so it stands at 16 + 18
// = 34.
constexpr int32_t kDockItemProperty = 34;
constexpr int32_t kMenuBarProperty = 35;
// Catches a row added or removed without a look at the positions above. Swapping two rows still
// gives 36 and passes, yet the builder would then put a type in the wrong row.
static_assert(sizeof(gContainerProperties) / sizeof(gContainerProperties[0]) == 36, "ContainerControl properties");

#undef KQ_HIDDEN
#undef KQ_BOOL_PASS_THROUGH
#undef KQ_NO_ACCESSOR
#undef KQ_ACCESSOR

// Not const: the builder sets the type of the first parameter to the Window class. The remaining
// four are optional, with defaults 0, 0, -1 and -1; the cast stores -1 as the unsigned bit pattern
// 0xFFFFFFFF.
ClassParameterEntry gEmbedWithinParameters[] = {
    {"containingWindow", nullptr, 0, 0, 0, 0, {}},
    {"left", &kIntegerType, 0, 1, 0, 0, {}},
    {"top", &kIntegerType, 0, 1, 0, 0, {}},
    {"width", &kIntegerType, 0, 1, static_cast<uint32_t>(-1), 0, {}},
    {"height", &kIntegerType, 0, 1, static_cast<uint32_t>(-1), 0, {}},
};

const ClassParameterEntry kEmbedWithinControlParameters[] = {
    {"containingControl", nullptr, 0, 0, 0, 0, {}},
    {"left", &kIntegerType, 0, 1, 0, 0, {}},
    {"top", &kIntegerType, 0, 1, 0, 0, {}},
    {"width", &kIntegerType, 0, 1, static_cast<uint32_t>(-1), 0, {}},
    {"height", &kIntegerType, 0, 1, static_cast<uint32_t>(-1), 0, {}},
};

// The page is required, so it stands before the optional parameters.
const ClassParameterEntry kEmbedWithinPanelParameters[] = {
    {"containingPanel", nullptr, 0, 0, 0, 0, {}},
    {"page", &kIntegerType, 0, 0, 0, 0, {}},
    {"left", &kIntegerType, 0, 1, 0, 0, {}},
    {"top", &kIntegerType, 0, 1, 0, 0, {}},
    {"width", &kIntegerType, 0, 1, static_cast<uint32_t>(-1), 0, {}},
    {"height", &kIntegerType, 0, 1, static_cast<uint32_t>(-1), 0, {}},
};

// Shared by two methods: ShowWithin takes both entries, while ShowModalWithin is registered with a
// count of 1 and so sees only parentWindow.
ClassParameterEntry gShowWithinParameters[] = {
    {"parentWindow", nullptr, 0, 0, 0, 0, {}},
    {"facing", &kIntegerType, 0, 1, static_cast<uint32_t>(-1), 0, {}},
};

#define KQ_METHOD(function)               \
  {                                       \
    CodeAddress(&function), #function, {} \
  }
// The count must not exceed the entries in the parameter table, since nothing here checks it.
#define KQ_HIDDEN_METHOD(name, parameters, count, function) \
  { name, nullptr, parameters, count, function, {}, 0, kPrivateMember, 0 }

// The type of g is filled in by the builder. Only _asActive may be left out, and it is then false.
ClassParameterEntry gDrawIntoParameters[] = {
    {"g", nullptr, 0, 0, 0, 0, {}},
    {"x", &kIntegerType, 0, 0, 0, 0, {}},
    {"y", &kIntegerType, 0, 0, 0, 0, {}},
    {"_asActive", &kBooleanType, 0, 1, 0, 0, {}},
};

// The first two rows share a name and form overloads that differ in their first parameter. Restore
// is written out in full because its registered name, WindowRestore, differs from the function's
// own, which KQ_METHOD would have used.
const ClassMethodEntry kContainerMethods[] = {
    {"EmbedWithin", nullptr, gEmbedWithinParameters, 5, KQ_METHOD(EmbedWithin), {}, 0, 0, 0},
    {"EmbedWithin", nullptr, kEmbedWithinControlParameters, 5, KQ_METHOD(EmbedWithinControl), {}, 0, 0, 0},
    {"EmbedWithinPanel", nullptr, kEmbedWithinPanelParameters, 6, KQ_METHOD(EmbedWithinPanel), {}, 0, 0, 0},
    KQ_HIDDEN_METHOD("Show", nullptr, 0, KQ_METHOD(RuntimeShowWindow)),
    KQ_HIDDEN_METHOD("ShowWithin", gShowWithinParameters, 2, KQ_METHOD(RuntimeShowWithinWindow)),
    KQ_HIDDEN_METHOD("ShowModalWithin", gShowWithinParameters, 1, KQ_METHOD(RuntimeShowModalWithinWindow)),
    KQ_HIDDEN_METHOD("Hide", nullptr, 0, KQ_METHOD(RuntimeHideWindow)),
    KQ_HIDDEN_METHOD("Maximize", nullptr, 0, KQ_METHOD(WindowMaximize)),
    KQ_HIDDEN_METHOD("Minimize", nullptr, 0, KQ_METHOD(WindowMinimize)),
    {"Restore",
     nullptr,
     nullptr,
     0,
     {CodeAddress(&WindowObjectRestore), "WindowRestore", {}},
     {},
     0,
     kPrivateMember,
     0},
    KQ_HIDDEN_METHOD("DrawInto", gDrawIntoParameters, 4, KQ_METHOD(formDrawInto)),
    KQ_HIDDEN_METHOD("UpdateNow", nullptr, 0, KQ_METHOD(WindowForceUpdateFrontBuffer)),
};
static_assert(sizeof(kContainerMethods) / sizeof(kContainerMethods[0]) == 12, "ContainerControl methods");

#undef KQ_HIDDEN_METHOD
#undef KQ_METHOD

// The type slots are filled before the tables are passed on, so that the rows are complete when
// the helpers read them.
ObjectDefinition* BuildContainerControlClass() {
  ObjectDefinition* window = WindowClassDefinition();
  gEmbedWithinParameters[0].type = window;
  gShowWithinParameters[0].type = window;
  gDrawIntoParameters[0].type = GraphicsClassDefinition();
  gContainerProperties[kWindowProperty].type = window;
  gContainerProperties[kParentProperty].type = RectControlClassDefinition();
  gContainerProperties[kControlProperty].type = RectControlClassDefinition();
  // Reached through a service pointer, which must be set before the class is first asked for.
  gContainerProperties[kDockItemProperty].type = gWindowDockItem->dockItemClass();
  gContainerProperties[kMenuBarProperty].type = MenuBarClassDefinition();
  // A container has the same size and layout as a window, which is why its accessors can use
  // AsWindowObject. A field added for containers has to go into WindowObject.
  ObjectDefinition* definition = NewBuiltDefinition("ContainerControl", window, sizeof(WindowObject));
  ObjectDefinitionSetIvars(definition,
                           ClassDefPropertiesFromTable(gContainerProperties, CountOf(gContainerProperties)));
  ClassDefMethodsFromTable(definition, kContainerMethods, CountOf(kContainerMethods));
  return definition;
}

}  // namespace

// The local static runs the builder once, on the first call, and later calls return the same
// pointer. The builder must not come back here, directly or through the other class definitions it
// asks for, because re-entering the initialisation of a local static is undefined.
ObjectDefinition* ContainerControlClassDefinition() {
  static ObjectDefinition* const definition = BuildContainerControlClass();
  return definition;
}

}  // namespace kq
