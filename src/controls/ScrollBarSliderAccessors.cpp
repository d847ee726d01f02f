// CreatePane and the accessors of ScrollBar and Slider: the two classes keep
// their router and integer settings at the same places, so one pair of
// accessors serves both.
#include "controls/ScrollBarSlider.h"
#include "kernel/objects/MemberLookup.h"
#include "ui/PaneChainHold.h"

namespace kq {
namespace {

// The numbers arrive as the accessors' param. The first five follow the field order of
// ScrollerSettings; AcceptFocus is kept outside that struct.
enum ScrollerProperty : int32_t {
  kMinimum = 0,
  kValue,
  kMaximum,
  kLineStep,
  kPageStep,
  kAcceptFocus,
};

// Null while the control has no pane; callers then work on the stored settings alone.
Scroller* PaneOf(RuntimeObjectHeader* control) { return static_cast<Scroller*>(AsControlObject(control)->pane); }

// Also valid for a Slider: the header's asserts put settings at offset 128 in both objects.
ScrollerSettings& SettingsOf(RuntimeObjectHeader* control) { return AsScrollBar(control)->settings; }

bool IsScrollBar(RuntimeObjectHeader* control) { return ObjectIsAClassNamed(control, ScrollBarClassDefinition()); }

// Rect is filled in the order top, left, bottom, right.
Rect BoundsOf(const ControlObject& control) { return Rect{control.top, control.left, control.bottom, control.right}; }

ScrollerMouseHooks MouseHooks(const ObjectHook* (*hook)(int32_t)) {
  return ScrollerMouseHooks{hook(kScrollerMouseDown), hook(kScrollerMouseDrag), hook(kScrollerMouseUp)};
}

// Under the parent control's pane when it has one; owned by the control.
void Adopt(RuntimeObjectHeader* control, Scroller* pane, const ScrollerMouseHooks& hooks) {
  ControlObject& base = *AsControlObject(control);
  // The control's pane is set before SetParent and SetOwner, so anything they call back into
  // already finds it. A parent control that has no pane yet is passed over, and the scroller stays
  // under the window pane it was created with.
  base.pane = pane;
  RuntimeObjectHeader* parent = base.parentControl;
  if (parent && AsControlObject(parent)->pane) pane->SetParent(AsControlObject(parent)->pane);
  pane->SetOwner(control, hooks);
}

void SetPaneProperty(Scroller* pane, int32_t param, int32_t value) {
  switch (param) {
    case kMinimum: pane->ScrollerSetMinimum(value); break;
    case kValue: pane->ScrollerSetValue(value); break;
    case kMaximum: pane->ScrollerSetMaximum(value); break;
    case kLineStep: pane->ScrollerSetLineStep(value); break;
    case kPageStep: pane->ScrollerSetPageStep(value); break;
    case kAcceptFocus: pane->SetAcceptFocusFlag(value != 0); break;
    default: break;
  }
}

void StoreProperty(RuntimeObjectHeader* control, int32_t param, int32_t value) {
  ScrollerSettings& settings = SettingsOf(control);
  switch (param) {
    case kMinimum: settings.minimum = value; break;
    case kValue: settings.value = value; break;
    case kMaximum: settings.maximum = value; break;
    case kLineStep: settings.lineStep = value; break;
    case kPageStep: settings.pageStep = value; break;
    case kAcceptFocus:
      // In a Slider this offset is padding, hence the class test before the write.
      if (IsScrollBar(control)) AsScrollBar(control)->acceptFocus = value != 0;
      break;
    default: break;
  }
}

}  // namespace

void ScrollBarCreatePane(RuntimeObjectHeader* control) {
  ScrollBarObject* self = AsScrollBar(control);
  // A control whose pane is created again still has its earlier router; on the first call the
  // pointer is null and the delete does nothing.
  delete self->router;
  self->router = new RuntimeScrollerRouter(control);
  const ControlObject& base = self->control;
  Scroller* pane = ScrollerNewForRect(self->router, base.windowPane, base.tabPanelIndex, BoundsOf(base),
                                      self->liveScroll);
  Adopt(control, pane, MouseHooks(&ScrollBarEventHook));
  const ScrollerSettings& settings = self->settings;
  // While the router is busy its ValueChanged returns at once, so loading the stored settings
  // fires no event in the application. The range goes in before the value, so the value meets its
  // final limits. Done must match Busy, or later changes by the user would stay silent.
  self->router->Busy();
  pane->SetWheelStep(settings.lineStep);
  pane->ScrollerSetMinimum(settings.minimum);
  pane->ScrollerSetMaximum(settings.maximum);
  pane->ScrollerSetLineStep(settings.lineStep);
  pane->ScrollerSetPageStep(settings.pageStep);
  pane->ScrollerSetValue(settings.value);
  pane->SetAcceptFocusFlag(self->acceptFocus);
  self->router->Done();
}

void SliderCreatePane(RuntimeObjectHeader* control) {
  SliderObject* self = AsSlider(control);
  delete self->router;
  self->router = new RuntimeSliderRouter(control);
  const ControlObject& base = self->control;
  Scroller* pane = ScrollerNewSlider(self->router, base.windowPane, base.tabPanelIndex, BoundsOf(base),
                                     self->liveScroll, self->tickStyle);
  Adopt(control, pane, MouseHooks(&SliderEventHook));
  const ScrollerSettings& settings = self->settings;
  self->router->Busy();
  pane->ScrollerSetMinimum(settings.minimum);
  pane->ScrollerSetMaximum(settings.maximum);
  pane->ScrollerSetValue(settings.value);
  // For a Slider only the range and the value are set under the busy count; the steps follow once
  // events can fire again.
  self->router->Done();
  pane->ScrollerSetLineStep(settings.lineStep);
  pane->ScrollerSetPageStep(settings.pageStep);
}

void scrollBarDestructor(RuntimeObjectHeader* control) {
  ScrollBarObject* self = AsScrollBar(control);
  delete self->router;
  // With the pointer cleared, a repeated call deletes null, which does nothing.
  self->router = nullptr;
}

void sliderDestructor(RuntimeObjectHeader* control) {
  SliderObject* self = AsSlider(control);
  delete self->router;
  self->router = nullptr;
}

int32_t scrollerPropGetter(RuntimeObjectHeader* control, int32_t param) {
  // A live pane answers first, because scrolling by the user changes the pane and the router does
  // not copy the new value into settings. The stored numbers serve only a control without a pane.
  Scroller* pane = PaneOf(control);
  const ScrollerSettings& settings = SettingsOf(control);
  switch (param) {
    case kMinimum: return pane ? pane->ScrollerGetMinimum() : settings.minimum;
    case kValue: return pane ? pane->ScrollerGetValue() : settings.value;
    case kMaximum: return pane ? pane->ScrollerGetMaximum() : settings.maximum;
    case kLineStep: return pane ? pane->ScrollerGetLineStep() : settings.lineStep;
    case kPageStep: return pane ? pane->ScrollerGetPageStep() : settings.pageStep;
    case kAcceptFocus:
      if (pane) return pane->AcceptFocusFlag();
      return IsScrollBar(control) ? AsScrollBar(control)->acceptFocus : 0;
    default: return 0;
  }
}

// A Slider has no AcceptFocus of its own: the byte is only kept for a ScrollBar.
// ValueChanged may close the window from inside a setter: the pane is held
// until the setter is done with it.
void scrollerPropSetter(RuntimeObjectHeader* control, int32_t param, int32_t value) {
  Scroller* pane = PaneOf(control);
  if (pane) {
    PaneChainHold hold(pane);
    // A pane that is already closing is left alone, but the value is still stored below. Setting
    // param 1 to 40 calls ScrollerSetValue(40), which may run the ValueChanged handler, and only
    // then writes 40 to settings.value.
    if (!hold.Closing()) SetPaneProperty(pane, param, value);
  }
  StoreProperty(control, param, value);
}

void ScrollerLiveScrollSetter(RuntimeObjectHeader* control, int32_t, bool liveScroll) {
  // Only the stored byte changes, for a Slider as well, since both keep it at offset 148.
  // CreatePane reads it, so a pane that already exists is not told.
  AsScrollBar(control)->liveScroll = liveScroll;
}

void SliderLiveScrollSetter(RuntimeObjectHeader* control, int32_t param, bool liveScroll) {
  ScrollerLiveScrollSetter(control, param, liveScroll);
}

void SliderTickStyleSetter(RuntimeObjectHeader* control, int32_t, int32_t style) {
  // Only the low byte is kept, so 258 becomes 2 and -1 becomes 255; the field and the pane get the
  // same reduced number.
  const int32_t kept = static_cast<uint8_t>(style);
  AsSlider(control)->tickStyle = kept;
  if (Scroller* pane = PaneOf(control)) pane->SetTickStyle(kept);
}

}  // namespace kq
