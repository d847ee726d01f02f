// Toolbox-style services used throughout the run-time: memory handles,
// rectangles of 16-bit coordinates and ticks of 1/60 second.
#pragma once

#include <cstddef>
#include <cstdint>

namespace kq {

// A relocatable block: the data is a malloc block of its own, so resizing
// moves the data while the handle stays put.
struct MemoryHandle {
  uint8_t* data;
  int32_t size;
};

static_assert(sizeof(MemoryHandle) == 8, "memory handle");
static_assert(offsetof(MemoryHandle, data) == 0 && offsetof(MemoryHandle, size) == 4, "memory handle fields");

using Handle = MemoryHandle*;

// Nil when memory runs out or n is negative.
Handle NewHandle(int32_t n);
Handle NewHandleClear(int32_t n);
int32_t GetHandleSize(Handle h);
// Keeps the first min(old, n) bytes; when memory runs out the handle is left as it was.
void SetHandleSize(Handle h, int32_t n);
// Points *h at a new handle holding a copy of its data; the original handle is
// left to its owner. False (and *h unchanged) for a size of 0 or no memory.
bool HandleDuplicate(Handle* h);
void DisposeHandle(Handle h);
void BlockMove(const void* source, void* destination, size_t n);

// The right and bottom edges lie outside the rectangle.
struct Rect {
  int16_t top;
  int16_t left;
  int16_t bottom;
  int16_t right;
};

static_assert(sizeof(Rect) == 8, "Rect");
static_assert(offsetof(Rect, top) == 0 && offsetof(Rect, left) == 2 && offsetof(Rect, bottom) == 4 &&
                  offsetof(Rect, right) == 6,
              "Rect fields");

struct Point {
  int32_t v;
  int32_t h;
};

static_assert(sizeof(Point) == 8 && offsetof(Point, v) == 0 && offsetof(Point, h) == 4, "Point");

void SetRect(Rect* r, int16_t left, int16_t top, int16_t right, int16_t bottom);
void OffsetRect(Rect* r, int16_t dh, int16_t dv);
// An inset that turns the rectangle inside out leaves it all zero.
void InsetRect(Rect* r, int16_t dh, int16_t dv);
bool EqualRect(const Rect* a, const Rect* b);
bool PtInRect(Point point, const Rect* r);
// The intersection into out (which may be a or b); all zero and false when empty.
bool SectRect(const Rect* a, const Rect* b, Rect* out);

// Ticks since the whole second of the first call.
uint32_t TickCount();
// A period in ticks as a GLib interval: period * 1000 / 60, truncated toward
// zero and kept within what g_timeout_add accepts.
uint32_t TicksToMilliseconds(int32_t ticks);
uint32_t MillisecondsToDoubleClickTicks(int32_t milliseconds);

// GTK-backed; they need a display.
uint32_t GetDoubleClickTicks();
void SysBeep();

}  // namespace kq
