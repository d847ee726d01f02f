// The radio button. The run-time, not GTK, decides which buttons exclude
// each other: those whose panes share a parent pane and a panel page. Each
// GtkRadioButton sits in a GTK group of its own with a hidden partner, so
// that activating the partner switches the button off.
#pragma once

#include <cstddef>
#include <cstdint>

#include "controls/ClickRouter.h"
#include "graphics/TextStyle.h"
#include "kernel/objects/ClassDefinition.h"
#include "kernel/objects/ObjectList.h"
#include "ui/ControlObject.h"
#include "ui/Pane.h"

namespace kq {

// Declared early because the struct below holds a pointer to it.
class RuntimeRadioRouter;

// The instance layout. ControlObject comes first, so a pointer to the object's header can be read
// as a pointer to this struct, and the asserts below pin the offsets.
struct RadioButtonObject {
  ControlObject control;
  TULOstring caption;
  RuntimeRadioRouter* router;  // owned
  TULOstring textFont;
  float textSize;
  uint8_t bold;
  uint8_t italic;
  uint8_t underline;
  // The last known state. The router refreshes it from the pane, and the getter falls back on it
  // while there is no pane.
  uint8_t value;
  // Set while the router runs handlers or receivers; a notification that arrives meanwhile updates
  // value and goes no further.
  uint8_t reentered;
  uint8_t textUnit;
  // Fills bytes 146 and 147, after textUnit at 145, so that the first list head lands on 148.
  uint8_t pad146[2];
  // Two separate lists, one told when the button goes on and the other when it goes off.
  ObjectListNode* checkedReceivers;
  ObjectListNode* uncheckedReceivers;
};
// The sizes assume 4-byte pointers: the last one sits at 152 and ends at 156. A field added or
// moved breaks the build here.
static_assert(sizeof(RadioButtonObject) == 156, "RadioButton instance");
static_assert(offsetof(RadioButtonObject, caption) == 124 && offsetof(RadioButtonObject, router) == 128 &&
                  offsetof(RadioButtonObject, textFont) == 132 && offsetof(RadioButtonObject, textSize) == 136 &&
                  offsetof(RadioButtonObject, bold) == 140 && offsetof(RadioButtonObject, value) == 143 &&
                  offsetof(RadioButtonObject, reentered) == 144 &&
                  offsetof(RadioButtonObject, checkedReceivers) == 148 &&
                  offsetof(RadioButtonObject, uncheckedReceivers) == 152,
              "RadioButton fields");

// A plain reinterpretation with no type check; the caller must pass a radio button.
inline RadioButtonObject* AsRadioButton(RuntimeObjectHeader* object) {
  return reinterpret_cast<RadioButtonObject*>(object);
}

// What the pane reports to, on top of the mouse and focus calls of ClickDelegate.
class RadioButtonDelegate : public ClickDelegate {
 public:
  virtual void Action(SubPane* pane) = 0;
  // The button switched off.
  virtual void ValueChanged(SubPane* pane) = 0;

 protected:
  // Protected and not virtual, so a delegate cannot be deleted through this interface; its owner
  // deletes it by its real type.
  ~RadioButtonDelegate() = default;
};

class RadioButton : public SubPane {
 public:
  using SubPane::SubPane;
  virtual void SetValue(bool value) = 0;
  virtual bool GetValue() = 0;
  virtual void SetCaption(TULOstring caption) = 0;
  virtual void SetTextStyle(const TextStyle& style) = 0;
};

// The starting value is passed in with the caption and style, so no separate SetValue is needed
// after creation.
RadioButton* RadioButtonNew(RadioButtonDelegate* delegate, const TextStyle& style, SubPane* parent, int32_t panelIndex,
                            const Rect& bounds, TULOstring caption, bool value);

ObjectDefinition* RadioButtonClassDefinition();
// The class of the part objects that radioGetBoundPart hands out, separate from the control's own
// class.
ObjectDefinition* RadioButtonActionClassDefinition();
// Action, MouseDown, MouseUp, GotFocus, LostFocus.
const ObjectHook* RadioButtonEventHook(int32_t index);

// Turns pane notifications into events and receiver calls for the owning control.
// RadioButtonEventHook is a template argument of the base, so it has to be declared above.
class RuntimeRadioRouter final : public ClickRouter<RadioButtonDelegate, RadioButtonEventHook> {
 public:
  using ClickRouter::ClickRouter;
  void Action(SubPane* pane) override;
  void ValueChanged(SubPane* pane) override;
};

// Exported.
void RadioCreatePane(RuntimeObjectHeader* control);
void radioDestructor(RuntimeObjectHeader* control);
// The definitions of these accessors leave param unnamed and do not use it.
bool radioValueGetter(RuntimeObjectHeader* control, int32_t param);
void radioValueSetter(RuntimeObjectHeader* control, int32_t param, bool value);
TULOstring radioTitleGetter(RuntimeObjectHeader* control, int32_t param);
void radioTitleSetter(RuntimeObjectHeader* control, int32_t param, TULOstring caption);
TULOstring radioTextFontGetter(RuntimeObjectHeader* control, int32_t param);
void radioTextFontSetter(RuntimeObjectHeader* control, int32_t param, TULOstring font);
float radioTextSizeGetter(RuntimeObjectHeader* control, int32_t param);
void radioTextSizeSetter(RuntimeObjectHeader* control, int32_t param, float size);
bool radioBoldGetter(RuntimeObjectHeader* control, int32_t param);
void radioBoldSetter(RuntimeObjectHeader* control, int32_t param, bool bold);
bool radioItalicGetter(RuntimeObjectHeader* control, int32_t param);
void radioItalicSetter(RuntimeObjectHeader* control, int32_t param, bool italic);
bool radioUnderlineGetter(RuntimeObjectHeader* control, int32_t param);
void radioUnderlineSetter(RuntimeObjectHeader* control, int32_t param, bool underline);
uint8_t RadioTextUnitGetter(RuntimeObjectHeader* control, int32_t param);
void RadioTextUnitSetter(RuntimeObjectHeader* control, int32_t param, uint8_t unit);
RuntimeObjectHeader* radioGetBoundPart(RuntimeObjectHeader* control, TULOstring name);
// These take the action part, not the radio button; the part leads to the control's list.
void kqaAddActionNotificationReceiver(RuntimeObjectHeader* action, RuntimeObjectHeader* receiver);
void kqaRemoveActionNotificationReceiver(RuntimeObjectHeader* action, RuntimeObjectHeader* receiver);
void radioButtonActionDestructor(RuntimeObjectHeader* action);

}  // namespace kq
