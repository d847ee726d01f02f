// The pop-up menu (a drop-down list that only selects) and the combo box (the
// same list under an editable entry). One pane class serves both; the
// controls reach it only through the ComboBox interface. Rows given before
// the pane exists wait in InitialValue. There is no router: the pane fires
// the control's events itself.
#pragma once

#include <cstddef>
#include <cstdint>

#include "graphics/TextStyle.h"
#include "kernel/containers/SimpleVector.h"
#include "kernel/objects/ClassDefinition.h"
#include "kernel/objects/ObjectList.h"
#include "kernel/containers/Array.h"
#include "ui/ControlObject.h"
#include "ui/DataSourceBinding.h"
#include "ui/Pane.h"

namespace kq {

// Declared ahead because the instance record holds a pointer to the interface, which is defined
// further down.
class ComboBox;

// The control's instance record. It keeps the settings made before a pane exists, and the style
// setters go on updating it afterwards, while the getters then read the pane's own style. Its
// layout is fixed by the asserts below: with 4-byte pointers the three strings after the 124-byte
// control part end at 136, where textSize starts.
struct PopupMenuObject {
  ControlObject control;
  TULOstring dataSource;
  TULOstring dataField;
  TULOstring textFont;
  // Always a value in the 16-bit integer range when it comes from the TextSize setter, which
  // truncates before storing.
  float textSize;  // whole points
  uint8_t bold;
  uint8_t italic;
  uint8_t underline;
  uint8_t textUnit;
  uint8_t insideChange;
  // Named for its offset: bytes 145 to 147 bring initialValue to 148, a multiple of 4.
  uint8_t pad145[3];
  TULOstring initialValue;  // rows separated by carriage returns, until the pane exists
  ObjectListNode* dataReceivers;
  RuntimeObjectHeader* boundList;  // held
  // Written by the ListIndex setter only while there is no pane. The getter does not read it back
  // but answers -1 until the pane exists.
  int32_t listIndex;               // kept until the pane exists
  // Stored whether or not there is a pane; an existing pane is told as well.
  uint8_t autoComplete;
  uint8_t useFocusRing;
  uint8_t pad166[2];
  // Null while there is no pane. The accessors test this pointer to choose between the record and
  // the live pane.
  ComboBox* combo;
};
// A field added or resized above moves those behind it, so the size and the offsets have to be
// changed together with the struct.
static_assert(sizeof(PopupMenuObject) == 172, "PopupMenu instance");
static_assert(offsetof(PopupMenuObject, dataSource) == 124 && offsetof(PopupMenuObject, dataField) == 128 &&
                  offsetof(PopupMenuObject, textFont) == 132 && offsetof(PopupMenuObject, textSize) == 136 &&
                  offsetof(PopupMenuObject, bold) == 140 && offsetof(PopupMenuObject, textUnit) == 143 &&
                  offsetof(PopupMenuObject, insideChange) == 144 && offsetof(PopupMenuObject, initialValue) == 148 &&
                  offsetof(PopupMenuObject, dataReceivers) == 152 && offsetof(PopupMenuObject, boundList) == 156 &&
                  offsetof(PopupMenuObject, listIndex) == 160 && offsetof(PopupMenuObject, autoComplete) == 164 &&
                  offsetof(PopupMenuObject, useFocusRing) == 165 && offsetof(PopupMenuObject, combo) == 168,
              "PopupMenu fields");

// An unchecked cast: the object must really be a pop-up menu or combo box instance.
inline PopupMenuObject* AsPopupMenu(RuntimeObjectHeader* object) { return reinterpret_cast<PopupMenuObject*>(object); }

// The object that hands the selected row's tag to data binding.
struct PopupRowTagObject {
  // Comes first, so that a pointer to the header is also a pointer to the whole object; the two
  // pointers follow at 24 and 28, which makes 32 bytes.
  RuntimeObjectHeader header;
  RuntimeObjectHeader* control;  // not held; cleared when the control goes
  ObjectListNode* receivers;
};
static_assert(sizeof(PopupRowTagObject) == 32 && offsetof(PopupRowTagObject, control) == 24 &&
                  offsetof(PopupRowTagObject, receivers) == 28,
              "sys$popupRowTag instance");

// Rows are 0-based.
class ComboBox {
 public:
  // Bind and Unbind act on mBinding. To change the source name, unbind, set the name and bind
  // again, as PopupDataSourceSetter does.
  void Bind() { DataSourceBindingBind(&mBinding); }
  void Unbind() { DataSourceBindingUnbind(&mBinding); }
  virtual void ComboChanged() = 0;
  virtual bool IsPopupMenu() = 0;
  virtual void AddRow(TULOstring text, RuntimeObjectHeader* tag) = 0;
  // The caller releases its own references to the texts right after the call, so an implementation
  // that keeps a text needs a reference of its own.
  virtual void AddRows(const SimpleVector<TULOstring>& texts) = 0;
  virtual int32_t GetListIndex() = 0;
  // The ListIndex setter passes true for notify.
  virtual void SetListIndex(int32_t row, bool notify) = 0;
  // The result carries no reference for the caller; getPopupRowTag locks the tag before handing it
  // out.
  virtual RuntimeObjectHeader* GetRowTag(int32_t row) = 0;
  virtual void SetRowTag(int32_t row, RuntimeObjectHeader* tag) = 0;
  // A new reference; empty for a row that does not exist.
  virtual TULOstring GetRowText(int32_t row) = 0;
  virtual void AddSeparator() = 0;
  virtual void SetRowText(int32_t row, TULOstring text) = 0;
  virtual void DeleteAllRows() = 0;
  // The exported accessor checks the row against ComboRowCount() before it calls this.
  virtual void RemoveRow(int32_t row) = 0;
  // A row equal to ComboRowCount() is allowed and appends, so with 3 rows the valid positions are
  // 0 to 3.
  virtual void InsertRow(int32_t row, TULOstring text, RuntimeObjectHeader* tag) = 0;
  virtual int32_t ComboRowCount() = 0;
  virtual int32_t IndexOfTag(RuntimeObjectHeader* tag) = 0;
  virtual void FireGotFocus() = 0;
  virtual void FireLostFocus() = 0;
  virtual void ComboApplyTextStyle() = 0;
  // The exported Text getter passes this string straight to its caller, reference included.
  virtual TULOstring ComboGetText() = 0;
  virtual void ComboSetText(TULOstring text) = 0;
  virtual void FireTextChanged() = 0;
  virtual bool FireKeyDown(uint32_t character) = 0;
  virtual int32_t ComboGetSelStart() = 0;
  virtual int32_t ComboGetSelLength() = 0;
  virtual void ComboSetSelStart(int32_t start) = 0;
  virtual void ComboSetSelLength(int32_t length) = 0;
  virtual void SetAutoComplete(bool on) = 0;
  // This interface does not derive from SubPane, so code that needs the pane as a SubPane gets it
  // here.
  virtual SubPane* AsSubPane() = 0;

