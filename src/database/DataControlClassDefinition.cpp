// The DataControl and DataControlAction classes as compiled code sees them.
#include <cstddef>

#include "database/DataControl.h"
#include "kernel/objects/ClassDefBuilder.h"
#include "kernel/objects/ClassDefTables.h"
#include "kernel/objects/FieldAccessors.h"
#include "kernel/objects/ObjectClassDefinition.h"
#include "ui/ActionInterfaces.h"
#include "ui/ControlClass.h"
#include "ui/DataBindingInterfaces.h"

namespace kq {
namespace {

// Expands to two initializers, the function's address and its spelled name, so one use fills two
// neighbouring slots of a table row. A row without a function must therefore give two nullptrs, as
// KQ_READ_ONLY does for the setter.
#define KQ_ACCESSOR(function) CodeAddress(&function), #function
// The slot before the last holds the field's offset in DataControlObject. Rows that share a
// general accessor such as boolGetter differ in this offset, so the field named here must have the
// type the accessor works on.
#define KQ_FIELD(name, type, getter, setter, field) \
  { 0, name, type, KQ_ACCESSOR(getter), KQ_ACCESSOR(setter), offsetof(DataControlObject, field), 0 }
// Puts a number for the getter where KQ_FIELD puts a field offset. It is no offset, so a getter
// that reads through offsets must not be used here.
#define KQ_READ_ONLY(name, type, getter, parameter) \
  { 0, name, type, KQ_ACCESSOR(getter), nullptr, nullptr, parameter, 0 }
// The count has to match the length of the parameter array, as nothing here derives one from the
// other: kRowParameter goes with 1, nullptr with 0.
#define KQ_METHOD(name, result, parameters, count, function) \
  { name, result, parameters, count, {KQ_ACCESSOR(function), {}}, {}, 0, 0, 0 }

// Row order is part of the contract, because DataControlEventHook picks a row by its position:
// MoveNext is 0, Reposition 4, Insert 6 and Delete 8. A new event belongs at the end unless the
// callers' indexes change too. The rows with a Boolean result match the DataControlDelegate
// reports that return bool, where true vetoes. The table is not const, and its tokens are read
// from it later.
ClassEventEntry gDataControlEvents[] = {
    {0, "MoveNext", nullptr, "Boolean", nullptr, 0},
    {0, "MovePrevious", nullptr, "Boolean", nullptr, 0},
    {0, "MoveFirst", nullptr, "Boolean", nullptr, 0},
    {0, "MoveLast", nullptr, "Boolean", nullptr, 0},
    {0, "Reposition", "index as integer", nullptr, nullptr, 0},
    {0, "Validate", "action as integer", "Boolean", nullptr, 0},
    {0, "Insert", nullptr, "Boolean", nullptr, 0},
    {0, "Update", nullptr, nullptr, nullptr, 0},
    {0, "Delete", nullptr, nullptr, nullptr, 0},
};

// Database, Encoding and RecordSet start with a null type because their class definitions come
// from calls; FillDataControl sets them by name, so renaming a row means changing it there too.
// ControlBind can be set but has no getter, and its type stays null. Bold, Italic and Underline
// share one setter and differ by offset. The constants kInsert, kUpdate and kDelete share
// DataControlGetConstant and are told apart by the parameters 0, 1 and 2.
ClassPropertyEntry gDataControlProperties[] = {
    KQ_FIELD("Caption", &kStringType, stringGetter, DataControlCaptionSetter, caption),
    KQ_FIELD("TableName", &kStringType, stringGetter, DataControlTableNameSetter, tableName),
    KQ_FIELD("SQLQuery", &kStringType, stringGetter, DataControlQuerySetter, sqlQuery),
    KQ_FIELD("Database", nullptr, DataControlDBGetter, DataControlDBSetter, database),
    KQ_FIELD("TextAlign", &kIntegerType, shortGetter, DataControlAlignSetter, textAlign),
    KQ_FIELD("TextColor", &kColorType, intGetter, DataControlColorSetter, textColor),
    KQ_FIELD("TextFont", &kStringType, stringGetter, DataControlFontSetter, textFont),
    KQ_FIELD("TextSize", &kIntegerType, shortGetter, DataControlSizeSetter, textSize),
    KQ_FIELD("Bold", &kBooleanType, boolGetter, DataControlAttributeSetter, bold),
    KQ_FIELD("Italic", &kBooleanType, boolGetter, DataControlAttributeSetter, italic),
    KQ_FIELD("Underline", &kBooleanType, boolGetter, DataControlAttributeSetter, underline),
    {0, "ControlBind", nullptr, nullptr, nullptr, KQ_ACCESSOR(DataControlControlBindSetter), 0, 0},
    KQ_FIELD("ReadOnly", &kBooleanType, boolGetter, DataControlReadOnlySetter, readOnly),
    KQ_READ_ONLY("kInsert", &kIntegerType, DataControlGetConstant, 0),
    KQ_READ_ONLY("kUpdate", &kIntegerType, DataControlGetConstant, 1),
    KQ_READ_ONLY("kDelete", &kIntegerType, DataControlGetConstant, 2),
    KQ_READ_ONLY("RecordLocked", &kBooleanType, DataControlRecordLockedGetter, 0),
    KQ_FIELD("Commit", &kBooleanType, boolGetter, boolSetter, commit),
    KQ_FIELD("Encoding", nullptr, DataControlEncodingGetter, DataControlEncodingSetter, encoding),
    KQ_READ_ONLY("RecordSet", nullptr, DataControlGetCursor, 0),
};

const ClassHookEntry kDataControlHooks[] = {
    {"CreatePane", {KQ_ACCESSOR(DataControlCreatePane), {}}},
};

// Shared by GetField and MoveTo, which count differently: GetField takes v from 0, MoveTo takes it
// from 1.
const ClassParameterEntry kRowParameter[] = {{"v", &kIntegerType, 0, 0, 0, 0, {}}};
const ClassParameterEntry kNameParameter[] = {{"v", &kStringType, 0, 0, 0, 0, {}}};

// Run through BuildDefinitionOnce, which gets its address from DataControlClassDefinition.
void FillDataControl(ObjectDefinition* definition) {
  // These three types must be in place before ClassDefPropertiesFromTable reads the table further
  // down; otherwise the properties would be handed over with a null type.
  SetPropertyType(gDataControlProperties, "Database", DatabaseClassDefinition());
  SetPropertyType(gDataControlProperties, "Encoding", TextEncodingClassDefinition());
  SetPropertyType(gDataControlProperties, "RecordSet", RecordSetClassDefinition());
  // The array is local because two result types, for Cursor and getBoundPart, come from calls made
  // at run time. RecordCount and RowCount are two names for one function, and Cursor runs the same
  // function as the RecordSet property.
  const ClassMethodEntry methods[] = {
      KQ_METHOD("GetField", &kStringType, kRowParameter, 1, DataControlGetField),
      KQ_METHOD("FieldCount", &kIntegerType, nullptr, 0, DataControlFieldCount),
      KQ_METHOD("Cursor", RecordSetClassDefinition(), nullptr, 0, DataControlGetCursor),
      KQ_METHOD("MoveNext", nullptr, nullptr, 0, DataControlMoveNext),
      KQ_METHOD("MovePrevious", nullptr, nullptr, 0, DataControlMovePrev),
      KQ_METHOD("MoveFirst", nullptr, nullptr, 0, DataControlMoveFirst),
      KQ_METHOD("MoveLast", nullptr, nullptr, 0, DataControlMoveLast),
      KQ_METHOD("MoveTo", nullptr, kRowParameter, 1, DataControlMoveTo),
      KQ_METHOD("RecordCount", &kIntegerType, nullptr, 0, DataControlRowCount),
      KQ_METHOD("RowCount", &kIntegerType, nullptr, 0, DataControlRowCount),
      KQ_METHOD("Row", &kIntegerType, nullptr, 0, DataControlRow),
      KQ_METHOD("RunQuery", nullptr, nullptr, 0, DataControlRunQuery),
      KQ_METHOD("Insert", nullptr, nullptr, 0, DataControlAddNewRecord),
      KQ_METHOD("Delete", nullptr, nullptr, 0, DataControlDeleteRecord),
      KQ_METHOD("Update", &kBooleanType, nullptr, 0, DataControlUpdateRecord),
      KQ_METHOD("getBoundPart", ObjectClassDefinition(), kNameParameter, 1, DataControlGetBoundPart),
      KQ_METHOD("ClearBoundControls", nullptr, nullptr, 0, DataControlClearBoundControls),
      KQ_METHOD("NewRecord", nullptr, nullptr, 0, DataControlNewRecord),
  };
  definition->initializer = FunctionRecordOf(KQ_ACCESSOR(DataControlConstructor));
  definition->finalizer = FunctionRecordOf(KQ_ACCESSOR(DataControlDestructor));
  ClassDefEventsFromTable(definition, gDataControlEvents, CountOf(gDataControlEvents));
  ClassDefHooksFromTable(definition, kDataControlHooks, CountOf(kDataControlHooks));
  ObjectDefinitionSetIvars(definition,
                           ClassDefPropertiesFromTable(gDataControlProperties, CountOf(gDataControlProperties)));
  ClassDefMethodsFromTable(definition, methods, CountOf(methods));
  ObjectDefinitionAddInterface(definition, BindingPartInterface());
}

// Sets a finalizer but no initializer, unlike FillDataControl. PerformAction is the one method,
// next to the action receiver interface added below.
void FillDataControlAction(ObjectDefinition* definition) {
  const ClassMethodEntry methods[] = {
      KQ_METHOD("PerformAction", nullptr, nullptr, 0, DataControlActionPerformAction),
  };
  definition->finalizer = FunctionRecordOf(KQ_ACCESSOR(DataControlActionDestructor));
  ClassDefMethodsFromTable(definition, methods, CountOf(methods));
  ObjectDefinitionAddInterface(definition, ActionNotificationReceiverInterface());
}

#undef KQ_METHOD
#undef KQ_READ_ONLY
#undef KQ_FIELD
#undef KQ_ACCESSOR

// Both stay null until the class is first asked for; BuildDefinitionOnce gets their addresses to
// keep the built definition in.
ObjectDefinition* gDataControlDefinition = nullptr;
ObjectDefinition* gDataControlActionDefinition = nullptr;

}  // namespace

ObjectDefinition* DataControlClassDefinition() {
  return BuildDefinitionOnce(&gDataControlDefinition, "DataControl", RectControlClassDefinition(),
                             sizeof(DataControlObject), &FillDataControl);
}

ObjectDefinition* DataControlActionClassDefinition() {
  return BuildDefinitionOnce(&gDataControlActionDefinition, "DataControlAction", ObjectClassDefinition(),
                             sizeof(DataControlActionObject), &FillDataControlAction);
}

// The index must be 0 to 8, a position in gDataControlEvents. The class is asked for first so that
// the table has passed through ClassDefEventsFromTable before a token is read from it.
const ObjectHook* DataControlEventHook(int32_t index) {
  DataControlClassDefinition();
  return gDataControlEvents[index].token;
}

}  // namespace kq
