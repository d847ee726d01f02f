// The ProgressBar class, its accessors and its pane creation.
#include "controls/ProgressBar.h"
#include "kernel/objects/ClassDefBuilder.h"
#include "kernel/objects/ClassDefTables.h"
#include "ui/ControlClass.h"

namespace kq {
namespace {

// Expands to two initializers, the function's address and its name as text, and so fills two
// neighbouring fields of an entry.
#define KQ_ACCESSOR(function) CodeAddress(&function), #function

// Not const, unlike the tables below: the events' tokens are read back from it once the class is
// built. The order must match the event numbers used by the pane.
ClassEventEntry gProgressEvents[] = {
    {0, "MouseDown", "X As Integer, Y As Integer", "Boolean", nullptr, 0},
    {0, "MouseDrag", "X As Integer, Y As Integer", nullptr, nullptr, 0},
    {0, "MouseUp", "X As Integer, Y As Integer", nullptr, nullptr, 0},
};

const ClassPropertyEntry kProgressProperties[] = {
    {0, "Value", &kIntegerType, KQ_ACCESSOR(progressValueGetter), KQ_ACCESSOR(progressValueSetter), 0, 0},
    {0, "Maximum", &kIntegerType, KQ_ACCESSOR(progressMaximumGetter), KQ_ACCESSOR(progressMaximumSetter), 0, 0},
};

const ClassHookEntry kProgressHooks[] = {
    {"CreatePane", {KQ_ACCESSOR(ProgressBarCreatePane), {}}},
};

#undef KQ_ACCESSOR

ObjectDefinition* BuildProgressBarClass() {
  ObjectDefinition* definition =
      NewBuiltDefinition("ProgressBar", RectControlClassDefinition(), sizeof(ProgressBarObject));
  ClassDefEventsFromTable(definition, gProgressEvents, CountOf(gProgressEvents));
  ClassDefHooksFromTable(definition, kProgressHooks, CountOf(kProgressHooks));
  ObjectDefinitionSetIvars(definition,
                           ClassDefPropertiesFromTable(kProgressProperties, CountOf(kProgressProperties)));
  return definition;
}

ProgressBar* PaneOf(RuntimeObjectHeader* control) { return static_cast<ProgressBar*>(AsControlObject(control)->pane); }

}  // namespace

// Built on the first call; later calls return the same definition.
ObjectDefinition* ProgressBarClassDefinition() {
  static ObjectDefinition* const definition = BuildProgressBarClass();
  return definition;
}

const ObjectHook* ProgressBarEventHook(int32_t index) {
  // Called for its effect: the class must be built from the event table before a token is read
  // from it. The index is not checked and must be 0 to 2.
  ProgressBarClassDefinition();
  return gProgressEvents[index].token;
}

// The pane starts with the stored value and maximum, so settings made before it existed take
// effect now. A parent control that has no pane yet is passed over.
void ProgressBarCreatePane(RuntimeObjectHeader* control) {
  ProgressBarObject* self = AsProgressBar(control);
  const ControlObject& base = self->control;
  ProgressBar* pane = NewProgressBarPane(control, base.windowPane, base.tabPanelIndex,
                                         Rect{base.top, base.left, base.bottom, base.right}, self->value,
                                         self->maximum);
  self->control.pane = pane;
  RuntimeObjectHeader* parent = base.parentControl;
  if (parent && AsControlObject(parent)->pane) pane->SetParent(AsControlObject(parent)->pane);
}

int32_t progressValueGetter(RuntimeObjectHeader* control, int32_t) { return AsProgressBar(control)->value; }

// Without a pane only the field changes. The number is stored as given: a Value of 150 with a
// Maximum of 100 reads back as 150, though the bar shows full.
void progressValueSetter(RuntimeObjectHeader* control, int32_t, int32_t value) {
  if (ProgressBar* pane = PaneOf(control)) pane->SetValue(value);
  AsProgressBar(control)->value = value;
}

int32_t progressMaximumGetter(RuntimeObjectHeader* control, int32_t) { return AsProgressBar(control)->maximum; }

// Like Value, it is stored unchanged, so a negative Maximum reads back as negative while the bar
// pulses.
void progressMaximumSetter(RuntimeObjectHeader* control, int32_t, int32_t maximum) {
  if (ProgressBar* pane = PaneOf(control)) pane->SetMaximum(maximum);
  AsProgressBar(control)->maximum = maximum;
}

}  // namespace kq
