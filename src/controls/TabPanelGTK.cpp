// The tab panel's pane over a GtkNotebook: one GtkFixed body and one
// GtkLabel tab per page. Child controls stay panes of the window; the panel
// only shows and hides them by their page number.
#include <string>

#include "controls/ControlTextStyle.h"
#include "controls/Panels.h"
#include "controls/WidgetDisposal.h"
#include "controls/WidgetPaint.h"
#include "graphics/Graphics.h"
#include "kernel/strings/StringUTF8Text.h"
#include "lang/StringFunctions.h"
#include "ui/ControlWidgetSignalsGTK.h"
#include "ui/GTKHelpers.h"
#include "ui/GTKHelpersFonts.h"
#include "ui/PaneChainHold.h"
#include "ui/PaneSlots.h"
#include "ui/SignalConnectGTK.h"
#include "ui/Window.h"

namespace kq {
namespace {

// One flag for every tab panel: a switch that setting the page causes is not
// reported a second time from inside itself.
bool gSwitchingPage = false;

constexpr int32_t kTabPadding = 10;
constexpr int32_t kBackTabDrop = 2;    // the tabs of the other pages sit lower
constexpr int32_t kCaptionInset = 5;

}  // namespace

TabPanel::TabPanel(TabPanelDelegate* delegate, const TextStyle& style, SubPane* window, int32_t panelIndex,
                   const Rect& bounds)
    : SubPane(window, panelIndex, bounds), mTabDelegate(delegate) {
  mWidget = gtk_notebook_new();
  PanePutInWindow(this, true);
  SetTextStyle(style);
  mSwitchPageHandler = SignalConnectBridged<&TabPanel::SwitchPage>(mWidget, "switch-page", this);
  ConnectControlWidgetSignals(mWidget, this);
}

// The notebook's own page switch goes on after a Change handler that closed
// the window.
TabPanel::~TabPanel() {
  // The pages' bodies may outlive the pane with the notebook: they call it no more.
  for (int32_t i = 0; mWidget && i < PageCount(); ++i) {
    g_signal_handlers_disconnect_matched(gtk_notebook_get_nth_page(Notebook(), i), G_SIGNAL_MATCH_DATA, 0, 0,
                                         nullptr, nullptr, this);
  }
  PaneDisposeWidgetOnNextPass(this);
  StringRelease(mStyle.fontName);
}

void TabPanel::SwitchPage(GtkNotebook*, gpointer, guint number, gpointer data) {
  if (gSwitchingPage) return;
  gSwitchingPage = true;
  static_cast<TabPanel*>(data)->SetCurrentPage(static_cast<int32_t>(number) + 1);
  gSwitchingPage = false;
}

// GTK offers the focus to the shown page's body when a click on another
// page's tab finds the panel without it, or when the focus goes down from the
// tabs into the page; the body holds no widgets, so the first control on the
// page takes it, as the first widget of a notebook's page would.
gboolean TabPanel::PageFocus(GtkWidget*, GtkDirectionType direction, gpointer data) {
  TabPanel* panel = static_cast<TabPanel*>(data);
  if (panel->mClosing) return FALSE;
  const bool backward = direction == GTK_DIR_TAB_BACKWARD || direction == GTK_DIR_UP || direction == GTK_DIR_LEFT;
  Pane* target = InnermostFocusable(panel, backward);
  if (target == panel) return FALSE;
  PaneTakeFocus(target);
  return TRUE;
}

void TabPanel::MouseDrag(int32_t, int32_t) {}

void TabPanel::MouseUp(int32_t, int32_t) {}

void TabPanel::GotFocus() {
  if (mTabDelegate && !mClosing) mTabDelegate->GotFocus(this);
}

void TabPanel::LostFocus() {
  if (mTabDelegate && !mClosing) mTabDelegate->LostFocus(this);
}

bool TabPanel::AcceptsFocus() { return mEnabled && IsVisible(); }

bool TabPanel::ContainsPane(SubPane* other, bool, bool) { return PanelHoldsPane(this, other); }

void TabPanel::SetPanelShown(bool shown) { PanelShowPages(this, shown); }

void TabPanel::ApplyVisibility(bool visible) {
  if (visible) PanelShowPages(this, mPanelShown);
  SubPane::ApplyVisibility(visible);
}

bool TabPanel::IsTabPanel() { return true; }

int32_t TabPanel::PanelCurrentPage() { return CurrentPage(); }

GtkLabel* TabPanel::TabLabel(int32_t index) {
  GtkWidget* body = gtk_notebook_get_nth_page(Notebook(), index);
  return body ? GTK_LABEL(gtk_notebook_get_tab_label(Notebook(), body)) : nullptr;
}

void TabPanel::SetTextStyle(const TextStyle& style) {
  PaneStyleAssign(&mStyle, style);
  for (int32_t i = 0; i < PageCount(); ++i) WidgetApplyTextStyle(GTK_WIDGET(TabLabel(i)), mStyle);
}

// Appending never reports Change, not even for the first page.
void TabPanel::AppendPage(TULOstring caption) {
  GtkWidget* body = gtk_fixed_new();
  GtkWidget* label = gtk_label_new(nullptr);
  LabelSetTextWithMnemonic(GTK_LABEL(label), caption, mStyle);
  gtk_widget_show(body);
  gtk_widget_show(label);
  WidgetApplyTextStyle(label, mStyle);
  SignalConnectBridged<&TabPanel::PageFocus>(body, "focus", this);
  g_signal_handler_block(mWidget, mSwitchPageHandler);
  gtk_notebook_append_page(Notebook(), body, label);
  g_signal_handler_unblock(mWidget, mSwitchPageHandler);
}

// The notebook only appends: the captions move up one place instead.
void TabPanel::InsertPage(int32_t index, TULOstring caption) {
  AppendPage(caption);
  const int32_t count = PageCount();
  if (index < 0 || index > count) return;
  for (int32_t i = count - 1; i > index; --i) {
    TULOstring previous = GetPageCaption(i - 1);
    SetPageCaption(i, previous);
    StringRelease(previous);
  }
  SetPageCaption(index, caption);
  PaneInvalidate(this);
  PanelRenumberChildren(this, index, 1);
  if (index == CurrentPage() - 1) PanelShowPages(this, IsVisible());
}

void TabPanel::RemovePage(int32_t index) {
  PaneChainHold hold(this);
  if (PanelCloseChildrenOfPage(this, index)) return;
  const int32_t current = CurrentPage();
  gtk_notebook_remove_page(Notebook(), index);
  if (mClosing) return;
  PanelRenumberChildren(this, index, -1);
  if (PageCount() > 0 && current - 1 == index) {
    PanelShowPages(this, IsVisible());
    SetCurrentPage(current);
  }
}

void TabPanel::SetPageCaption(int32_t index, TULOstring caption) {
  if (GtkLabel* label = TabLabel(index)) LabelSetTextWithMnemonic(label, caption, mStyle);
}

TULOstring TabPanel::GetPageCaption(int32_t index) {
  GtkLabel* label = TabLabel(index);
  const char* text = label ? gtk_label_get_text(label) : nullptr;
  return text && *text ? StringFromUTF8Text(text) : nullptr;
}

int32_t TabPanel::PageCount() { return gtk_notebook_get_n_pages(Notebook()); }

std::vector<int32_t> TabPanel::TabWidths(Graphics* graphics) {
  graphics->SetTextStyle(mStyle);
  std::vector<int32_t> widths;
  for (int32_t i = 0; i < PageCount(); ++i) {
    TULOstring caption = GetPageCaption(i);
    TULOstring shown = CaptionWithConvertedAmpersands(caption);
    widths.push_back(static_cast<int32_t>(graphics->StringWidth(shown)) + kTabPadding + 1);
    StringRelease(shown);
    StringRelease(caption);
  }
  return widths;
}

int32_t TabPanel::TabAt(int32_t x, int32_t y) {
  Graphics* graphics = NewGraphics();
  if (!graphics) return -1;
  const std::vector<int32_t> widths = TabWidths(graphics);
  int32_t found = -1;
  if (y <= graphics->TextHeight() + kTabPadding) {
    int32_t left = 0;
    for (size_t i = 0; i < widths.size() && found < 0; ++i) {
      if (left <= x && x < left + widths[i]) found = static_cast<int32_t>(i);
      left += widths[i];
    }
  }
  GraphicsDelete(graphics);
  return found;
}

// The theme's tabs and body, the current tab raised and joined to the body.
void TabPanel::DrawInto(Graphics* graphics) {
  WidgetPaintTarget target(graphics, this);
  if (target.drawable) {
    const std::vector<int32_t> widths = TabWidths(graphics);
    const int32_t tabHeight = graphics->TextHeight() + kTabPadding;
    const int32_t current = CurrentPage() - 1;
    GtkStyle* style = mWidget->style;
    int32_t left = target.area.x;
    int32_t gapLeft = 0;
    int32_t gapWidth = 0;
    for (size_t i = 0; i < widths.size(); ++i) {
      const bool front = static_cast<int32_t>(i) == current;
      const int32_t top = target.area.y + (front ? 0 : kBackTabDrop);
      gtk_paint_extension(style, target.drawable, front ? GTK_STATE_NORMAL : GTK_STATE_ACTIVE, GTK_SHADOW_OUT,
                          &target.area, mWidget, "tab", left, top, widths[i], tabHeight, GTK_POS_BOTTOM);
      WidgetPaintLabel(GTK_WIDGET(TabLabel(static_cast<int32_t>(i))), target, left + kCaptionInset,
                       top + kCaptionInset);
      if (front) {
        gapLeft = left - target.area.x;
        gapWidth = widths[i];
      }
      left += widths[i];
    }
    gtk_paint_box_gap(style, target.drawable, GTK_STATE_NORMAL, GTK_SHADOW_OUT, &target.area, mWidget, "notebook",
                      target.area.x, target.area.y + tabHeight, target.area.width, target.area.height - tabHeight,
                      GTK_POS_TOP, gapLeft, gapWidth);
  }
  SubPane::DrawInto(graphics);
}

int32_t TabPanel::CurrentPage() { return gtk_notebook_get_current_page(Notebook()) + 1; }

void TabPanel::ShowFirstPage(int32_t page) {
  g_signal_handler_block(mWidget, mSwitchPageHandler);
  gtk_notebook_set_current_page(Notebook(), page - 1);
  g_signal_handler_unblock(mWidget, mSwitchPageHandler);
}

// Held throughout: the handler of the Change that the notebook's own switch
// reports may close the window.
void TabPanel::SetCurrentPage(int32_t page) {
  if (!HoldChain()) return;
  gtk_notebook_set_current_page(Notebook(), page - 1);
  if (mTabDelegate && !mClosing) mTabDelegate->Change(this);
  ReleaseChain();
}

}  // namespace kq
