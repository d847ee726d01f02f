/*
 * Describes the Window class to the object system through static tables of events, properties and
 * methods, and finds a window's handler for an event. WindowClassDefinition builds the definition
 * on its first call and returns the same one from then on. The build registers the events, then
 * writes class pointers into the tables, which cannot hold them at compile time, and then hands
 * over the properties and methods. The tables are therefore shared, writable state that must be
 * completed in that order. WindowEventHandler makes sure the definition exists before it reads a
 * token from the event table.
 */
#include <cstring>

#include "graphics/GraphicsObject.h"
#include "graphics/Picture.h"
#include "kernel/objects/ClassDefBuilder.h"
#include "kernel/objects/ClassDefTables.h"
#include "kernel/objects/FieldAccessors.h"
#include "kernel/objects/ObjectEvents.h"
#include "ui/ControlClass.h"
#include "ui/ControlParameters.h"
#include "ui/DragItem.h"
#include "ui/DragLoop.h"
#include "ui/MenuItemClass.h"
#include "ui/MouseCursor.h"
#include "kernel/objects/ObjectClassDefinition.h"
#include "ui/WindowAccessors.h"
#include "ui/WindowClass.h"
#include "ui/WindowDockItemClass.h"
#include "ui/WindowObject.h"
#include "ui/WindowServices.h"

