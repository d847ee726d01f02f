// The application's ScrollBar and Slider controls over the scroller pane:
// the control objects, the routers that turn the pane's reports into the
// controls' events, the class definitions and the exported accessors.
#pragma once

#include <cstddef>
#include <cstdint>

#include "controls/Scroller.h"
#include "kernel/objects/ClassDefinition.h"
#include "ui/ControlObject.h"

namespace kq {

class RuntimeScrollerRouter;
class RuntimeSliderRouter;

// Minimum through PageStep, in the order of the accessors' parameter.
struct ScrollerSettings {
  int32_t minimum;
  int32_t value;
  int32_t maximum;
  int32_t lineStep;
  int32_t pageStep;
};

struct ScrollBarObject {
  ControlObject control;
  RuntimeScrollerRouter* router;  // owned
  ScrollerSettings settings;
  uint8_t liveScroll;
  uint8_t acceptFocus;
  uint8_t pad150[2];
};
static_assert(sizeof(ScrollBarObject) == 152, "ScrollBar instance");
static_assert(offsetof(ScrollBarObject, router) == 124 && offsetof(ScrollBarObject, settings) == 128 &&
                  offsetof(ScrollBarObject, liveScroll) == 148 && offsetof(ScrollBarObject, acceptFocus) == 149,
              "ScrollBar fields");

struct SliderObject {
  ControlObject control;
  RuntimeSliderRouter* router;  // owned
  ScrollerSettings settings;
  uint8_t liveScroll;
  uint8_t pad149[3];
  int32_t tickStyle;
};
static_assert(sizeof(SliderObject) == 156, "Slider instance");
static_assert(offsetof(SliderObject, router) == 124 && offsetof(SliderObject, settings) == 128 &&
                  offsetof(SliderObject, liveScroll) == 148 && offsetof(SliderObject, tickStyle) == 152,
              "Slider fields");

inline ScrollBarObject* AsScrollBar(RuntimeObjectHeader* object) { return reinterpret_cast<ScrollBarObject*>(object); }
inline SliderObject* AsSlider(RuntimeObjectHeader* object) { return reinterpret_cast<SliderObject*>(object); }

// The events of both classes, in table order.
enum ScrollerControlEvent : int32_t {
  kScrollerValueChanged = 0,
  kScrollerGotFocus,
  kScrollerLostFocus,
  kScrollerMouseDown,
  kScrollerMouseDrag,
  kScrollerMouseUp,
};

// Holds back the ValueChanged that the control's own set-up or its handler
// causes: while busy, a change is not fired.
class RuntimeScrollerRouterBase : public ScrollerDelegate {
 public:
  explicit RuntimeScrollerRouterBase(RuntimeObjectHeader* owner, bool slider) : mOwner(owner), mSlider(slider) {}
  virtual ~RuntimeScrollerRouterBase() = default;
  void ValueChanged(Scroller* scroller, int32_t oldValue, int32_t newValue) override;
  void GotFocus(Scroller* scroller) override;
  void LostFocus(Scroller* scroller) override;
  void Busy() { ++mBusy; }
  void Done() { --mBusy; }

 protected:
  int32_t mBusy = 0;
  RuntimeObjectHeader* mOwner;
  bool mSlider;
};

class RuntimeScrollerRouter final : public RuntimeScrollerRouterBase {
 public:
  explicit RuntimeScrollerRouter(RuntimeObjectHeader* owner) : RuntimeScrollerRouterBase(owner, false) {}
};

class RuntimeSliderRouter final : public RuntimeScrollerRouterBase {
 public:
  explicit RuntimeSliderRouter(RuntimeObjectHeader* owner) : RuntimeScrollerRouterBase(owner, true) {}
};

ObjectDefinition* ScrollBarClassDefinition();
ObjectDefinition* SliderClassDefinition();
const ObjectHook* ScrollBarEventHook(int32_t index);
const ObjectHook* SliderEventHook(int32_t index);

// Exported.
void ScrollBarCreatePane(RuntimeObjectHeader* control);
void SliderCreatePane(RuntimeObjectHeader* control);
// Each deletes its own kind of router.
void scrollBarDestructor(RuntimeObjectHeader* control);
void sliderDestructor(RuntimeObjectHeader* control);
int32_t scrollerPropGetter(RuntimeObjectHeader* control, int32_t param);
void scrollerPropSetter(RuntimeObjectHeader* control, int32_t param, int32_t value);
void ScrollerLiveScrollSetter(RuntimeObjectHeader* control, int32_t param, bool liveScroll);
void SliderLiveScrollSetter(RuntimeObjectHeader* control, int32_t param, bool liveScroll);
void SliderTickStyleSetter(RuntimeObjectHeader* control, int32_t param, int32_t style);

}  // namespace kq
