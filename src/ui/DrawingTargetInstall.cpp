/*
 * Gives the drawing code a table of plain functions that forward to a Pane, so that it can ask for
 * a drawable, GC, widget or area through the table. Install has to run before drawing relies on
 * it.
 */
#include "ui/DrawingTargetInstall.h"

#include "graphics/Drawable.h"
#include "graphics/DrawingTargetPoint.h"
#include "ui/Pane.h"

namespace kq {
namespace {

GdkDrawable* DrawableOf(Pane* pane) { return pane->GetGdkWindow(); }

GdkGC* GCOf(Pane* pane) { return pane->CreateGC(); }

GtkWidget* WidgetOf(Pane* pane) { return pane->GetWidget(); }

DrawingArea AreaOf(Pane* pane) { return {pane->mBounds.left, pane->mBounds.top, pane->mWidth, pane->mHeight}; }

void NextPageOf(Pane* pane) { pane->NextPage(); }

// Off-screen drawables are panes and drawables at once.
Drawable* OffscreenOf(Pane* pane) { return dynamic_cast<Drawable*>(pane); }

void Destroy(Pane* pane) { delete pane; }

// Filled by position, so the order must follow the fields of DrawingTargetOperations.
const DrawingTargetOperations kPaneTargets = {&DrawableOf, &GCOf,       &WidgetOf, &AreaOf,
                                              &NextPageOf, &OffscreenOf, &Destroy};

}  // namespace

void InstallPanesIntoDrawing() { gDrawingTarget.Install(&kPaneTargets); }

}  // namespace kq