namespace kq {
namespace {


// In event-number order: compiled windows put their handlers in these rows.
ClassEventEntry gWindowEvents[kWindowEventCount] = {
    {0, "Layout", "", "", nullptr, 0},
    {0, "CreateControls", "", "", nullptr, 0},
    {0, "AddMenuHandlers", "MenuHandlerSourceWindow as Window", "", nullptr, 0},
    {0, "SetupBindings", "", "", nullptr, 0},
    {0, "Open", "", "", nullptr, 0},
    {0, "Close", "", "", nullptr, 0},
    {0, "CancelClose", "appQuitting as Boolean", "Boolean", nullptr, 0},
    {0, "KeyDown", "Key As String", "Boolean", nullptr, 0},
    {0, "KeyUp", "Key As String", "", nullptr, 0},
    {0, "MouseMove", "X As Integer, Y As Integer", "", nullptr, 0},
    {0, "MouseEnter", "", "", nullptr, 0},
    {0, "MouseExit", "", "", nullptr, 0},
    {0, "Paint", "g As Graphics", "", nullptr, 0},
    {0, "MouseDown", "X As Integer, Y As Integer", "Boolean", nullptr, 0},
    {0, "MouseDrag", "X As Integer, Y As Integer", "", nullptr, 0},
    {0, "MouseUp", "X As Integer, Y As Integer", "", nullptr, 0},
    {0, "EnableMenuItems", "", "", nullptr, 0},
    {0, "Resized", "", "", nullptr, 0},
    {0, "Resizing", "", "", nullptr, 0},
    {0, "Moved", "", "", nullptr, 0},
    {0, "DropObject", "obj As DragItem, action As Integer", "", nullptr, 0},
    {0, "Activate", "", "", nullptr, 0},
    {0, "Deactivate", "", "", nullptr, 0},
    {0, "Minimize", "", "", nullptr, 0},
    {0, "Maximize", "", "", nullptr, 0},
    {0, "Restore", "", "", nullptr, 0},
    {0, "MouseWheel", "X As Integer, Y As Integer, DeltaX as Integer, DeltaY as Integer", "Boolean", nullptr, 0},
    {0, "ConstructContextualMenu", "base as MenuItem, x as Integer, y as Integer", "Boolean", nullptr, 0},
    {0, "ContextualMenuAction", "hitItem as MenuItem", "Boolean", nullptr, 0},
    {0, "DragEnter", "obj As DragItem, action As Integer", "Boolean", nullptr, 0},
    {0, "DragExit", "obj As DragItem, action As Integer", "", nullptr, 0},
    {0, "DragOver", "x As Integer, y As Integer, obj As DragItem, action As Integer", "Boolean", nullptr, 0},
};

// Fills two neighbouring slots of a row, the function's address and its name as text:
// KQ_ACCESSOR(intGetter) gives CodeAddress(&intGetter), "intGetter". Renaming an accessor
// therefore changes the registered name as well. A row that must keep a different name, such as
// WinHWND with windowHWNDGetter, writes both slots out by hand.
#define KQ_ACCESSOR(function) CodeAddress(&function), #function
// Takes up the same two slots with nulls, so the later columns stay in place. As the second pair
// it leaves a property without a setter, as for ControlCount; the rows that start with __kqf_ use
// it for both pairs.
#define KQ_NO_ACCESSOR nullptr, nullptr

// Several rows share one accessor pair and differ in the number after it: Left, Top, Width and
// Height all use windowPosGetter and are told apart by kWindowLeft and its siblings. For the
// general accessors, such as boolGetter and intGetter, that number is the field's offset in
// WindowObject, so the field's C++ type has to suit the accessor. CloseBox and CloseButton,
// GrowIcon and Resizeable, ZoomIcon and MaximizeButton are pairs of names for one value. A null
// type marks a property that holds an object; FillClassTypes finds those rows by name and sets
// their class.
ClassPropertyEntry gWindowProperties[] = {
    {0, "Visible", &kBooleanType, KQ_ACCESSOR(WindowVisibleGetter), KQ_ACCESSOR(WindowVisibleSetter), 0, 0},
    {0, "Left", &kIntegerType, KQ_ACCESSOR(windowPosGetter), KQ_ACCESSOR(windowPosSetter), kWindowLeft, 0},
    {0, "Top", &kIntegerType, KQ_ACCESSOR(windowPosGetter), KQ_ACCESSOR(windowPosSetter), kWindowTop, 0},
    {0, "Width", &kIntegerType, KQ_ACCESSOR(windowPosGetter), KQ_ACCESSOR(windowPosSetter), kWindowWidth, 0},
    {0, "Height", &kIntegerType, KQ_ACCESSOR(windowPosGetter), KQ_ACCESSOR(windowPosSetter), kWindowHeight, 0},
    {0, "Placement", &kIntegerType, KQ_ACCESSOR(windowPlacementGetter), KQ_ACCESSOR(windowPlacementSetter), 0, 0},
    {0, "Title", &kStringType, KQ_ACCESSOR(windowTitleGetter), KQ_ACCESSOR(windowTitleSetter), 0, 0},
    {0, "FullScreen", &kBooleanType, KQ_ACCESSOR(windowFullScreenGetter), KQ_ACCESSOR(windowFullScreenSetter), 0, 0},
    {0, "MenuBarVisible", &kBooleanType, KQ_ACCESSOR(windowMenusVisibleGetter), KQ_ACCESSOR(windowMenusVisibleSetter),
     0, 0},
    {0, "CloseBox", &kBooleanType, KQ_ACCESSOR(windowCloseBoxGetter), KQ_ACCESSOR(windowCloseBoxSetter), 0, 0},
    {0, "CloseButton", &kBooleanType, KQ_ACCESSOR(windowCloseBoxGetter), KQ_ACCESSOR(windowCloseBoxSetter), 0, 0},
    {0, "GrowIcon", &kBooleanType, KQ_ACCESSOR(windowGrowIconGetter), KQ_ACCESSOR(windowGrowIconSetter), 0, 0},
    {0, "Resizeable", &kBooleanType, KQ_ACCESSOR(windowGrowIconGetter), KQ_ACCESSOR(windowGrowIconSetter), 0, 0},
    {0, "ZoomIcon", &kBooleanType, KQ_ACCESSOR(windowZoomIconGetter), KQ_ACCESSOR(windowZoomIconSetter), 0, 0},
    {0, "MaximizeButton", &kBooleanType, KQ_ACCESSOR(windowZoomIconGetter), KQ_ACCESSOR(windowZoomIconSetter), 0, 0},
    {0, "MinimizeButton", &kBooleanType, KQ_ACCESSOR(boolGetter), KQ_ACCESSOR(boolSetter),
     offsetof(WindowObject, minimizeButton), 0},
    {0, "Frame", &kIntegerType, KQ_ACCESSOR(windowFrameGetter), KQ_ACCESSOR(windowFrameSetter), 0, 0},
    {0, "Composite", &kBooleanType, KQ_ACCESSOR(boolGetter), KQ_ACCESSOR(boolSetter), offsetof(WindowObject, composite),
     0},
    {0, "LiveResize", &kBooleanType, KQ_ACCESSOR(windowLiveResizeGetter), KQ_ACCESSOR(windowLiveResizeSetter), 0, 0},
    {0, "Backdrop", nullptr, KQ_ACCESSOR(windowBackdropGetter), KQ_ACCESSOR(windowBackdropSetter), 0, 0},
    {0, "Graphics", nullptr, KQ_ACCESSOR(windowGraphicsGetter), KQ_NO_ACCESSOR, 0, 0},
    {0, "HasBackColor", &kBooleanType, KQ_ACCESSOR(windowHasBackColorGetter), KQ_ACCESSOR(windowHasBackColorSetter), 0,
     0},
    {0, "BackColor", &kColorType, KQ_ACCESSOR(windowBackColorGetter), KQ_ACCESSOR(windowBackColorSetter), 0, 0},
    {0, "MinWidth", &kIntegerType, KQ_ACCESSOR(windowMinMaxWidthHeightGetter),
     KQ_ACCESSOR(windowMinMaxWidthHeightSetter), kWindowMinWidth, 0},
    {0, "MinHeight", &kIntegerType, KQ_ACCESSOR(windowMinMaxWidthHeightGetter),
     KQ_ACCESSOR(windowMinMaxWidthHeightSetter), kWindowMinHeight, 0},
    {0, "MaxWidth", &kIntegerType, KQ_ACCESSOR(windowMinMaxWidthHeightGetter),
     KQ_ACCESSOR(windowMinMaxWidthHeightSetter), kWindowMaxWidth, 0},
    {0, "MaxHeight", &kIntegerType, KQ_ACCESSOR(windowMinMaxWidthHeightGetter),
     KQ_ACCESSOR(windowMinMaxWidthHeightSetter), kWindowMaxHeight, 0},
    {0, "MacProcId", &kIntegerType, KQ_ACCESSOR(intGetter), KQ_ACCESSOR(intSetter), offsetof(WindowObject, macProcId),
     0},
    {0, "MouseCursor", nullptr, KQ_ACCESSOR(objGetter), KQ_ACCESSOR(formMouseCursorSetter),
     offsetof(WindowObject, mouseCursor), 0},
    {0, "ControlCount", &kIntegerType, KQ_ACCESSOR(windowControlCountGetter), KQ_NO_ACCESSOR, 0, 0},
    {0, "MouseX", &kIntegerType, KQ_ACCESSOR(windowMouseXGetter), KQ_NO_ACCESSOR, 0, 0},
    {0, "MouseY", &kIntegerType, KQ_ACCESSOR(windowMouseYGetter), KQ_NO_ACCESSOR, 0, 0},
    {0, "MacWindowPtr", &kIntegerType, CodeAddress(&WindowHandleGetter), "windowWindowPtrGetter", KQ_NO_ACCESSOR, 0, 0},
    {0, "WinHWND", &kIntegerType, CodeAddress(&WindowHandleGetter), "windowHWNDGetter", KQ_NO_ACCESSOR, 0, 0},
    {0, "Handle", &kIntegerType, KQ_ACCESSOR(WindowHandleGetter), KQ_NO_ACCESSOR, 0, 0},
    {0, "DockItem", nullptr, KQ_ACCESSOR(WindowDockItemGetter), KQ_NO_ACCESSOR, 0, 0},
    {0, "MenuBar", nullptr, KQ_ACCESSOR(WindowMenuBarGetter), KQ_ACCESSOR(WindowMenuBarSetter), 0, 0},
    {0, "Focus", nullptr, KQ_ACCESSOR(WindowFocusGetter), KQ_ACCESSOR(WindowFocusSetter), 0, 0},
    {0, "__kqf_mImp", &kIntegerType, KQ_NO_ACCESSOR, KQ_NO_ACCESSOR, 0, 0},
    {0, "__kqf_mControls", &kIntegerType, KQ_NO_ACCESSOR, KQ_NO_ACCESSOR, 0, 0},
    {0, "__kqf_mMenuHandlers", &kIntegerType, KQ_NO_ACCESSOR, KQ_NO_ACCESSOR, 0, 0},
    {0, "__kqf_mControlList", &kIntegerType, KQ_NO_ACCESSOR, KQ_NO_ACCESSOR, 0, 0},
    {0, "__kqf_mContentPane", &kIntegerType, KQ_NO_ACCESSOR, KQ_NO_ACCESSOR, 0, 0},
    {0, "__kqf_mInitialControlsCreated", &kIntegerType, KQ_NO_ACCESSOR, KQ_NO_ACCESSOR, 0, 0},
    {0, "__kqf_mFocusControl", &kIntegerType, KQ_NO_ACCESSOR, KQ_NO_ACCESSOR, 0, 0},
};
// Stops the build when a row is lost or added by accident; a deliberate change to the table has to
// change the number too.
static_assert(sizeof(gWindowProperties) / sizeof(gWindowProperties[0]) == 45, "Window properties");

#undef KQ_NO_ACCESSOR
#undef KQ_ACCESSOR

// This table is writable because the class of parentWindow is the Window class itself, which does
// not exist until run time. FillClassTypes sets it by position, in element 0, so the parameter
// must stay first.
ClassParameterEntry gShowWithinParameters[] = {
    {"parentWindow", nullptr, 0, 0, 0, 0, {}},
    {"facing", &kIntegerType, 0, 1, static_cast<uint32_t>(-1), 0, {}},
};

// Separate from the table above, so its parentWindow needs its own class pointer in
// FillClassTypes.
ClassParameterEntry gShowModalWithinParameters[] = {
    {"parentWindow", nullptr, 0, 0, 0, 0, {}},
};

// The types here are all known at compile time, so the table can be const; the same goes for the
// parameters of __New and _Move.
const ClassParameterEntry kControlParameters[] = {
    {"Index", &kIntegerType, 0, 0, 0, 0, {}},
};

// The Graphics class of g is filled in at run time, at element 0; the other parameters are
// complete as written.
ClassParameterEntry gDrawIntoParameters[] = {
    {"g", nullptr, 0, 0, 0, 0, {}},
    {"x", &kIntegerType, 0, 0, 0, 0, {}},
    {"y", &kIntegerType, 0, 0, 0, 0, {}},
    {"_asActive", &kBooleanType, 0, 1, 0, 0, {}},
};

ClassParameterEntry gDrawBackgroundParameters[] = {
    {"g", nullptr, 0, 0, 0, 0, {}},
    {"x", &kIntegerType, 0, 0, 0, 0, {}},
    {"y", &kIntegerType, 0, 0, 0, 0, {}},
    {"width", &kIntegerType, 0, 0, 0, 0, {}},
    {"height", &kIntegerType, 0, 0, 0, 0, {}},
    {"srcLeft", &kIntegerType, 0, 0, 0, 0, {}},
    {"srcTop", &kIntegerType, 0, 0, 0, 0, {}},
};

// Here the object comes second, so FillClassTypes sets element 1 and not element 0. Swapping the
// two parameters would put the class on the name.
ClassParameterEntry gAddControlParameters[] = {
    {"name", &kStringType, 0, 0, 0, 0, {}},
    {"obj", nullptr, 0, 0, 0, 0, {}},
};

const ClassParameterEntry kNewParameters[] = {
    {"classToCreate", &kClassType, 0, 0, 0, 0, {}},
};

const ClassParameterEntry kMoveParameters[] = {
    {"left", &kIntegerType, 0, 0, 0, 0, {}},
    {"top", &kIntegerType, 0, 0, 0, 0, {}},
    {"width", &kIntegerType, 0, 0, 0, 0, {}},
    {"height", &kIntegerType, 0, 0, 0, 0, {}},
};

// Builds the braced function record of a method row from one identifier: the address, the name as
// text and an empty last member. Rows whose registered name differs from the C++ function spell
// the record out, as Restore does with WindowObjectRestore and "WindowRestore". The parameter
// count in each row is written by hand and decides how much of a shared parameter table the method
// sees: RefreshRect takes 5 entries of kRefreshRectParameters, while NewDragItem takes only the
// first 4.
#define KQ_METHOD(function)               \
  {                                       \
    CodeAddress(&function), #function, {} \
  }

// Methods whose functions the run-time does not have yet (the focus and
// handle exports of the commonruntime family) keep their place with no
// function.
ClassMethodEntry gWindowMethods[] = {
    {"Show", nullptr, nullptr, 0, KQ_METHOD(RuntimeShowWindow), {}, 0, 0, 0},
    {"ShowWithin", nullptr, gShowWithinParameters, 2, KQ_METHOD(RuntimeShowWithinWindow), {}, 0, 0, 0},
    {"ShowModalWithin", nullptr, gShowModalWithinParameters, 1, KQ_METHOD(RuntimeShowModalWithinWindow), {}, 0, 0, 0},
    {"Hide", nullptr, nullptr, 0, KQ_METHOD(RuntimeHideWindow), {}, 0, 0, 0},
    {"Close", nullptr, nullptr, 0, KQ_METHOD(RuntimeCloseWindow), {}, 0, 0, 0},
    {"Refresh", nullptr, kRefreshParameters, 1, KQ_METHOD(formRefresh), {}, 0, 0, 0},
    {"RefreshRect", nullptr, kRefreshRectParameters, 5, KQ_METHOD(formRefreshRect), {}, 0, 0, 0},
    {"ShowModal", nullptr, nullptr, 0, KQ_METHOD(RuntimeShowModal), {}, 0, 0, 0},
    {"NewDragItem", nullptr, kRefreshRectParameters, 4, KQ_METHOD(formNewDragItem), {}, 0, 0, 0},
    {"AcceptTextDrop", nullptr, nullptr, 0, KQ_METHOD(formAcceptTextDrop), {}, 0, 0, 0},
    {"AcceptPictureDrop", nullptr, nullptr, 0, KQ_METHOD(formAcceptPictureDrop), {}, 0, 0, 0},
    {"AcceptFileDrop", nullptr, kTypeParameters, 1, KQ_METHOD(formAcceptFileDrop), {}, 0, 0, 0},
    {"AcceptMacDataDrop", nullptr, kTypeParameters, 1, KQ_METHOD(formAcceptMacDataDrop), {}, 0, 0, 0},
    {"AcceptRawDataDrop", nullptr, kTypeParameters, 1, KQ_METHOD(formAcceptMacDataDrop), {}, 0, 0, 0},
    {"Control", nullptr, kControlParameters, 1, KQ_METHOD(windowControl), {}, 0, 0, 0},
    {"SetFocus", nullptr, nullptr, 0, {}, {}, 0, 0, 0},
    {"DrawInto", nullptr, gDrawIntoParameters, 4, KQ_METHOD(formDrawInto), {}, 0, 0, 0},
    {"_DrawBackground", nullptr, gDrawBackgroundParameters, 7, KQ_METHOD(formDrawBackground), {}, 0, 0, 0},
    {"UpdateNow", nullptr, nullptr, 0, KQ_METHOD(WindowForceUpdateFrontBuffer), {}, 0, 0, 0},
    {"_AddControl", nullptr, gAddControlParameters, 2, KQ_METHOD(WindowAddControl), {}, 0, 0, 0},
    {"_AddMenuHandler", nullptr, kAddMenuHandlerParameters, 2, KQ_METHOD(WindowAddMenuHandler), {}, 0, 0, 0},
    {"Window", nullptr, nullptr, 0, KQ_METHOD(WindowDefaultConstructor), {}, 0, 0, 0},
    {"Operator_Convert", &kWindowPtrType, nullptr, 0, {}, {}, 0, 0, 0},
    {"__New", nullptr, kNewParameters, 1, KQ_METHOD(WindowAllocateObject), {}, 0, 0, 0},
    {"_Move", nullptr, kMoveParameters, 4, KQ_METHOD(WindowMove), {}, 0, 0, 0},
    {"Maximize", nullptr, nullptr, 0, KQ_METHOD(WindowMaximize), {}, 0, 0, 0},
    {"Minimize", nullptr, nullptr, 0, KQ_METHOD(WindowMinimize), {}, 0, 0, 0},
    {"Restore", nullptr, nullptr, 0, {CodeAddress(&WindowObjectRestore), "WindowRestore", {}}, {}, 0, 0, 0},
};
// Guards the number of rows as the check on the properties does, and must be changed together with
// the table.
static_assert(sizeof(gWindowMethods) / sizeof(gWindowMethods[0]) == 28, "Window methods");

#undef KQ_METHOD

// Sets the return type of every row with this name, comparing case-sensitively. A name that
// matches no row changes nothing and reports nothing, so a renamed method must be renamed in
// FillClassTypes as well.
void SetMethodResult(const char* name, const void* type) {
  for (ClassMethodEntry& entry : gWindowMethods) {
    if (std::strcmp(entry.name, name) == 0) entry.returnType = type;
  }
}

// The members whose classes the run-time has; the window's own class goes
// in once the definition exists.
void FillClassTypes(ObjectDefinition* window) {
  // Class definitions are pointers obtained by calls at run time, so the table's static
  // initializer could not hold them. The rows are found by name, which lets the table be reordered
  // freely, but the strings here must match it.
  SetPropertyType(gWindowProperties, "Backdrop", PictureClassDefinition());
  SetPropertyType(gWindowProperties, "Graphics", GraphicsClassDefinition());
  SetPropertyType(gWindowProperties, "MouseCursor", MouseCursorClassDefinition());
  SetPropertyType(gWindowProperties, "MenuBar", MenuBarClassDefinition());
  // Asks whatever operations are registered at this moment. The default answers null, and since
  // the Window class is built only once, a dock item class registered after that does not reach
  // this row.
  SetPropertyType(gWindowProperties, "DockItem", gWindowDockItem->dockItemClass());
  SetPropertyType(gWindowProperties, "Focus", RectControlClassDefinition());
  // The definition is still unfinished here, but only its address is stored, so methods that take
  // a window can name the class they belong to.
  gShowWithinParameters[0].type = window;
  gShowModalWithinParameters[0].type = window;
  // Parameter classes are set by index, unlike those of properties, so these subscripts depend on
  // the order of the entries in each table.
  gAddControlParameters[1].type = ObjectClassDefinition();
  gDrawIntoParameters[0].type = GraphicsClassDefinition();
  gDrawBackgroundParameters[0].type = GraphicsClassDefinition();
  // These methods return objects, and their result classes also come from calls at run time.
  SetMethodResult("__New", ObjectClassDefinition());
  SetMethodResult("Control", ControlClassDefinition());
  SetMethodResult("NewDragItem", DragItemClassDefinition());
}

// Events first: the control classes that the type fix-ups build may ask for
// this definition while it is being built.
void BuildWindowClass(ObjectDefinition* definition) {
  // Ties the life of each object to this class: the initializer runs RuntimeCreateWindow when a
  // window is made and the finalizer runs RuntimeViewDestructor when it goes. What the first
  // allocates, such as the control and menu handler maps, the second frees.
  definition->initializer = FunctionRecordOf(CodeAddress(&RuntimeCreateWindow), "RuntimeCreateWindow");
  definition->finalizer = FunctionRecordOf(CodeAddress(&RuntimeViewDestructor), "RuntimeViewDestructor");
  ClassDefEventsFromTable(definition, gWindowEvents, kWindowEventCount);
  FillClassTypes(definition);
  // FillClassTypes must have run by now, so that the rows are handed over with their classes in
  // place and not with null types. The same holds for the parameters and results of the methods
  // below.
  ObjectDefinitionSetIvars(definition, ClassDefPropertiesFromTable(gWindowProperties, CountOf(gWindowProperties)));
  ClassDefMethodsFromTable(definition, gWindowMethods, CountOf(gWindowMethods));
}

}  // namespace

// Returns the one definition of the Window class, building it on first use. The pointer is stored
// before BuildWindowClass runs, because building the control classes may lead back into this
// function: the inner call then finds the pointer set and returns the definition as far as it has
// got, instead of starting a second build. Folding the build into the static's initializer would
// lose this, since the initializer would be entered again while still running. Code reached from
// within the build can use the definition's address and its events, but not yet its properties or
// methods.
ObjectDefinition* WindowClassDefinition() {
  static ObjectDefinition* definition = nullptr;
  if (!definition) {
    // The instance size is that of WindowObject, so a field added to that struct enlarges every
    // window object without a change here.
    definition = NewBuiltDefinition("Window", ObjectClassDefinition(), sizeof(WindowObject));
    BuildWindowClass(definition);
  }
  return definition;
}

// Finds the window's handler for an event, as an untyped pointer that the caller casts to the
// event's signature; null means the window does not handle it. The event number is the row index,
// so number 0 reads the Layout row and number 4 the Open row. The WindowEvent values and the rows
// must therefore keep the same order, and the event must be below kWindowEventCount.
void* WindowEventHandler(RuntimeObjectHeader* window, WindowEvent event) {
  // Called for its effect alone: the class may not have been built yet, and its events must be
  // registered before a token is taken from the table.
  WindowClassDefinition();
  return ObjectEventHandler(window, gWindowEvents[event].token);
}

}  // namespace kq
