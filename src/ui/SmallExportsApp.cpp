/*
 * Answers each call afresh from the application, GTK or the theme and keeps no state of its own.
 * Both colour exports go through PackedThemeColor.
 */
#include "ui/SmallExportsApp.h"

#include <gtk/gtk.h>

#include "graphics/Colors.h"
#include "kernel/application/ApplicationState.h"
#include "lang/SystemModule.h"
#include "ui/GTKHelpers.h"

namespace kq {

namespace {

constexpr guint kContextualButton = 3;
constexpr int32_t kThemeHighlight = 0;
constexpr int32_t kThemeDisabledText = 6;

uint32_t PackedThemeColor(int32_t index) {
  ThemeRGB color{0, 0, 0};
  ThemeColor(&color, index);
  // Theme channels have 16 bits, and 65535 / 257 = 255, so the division maps the full range onto 8
  // bits; 32896 becomes 128.
  return RuntimeRGB(color.red / 257, color.green / 257, color.blue / 257);
}

}  // namespace

RuntimeObjectHeader* getAppObject() {
  RuntimeObjectHeader* application = RuntimeApplicationObject();
  RuntimeLockObject(application);
  return application;
}

RuntimeObjectHeader* getSystemObject() { return SystemModuleObject(); }

bool IsCMMClick() {
  // GTK returns a copy of the event, or null outside event handling, so the copy is freed once the
  // answer has been read.
  GdkEvent* event = gtk_get_current_event();
  if (!event) return false;
  const bool contextual = event->type == GDK_BUTTON_PRESS && event->button.button == kContextualButton;
  gdk_event_free(event);
  return contextual;
}

uint32_t GetDisabledTextColor() { return PackedThemeColor(kThemeDisabledText); }

uint32_t getHilightColor() { return PackedThemeColor(kThemeHighlight); }

RuntimeObjectHeader* newAppleEventObject() { return nullptr; }

RuntimeObjectHeader* getAppleEventTarget() { return nullptr; }

RuntimeObjectHeader* newAppleEventTarget() { return nullptr; }

}  // namespace kq