  DataSourceBinding mBinding;
  RuntimeObjectHeader* mOwner = nullptr;  // not held
  // Setters write single members directly; nothing takes effect from that alone, so
  // ComboApplyTextStyle() has to follow each change.
  TextStyle mStyle{};

 protected:
  ComboBox() = default;
  // Protected and not virtual: a pane cannot be deleted through a ComboBox pointer.
  ~ComboBox() = default;
};

// State code through which the window asks the pane to report a selection
// that changed while nothing was told.
constexpr int32_t kComboStateSyncSelection = 2000;

// Gives back the interface rather than the pane class, which stays unknown to callers; editable
// tells the combo box from the pop-up menu.
ComboBox* NewPopupMenuPane(RuntimeObjectHeader* owner, const TextStyle& style, SubPane* window, int32_t panelIndex,
                           const Rect& bounds, bool editable, bool autoComplete);

ObjectDefinition* PopupMenuClassDefinition();
ObjectDefinition* ComboBoxClassDefinition();
ObjectDefinition* PopupRowTagClassDefinition();
// Change, MouseDown, MouseUp, GotFocus, LostFocus.
const ObjectHook* PopupMenuEventHook(int32_t index);
// TextChanged, KeyDown.
const ObjectHook* ComboBoxEventHook(int32_t index);

// Exported.
void PopupMenuCreatePane(RuntimeObjectHeader* control);
void popupMenuDestructor(RuntimeObjectHeader* control);
// The property accessors take a param after the control, which the definitions of this group leave
// unused. The methods further down, such as AddRow, take no param.
int32_t RuntimeComboBoxCountGetter(RuntimeObjectHeader* control, int32_t param);
int32_t RuntimeComboBoxSelectionGetter(RuntimeObjectHeader* control, int32_t param);
void RuntimeComboBoxSelectionSetter(RuntimeObjectHeader* control, int32_t param, int32_t index);
TULOstring RuntimeComboBoxTextGetter(RuntimeObjectHeader* control, int32_t param);
void RuntimeComboBoxTextSetter(RuntimeObjectHeader* control, int32_t param, TULOstring text);
TULOstring RuntimeComboBoxGetString(RuntimeObjectHeader* control);
TULOstring RuntimeComboBoxTextFontGetter(RuntimeObjectHeader* control, int32_t param);
void RuntimeComboBoxTextFontSetter(RuntimeObjectHeader* control, int32_t param, TULOstring font);
float RuntimeComboBoxTextSizeGetter(RuntimeObjectHeader* control, int32_t param);
void RuntimeComboBoxTextSizeSetter(RuntimeObjectHeader* control, int32_t param, float size);
bool RuntimeComboBoxBoldGetter(RuntimeObjectHeader* control, int32_t param);
void RuntimeComboBoxBoldSetter(RuntimeObjectHeader* control, int32_t param, bool bold);
bool RuntimeComboBoxItalicGetter(RuntimeObjectHeader* control, int32_t param);
void RuntimeComboBoxItalicSetter(RuntimeObjectHeader* control, int32_t param, bool italic);
bool RuntimeComboBoxUnderlineGetter(RuntimeObjectHeader* control, int32_t param);
void RuntimeComboBoxUnderlineSetter(RuntimeObjectHeader* control, int32_t param, bool underline);
uint8_t RuntimeComboBoxTextUnitGetter(RuntimeObjectHeader* control, int32_t param);
void RuntimeComboBoxTextUnitSetter(RuntimeObjectHeader* control, int32_t param, uint8_t unit);
int32_t RuntimeComboBoxSelStartGetter(RuntimeObjectHeader* control, int32_t param);
void RuntimeComboBoxSelStartSetter(RuntimeObjectHeader* control, int32_t param, int32_t start);
int32_t RuntimeComboBoxSelLengthGetter(RuntimeObjectHeader* control, int32_t param);
void RuntimeComboBoxSelLengthSetter(RuntimeObjectHeader* control, int32_t param, int32_t length);
void RuntimeComboBoxAutoCompleteSetter(RuntimeObjectHeader* control, int32_t param, bool on);
void RuntimeComboBoxEmpty(RuntimeObjectHeader* control);
void RuntimeComboBoxAddRow(RuntimeObjectHeader* control, TULOstring text);
// Takes a one-dimensional string array; null, an empty array or one with more dimensions adds
// nothing.
void RuntimeComboBoxAddRows(RuntimeObjectHeader* control, Array* texts);
void RuntimeComboBoxAddSeparator(RuntimeObjectHeader* control);
void RuntimeComboBoxRemoveRow(RuntimeObjectHeader* control, int32_t index);
void RuntimeComboBoxInsertRow(RuntimeObjectHeader* control, int32_t row, TULOstring text);
TULOstring RuntimeComboBoxGetRow(RuntimeObjectHeader* control, int32_t index);
// The returned tag is locked for the caller, who has to unlock it; null stands for no tag, no pane
// or a row out of range.
RuntimeObjectHeader* getPopupRowTag(RuntimeObjectHeader* control, int32_t index);
void setPopupRowTag(RuntimeObjectHeader* control, int32_t index, RuntimeObjectHeader* tag);
void popupAddDNR(RuntimeObjectHeader* control, RuntimeObjectHeader* receiver);
void popupRemoveDNR(RuntimeObjectHeader* control, RuntimeObjectHeader* receiver);
bool popupDataAvailable(RuntimeObjectHeader* control);
TULOstring PopupDataSourceGetter(RuntimeObjectHeader* control, int32_t param);
void PopupDataSourceSetter(RuntimeObjectHeader* control, int32_t param, TULOstring source);
void PopupDataFieldSetter(RuntimeObjectHeader* control, int32_t param, TULOstring field);
RuntimeObjectHeader* popupGetBoundPart(RuntimeObjectHeader* control, TULOstring name);
void popupBindList(RuntimeObjectHeader* control, RuntimeObjectHeader* data);
TULOstring popupRowTagGetString(RuntimeObjectHeader* rowTag);
void popupRowTagAddDNR(RuntimeObjectHeader* rowTag, RuntimeObjectHeader* receiver);
void popupRowTagRemoveDNR(RuntimeObjectHeader* rowTag, RuntimeObjectHeader* receiver);
bool popupRowTagDataAvailable(RuntimeObjectHeader* rowTag);
void popupRowTagDataChanged(RuntimeObjectHeader* rowTag);
void popupRowTagDestructor(RuntimeObjectHeader* rowTag);

}  // namespace kq
