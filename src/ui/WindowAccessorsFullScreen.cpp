// The FullScreen property: the GTK window fills the screen without frame.
#include "kernel/application/MainLoop.h"
#include "ui/GTKHelpers.h"
#include "ui/RuntimeViewWindow.h"
#include "ui/WindowAccessors.h"
#include "ui/WindowObject.h"

namespace kq {
namespace {

using FullScreenFunction = void (*)(GtkWindow* window);

// Passes that let the window manager take in new size limits.
constexpr int kSettlingPasses = 5;

struct FullScreenFunctions {
  FullScreenFunction enter;
  FullScreenFunction leave;
};

FullScreenFunctions LookUpFullScreenFunctions() {
  FullScreenFunctions functions{};
  GtkFunctionLookup(&functions.enter, "gtk_window_fullscreen");
  GtkFunctionLookup(&functions.leave, "gtk_window_unfullscreen");
  return functions;
}

const FullScreenFunctions& LookedUpFunctions() { return GtkFunctionTable<&LookUpFullScreenFunctions>(); }

// A window that is not resizable has its size pinned by its hints.
void LiftSizeLimits(RuntimeViewWindow* view) {
  GdkGeometry geometry = {};
  geometry.max_width = kNoMaximumSize;
  geometry.max_height = kNoMaximumSize;
  gtk_window_set_geometry_hints(view->GetGtkWindow(), view->GetOuterVBox(), &geometry,
                                static_cast<GdkWindowHints>(GDK_HINT_MIN_SIZE | GDK_HINT_MAX_SIZE));
  for (int i = 0; i < kSettlingPasses; ++i) MainLoopDoEvents(false);
}

// Without the GTK functions the window takes the screen's rectangle and later its own again.
void CoverScreen(RuntimeViewWindow* view, const WindowObject* window, bool fullScreen) {
  if (fullScreen) {
    view->Move(0, 0, true);
    view->Resize(gdk_screen_width(), gdk_screen_height(), true);
    return;
  }
  view->Move(window->bounds.left, window->bounds.top, true);
  view->Resize(window->bounds.right - window->bounds.left, window->bounds.bottom - window->bounds.top, true);
}

}  // namespace

bool windowFullScreenGetter(RuntimeObjectHeader* window, int32_t) {
  return window && AsWindowObject(window)->fullScreen;
}

void windowFullScreenSetter(RuntimeObjectHeader* window, int32_t, bool fullScreen) {
  if (!window) return;
  WindowObject* self = AsWindowObject(window);
  self->fullScreen = fullScreen;
  RuntimeViewWindow* view = self->pane;
  if (!view) return;
  const FullScreenFunctions& functions = LookedUpFunctions();
  FullScreenFunction function = fullScreen ? functions.enter : functions.leave;
  if (!function) {
    CoverScreen(view, self, fullScreen);
    return;
  }
  if (!view->mResizable) {
    // The passes run the application, which may close the window meanwhile.
    view->Retain();
    LiftSizeLimits(view);
    if (view->Release() || view->mClosing) return;
  }
  function(view->GetGtkWindow());
}

}  // namespace kq
