/*
 * Describes the dialog classes to the object system from static tables of properties and methods.
 * The tables cannot name class types in their initial values, so FillClassTypes writes those in
 * just before the base definition is built. The three concrete classes take that definition as
 * their base and differ in name and initializer. Each definition is built on the first call of its
 * function and is the same object from then on.
 */
#include "files/FolderItem.h"
#include "kernel/objects/ClassDefBuilder.h"
#include "kernel/objects/ClassDefTables.h"
#include "kernel/objects/FieldAccessors.h"
#include "kernel/objects/IntrinsicClassRegistry.h"
#include "ui/FolderItemDialog.h"
#include "ui/WindowObject.h"

namespace kq {
namespace {

// Expands to two values, the address and the name of the function, so one use fills two
// neighbouring columns of a table row. KQ_NO_ACCESSOR has to give two values as well, or the later
// columns would shift.
#define KQ_ACCESSOR(function) CodeAddress(&function), #function
#define KQ_NO_ACCESSOR nullptr, nullptr
// The getters and setters are shared by many fields and find theirs by this offset, so the
// accessor in a row must suit the type of the field named there.
#define KQ_FIELD(field) offsetof(FolderItemDialogObject, field)

// Top, Left, the button captions and the prompt are kept for the application;
// the GTK dialog has no place for them.
ClassPropertyEntry gProperties[] = {
    {0, "Top", &kIntegerType, KQ_ACCESSOR(intGetter), KQ_ACCESSOR(intSetter), KQ_FIELD(top), 0},
    {0, "Left", &kIntegerType, KQ_ACCESSOR(intGetter), KQ_ACCESSOR(intSetter), KQ_FIELD(left), 0},
    {0, "Title", &kStringType, KQ_ACCESSOR(stringGetter), KQ_ACCESSOR(stringSetter), KQ_FIELD(title), 0},
    {0, "ActionButtonCaption", &kStringType, KQ_ACCESSOR(stringGetter), KQ_ACCESSOR(stringSetter),
     KQ_FIELD(actionButtonCaption), 0},
    {0, "CancelButtonCaption", &kStringType, KQ_ACCESSOR(stringGetter), KQ_ACCESSOR(stringSetter),
     KQ_FIELD(cancelButtonCaption), 0},
    {0, "SuggestedFileName", &kStringType, KQ_ACCESSOR(stringGetter), KQ_ACCESSOR(stringSetter),
     KQ_FIELD(suggestedFileName), 0},
    {0, "PromptText", &kStringType, KQ_ACCESSOR(stringGetter), KQ_ACCESSOR(stringSetter), KQ_FIELD(promptText), 0},
    {0, "Filter", &kStringType, KQ_ACCESSOR(stringGetter), KQ_ACCESSOR(stringSetter), KQ_FIELD(filter), 0},
    {0, "InitialDirectory", nullptr, KQ_ACCESSOR(objGetter), KQ_ACCESSOR(objSetter), KQ_FIELD(initialDirectory), 0},
    {0, "Result", nullptr, KQ_ACCESSOR(objGetter), KQ_NO_ACCESSOR, KQ_FIELD(result), 0},
    {0, "__kqf_mImp", &kIntegerType, KQ_NO_ACCESSOR, KQ_NO_ACCESSOR, 0, 0},
};

// The type stays null until FillClassTypes puts the window class in.
ClassParameterEntry gShowWithinParameters[] = {
    {"Parent", nullptr, 0, 0, 0, 0, {}},
};

// The return types are left null here and set together in FillClassTypes, as both methods give a
// FolderItem.
ClassMethodEntry gMethods[] = {
    {"ShowModal", nullptr, nullptr, 0, {KQ_ACCESSOR(FolderItemDialogShowModal), {}}, {}, 0, 0, 0},
    {"ShowModalWithin", nullptr, gShowWithinParameters, 1, {KQ_ACCESSOR(FolderItemDialogShowWithin), {}}, {}, 0, 0,
     0},
};

#undef KQ_FIELD
#undef KQ_NO_ACCESSOR

// Finds properties by name, so the two names here must match their rows in gProperties. A new
// property that holds an object needs its own line. The loop over gMethods gives every method a
// FolderItem as its return type; a method that returns something else would need to be left out of
// it.
void FillClassTypes() {
  ObjectDefinition* folderItem = FolderItemClassDefinition();
  SetPropertyType(gProperties, "InitialDirectory", folderItem);
  SetPropertyType(gProperties, "Result", folderItem);
  gShowWithinParameters[0].type = WindowClassDefinition();
  for (ClassMethodEntry& method : gMethods) method.returnType = folderItem;
}

ObjectDefinition* BuildFolderItemDialogClass() {
  ObjectDefinition* definition = NewBuiltDefinition("FolderItemDialog", nullptr, sizeof(FolderItemDialogObject));
  definition->initializer = FunctionRecordOf(KQ_ACCESSOR(FolderItemDialogInitializer));
  definition->finalizer = FunctionRecordOf(KQ_ACCESSOR(FolderItemDialogFinalizer));
  // Must come before the two table calls below, which are given the tables with their types
  // already in place.
  FillClassTypes();
  ObjectDefinitionSetIvars(definition, ClassDefPropertiesFromTable(gProperties, CountOf(gProperties)));
  ClassDefMethodsFromTable(definition, gMethods, CountOf(gMethods));
  return definition;
}

// The concrete kinds add nothing but the initializer that sets their kind.
ObjectDefinition* BuildKindClass(const char* name, ClassDefFunctionRecord initializer) {
  // Asking for the base definition here builds it first if need be, so the classes can be
  // requested in any order. The instance size is the base's, since no kind has fields of its own.
  ObjectDefinition* definition =
      NewBuiltDefinition(name, FolderItemDialogClassDefinition(), sizeof(FolderItemDialogObject));
  definition->initializer = initializer;
  return definition;
}

}  // namespace

// A local static, built once. FillClassTypes runs inside its initialisation, so neither
// FolderItemClassDefinition nor WindowClassDefinition may call back into this function while it is
// being built.
ObjectDefinition* FolderItemDialogClassDefinition() {
  static ObjectDefinition* const definition = BuildFolderItemDialogClass();
  return definition;
}

ObjectDefinition* OpenDialogClassDefinition() {
  static ObjectDefinition* const definition =
      BuildKindClass("OpenDialog", FunctionRecordOf(KQ_ACCESSOR(OpenDialogInitializer)));
  return definition;
}

ObjectDefinition* SaveAsDialogClassDefinition() {
  static ObjectDefinition* const definition =
      BuildKindClass("SaveAsDialog", FunctionRecordOf(KQ_ACCESSOR(SaveAsDialogInitializer)));
  return definition;
}

ObjectDefinition* SelectFolderDialogClassDefinition() {
  static ObjectDefinition* const definition =
      BuildKindClass("SelectFolderDialog", FunctionRecordOf(KQ_ACCESSOR(SelectFolderDialogInitializer)));
  return definition;
}

// Hands over the addresses of the definition functions without calling them here. The names repeat
// those given to NewBuiltDefinition and must be changed together with them.
void RegisterFolderItemDialogClasses() {
  RegisterIntrinsicClass("FolderItemDialog", &FolderItemDialogClassDefinition);
  RegisterIntrinsicClass("OpenDialog", &OpenDialogClassDefinition);
  RegisterIntrinsicClass("SaveAsDialog", &SaveAsDialogClassDefinition);
  RegisterIntrinsicClass("SelectFolderDialog", &SelectFolderDialogClassDefinition);
}

#undef KQ_ACCESSOR

}  // namespace kq
