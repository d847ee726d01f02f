/*
 * Gives the graphics code two tables of functions for creating and using panes, so it can work
 * through them instead of the pane classes.
 */
#include "ui/OffscreenDrawableInstall.h"

#include "graphics/OffscreenDrawablePoint.h"
#include "graphics/PrintPagePoint.h"
#include "ui/DrawablePane.h"
#include "ui/PrintPane.h"

namespace kq {
namespace {

Drawable* Create(const Rect& bounds, int32_t depth) { return new DrawablePane(bounds, depth); }

bool IsOffscreen(Drawable* drawable) { return dynamic_cast<DrawablePane*>(drawable) != nullptr; }

// The cast is unchecked, so the drawable must be one that IsOffscreen accepts.
GdkGC* GCOf(Drawable* drawable) { return static_cast<DrawablePane*>(drawable)->CreateGC(); }

bool TakeSetup(RuntimeObjectHeader* graphics, RuntimeObjectHeader* setup) {
  PrintPane* pane = PrintPaneOfGraphics(graphics);
  // A page takes one setup. False means that the setup was not stored.
  if (!pane || pane->mSetup) return false;
  pane->mSetup = setup;
  return true;
}

const OffscreenDrawableOperations kPaneDrawables = {&Create, &IsOffscreen, &GCOf};

const PrintPageOperations kPanePages = {&NewPrintJobPage, &TakeSetup};

}  // namespace

void InstallPanesIntoOffscreenDrawing() {
  gOffscreenDrawables.Install(&kPaneDrawables);
  gPrintPages.Install(&kPanePages);
}

}  // namespace kq
