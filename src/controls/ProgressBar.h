// The progress bar: Value out of Maximum on a GtkProgressBar; a Maximum of 0
// or less pulses the bar from a background task. It has no router: the pane
// fires the control's mouse events itself.
#pragma once

#include <cstddef>
#include <cstdint>

#include "kernel/objects/ClassDefinition.h"
#include "ui/ControlObject.h"
#include "ui/Pane.h"

namespace kq {

struct ProgressBarObject {
  ControlObject control;
  int32_t value;
  int32_t maximum;
};
static_assert(sizeof(ProgressBarObject) == 132 && offsetof(ProgressBarObject, value) == 124 &&
                  offsetof(ProgressBarObject, maximum) == 128,
              "ProgressBar instance");

inline ProgressBarObject* AsProgressBar(RuntimeObjectHeader* object) {
  return reinterpret_cast<ProgressBarObject*>(object);
}

class ProgressBar : public SubPane {
 public:
  using SubPane::SubPane;
  virtual void SetValue(int32_t value) = 0;
  virtual void SetMaximum(int32_t maximum) = 0;
  // Whether a task pulses the bar.
  virtual bool IsPulsing() const = 0;
};

ProgressBar* NewProgressBarPane(RuntimeObjectHeader* owner, SubPane* parent, int32_t panelIndex, const Rect& bounds,
                                int32_t value, int32_t maximum);
// The length of the drawn bar along a trough of that length (its 2-pixel
// borders included); 0 for no bar. Never overflows.
int32_t ProgressFilledLength(int32_t troughLength, int32_t value, int32_t maximum);

ObjectDefinition* ProgressBarClassDefinition();
// MouseDown, MouseDrag, MouseUp.
const ObjectHook* ProgressBarEventHook(int32_t index);

// Exported.
void ProgressBarCreatePane(RuntimeObjectHeader* control);
int32_t progressValueGetter(RuntimeObjectHeader* control, int32_t param);
void progressValueSetter(RuntimeObjectHeader* control, int32_t param, int32_t value);
int32_t progressMaximumGetter(RuntimeObjectHeader* control, int32_t param);
void progressMaximumSetter(RuntimeObjectHeader* control, int32_t param, int32_t maximum);

}  // namespace kq
