/*
 * Describes the MDIWindow class to the object kernel. Constant tables pair each property and
 * method name with the address and exported name of the function behind it, and the builder feeds
 * them, with the event table, into one new definition. Position properties share a getter and
 * setter told apart by a selector, while the size limits share generic accessors told apart by a
 * field offset. The definition is built on the first request, and later requests get the same
 * pointer.
 */
#include "kernel/objects/ClassDefBuilder.h"
#include "kernel/objects/ClassDefTables.h"
#include "kernel/objects/FieldAccessors.h"
#include "unsupported/MDIWindow.h"

namespace kq {
namespace {

// Expands to two initializers, the address and the function's name as text, so one use fills two
// neighbouring slots of an entry. Renaming a function changes its recorded name too.
#define KQ_ACCESSOR(function) CodeAddress(&function), #function
#define KQ_POSITION(name, selector) \
  {0, name, &kIntegerType, KQ_ACCESSOR(MDIWindowPosGetter), KQ_ACCESSOR(MDIWindowPosSetter), selector, 0}
// The offset tells the shared accessors which field is meant: MinWidth passes 32 and MaxHeight
// passes 38. The fields are int16_t although the property type is Integer.
#define KQ_LIMIT(name, field) \
  {0, name, &kIntegerType, KQ_ACCESSOR(shortGetter), KQ_ACCESSOR(shortSetter), offsetof(MDIWindowObject, field), 0}

const ClassPropertyEntry kMDIWindowProperties[] = {
    KQ_POSITION("Left", kMDIWindowLeft),
    KQ_POSITION("Top", kMDIWindowTop),
    KQ_POSITION("Width", kMDIWindowWidth),
    KQ_POSITION("Height", kMDIWindowHeight),
    KQ_LIMIT("MinWidth", minWidth),
    KQ_LIMIT("MinHeight", minHeight),
    KQ_LIMIT("MaxWidth", maxWidth),
    KQ_LIMIT("MaxHeight", maxHeight),
    {0, "Title", &kStringType, KQ_ACCESSOR(MDIWindowTitleGetter), KQ_ACCESSOR(MDIWindowTitleSetter), 0, 0},
    {0, "Visible", &kBooleanType, KQ_ACCESSOR(MDIWindowVisibleGetter), KQ_ACCESSOR(MDIWindowVisibleSetter), 0, 0},
    {0, "Handle", &kIntegerType, KQ_ACCESSOR(MDIWindowHandleGetter), nullptr, nullptr, 0, 0},
};

const ClassMethodEntry kMDIWindowMethods[] = {
    {"Maximize", nullptr, nullptr, 0, {KQ_ACCESSOR(MDIWindowMaximize), {}}, {}, 0, 0, 0},
    {"Minimize", nullptr, nullptr, 0, {KQ_ACCESSOR(MDIWindowMinimize), {}}, {}, 0, 0, 0},
    {"Restore", nullptr, nullptr, 0, {KQ_ACCESSOR(MDIWindowRestore), {}}, {}, 0, 0, 0},
};

#undef KQ_LIMIT
#undef KQ_POSITION
#undef KQ_ACCESSOR

// Declared for compiled subclasses; the run-time never raises them.
ClassEventEntry gMDIWindowEvents[] = {
    {0, "Open", "", "", nullptr, 0},     {0, "Resized", "", "", nullptr, 0},
    {0, "Moved", "", "", nullptr, 0},    {0, "Minimize", "", "", nullptr, 0},
    {0, "Maximize", "", "", nullptr, 0}, {0, "Restore", "", "", nullptr, 0},
};

ObjectDefinition* BuildMDIWindowClass() {
  // No parent class is given, and the instance size is that of the whole record, reserved words
  // included.
  ObjectDefinition* definition = NewBuiltDefinition("MDIWindow", nullptr, sizeof(MDIWindowObject));
  definition->initializer = FunctionRecordOf(CodeAddress(&MDIWindowConstructor), "MDIWindowConstructor");
  definition->finalizer = FunctionRecordOf(CodeAddress(&MDIWindowDestructor), "MDIWindowDestructor");
  ClassDefEventsFromTable(definition, gMDIWindowEvents, CountOf(gMDIWindowEvents));
  ObjectDefinitionSetIvars(definition, ClassDefPropertiesFromTable(kMDIWindowProperties, CountOf(kMDIWindowProperties)));
  ClassDefMethodsFromTable(definition, kMDIWindowMethods, CountOf(kMDIWindowMethods));
  return definition;
}

}  // namespace

ObjectDefinition* MDIWindowClassDefinition() {
  static ObjectDefinition* const definition = BuildMDIWindowClass();
  return definition;
}

}  // namespace kq
