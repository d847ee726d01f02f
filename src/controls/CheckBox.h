// The check box: three states (unchecked, checked, indeterminate) over a
// GtkCheckButton, bound to a DataControl through its DataSource, with
// receivers of its data and of each of its two transitions.
#pragma once

#include <cstddef>
#include <cstdint>

#include "graphics/TextStyle.h"
#include "kernel/objects/ClassDefinition.h"
#include "kernel/objects/ObjectList.h"
#include "ui/ControlObject.h"
#include "ui/DataSourceBinding.h"
#include "controls/ClickRouter.h"
#include "ui/Pane.h"

namespace kq {

constexpr int32_t kCheckBoxUnchecked = 0;
constexpr int32_t kCheckBoxChecked = 1;
constexpr int32_t kCheckBoxIndeterminate = 2;

class RuntimeCheckBoxRouter;

// The layout of a check box instance, addressed by byte offset as well as by name, so fields must
// keep their order and size. The control part comes first, which lets the same pointer serve as a
// ControlObject.
struct CheckBoxObject {
  ControlObject control;
  TULOstring dataSource;
  TULOstring dataField;
  TULOstring caption;
  RuntimeCheckBoxRouter* router;  // owned
  TULOstring textFont;
  float textSize;
  uint8_t bold;
  uint8_t italic;
  uint8_t underline;
  uint8_t value;
  // A mark against running the value-changed sequence inside itself, kept in the instance so that
  // it holds across separate calls.
  uint8_t reentered;  // the value-changed sequence is running
  uint8_t textUnit;
  // The six single bytes from 148 end at 153; these two bring the receiver lists to 156, a
  // multiple of four.
  uint8_t pad154[2];
  // Three separate lists, so a receiver can follow the data alone, or just the change to checked
  // or to unchecked.
  ObjectListNode* dataReceivers;
  ObjectListNode* checkedReceivers;
  ObjectListNode* uncheckedReceivers;
  int32_t state;
  uint32_t spare;
};
// The size holds only with four-byte pointers: the last field starts at 172 and ends at 176. A
// build with wider pointers stops here instead of misreading fields.
static_assert(sizeof(CheckBoxObject) == 176, "CheckBox instance");
// Pins the offsets, so a field added or moved in the middle fails to compile; new data has to fit
// the padding or the spare word.
static_assert(offsetof(CheckBoxObject, dataSource) == 124 && offsetof(CheckBoxObject, dataField) == 128 &&
                  offsetof(CheckBoxObject, caption) == 132 && offsetof(CheckBoxObject, router) == 136 &&
                  offsetof(CheckBoxObject, textFont) == 140 && offsetof(CheckBoxObject, textSize) == 144 &&
                  offsetof(CheckBoxObject, bold) == 148 && offsetof(CheckBoxObject, underline) == 150 &&
                  offsetof(CheckBoxObject, value) == 151 && offsetof(CheckBoxObject, reentered) == 152 &&
                  offsetof(CheckBoxObject, dataReceivers) == 156 && offsetof(CheckBoxObject, checkedReceivers) == 160 &&
                  offsetof(CheckBoxObject, uncheckedReceivers) == 164 && offsetof(CheckBoxObject, state) == 168,
              "CheckBox fields");

// Nothing is checked: the object must be a check box, or its fields are read from other data.
inline CheckBoxObject* AsCheckBox(RuntimeObjectHeader* object) { return reinterpret_cast<CheckBoxObject*>(object); }

// What the pane tells its owner: the click events it inherits, and a change of value.
class CheckBoxDelegate : public ClickDelegate {
 public:
  virtual void ValueChanged(SubPane* pane) = 0;

 protected:
  // Protected and not virtual, so a delegate cannot be deleted through this type; whoever made it
  // must end it through its own class.
  ~CheckBoxDelegate() = default;
};

// The pane as the runtime sees it, with no GTK types. The platform class supplies the pure virtual
// methods, while the data binding lives here and is the same for every implementation.
class CheckBox : public SubPane {
 public:
  CheckBox(SubPane* parent, int32_t panelIndex, const Rect& bounds);
  ~CheckBox() override;
  // The state takes one of the three codes above, while SetValue takes a bool and cannot ask for
  // the indeterminate state.
  virtual void SetState(int32_t state) = 0;
  virtual int32_t GetState() = 0;
  virtual void SetValue(bool value) = 0;
  virtual bool GetValue() = 0;
  virtual void SetCaption(TULOstring caption) = 0;
  virtual void SetTextStyle(const TextStyle& style) = 0;
  // Not virtual: binding depends on mBinding alone, not on the widget.
  void Bind() { DataSourceBindingBind(&mBinding); }
  void Unbind() { DataSourceBindingUnbind(&mBinding); }

