// A drawing context that draws nothing and counts the coordinates handed to
// it, and those that a 16-bit X coordinate could not hold.
#pragma once

#include <cstdint>

#include "graphics/Graphics.h"
#include "kernel/containers/Array.h"

namespace kq::test {

class RecordingGraphics : public Graphics {
 public:
  RecordingGraphics() : Graphics(nullptr) {}
  // Polygons come in the owner's coordinates, which a window's Graphics
  // moves by the owner's place, as lines come moved already.
  void DrawPolygon(Array* points, bool) override {
    const auto* elements = static_cast<int32_t*>(points->buffer);
    for (int32_t i = 1; i <= points->upperBounds[0]; ++i) {
      Note(int64_t{elements[i]} + (i % 2 ? ownerLeft : ownerTop));
    }
  }
  void MoveTo(int32_t x, int32_t y) override { Note(x), Note(y); }
  void LineTo(int32_t x, int32_t y) override { Note(x), Note(y); }
  void PaintOval(const Rect& r) override { Note(r.left), Note(r.right); }
  void FrameOval(const Rect& r) override { Note(r.left), Note(r.bottom); }
  void DrawText(TULOstring, int32_t x, int32_t y) override { Note(x), Note(y); }
  void DrawDrawable(int32_t x, int32_t y, int32_t, int32_t, Drawable*, int32_t, int32_t, int32_t, int32_t,
                    bool) override {
    Note(x), Note(y);
  }
  void Note(int64_t value) {
    ++calls;
    if (value < -32767 || value > 32767) ++outside;
  }

  int32_t ownerLeft = 0;
  int32_t ownerTop = 0;
  int32_t calls = 0;
  int32_t outside = 0;
};

}  // namespace kq::test
