// Lines and scrolling of the multi-line GTK edit pane. Unwrapped text counts
// buffer lines; wrapped text counts display rows of the first row's height.
// A view that has no row height yet reports it and answers 0.
#include <climits>

#include "kernel/exceptions/RuntimeAssert.h"
#include "text/EditControlGTK.h"
#include "text/EditControlGTKSupport.h"

namespace kq {

namespace {

constexpr const char* kSource = "../Common/Linux/EditControlGTK";

int32_t ClampToInt32(int64_t value) {
  return static_cast<int32_t>(value > INT_MAX ? INT_MAX : value < INT_MIN ? INT_MIN : value);
}

// Row metrics need the view's GDK window.
void EnsureRealized(GtkTextView* view) {
  GtkWidget* widget = GTK_WIDGET(view);
  if (!GTK_WIDGET_REALIZED(widget) && GTK_WIDGET_TOPLEVEL(gtk_widget_get_toplevel(widget))) {
    gtk_widget_realize(widget);
  }
}

}  // namespace

int32_t EditControlGTK::FirstRowHeight(const GtkTextIter* iter, int32_t line) {
  GdkRectangle location;
  gtk_text_view_get_iter_location(mTextView, iter, &location);
  if (location.height > 0) return location.height;
  ReportFailure(kSource, line, "iterLocation.height > 0");
  return 0;
}

int32_t EditControlGTK::ScrollPosition() {
  if (!mMultiLine) return 0;
  GdkRectangle visible;
  gtk_text_view_get_visible_rect(mTextView, &visible);
  GtkTextIter iter;
  if (!mWordWrap) {
    gtk_text_view_get_line_at_y(mTextView, &iter, visible.y, nullptr);
    return gtk_text_iter_get_line(&iter);
  }
  gtk_text_view_get_iter_at_location(mTextView, &iter, 0, visible.y);
  const int32_t height = FirstRowHeight(&iter, 620);
  return height ? visible.y / height : 0;
}

void EditControlGTK::SetScrollPosition(int32_t line) {
  if (!mMultiLine) return;
  if (line < 0) line = 0;
  GtkTextIter iter;
  gtk_text_buffer_get_start_iter(mBuffer, &iter);
  if (mWordWrap) {
    const int32_t height = FirstRowHeight(&iter, 620);
    if (!height) return;
    gtk_text_view_get_iter_at_location(mTextView, &iter, 0, ClampToInt32(static_cast<int64_t>(line) * height));
  } else {
    gtk_text_iter_set_line(&iter, line);
  }
  ScrollToIter(&iter);
}

int32_t EditControlGTK::ScrollPositionX() {
  if (!mMultiLine) return 0;
  GtkAdjustment* adjustment = gtk_scrolled_window_get_hadjustment(GTK_SCROLLED_WINDOW(mWidget));
  return static_cast<int32_t>(gtk_adjustment_get_value(adjustment) + 0.5);
}

void EditControlGTK::SetScrollPositionX(int32_t x) {
  if (!mMultiLine) return;
  GtkAdjustment* adjustment = gtk_scrolled_window_get_hadjustment(GTK_SCROLLED_WINDOW(mWidget));
  const double highest = gtk_adjustment_get_upper(adjustment) - gtk_adjustment_get_page_size(adjustment);
  const double lowest = gtk_adjustment_get_lower(adjustment);
  gtk_adjustment_set_value(adjustment, x < lowest ? lowest : x > highest ? highest : x);
}

int32_t EditControlGTK::LineNumAtCharPos(int32_t offset) {
  if (!mMultiLine) return 0;
  GtkTextIter iter;
  gtk_text_buffer_get_iter_at_offset(mBuffer, &iter, ClampPosition(offset, gtk_text_buffer_get_char_count(mBuffer)));
  if (!mWordWrap) return gtk_text_iter_get_line(&iter);
  EnsureRealized(mTextView);
  GdkRectangle location;
  gtk_text_view_get_iter_location(mTextView, &iter, &location);
  const int32_t height = FirstRowHeight(&iter, 1280);
  return height ? location.y / height : 0;
}

int32_t EditControlGTK::CharPosAtLineNum(int32_t line) {
  if (!mMultiLine) return 1;
  if (line < 0) line = 0;
  GtkTextIter iter;
  if (!mWordWrap) {
    if (static_cast<int64_t>(line) + 1 > gtk_text_buffer_get_line_count(mBuffer)) {
      return gtk_text_buffer_get_char_count(mBuffer) + 1;
    }
    gtk_text_buffer_get_iter_at_line(mBuffer, &iter, line);
    return gtk_text_iter_get_offset(&iter) + 1;
  }
  EnsureRealized(mTextView);
  gtk_text_buffer_get_start_iter(mBuffer, &iter);
  const int32_t height = FirstRowHeight(&iter, 1280);
  if (!height) return 0;
  gtk_text_view_get_iter_at_location(mTextView, &iter, 0, ClampToInt32(static_cast<int64_t>(height) * line));
  return gtk_text_iter_get_offset(&iter) + 1;
}

int32_t EditControlGTK::CharPosAtXY(int32_t x, int32_t y) {
  if (!mMultiLine) return 1;
  GdkRectangle visible;
  gtk_text_view_get_visible_rect(mTextView, &visible);
  GtkTextIter iter;
  gtk_text_view_get_iter_at_location(mTextView, &iter, ClampToInt32(static_cast<int64_t>(visible.x) + x),
                                     ClampToInt32(static_cast<int64_t>(visible.y) + y));
  return gtk_text_iter_get_offset(&iter);
}

// From the heights GTK keeps for its lines rather than from a layout of the
// last one: the view's offset moves with them when lines above it go, and
// text not laid out yet counts no height, so the answer stays the same over
// appends that GTK has not shown yet.
bool EditControlGTK::IsEndVisible() {
  if (!mMultiLine) return false;
  GtkTextIter end;
  gtk_text_buffer_get_end_iter(mBuffer, &end);
  gint top = 0, height = 0;
  gtk_text_view_get_line_yrange(mTextView, &end, &top, &height);
  GdkRectangle visible;
  gtk_text_view_get_visible_rect(mTextView, &visible);
  return static_cast<int64_t>(top) + height <= static_cast<int64_t>(visible.y) + visible.height;
}

// GTK keeps the queued scroll on a copy of the caret's mark, which moves on
// with text inserted at the caret, and performs it once the view has laid
// the text out, after the main loop's high-priority idles.
void EditControlGTK::FollowCaret() {
  if (mFollowIdle) return;
  gtk_text_view_scroll_mark_onscreen(mTextView, gtk_text_buffer_get_insert(mBuffer));
  mFollowIdle = g_idle_add_full(G_PRIORITY_HIGH_IDLE, ForgetFollow, this, nullptr);
}

gboolean EditControlGTK::ForgetFollow(gpointer data) {
  static_cast<EditControlGTK*>(data)->mFollowIdle = 0;
  return FALSE;
}

// Another scroll replaces the queued one.
void EditControlGTK::CancelFollow() {
  if (!mFollowIdle) return;
  g_source_remove(mFollowIdle);
  mFollowIdle = 0;
}

}  // namespace kq
