// Drawing an open window into a Graphics of the application's choice: the
// whole window with its controls (DrawInto), or only its background and the
// application's own Paint (_DrawBackground).
#include "graphics/Graphics.h"
#include "graphics/GraphicsObject.h"
#include "ui/ControlAccessors.h"
#include "ui/ControlObject.h"
#include "ui/RuntimeViewWindow.h"
#include "ui/WindowAccessors.h"
#include "ui/WindowObject.h"

namespace kq {
namespace {

// A ContainerControl draws through the control that stands for it in its host.
RuntimeObjectHeader* EmbeddedControlWithoutView(RuntimeObjectHeader* window) {
  if (!window || WindowView(window) || !IsContainerControl(window)) return nullptr;
  return AsWindowObject(window)->embeddedControl;
}

void OffsetPaneBounds(Pane* pane, int32_t dh, int32_t dv) {
  if (pane) OffsetRect(&pane->mBounds, static_cast<int16_t>(dh), static_cast<int16_t>(dv));
}

// Draws with the context's pane shifted so that (srcLeft, srcTop) of the
// window lands at the context's top-left.
template <typename Draw>
void DrawShifted(Graphics* context, int32_t srcLeft, int32_t srcTop, Draw draw) {
  OffsetPaneBounds(context->mOwner, -srcLeft, -srcTop);
  draw();
  OffsetPaneBounds(context->mOwner, srcLeft, srcTop);
}

}  // namespace

void formDrawInto(RuntimeObjectHeader* window, RuntimeObjectHeader* graphics, int32_t x, int32_t y, bool) {
  if (RuntimeObjectHeader* control = EmbeddedControlWithoutView(window)) {
    RuntimeControlDrawInto(control, graphics, x, y);
    return;
  }
  RuntimeViewWindow* view = window ? WindowView(window) : nullptr;
  Graphics* context = graphics ? GraphicsOf(graphics) : nullptr;
  if (!view || !context) return;
  const int32_t originX = context->mOriginX;
  const int32_t originY = context->mOriginY;
  GraphicsSetOrigin(context, originX - x, originY - y);
  view->DrawInto(context);
  GraphicsSetOrigin(context, originX, originY);
}

void formDrawBackground(RuntimeObjectHeader* window, RuntimeObjectHeader* graphics, int32_t, int32_t, int32_t,
                        int32_t, int32_t srcLeft, int32_t srcTop) {
  Graphics* context = graphics ? GraphicsOf(graphics) : nullptr;
  if (!window || !context) return;
  if (RuntimeViewWindow* view = WindowView(window)) {
    WindowEraseBackground(view, context);
    DrawShifted(context, srcLeft, srcTop, [&] { view->PaintWindow(context); });
    return;
  }
  RuntimeObjectHeader* control = EmbeddedControlWithoutView(window);
  SubPane* pane = control ? AsControlObject(control)->pane : nullptr;
  if (pane) DrawShifted(context, srcLeft, srcTop, [&] { pane->Draw(context); });
}

}  // namespace kq
