// Page and tab panels show the children of their current page; a child that
// joined its panel after the panel last looked is put right when the window
// shows.
#include "ui/Window.h"

namespace kq {
namespace {

void RefreshPanels(SubPane* pane) {
  if (pane->IsTabPanel() || pane->IsPagePanel()) pane->SetPanelShown(pane->IsVisible());
  for (uint32_t i = 0; i < pane->ChildCount(); ++i) RefreshPanels(pane->ChildAt(i));
}

}  // namespace

void WindowRefreshPanelStates(Window* window) {
  for (uint32_t i = 0; i < window->ChildCount(); ++i) RefreshPanels(window->ChildAt(i));
}

}  // namespace kq
