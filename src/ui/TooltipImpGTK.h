// The tooltip on a GTK pop-up window painted like GTK's own tooltips.
#pragma once

#include <gtk/gtk.h>

#include "ui/TooltipImp.h"

namespace kq {

class TooltipImpGTK : public TooltipImp {
 public:
  explicit TooltipImpGTK(SubPane* owner);
  ~TooltipImpGTK() override;

  void Show(int32_t x, int32_t y) override;
  void Hide() override;

  GtkWidget* Popup() const { return mPopup; }
  GtkWidget* Label() const { return mLabel; }

 private:
  void MoveToOwner(int32_t* x, int32_t* y);
  void StartAutoHide();
  void StopAutoHide();
  static gboolean AutoHideTimeout(gpointer tooltip);
  static gboolean PointerMoved(GtkWidget* widget, GdkEventMotion* event, gpointer tooltip);

  GtkWidget* mPopup;
  GtkWidget* mLabel;
  guint mTimeout = 0;
};

}  // namespace kq
