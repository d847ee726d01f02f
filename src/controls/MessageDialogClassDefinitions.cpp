// The class definitions of "MessageDialog", "MessageDialogButton" and the
// three button roles, which are told apart by their classes.
#include "controls/MessageDialog.h"
#include "kernel/objects/ClassDefBuilder.h"
#include "kernel/objects/ClassDefTables.h"
#include "kernel/objects/FieldAccessors.h"
#include "kernel/objects/IntrinsicClassRegistry.h"
#include "ui/WindowObject.h"

namespace kq {
namespace {

// Each use expands to two initializers, the function's address and its name as text, so one macro
// fills two neighbouring fields of a table entry.
#define KQ_ACCESSOR(function) CodeAddress(&function), #function
#define KQ_NO_ACCESSOR nullptr, nullptr

// The three Boolean properties share one getter and one setter. Apart from the name, this number
// is all that tells their table entries apart.
enum ButtonProperty : uint32_t { kVisible = 0, kDefault = 1, kCancel = 2 };

// This table can be const because its types are known from the start, while the dialog's table
// gets some of its types at run time.
const ClassPropertyEntry kButtonProperties[] = {
    {0, "Visible", &kBooleanType, KQ_ACCESSOR(MDBBooleanGetter), KQ_ACCESSOR(MDBBooleanSetter), kVisible, 0},
    {0, "Default", &kBooleanType, KQ_ACCESSOR(MDBBooleanGetter), KQ_ACCESSOR(MDBBooleanSetter), kDefault, 0},
    {0, "Cancel", &kBooleanType, KQ_ACCESSOR(MDBBooleanGetter), KQ_ACCESSOR(MDBBooleanSetter), kCancel, 0},
    {0, "Caption", &kStringType, KQ_ACCESSOR(MDBCaptionGetter), KQ_ACCESSOR(MDBCaptionSetter), 0, 0},
    {0, "__kqf_mImp", &kIntegerType, KQ_NO_ACCESSOR, KQ_NO_ACCESSOR, 0, 0},
};

// Not const: the three button entries start with a nil type, which BuildDialogClass fills in. The
// number after the accessors has two meanings. For the text and icon entries it is a byte offset
// into MessageDialogObject, for the button entries the code of a button. A new entry must use the
// kind its accessor expects.
ClassPropertyEntry gDialogProperties[] = {
    {0, "Message", &kStringType, KQ_ACCESSOR(StringToSSGetter), KQ_ACCESSOR(SSToStringSetter),
     offsetof(MessageDialogObject, message), 0},
    {0, "Explanation", &kStringType, KQ_ACCESSOR(StringToSSGetter), KQ_ACCESSOR(SSToStringSetter),
     offsetof(MessageDialogObject, explanation), 0},
    {0, "Title", &kStringType, KQ_ACCESSOR(StringToSSGetter), KQ_ACCESSOR(SSToStringSetter),
     offsetof(MessageDialogObject, title), 0},
    {0, "Icon", &kIntegerType, KQ_ACCESSOR(intGetter), KQ_ACCESSOR(MDIconSetter), offsetof(MessageDialogObject, icon),
     0},
    {0, "ActionButton", nullptr, KQ_ACCESSOR(MDButtonGetter), KQ_NO_ACCESSOR, kMessageDialogActionButton, 0},
    {0, "CancelButton", nullptr, KQ_ACCESSOR(MDButtonGetter), KQ_NO_ACCESSOR, kMessageDialogCancelButton, 0},
    {0, "AlternateActionButton", nullptr, KQ_ACCESSOR(MDButtonGetter), KQ_NO_ACCESSOR, kMessageDialogAlternateButton,
     0},
    {0, "__kqf_mImp", &kIntegerType, KQ_NO_ACCESSOR, KQ_NO_ACCESSOR, 0, 0},
};

// The nil type is replaced by the window class in BuildDialogClass, before the method table that
// points here is read.
ClassParameterEntry gParentParameter[] = {{"Parent", nullptr, 0, 0, 0, 0, {}}};

// The return types are nil here as well and become the button class in BuildDialogClass.
ClassMethodEntry gDialogMethods[] = {
    {"ShowModal", nullptr, nullptr, 0, {KQ_ACCESSOR(MessageDialogShowModal), {}}, {}, 0, 0, 0},
    {"ShowModalWithin", nullptr, gParentParameter, 1, {KQ_ACCESSOR(MessageDialogShowModalWithin), {}}, {}, 0, 0, 0},
};

ObjectDefinition* BuildButtonClass() {
  ObjectDefinition* definition =
      NewBuiltDefinition("MessageDialogButton", nullptr, sizeof(MessageDialogButtonObject));
  ObjectDefinitionSetIvars(definition, ClassDefPropertiesFromTable(kButtonProperties, CountOf(kButtonProperties)));
  return definition;
}

// A role has the button class as its second argument, where the other builders pass nil, and the
// same object size, so it adds no fields. Asking for the button class here also builds it if
// nothing has done so yet.
ObjectDefinition* BuildRoleClass(const char* name) {
  return NewBuiltDefinition(name, MessageDialogButtonClassDefinition(), sizeof(MessageDialogButtonObject));
}

ObjectDefinition* BuildDialogClass() {
  ObjectDefinition* definition = NewBuiltDefinition("MessageDialog", nullptr, sizeof(MessageDialogObject));
  definition->initializer = FunctionRecordOf(KQ_ACCESSOR(MessageDialogInitializer));
  definition->finalizer = FunctionRecordOf(KQ_ACCESSOR(MessageDialogFinalizer));
  // The types go into the static tables before those tables are turned into the definition below.
  // Converted earlier, the entries would still have nil types. The names must match the table's
  // spelling, since the entries are looked up by name.
  for (const char* name : {"ActionButton", "CancelButton", "AlternateActionButton"}) {
    SetPropertyType(gDialogProperties, name, MessageDialogButtonClassDefinition());
  }
  gParentParameter[0].type = WindowClassDefinition();
  for (ClassMethodEntry& method : gDialogMethods) method.returnType = MessageDialogButtonClassDefinition();
  ObjectDefinitionSetIvars(definition, ClassDefPropertiesFromTable(gDialogProperties, CountOf(gDialogProperties)));
  ClassDefMethodsFromTable(definition, gDialogMethods, CountOf(gDialogMethods));
  return definition;
}

#undef KQ_NO_ACCESSOR
#undef KQ_ACCESSOR

}  // namespace

// The static local is built on the first call and the same pointer is returned from then on, so
// definitions can be compared by address. The builder must not lead back to this function, because
// a static may not be entered again while it is being initialized.
ObjectDefinition* MessageDialogButtonClassDefinition() {
  static ObjectDefinition* const definition = BuildButtonClass();
  return definition;
}

ObjectDefinition* ActionButtonClassDefinition() {
  static ObjectDefinition* const definition = BuildRoleClass("_ActionButton");
  return definition;
}

ObjectDefinition* CancelButtonClassDefinition() {
  static ObjectDefinition* const definition = BuildRoleClass("_CancelButton");
  return definition;
}

ObjectDefinition* AlternateActionButtonClassDefinition() {
  static ObjectDefinition* const definition = BuildRoleClass("_AlternateActionButton");
  return definition;
}

ObjectDefinition* MessageDialogClassDefinition() {
  static ObjectDefinition* const definition = BuildDialogClass();
  return definition;
}

// Functions are registered rather than finished definitions, so the order of these calls need not
// follow the dependencies: whichever definition is asked for first builds those it needs. Each
// name repeats the one given to the builder.
void MessageDialogDefinitions() {
  RegisterIntrinsicClass("MessageDialogButton", &MessageDialogButtonClassDefinition);
  RegisterIntrinsicClass("_ActionButton", &ActionButtonClassDefinition);
  RegisterIntrinsicClass("_CancelButton", &CancelButtonClassDefinition);
  RegisterIntrinsicClass("_AlternateActionButton", &AlternateActionButtonClassDefinition);
  RegisterIntrinsicClass("MessageDialog", &MessageDialogClassDefinition);
}

}  // namespace kq
