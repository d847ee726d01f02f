// The DataControl's properties: each is kept in the object and, once the
// pane exists, handed to it.
#include <cstddef>

#include "database/DataControlRecord.h"
#include "kernel/strings/ExportedStrings.h"

namespace kq {
namespace {

DataControl* PaneOf(RuntimeObjectHeader* control) { return DataControlPaneOf(control); }

void StoreText(TULOstring* field, TULOstring text) {
  // The field holds its own reference to the text, so the old text's reference is given up in the
  // same step.
  RuntimeLockUnlockStrings(text, *field);
  *field = text;
}

template <typename Object>
void StoreHeld(Object** field, Object* value) {
  // The new object is locked before the old one is unlocked. Setting the same object again, held
  // once, then counts 1, 2, 1; the other order would reach 0 and free it.
  if (value) RuntimeLockObject(&value->header);
  if (*field) RuntimeUnlockObject(&(*field)->header);
  *field = value;
}

template <typename Object>
RuntimeObjectHeader* Lent(Object* value) {
  if (!value) return nullptr;
  // The caller gets a reference of its own and must release it; the field keeps its own.
  RuntimeLockObject(&value->header);
  return &value->header;
}

// A new table or database: the field names come again and the rows start over.
void Restart(DataControl* pane) {
  // Works with what the pane holds by now, so the setters give it the new table or database before
  // they call this.
  pane->LoadFieldNames();
  pane->ResetPosition();
}

}  // namespace

void DataControlCaptionSetter(RuntimeObjectHeader* control, int32_t, TULOstring caption) {
  StoreText(&AsDataControl(control)->caption, caption);
  if (DataControl* pane = PaneOf(control)) {
    // The property is stored even without a pane; with one, the pane gets the caption before it is
    // redrawn.
    pane->SetCaption(caption);
    pane->Refresh(true);
  }
}

void DataControlTableNameSetter(RuntimeObjectHeader* control, int32_t, TULOstring name) {
  StoreText(&AsDataControl(control)->tableName, name);
  if (DataControl* pane = PaneOf(control)) {
    pane->SetTableName(name);
    Restart(pane);
  }
}

void DataControlQuerySetter(RuntimeObjectHeader* control, int32_t, TULOstring query) {
  StoreText(&AsDataControl(control)->sqlQuery, query);
  if (DataControl* pane = PaneOf(control)) {
    // Unlike a new table or database, a new query does not go through Restart: this setter neither
    // loads the field names nor resets the position.
    pane->SetQuery(query);
    pane->Refresh(true);
  }
}

RuntimeObjectHeader* DataControlDBGetter(RuntimeObjectHeader* control, int32_t) {
  return Lent(AsDataControl(control)->database);
}

void DataControlDBSetter(RuntimeObjectHeader* control, int32_t, RuntimeObjectHeader* database) {
  auto* value = reinterpret_cast<DatabaseObject*>(database);
  // Nil is accepted and lets go of the old database. The object holds the new one before the pane
  // gets its pointer.
  StoreHeld(&AsDataControl(control)->database, value);
  if (DataControl* pane = PaneOf(control)) {
    pane->SetDatabase(value);
    Restart(pane);
  }
}

void DataControlAlignSetter(RuntimeObjectHeader* control, int32_t, int32_t align) {
  AsDataControl(control)->textAlign = static_cast<int16_t>(align);
  if (DataControl* pane = PaneOf(control)) {
    // The pane gets the same 16-bit value as the field, so the two agree even for a number that
    // does not fit: 70000 becomes 4464 in both.
    pane->SetAlignment(static_cast<int16_t>(align));
    pane->Refresh(true);
  }
}

void DataControlColorSetter(RuntimeObjectHeader* control, int32_t, uint32_t color) {
  // Setting the present colour again ends here and spares the pane a redraw.
  if (AsDataControl(control)->textColor == color) return;
  AsDataControl(control)->textColor = color;
  if (DataControl* pane = PaneOf(control)) {
    pane->SetColor(color);
    pane->Refresh(true);
  }
}

void DataControlFontSetter(RuntimeObjectHeader* control, int32_t, TULOstring font) {
  StoreText(&AsDataControl(control)->textFont, font);
  // Font, size, attributes and unit share this call, which hands over the style from the object's
  // fields, so the field has to be written first.
  DataControlCopyStyleToPane(AsDataControl(control));
}

void DataControlSizeSetter(RuntimeObjectHeader* control, int32_t, int32_t size) {
  AsDataControl(control)->textSize = size;
  DataControlCopyStyleToPane(AsDataControl(control));
}

void DataControlAttributeSetter(RuntimeObjectHeader* control, int32_t param, bool value) {
  const size_t offset = static_cast<size_t>(param);
  // Limits the write to the bytes at 148, 149 and 150; 151 is textUnit and is refused. A negative
  // param turns into a huge offset and fails the upper test, so no other field can be overwritten.
  if (offset < offsetof(DataControlObject, bold) || offset > offsetof(DataControlObject, underline)) return;
  reinterpret_cast<uint8_t*>(control)[offset] = value;
  DataControlCopyStyleToPane(AsDataControl(control));
}

int32_t DataControlTextUnitGetter(RuntimeObjectHeader* control, int32_t) { return AsDataControl(control)->textUnit; }

void DataControlTextUnitSetter(RuntimeObjectHeader* control, int32_t, int32_t unit) {
  // Kept in one byte, so the unit has to lie in 0 to 255; 256 would be stored as 0.
  AsDataControl(control)->textUnit = static_cast<uint8_t>(unit);
  DataControlCopyStyleToPane(AsDataControl(control));
}

void DataControlControlBindSetter(RuntimeObjectHeader* control, int32_t, RuntimeObjectHeader*) {
  // The assigned value is ignored: whatever is assigned, the list of bound controls is emptied.
  DataControlReleaseBindings(AsDataControl(control));
}

void DataControlReadOnlySetter(RuntimeObjectHeader* control, int32_t, bool readOnly) {
  AsDataControl(control)->readOnly = readOnly;
  // The flag is stored before the reload, so the bound controls are loaded with the new value in
  // place.
  DataControlLoadBoundControls(AsDataControl(control));
}

// One getter serves the class's constants: the property's param is itself the value, so a constant
// registered with 2 reads as 2.
int32_t DataControlGetConstant(RuntimeObjectHeader*, int32_t param) { return param; }

bool DataControlRecordLockedGetter(RuntimeObjectHeader* control, int32_t) {
  DataControl* pane = PaneOf(control);
  // Without a pane no record counts as locked.
  return pane && pane->RecordLocked();
}

RuntimeObjectHeader* DataControlEncodingGetter(RuntimeObjectHeader* control, int32_t) {
  return Lent(AsDataControl(control)->encoding);
}

void DataControlEncodingSetter(RuntimeObjectHeader* control, int32_t, RuntimeObjectHeader* encoding) {
  // The encoding is just held by the object; the pane is not told of the change.
  StoreHeld(&AsDataControl(control)->encoding, reinterpret_cast<TextEncodingObject*>(encoding));
}

}  // namespace kq
