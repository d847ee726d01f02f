// The DataControl of the class library: a record navigator over a Database,
// a TableName and an SQLQuery, with the controls bound to it by their
// DataSource and the DataControlAction objects that trigger its actions.
// Compiled subclasses and plug-ins see the instance layout, so it stays.
#pragma once

#include <cstddef>
#include <cstdint>

#include "database/DatabaseObjects.h"
#include "kernel/objects/ClassDefinition.h"
#include "lang/TextEncodingClass.h"
#include "ui/ControlObject.h"

namespace kq {

class DataControlDelegate;

// One control bound to the DataControl; the list is newest first.
struct DataControlBinding {
  RuntimeObjectHeader* control;  // held
  int32_t part;                  // the kBoundPart codes, 0 for an edit field
  DataControlBinding* next;
};

struct DataControlObject {
  ControlObject control;
  DataControlDelegate* delegate;  // made by CreatePane, owned
  TULOstring caption;
  TULOstring tableName;
  TULOstring sqlQuery;
  DatabaseObject* database;  // held
  TULOstring textFont;
  uint8_t bold;
  uint8_t italic;
  uint8_t underline;
  uint8_t textUnit;
  int32_t textSize;
  DataControlBinding* bindings;
  int16_t textAlign;
  uint8_t pad162[2];
  uint32_t textColor;
  uint8_t readOnly;
  uint8_t commit;
  uint8_t pad170[2];
  TextEncodingObject* encoding;  // held
};
static_assert(sizeof(DataControlObject) == 176, "DataControl instance");
static_assert(offsetof(DataControlObject, delegate) == 124 && offsetof(DataControlObject, caption) == 128 &&
                  offsetof(DataControlObject, tableName) == 132 && offsetof(DataControlObject, sqlQuery) == 136 &&
                  offsetof(DataControlObject, database) == 140 && offsetof(DataControlObject, textFont) == 144 &&
                  offsetof(DataControlObject, bold) == 148 && offsetof(DataControlObject, textUnit) == 151 &&
                  offsetof(DataControlObject, textSize) == 152 && offsetof(DataControlObject, bindings) == 156 &&
                  offsetof(DataControlObject, textAlign) == 160 && offsetof(DataControlObject, textColor) == 164 &&
                  offsetof(DataControlObject, readOnly) == 168 && offsetof(DataControlObject, commit) == 169 &&
                  offsetof(DataControlObject, encoding) == 172,
              "DataControl fields");

// What a DataControlAction does to its DataControl.
constexpr int32_t kDataControlActionInsert = 0;
constexpr int32_t kDataControlActionUpdate = 1;
constexpr int32_t kDataControlActionDelete = 2;
constexpr int32_t kDataControlActionNewRecord = 3;

struct DataControlActionObject {
  RuntimeObjectHeader header;
  DataControlObject* dataControl;  // held
  int32_t action;
};
static_assert(sizeof(DataControlActionObject) == 32 && offsetof(DataControlActionObject, dataControl) == 24 &&
                  offsetof(DataControlActionObject, action) == 28,
              "DataControlAction instance");

// The actions Validate is asked about.
constexpr int32_t kValidateInsert = 0;
constexpr int32_t kValidateUpdate = 1;
constexpr int32_t kValidateDelete = 2;

inline DataControlObject* AsDataControl(RuntimeObjectHeader* object) {
  return reinterpret_cast<DataControlObject*>(object);
}

ObjectDefinition* DataControlClassDefinition();
ObjectDefinition* DataControlActionClassDefinition();
// The DataControl's events in class order: MoveNext, MovePrevious,
// MoveFirst, MoveLast, Reposition, Validate, Insert, Update, Delete.
const ObjectHook* DataControlEventHook(int32_t index);

// Empties the bound-control list, letting go of each control.
void DataControlReleaseBindings(DataControlObject* dataControl);

// Hands the binding calls to the data-aware controls.
void InstallDataSourceServices();

// Exported.
void DataControlConstructor(RuntimeObjectHeader* control);
void DataControlDestructor(RuntimeObjectHeader* control);
void DataControlCreatePane(RuntimeObjectHeader* control);
void DataSourceAddBinding(RuntimeObjectHeader* dataControl, RuntimeObjectHeader* bound, int32_t part);
void DataSourceRemoveBinding(RuntimeObjectHeader* dataControl, RuntimeObjectHeader* bound, int32_t part);
void DataSourceReloadBoundControls(RuntimeObjectHeader* dataControl);

void DataControlCaptionSetter(RuntimeObjectHeader* control, int32_t param, TULOstring caption);
void DataControlTableNameSetter(RuntimeObjectHeader* control, int32_t param, TULOstring name);
void DataControlQuerySetter(RuntimeObjectHeader* control, int32_t param, TULOstring query);
RuntimeObjectHeader* DataControlDBGetter(RuntimeObjectHeader* control, int32_t param);
void DataControlDBSetter(RuntimeObjectHeader* control, int32_t param, RuntimeObjectHeader* database);
void DataControlAlignSetter(RuntimeObjectHeader* control, int32_t param, int32_t align);
void DataControlColorSetter(RuntimeObjectHeader* control, int32_t param, uint32_t color);
void DataControlFontSetter(RuntimeObjectHeader* control, int32_t param, TULOstring font);
void DataControlSizeSetter(RuntimeObjectHeader* control, int32_t param, int32_t size);
// param: the offset of the Bold, Italic or Underline byte.
void DataControlAttributeSetter(RuntimeObjectHeader* control, int32_t param, bool value);
int32_t DataControlTextUnitGetter(RuntimeObjectHeader* control, int32_t param);
void DataControlTextUnitSetter(RuntimeObjectHeader* control, int32_t param, int32_t unit);
void DataControlControlBindSetter(RuntimeObjectHeader* control, int32_t param, RuntimeObjectHeader* value);
void DataControlReadOnlySetter(RuntimeObjectHeader* control, int32_t param, bool readOnly);
// param: the constant's value.
int32_t DataControlGetConstant(RuntimeObjectHeader* control, int32_t param);
bool DataControlRecordLockedGetter(RuntimeObjectHeader* control, int32_t param);
RuntimeObjectHeader* DataControlEncodingGetter(RuntimeObjectHeader* control, int32_t param);
void DataControlEncodingSetter(RuntimeObjectHeader* control, int32_t param, RuntimeObjectHeader* encoding);

RuntimeObjectHeader* DataControlGetCursor(RuntimeObjectHeader* control);
TULOstring DataControlGetField(RuntimeObjectHeader* control, int32_t v);
int32_t DataControlFieldCount(RuntimeObjectHeader* control);
void DataControlMoveNext(RuntimeObjectHeader* control);
void DataControlMovePrev(RuntimeObjectHeader* control);
void DataControlMoveFirst(RuntimeObjectHeader* control);
void DataControlMoveLast(RuntimeObjectHeader* control);
void DataControlMoveTo(RuntimeObjectHeader* control, int32_t v);
int32_t DataControlRowCount(RuntimeObjectHeader* control);
int32_t DataControlRow(RuntimeObjectHeader* control);
void DataControlRunQuery(RuntimeObjectHeader* control);
void DataControlAddNewRecord(RuntimeObjectHeader* control);
void DataControlDeleteRecord(RuntimeObjectHeader* control);
bool DataControlUpdateRecord(RuntimeObjectHeader* control);
RuntimeObjectHeader* DataControlGetBoundPart(RuntimeObjectHeader* control, TULOstring name);
void DataControlClearBoundControls(RuntimeObjectHeader* control);
void DataControlNewRecord(RuntimeObjectHeader* control);

void DataControlActionDestructor(RuntimeObjectHeader* action);
void DataControlActionPerformAction(RuntimeObjectHeader* action);

}  // namespace kq
