/* An example control plug-in. It adds the control Gauge: a bar drawn in its
   own draw callback, filled from the left as far as its Value (a Double from
   0 to 100) reaches. The user sets the Value by pressing in the gauge and
   dragging; each change of the Value, by the user or by code, raises the
   event ValueChanged(value As Double) to the application's handler.

   Build:  gcc -m32 -shared -fPIC -O2 -I sdk -o gaugeplugin.so sdk/examples/gaugeplugin.c
   Carry:  "plugin 129 gaugeplugin.so" in the application's kqpack manifest.
   sdk/examples/gaugeapp.c puts a Gauge on a window beside a ListBox and a
   PushButton. */
#include "kqplugin.h"

#define GAUGE_BAR_COLOR 0x3366CCu
#define GAUGE_GROUND_COLOR 0xDDDDDDu

typedef struct GaugeData {
  double value;
} GaugeData;

static KQPluginControl gGauge;
static KQPluginEvent gGaugeEvents[] = {{"ValueChanged(value As Double)", 0}};

/* The run-time's services, resolved once in TULOPluginMain. */
static KQPluginGetControlBoundsFunction gGetBounds;
static KQPluginInvalidateControlFunction gInvalidate;
static KQPluginGetEventInstanceFunction gEventHandler;
static KQPluginGraphicsColorSetterFunction gSetForeColor;
static KQPluginGraphicsRectFunction gFillRect;
static KQPluginGraphicsRectFunction gDrawRect;

static GaugeData* DataOf(void* control) { return (GaugeData*)((uint8_t*)control + gGauge.dataOffset); }

static int32_t WidthOf(void* control) {
  KQPluginRect bounds = {0, 0, 0, 0};
  gGetBounds(control, &bounds);
  return bounds.right - bounds.left;
}

/* Stores the value, kept within 0 to 100, asks for a redraw and tells the
   application's handler of ValueChanged, if it has one, of a change. */
static void SetValue(void* control, double value) {
  if (value < 0) value = 0;
  if (value > 100) value = 100;
  GaugeData* data = DataOf(control);
  if (data->value == value) return;
  data->value = value;
  gInvalidate(control);
  void (*handler)(void* control, double value) =
      (void (*)(void*, double))gEventHandler(control, gGaugeEvents[0].hook);
  if (handler) handler(control, value);
}

/* The Value property's accessors: parameter is the record's word (0 here). */
static double ValueGetter(void* control, uint32_t parameter) {
  (void)parameter;
  return DataOf(control)->value;
}

static void ValueSetter(void* control, uint32_t parameter, double value) {
  (void)parameter;
  SetValue(control, value);
}

static void Construct(void* control) { DataOf(control)->value = 50; }

/* Coordinates here are the control's own: 0, 0 is its top left corner. */
static void Draw(void* control, void* graphics) {
  KQPluginRect bounds = {0, 0, 0, 0};
  gGetBounds(control, &bounds);
  int32_t width = bounds.right - bounds.left;
  int32_t height = bounds.bottom - bounds.top;
  int32_t filled = (int32_t)(width * DataOf(control)->value / 100);
  gSetForeColor(graphics, 0, GAUGE_GROUND_COLOR);
  gFillRect(graphics, 0, 0, width, height);
  gSetForeColor(graphics, 0, GAUGE_BAR_COLOR);
  gFillRect(graphics, 0, 0, filled, height);
  gSetForeColor(graphics, 0, 0);
  gDrawRect(graphics, 0, 0, width, height);
}

static void SetFromPoint(void* control, int32_t x) {
  int32_t width = WidthOf(control);
  if (width > 0) SetValue(control, 100.0 * x / width);
}

/* True: the control takes the press, and gets the drag and the release. */
static bool MouseDown(void* control, int32_t x, int32_t y, int32_t modifiers) {
  (void)y;
  (void)modifiers;
  SetFromPoint(control, x);
  return true;
}

static void MouseDrag(void* control, int32_t x, int32_t y) {
  (void)y;
  SetFromPoint(control, x);
}

static KQPluginProperty gGaugeProperties[] = {
    {0, "Value", "Double", 0, (void*)ValueGetter, (void*)ValueSetter, 0, {0}}};
static KQPluginControlBehaviour gGaugeBehaviour;

void TULOPluginMain(KQPluginResolver resolve) {
  KQPluginRegisterVersionFunction registerVersion =
      (KQPluginRegisterVersionFunction)resolve(KQ_PLUGIN_REGISTER_VERSION);
  KQPluginRegisterControlFunction registerControl =
      (KQPluginRegisterControlFunction)resolve(KQ_PLUGIN_REGISTER_CONTROL);
  gGetBounds = (KQPluginGetControlBoundsFunction)resolve(KQ_PLUGIN_GET_CONTROL_BOUNDS);
  gInvalidate = (KQPluginInvalidateControlFunction)resolve(KQ_PLUGIN_INVALIDATE_CONTROL);
  gEventHandler = (KQPluginGetEventInstanceFunction)resolve(KQ_PLUGIN_GET_EVENT_INSTANCE);
  gSetForeColor = (KQPluginGraphicsColorSetterFunction)resolve(KQ_PLUGIN_GRAPHICS_FORE_COLOR_SETTER);
  gFillRect = (KQPluginGraphicsRectFunction)resolve(KQ_PLUGIN_GRAPHICS_FILL_RECT);
  gDrawRect = (KQPluginGraphicsRectFunction)resolve(KQ_PLUGIN_GRAPHICS_DRAW_RECT);
  if (!registerVersion || !registerControl || !gGetBounds || !gInvalidate || !gEventHandler || !gSetForeColor ||
      !gFillRect || !gDrawRect)
    return;
  gGaugeBehaviour.constructor = Construct;
  gGaugeBehaviour.draw = Draw;
  gGaugeBehaviour.mouseDown = MouseDown;
  gGaugeBehaviour.mouseDrag = MouseDrag;
  gGauge.version = KQ_PLUGIN_VERSION;
  gGauge.name = "Gauge";
  gGauge.dataSize = sizeof(GaugeData);
  gGauge.defaultWidth = 120;
  gGauge.defaultHeight = 20;
  gGauge.properties = gGaugeProperties;
  gGauge.propertyCount = 1;
  gGauge.events = gGaugeEvents;
  gGauge.eventCount = 1;
  gGauge.behaviour = &gGaugeBehaviour;
  registerVersion(KQ_PLUGIN_VERSION);
  registerControl(&gGauge);
}
