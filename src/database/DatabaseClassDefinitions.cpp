/*
 * Describes the database classes to the run-time: their names, instance sizes, properties, methods
 * and finalizers. Each definition function passes its own global slot and a Fill function to
 * BuildDefinitionOnce, and the Fill function puts the tables into the new definition. A Fill
 * function that needs another class as a type calls that class's definition function, so asking
 * for Database also brings in RecordSet, DatabaseCursor and the field classes. These references
 * must not form a circle. RegisterDatabaseClasses hands the definition functions to the class
 * registry by name.
 */
#include <cstddef>

#include "database/DatabaseClass.h"
#include "database/DatabaseCursor.h"
#include "database/DatabaseCursorField.h"
#include "database/DatabaseRecord.h"
#include "database/ScrollableCursor.h"
#include "database/SQLChangeText.h"
#include "graphics/Picture.h"
#include "kernel/objects/ClassDefBuilder.h"
#include "kernel/objects/ClassDefTables.h"
#include "kernel/objects/FieldAccessors.h"
#include "kernel/objects/IntrinsicClassRegistry.h"
#include "lang/Date.h"
#include "lang/Variant.h"
#include "ui/DataBindingInterfaces.h"

namespace kq {
namespace {

// Gives two initializers, the code address and the function's name as text, so one use fills two
// neighbouring fields of an entry. Renaming a function changes that text too.
#define KQ_ACCESSOR(function) CodeAddress(&function), #function
// The values are positional and must follow the field order of ClassPropertyEntry; a field added
// in the middle there shifts them all.
#define KQ_PROPERTY(name, type, getter, setter) \
  { 0, name, type, KQ_ACCESSOR(getter), KQ_ACCESSOR(setter), 0, 0 }
// A property without a setter: both the address and the name of the setter are null, which keeps
// it read-only.
#define KQ_GETTER(name, type, getter) \
  { 0, name, type, KQ_ACCESSOR(getter), nullptr, nullptr, 0, 0 }
// One shared getter and setter serve all these strings, and the offset tells them which member to
// use. The offset is taken in DatabaseObject, so the macro fits only that class.
#define KQ_STRING_FIELD(name, field) \
  { 0, name, &kStringType, KQ_ACCESSOR(stringGetter), KQ_ACCESSOR(stringSetter), offsetof(DatabaseObject, field), 0 }
// CountOf needs a real array, so a method without parameters can't pass nullptr here and uses
// KQ_METHOD0. A nullptr result means the method returns nothing. The second function slot stays
// empty; KQ_COLUMN uses it for a setter.
#define KQ_METHOD(name, result, parameters, function) \
  { name, result, parameters, CountOf(parameters), {KQ_ACCESSOR(function), {}}, {}, 0, 0, 0 }
#define KQ_METHOD0(name, result, function) \
  { name, result, nullptr, 0, {KQ_ACCESSOR(function), {}}, {}, 0, 0, 0 }
// A value looked up by name: the getter and setter sit side by side in one method entry, and both
// take the name as their parameter. The 1 is the length of kNameParameter and must change with it.
#define KQ_COLUMN(name, type, getter, setter) \
  { name, type, kNameParameter, 1, {KQ_ACCESSOR(getter), {}}, {KQ_ACCESSOR(setter), {}}, 0, 0, 0 }

// The parameter lists are shared by several methods, so changing the name or type in one alters
// each method that uses it.
const ClassParameterEntry kNameParameter[] = {{"Name", &kStringType, 0, 0, 0, 0, {}}};
const ClassParameterEntry kIndexParameter[] = {{"Index", &kIntegerType, 0, 0, 0, 0, {}}};
const ClassParameterEntry kValueParameter[] = {{"v", &kStringType, 0, 0, 0, 0, {}}};
// Has the same parameter name as kValueParameter but an integer type, so the two can't stand in
// for each other.
const ClassParameterEntry kRowParameter[] = {{"v", &kIntegerType, 0, 0, 0, 0, {}}};
const ClassParameterEntry kSQLParameter[] = {{"sqlString", &kStringType, 0, 0, 0, 0, {}}};
const ClassParameterEntry kTableParameter[] = {{"tableName", &kStringType, 0, 0, 0, 0, {}}};
// Not const, unlike the lists above: the type is a class definition that exists only at run time,
// and FillScrollableCursor puts it in before the table is used.
ClassParameterEntry gSourceParameter[] = {{"cursor", nullptr, 0, 0, 0, 0, {}}};
// The type of the second parameter is filled in by FillDatabase, by its index, so the order of the
// two entries matters.
ClassParameterEntry gInsertParameters[] = {{"tableName", &kStringType, 0, 0, 0, 0, {}},
                                           {"dbRecord", nullptr, 0, 0, 0, 0, {}}};

// The error state comes from getter functions and can't be assigned by a program, while the
// connection settings are plain strings in the object and can be.
const ClassPropertyEntry kDatabaseProperties[] = {
    KQ_GETTER("Error", &kBooleanType, databaseErrorGetter),
    KQ_GETTER("ErrorCode", &kIntegerType, databaseErrorCodeGetter),
    KQ_GETTER("ErrorMessage", &kStringType, databaseErrorStringGetter),
    KQ_STRING_FIELD("DatabaseName", databaseName),
    KQ_STRING_FIELD("Host", host),
    KQ_STRING_FIELD("Password", password),
    KQ_STRING_FIELD("UserName", userName),
};

// These types are built-in constants, so the table can stand at namespace scope; FillCursorField
// has to build its own table inside the function because some of its types are classes.
const ClassPropertyEntry kCursorProperties[] = {
    KQ_GETTER("BOF", &kBooleanType, cursorBOFGetter),
    KQ_GETTER("EOF", &kBooleanType, cursorEOFGetter),
    KQ_GETTER("FieldCount", &kIntegerType, cursorFieldCount),
};

void FillDatabase(ObjectDefinition* definition) {
  // This must come before the methods go into the definition, or InsertRecord would be described
  // with a parameter that has no type.
  gInsertParameters[1].type = DatabaseRecordClassDefinition();
  // The functions return a plain object header; this class is what tells the language that
  // SQLSelect and the three schema methods give a RecordSet.
  const void* recordSet = RecordSetClassDefinition();
  // The table is local because recordSet is known only once the function runs.
  const ClassMethodEntry methods[] = {
      KQ_METHOD("SQLExecute", nullptr, kSQLParameter, databaseSQLExecute),
      KQ_METHOD("SQLSelect", recordSet, kSQLParameter, databaseSQLSelect),
      KQ_METHOD("InsertRecord", nullptr, gInsertParameters, databaseInsertRecord),
      KQ_METHOD0("TableSchema", recordSet, databaseTableSchema),
      KQ_METHOD("FieldSchema", recordSet, kTableParameter, databaseFieldSchema),
      KQ_METHOD("IndexSchema", recordSet, kTableParameter, databaseIndexSchema),
      KQ_METHOD0("Commit", nullptr, databaseCommit),
      KQ_METHOD0("Rollback", nullptr, databaseRollback),
      KQ_METHOD("GetProperty", &kStringType, kValueParameter, getDatabaseProperty),
      KQ_METHOD0("Close", nullptr, databaseClose),
      KQ_METHOD0("Connect", &kBooleanType, DatabaseConnect),
      KQ_METHOD0("Constructor", nullptr, DatabaseConstructor),
  };
  // The finalizer is a function record of its own, not an entry in the method table, so programs
  // don't see it as a method.
  definition->finalizer = FunctionRecordOf(KQ_ACCESSOR(databaseDestructor));
  ObjectDefinitionSetIvars(definition, ClassDefPropertiesFromTable(kDatabaseProperties, CountOf(kDatabaseProperties)));
  ClassDefMethodsFromTable(definition, methods, CountOf(methods));
}

void FillCursor(ObjectDefinition* definition) {
  // The result type is the derived DatabaseField, not DatabaseCursorField. Asking for it here
  // builds both field classes while the cursor class is still being filled.
  const void* field = DatabaseFieldClassDefinition();
  // The exposed names are separate from the function names: MovePrevious is carried out by
  // CursorMovePrev. Programs depend on the text, so changing it breaks them, while a function can
  // be renamed in step with its macro use.
  const ClassMethodEntry methods[] = {
      KQ_METHOD0("MoveNext", nullptr, cursorMoveNext),
      KQ_METHOD("Field", field, kNameParameter, cursorGetFieldByName),
      KQ_METHOD("IdxField", field, kIndexParameter, cursorGetFieldByIndex),
      KQ_METHOD0("DeleteRecord", nullptr, cursorDeleteRecord),
      KQ_METHOD0("Edit", nullptr, cursorEdit),
      KQ_METHOD0("Update", nullptr, cursorUpdate),
      KQ_METHOD0("Close", nullptr, cursorClose),
      KQ_METHOD0("MovePrevious", nullptr, CursorMovePrev),
      KQ_METHOD0("MoveFirst", nullptr, CursorMoveFirst),
      KQ_METHOD0("MoveLast", nullptr, CursorMoveLast),
      KQ_METHOD0("RecordCount", &kIntegerType, RecordSetRecordCount),
      KQ_METHOD("ColumnType", &kIntegerType, kIndexParameter, RecordSetColumnType),
  };
  definition->finalizer = FunctionRecordOf(KQ_ACCESSOR(databaseCursorDestructor));
  ObjectDefinitionSetIvars(definition, ClassDefPropertiesFromTable(kCursorProperties, CountOf(kCursorProperties)));
  ClassDefMethodsFromTable(definition, methods, CountOf(methods));
}

void FillCursorField(ObjectDefinition* definition) {
  // Picture and Date are fetched first because several entries below use each of them as a type.
  const void* picture = PictureClassDefinition();
  const void* date = DateClassDefinition();
  // One field offers its content under many types, each with its own getter and setter. Name and
  // NativeValue have no setter and can only be read.
  const ClassPropertyEntry properties[] = {
      KQ_GETTER("Name", &kStringType, cursorFieldNameGetter),
      KQ_PROPERTY("StringValue", &kStringType, cursorFieldStringValueGetter, cursorFieldStringValueSetter),
      KQ_PROPERTY("DoubleValue", &kDoubleType, cursorFieldDoubleValueGetter, cursorFieldDoubleValueSetter),
      KQ_PROPERTY("IntegerValue", &kIntegerType, cursorFieldIntegerValueGetter, cursorFieldIntegerValueSetter),
      KQ_PROPERTY("Int64Value", &kInt64Type, CursorFieldInt64ValueGetter, CursorFieldInt64ValueSetter),
      KQ_PROPERTY("CurrencyValue", &kCurrencyType, CursorFieldCurrencyValueGetter, CursorFieldCurrencyValueSetter),
      KQ_GETTER("NativeValue", &kStringType, cursorFieldNativeValueGetter),
      KQ_PROPERTY("DateValue", date, cursorFieldDateValueGetter, cursorFieldDateValueSetter),
      KQ_PROPERTY("MacPictValue", picture, cursorFieldMactPictGetter, cursorFieldMactPictSetter),
      KQ_PROPERTY("JPEGValue", picture, cursorFieldJPEGGetter, cursorFieldJPEGSetter),
      KQ_PROPERTY("BooleanValue", &kBooleanType, CursorFieldBooleanValueGetter, CursorFieldBooleanValueSetter),
      KQ_PROPERTY("Value", VariantClassDefinition(), CursorFieldValueGetter, CursorFieldValueSetter),
  };
  // Operator_Convert appears six times without parameters, and only the result type tells the
  // entries apart. Two entries with the same result type would be ambiguous.
  const ClassMethodEntry methods[] = {
      KQ_METHOD0("getString", &kStringType, databaseCursorFieldGetString),
      KQ_METHOD("setString", nullptr, kValueParameter, databaseCursorFieldSetString),
      KQ_METHOD0("Operator_Convert", date, CursorFieldConvertToDate),
      KQ_METHOD0("Operator_Convert", &kStringType, CursorFieldConvertToString),
      KQ_METHOD0("Operator_Convert", &kIntegerType, CursorFieldConvertToInteger),
      KQ_METHOD0("Operator_Convert", &kInt64Type, CursorFieldConvertToInt64),
      KQ_METHOD0("Operator_Convert", &kDoubleType, CursorFieldConvertToDouble),
      KQ_METHOD0("Operator_Convert", &kBooleanType, CursorFieldConvertToBoolean),
  };
  definition->finalizer = FunctionRecordOf(KQ_ACCESSOR(databaseCursorFieldDestructor));
  ObjectDefinitionSetIvars(definition, ClassDefPropertiesFromTable(properties, CountOf(properties)));
  ClassDefMethodsFromTable(definition, methods, CountOf(methods));
  // The interface is added last, once the methods are in the definition; FillRecord and
  // FillScrollableCursor keep the same order.
  ObjectDefinitionAddInterface(definition, StringProviderInterface());
}

void FillRecord(ObjectDefinition* definition) {
  const void* picture = PictureClassDefinition();
  const void* date = DateClassDefinition();
  // The column entries pair a reader and a writer under one name and differ in the value's type.
  // DataControlInsertRecord calls the setter of the plain Column entry directly, with text. The
  // last two entries have no setter: a count, and a text read by number.
  const ClassMethodEntry methods[] = {
      KQ_COLUMN("Column", &kStringType, getDatabaseRecordColumn, setDatabaseRecordColumn),
      KQ_COLUMN("DoubleColumn", &kDoubleType, getDatabaseRecordDoubleColumn, setDatabaseRecordDoubleColumn),
      KQ_COLUMN("IntegerColumn", &kIntegerType, getDatabaseRecordIntegerColumn, setDatabaseRecordIntegerColumn),
      KQ_COLUMN("Int64Column", &kInt64Type, GetDatabaseRecordInt64Column, SetDatabaseRecordInt64Column),
      KQ_COLUMN("CurrencyColumn", &kCurrencyType, GetDatabaseRecordCurrencyColumn, SetDatabaseRecordCurrencyColumn),
      KQ_COLUMN("DateColumn", date, getDatabaseRecordDateColumn, setDatabaseRecordDateColumn),
      KQ_COLUMN("MacPictColumn", picture, getDatabaseRecordMacPictColumn, setDatabaseRecordMacPictColumn),
      KQ_COLUMN("JPEGColumn", picture, getDatabaseRecordJPEGColumn, setDatabaseRecordJPEGColumn),
      KQ_COLUMN("BlobColumn", &kStringType, GetDatabaseRecordBlobColumn, SetDatabaseRecordBlobColumn),
      KQ_COLUMN("BooleanColumn", &kBooleanType, GetDatabaseRecordBooleanColumn, SetDatabaseRecordBooleanColumn),
      KQ_METHOD0("FieldCount", &kIntegerType, getDatabaseRecordFieldCount),
      KQ_METHOD("getIndString", &kStringType, kRowParameter, getDatabaseRecordIndString),
  };
  definition->finalizer = FunctionRecordOf(KQ_ACCESSOR(databaseRecordDestructor));
  // No property table is set here: what a record offers goes through methods alone.
  ClassDefMethodsFromTable(definition, methods, CountOf(methods));
  ObjectDefinitionAddInterface(definition, TupleInterface());
}

void FillScrollableCursor(ObjectDefinition* definition) {
  // Must be set before the table below is put into the definition, as its first entry refers to
  // this list.
  gSourceParameter[0].type = RecordSetClassDefinition();
  // The constructor is listed under the class's own name, where FillDatabase uses "Constructor".
  // GetRow declares an interface as its result, the same one FillRecord adds to DatabaseRecord.
  const ClassMethodEntry methods[] = {
      KQ_METHOD("ScrollableCursor", nullptr, gSourceParameter, scrollableCursorConstructor),
      KQ_METHOD0("GetCount", &kIntegerType, scrollableCursorGetCount),
      KQ_METHOD("GetRow", TupleInterface(), kRowParameter, scrollableCursorGetRow),
  };
  definition->finalizer = FunctionRecordOf(KQ_ACCESSOR(scrollableCursorDestructor));
  ClassDefMethodsFromTable(definition, methods, CountOf(methods));
  ObjectDefinitionAddInterface(definition, ListDataProviderInterface());
}

// For RecordSet and DatabaseField, which add no members to their base class but still need a Fill
// function to pass.
void FillNothing(ObjectDefinition*) {}

#undef KQ_COLUMN
#undef KQ_METHOD0
#undef KQ_METHOD
#undef KQ_STRING_FIELD
#undef KQ_GETTER
#undef KQ_PROPERTY
#undef KQ_ACCESSOR

// Each slot is null until its class is built. A slot belongs to one definition function: two
// sharing one would end up with the same class.
ObjectDefinition* gDatabase = nullptr;
ObjectDefinition* gCursor = nullptr;
ObjectDefinition* gCursorField = nullptr;
ObjectDefinition* gRecordSet = nullptr;
ObjectDefinition* gField = nullptr;
ObjectDefinition* gRecord = nullptr;
ObjectDefinition* gScrollableCursor = nullptr;

}  // namespace

ObjectDefinition* DatabaseClassDefinition() {
  // The third argument is the base class, and nullptr means there is none. The size must be that
  // of the struct the class's functions work on.
  return BuildDefinitionOnce(&gDatabase, "Database", nullptr, sizeof(DatabaseObject), &FillDatabase);
}

ObjectDefinition* DatabaseCursorClassDefinition() {
  return BuildDefinitionOnce(&gCursor, "DatabaseCursor", nullptr, sizeof(DatabaseCursorObject), &FillCursor);
}

ObjectDefinition* DatabaseCursorFieldClassDefinition() {
  return BuildDefinitionOnce(&gCursorField, "DatabaseCursorField", nullptr, sizeof(DatabaseCursorFieldObject),
                             &FillCursorField);
}

ObjectDefinition* RecordSetClassDefinition() {
  // The base class is an argument, so it's built before RecordSet itself. The instance size is the
  // base's, as RecordSet has no data of its own; that lets the cursor functions work on either.
  return BuildDefinitionOnce(&gRecordSet, "RecordSet", DatabaseCursorClassDefinition(), sizeof(DatabaseCursorObject),
                             &FillNothing);
}

ObjectDefinition* DatabaseFieldClassDefinition() {
  // Follows the same pattern as RecordSet: the base is built first and its object layout is used
  // unchanged.
  return BuildDefinitionOnce(&gField, "DatabaseField", DatabaseCursorFieldClassDefinition(),
                             sizeof(DatabaseCursorFieldObject), &FillNothing);
}

ObjectDefinition* DatabaseRecordClassDefinition() {
  // DataControlInsertRecord makes an instance from this definition and casts it to
  // DatabaseRecordObject, so the size given here has to match that struct.
  return BuildDefinitionOnce(&gRecord, "DatabaseRecord", nullptr, sizeof(DatabaseRecordObject), &FillRecord);
}

ObjectDefinition* ScrollableCursorClassDefinition() {
  return BuildDefinitionOnce(&gScrollableCursor, "ScrollableCursor", nullptr, sizeof(ScrollableCursorObject),
                             &FillScrollableCursor);
}

// The functions are passed, not their results, and a class that needs another gets it through that
// one's function, so the order of these lines is free. Each name must match the one its definition
// function uses.
void RegisterDatabaseClasses() {
  RegisterIntrinsicClass("Database", &DatabaseClassDefinition);
  RegisterIntrinsicClass("DatabaseCursor", &DatabaseCursorClassDefinition);
  RegisterIntrinsicClass("DatabaseCursorField", &DatabaseCursorFieldClassDefinition);
  RegisterIntrinsicClass("RecordSet", &RecordSetClassDefinition);
  RegisterIntrinsicClass("DatabaseField", &DatabaseFieldClassDefinition);
  RegisterIntrinsicClass("DatabaseRecord", &DatabaseRecordClassDefinition);
  RegisterIntrinsicClass("ScrollableCursor", &ScrollableCursorClassDefinition);
}

}  // namespace kq
