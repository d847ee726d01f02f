// The push button: the control object the application sees, the abstract
// pane with the button's own operations, the delegate interface through
// which the pane reports, and the router that turns those reports into the
// application's events.
#pragma once

#include <cstddef>
#include <cstdint>

#include "graphics/TextStyle.h"
#include "kernel/objects/ClassDefinition.h"
#include "kernel/objects/ObjectList.h"
#include "ui/ControlObject.h"
#include "ui/Pane.h"

namespace kq {

class RuntimeButtonRouter;

// The control's instance as it lies in memory. Its fields are reached by casting the object's
// header, so their order and sizes are fixed, and the assertions below stop the build if one
// moves.
struct PushButtonObject {
  ControlObject control;
  TULOstring caption;
  RuntimeButtonRouter* router;  // owned
  uint8_t isDefault;
  uint8_t isCancel;
  // Fills bytes 134 and 135, so that textFont starts at 136.
  uint8_t pad134[2];
  TULOstring textFont;
  float textSize;
  uint8_t bold;
  uint8_t italic;
  uint8_t underline;
  uint8_t textUnit;
  ObjectListNode* actionReceivers;
};
// The last field starts at 148 and takes 4 bytes, which makes 152. This holds only where pointers
// are 4 bytes wide.
static_assert(sizeof(PushButtonObject) == 152, "PushButton instance");
static_assert(offsetof(PushButtonObject, caption) == 124 && offsetof(PushButtonObject, router) == 128 &&
                  offsetof(PushButtonObject, isDefault) == 132 && offsetof(PushButtonObject, isCancel) == 133 &&
                  offsetof(PushButtonObject, textFont) == 136 && offsetof(PushButtonObject, textSize) == 140 &&
                  offsetof(PushButtonObject, bold) == 144 && offsetof(PushButtonObject, italic) == 145 &&
                  offsetof(PushButtonObject, underline) == 146 && offsetof(PushButtonObject, textUnit) == 147 &&
                  offsetof(PushButtonObject, actionReceivers) == 148,
              "PushButton fields");

// An unchecked cast: the object must really be a PushButton instance, or the fields read are some
// other class's memory.
inline PushButtonObject* AsPushButton(RuntimeObjectHeader* object) {
  return reinterpret_cast<PushButtonObject*>(object);
}

// Every call names the pane it comes from. The pane knows this interface alone and so needs no
// knowledge of the control object or its events.
class PushButtonDelegate {
 public:
  virtual void Action(SubPane* pane) = 0;
  virtual bool MouseDown(SubPane* pane, int32_t x, int32_t y) = 0;
  virtual bool MouseUp(SubPane* pane, int32_t x, int32_t y) = 0;
  virtual void GotFocus(SubPane* pane) = 0;
  virtual void LostFocus(SubPane* pane) = 0;

 protected:
  // Protected and not virtual, so a delegate can't be deleted through this interface; it has to be
  // destroyed as its own type.
  ~PushButtonDelegate() = default;
};

// Setters for what the button shows and how it answers, left to the platform's pane to supply. The
// pane is driven through these, while its reports go the other way through the delegate.
class PushButton : public SubPane {
 public:
  using SubPane::SubPane;
  virtual void SetDefault(bool isDefault) = 0;
  virtual void SetCancel(bool isCancel) = 0;
  // Already virtual in the base class; made pure again here so that each concrete button must
  // supply its own.
  void Push() override = 0;
  virtual void SetCaption(TULOstring caption) = 0;
  virtual void SetTextStyle(const TextStyle& style) = 0;
};

// Takes the delegate's interface and not the router, so a button can also be made for a delegate
// that has no control object behind it.
PushButton* PushButtonNew(PushButtonDelegate* delegate, const TextStyle& style, SubPane* parent, int32_t panelIndex,
                          const Rect& bounds, TULOstring caption);

// Belongs to the control it points back to. The constructor stores that pointer without locking
// the object, so the router does not keep its own owner alive.
class RuntimeButtonRouter final : public PushButtonDelegate {
 public:
  explicit RuntimeButtonRouter(RuntimeObjectHeader* owner) : mOwner(owner) {}
  void Action(SubPane* pane) override;
  bool MouseDown(SubPane* pane, int32_t x, int32_t y) override;
  bool MouseUp(SubPane* pane, int32_t x, int32_t y) override;
  void GotFocus(SubPane* pane) override;
  void LostFocus(SubPane* pane) override;

 private:
  RuntimeObjectHeader* mOwner;
};

ObjectDefinition* PushButtonClassDefinition();
// The hook of the class's own events, in table order: Action, MouseDown,
// MouseUp, GotFocus, LostFocus.
const ObjectHook* PushButtonEventHook(int32_t index);

// Exported.
void PushButtonCreatePane(RuntimeObjectHeader* control);
void PushButtonDestructor(RuntimeObjectHeader* control);
// The properties follow one pattern: the getter takes the control and param, and the setter adds
// the new value as its last argument. The progress bar's accessors have the same shape, which its
// property table relies on.
TULOstring pushButtonTitleGetter(RuntimeObjectHeader* control, int32_t param);
void pushButtonTitleSetter(RuntimeObjectHeader* control, int32_t param, TULOstring caption);
bool pushButtonDefaultGetter(RuntimeObjectHeader* control, int32_t param);
void pushButtonDefaultSetter(RuntimeObjectHeader* control, int32_t param, bool isDefault);
bool pushButtonCancelGetter(RuntimeObjectHeader* control, int32_t param);
void pushButtonCancelSetter(RuntimeObjectHeader* control, int32_t param, bool isCancel);
TULOstring pushButtonTextFontGetter(RuntimeObjectHeader* control, int32_t param);
void pushButtonTextFontSetter(RuntimeObjectHeader* control, int32_t param, TULOstring font);
float pushButtonTextSizeGetter(RuntimeObjectHeader* control, int32_t param);
void pushButtonTextSizeSetter(RuntimeObjectHeader* control, int32_t param, float size);
bool pushButtonBoldGetter(RuntimeObjectHeader* control, int32_t param);
void pushButtonBoldSetter(RuntimeObjectHeader* control, int32_t param, bool bold);
bool pushButtonItalicGetter(RuntimeObjectHeader* control, int32_t param);
void pushButtonItalicSetter(RuntimeObjectHeader* control, int32_t param, bool italic);
bool pushButtonUnderlineGetter(RuntimeObjectHeader* control, int32_t param);
void pushButtonUnderlineSetter(RuntimeObjectHeader* control, int32_t param, bool underline);
// The unit travels as a plain byte, the same width as the textUnit field.
uint8_t PushButtonTextUnitGetter(RuntimeObjectHeader* control, int32_t param);
void PushButtonTextUnitSetter(RuntimeObjectHeader* control, int32_t param, uint8_t unit);
void pbAddActionNotificationReceiver(RuntimeObjectHeader* control, RuntimeObjectHeader* receiver);
void pbRemoveActionNotificationReceiver(RuntimeObjectHeader* control, RuntimeObjectHeader* receiver);
// Has no param argument, unlike the accessors above, because it is an action on the control and
// not a property.
void pushButtonPush(RuntimeObjectHeader* control);

}  // namespace kq
