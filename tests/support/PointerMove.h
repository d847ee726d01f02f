// Moving the pointer with xdotool and waiting until it has moved.
#pragma once

#include <gtk/gtk.h>

#include <cstdint>
#include <string>

namespace kq::test {

// Whether the display's pointer is at the screen point now.
inline bool PointerIsAt(int32_t x, int32_t y) {
  gint atX = -1, atY = -1;
  gdk_display_get_pointer(gdk_display_get_default(), nullptr, &atX, &atY, nullptr);
  return atX == x && atY == y;
}

// xdotool's "mousemove --sync" waits until the pointer moves, which a pointer
// already at the point never does: xdotool then gives up only after some
// fifteen seconds. An earlier click of the test, or the display's previous
// test, may have left it there; then the move has nothing to wait for.
inline std::string PointerMove(int32_t x, int32_t y) {
  return std::string(PointerIsAt(x, y) ? "mousemove " : "mousemove --sync ") + std::to_string(x) + " " +
         std::to_string(y);
}

}  // namespace kq::test