  // Held by value, so the binding's storage lasts exactly as long as the pane.
  DataSourceBinding mBinding;
};

// Returns the abstract type, so callers need no GTK headers. The starting state is a three-way
// code, not a bool, so a box can open indeterminate.
CheckBox* NewCheckBoxGTK(CheckBoxDelegate* delegate, const TextStyle& style, SubPane* parent, int32_t panelIndex,
                         const Rect& bounds, TULOstring caption, int32_t state);

// Action, MouseDown, MouseUp, GotFocus, LostFocus.
const ObjectHook* CheckBoxEventHook(int32_t index);

// Passes the pane's notices on to the control's events. The template takes the delegate interface
// and the event lookup at compile time, so the click events are handled in ClickRouter and just
// the value change is added here. The lookup's index must follow the order listed above
// CheckBoxEventHook.
class RuntimeCheckBoxRouter final : public ClickRouter<CheckBoxDelegate, CheckBoxEventHook> {
 public:
  using ClickRouter::ClickRouter;
  void ValueChanged(SubPane* pane) override;

 private:
  // The owner still has this router, a window and an open pane.
  bool StillOpen() const;
};

ObjectDefinition* CheckBoxClassDefinition();
// The action is a class of its own, with its own instances and destructor, apart from the check
// box.
ObjectDefinition* CheckBoxActionClassDefinition();

// Exported.
void CheckBoxCreatePane(RuntimeObjectHeader* control);
void checkBoxDestructor(RuntimeObjectHeader* control);
// Property accessors take the control and then an extra integer from the property's table row; the
// signature must keep it even where the function has no use for it.
bool checkBoxValueGetter(RuntimeObjectHeader* control, int32_t param);
void checkBoxValueSetter(RuntimeObjectHeader* control, int32_t param, bool value);
int32_t CheckBoxStateGetter(RuntimeObjectHeader* control, int32_t param);
void CheckBoxStateSetter(RuntimeObjectHeader* control, int32_t param, int32_t state);
// No extra integer here, so this pair cannot stand in for the property accessors above, though it
// also deals in a bool.
bool checkBoxGetBoolean(RuntimeObjectHeader* control);
void checkBoxSetBoolean(RuntimeObjectHeader* control, bool value);
TULOstring checkBoxTitleGetter(RuntimeObjectHeader* control, int32_t param);
void checkBoxTitleSetter(RuntimeObjectHeader* control, int32_t param, TULOstring caption);
TULOstring checkBoxTextFontGetter(RuntimeObjectHeader* control, int32_t param);
void checkBoxTextFontSetter(RuntimeObjectHeader* control, int32_t param, TULOstring font);
float checkBoxTextSizeGetter(RuntimeObjectHeader* control, int32_t param);
void checkBoxTextSizeSetter(RuntimeObjectHeader* control, int32_t param, float size);
bool checkBoxBoldGetter(RuntimeObjectHeader* control, int32_t param);
void checkBoxBoldSetter(RuntimeObjectHeader* control, int32_t param, bool bold);
bool checkBoxItalicGetter(RuntimeObjectHeader* control, int32_t param);
void checkBoxItalicSetter(RuntimeObjectHeader* control, int32_t param, bool italic);
bool checkBoxUnderlineGetter(RuntimeObjectHeader* control, int32_t param);
void checkBoxUnderlineSetter(RuntimeObjectHeader* control, int32_t param, bool underline);
uint8_t CheckBoxTextUnitGetter(RuntimeObjectHeader* control, int32_t param);
void CheckBoxTextUnitSetter(RuntimeObjectHeader* control, int32_t param, uint8_t unit);
TULOstring CheckBoxDataSourceGetter(RuntimeObjectHeader* control, int32_t param);
void CheckBoxDataSourceSetter(RuntimeObjectHeader* control, int32_t param, TULOstring source);
void CheckBoxDataFieldSetter(RuntimeObjectHeader* control, int32_t param, TULOstring field);
// Adding and removing work on the receiver lists in the instance; the receiver is passed as a
// plain object, so any class can be one.
void checkBoxAddDataNotificationReceiver(RuntimeObjectHeader* control, RuntimeObjectHeader* receiver);
void checkBoxRemoveDataNotificationReceiver(RuntimeObjectHeader* control, RuntimeObjectHeader* receiver);
RuntimeObjectHeader* checkBoxGetBoundPart(RuntimeObjectHeader* control, TULOstring name);
// The first argument is an action object, not a check box, so AsCheckBox must not be applied to
// it.
void cbaAddActionNotificationReceiver(RuntimeObjectHeader* action, RuntimeObjectHeader* receiver);
void cbaRemoveActionNotificationReceiver(RuntimeObjectHeader* action, RuntimeObjectHeader* receiver);
void checkBoxActionDestructor(RuntimeObjectHeader* action);

}  // namespace kq
