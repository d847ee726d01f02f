/*
 * Keeps seven colours of a GTK style, copied once, and hands them out by index; an index outside 0
 * to 6 gives black.
 */
#include "ui/GTKHelpers.h"

namespace kq {

namespace {

constexpr int32_t kThemeColorCount = 7;

ThemeRGB gThemeColors[kThemeColorCount];
bool gThemeCaptured = false;

ThemeRGB FromGdk(const GdkColor& color) { return ThemeRGB{color.red, color.green, color.blue}; }

}  // namespace

void CaptureThemeColors(GtkStyle* style) {
  if (gThemeCaptured || !style) return;
  // Set only after the null check, so a missing style leaves the capture open for a later call.
  // After the first success, further styles are ignored.
  gThemeCaptured = true;
  gThemeColors[0] = FromGdk(style->bg[GTK_STATE_SELECTED]);
  gThemeColors[1] = FromGdk(style->dark[GTK_STATE_NORMAL]);
  gThemeColors[2] = FromGdk(style->bg[GTK_STATE_NORMAL]);
  gThemeColors[3] = FromGdk(style->text[GTK_STATE_NORMAL]);
  gThemeColors[4] = FromGdk(style->base[GTK_STATE_NORMAL]);
  gThemeColors[5] = FromGdk(style->bg[GTK_STATE_ACTIVE]);
  gThemeColors[6] = FromGdk(style->fg[GTK_STATE_INSENSITIVE]);
}

void ThemeColor(ThemeRGB* color, int32_t index) {
  *color = index >= 0 && index < kThemeColorCount ? gThemeColors[index] : ThemeRGB{0, 0, 0};
}

}  // namespace kq
