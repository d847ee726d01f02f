/*
 * Implements memory handles on malloc, arithmetic on 16-bit rectangles, and conversions between
 * ticks and milliseconds. A handle is a small record that owns a separate data block, so its
 * address stays valid while SetHandleSize replaces the block. Pointers into the data do not
 * survive a successful resize. Rectangles that come out inverted or without a common area are
 * reduced to all zeros.
 */
#include "kernel/application/Toolbox.h"

#include <sys/time.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <limits>

namespace kq {
namespace {

// The record and its data are made together or not at all: if the data block fails, the record is
// freed. Without clear, the bytes are left unset.
Handle AllocateHandle(int32_t n, bool clear) {
  if (n < 0) return nullptr;
  auto* h = static_cast<Handle>(std::malloc(sizeof(MemoryHandle)));
  if (!h) return nullptr;
  // One byte at least, so that a nil data pointer always means "out of memory".
  h->data = static_cast<uint8_t*>(clear ? std::calloc(n ? n : 1, 1) : std::malloc(n ? n : 1));
  if (!h->data) {
    std::free(h);
    return nullptr;
  }
  h->size = n;
  return h;
}

Rect ZeroRect() { return Rect{0, 0, 0, 0}; }

}  // namespace

Handle NewHandle(int32_t n) { return AllocateHandle(n, false); }

Handle NewHandleClear(int32_t n) { return AllocateHandle(n, true); }

int32_t GetHandleSize(Handle h) { return h ? h->size : 0; }

// The new block is filled before the old one is freed, so a failure loses nothing. No result is
// returned; a caller learns of failure by comparing GetHandleSize with n. Bytes added by growth
// are unset.
void SetHandleSize(Handle h, int32_t n) {
  if (!h || n < 0 || n == h->size) return;
  auto* data = static_cast<uint8_t*>(std::malloc(n ? n : 1));
  if (!data) return;
  std::memcpy(data, h->data, std::min(h->size, n));
  std::free(h->data);
  h->data = data;
  h->size = n;
}

bool HandleDuplicate(Handle* h) {
  // GetHandleSize gives 0 for nil, so this also covers a nil *h.
  if (!h || GetHandleSize(*h) == 0) return false;
  Handle copy = NewHandle((*h)->size);
  if (!copy) return false;
  std::memcpy(copy->data, (*h)->data, copy->size);
  *h = copy;
  return true;
}

void DisposeHandle(Handle h) {
  if (!h) return;
  std::free(h->data);
  std::free(h);
}

void BlockMove(const void* source, void* destination, size_t n) { std::memmove(destination, source, n); }

void SetRect(Rect* r, int16_t left, int16_t top, int16_t right, int16_t bottom) {
  *r = Rect{top, left, bottom, right};
}

void OffsetRect(Rect* r, int16_t dh, int16_t dv) {
  r->left = static_cast<int16_t>(r->left + dh);
  r->right = static_cast<int16_t>(r->right + dh);
  r->top = static_cast<int16_t>(r->top + dv);
  r->bottom = static_cast<int16_t>(r->bottom + dv);
}

void InsetRect(Rect* r, int16_t dh, int16_t dv) {
  r->left = static_cast<int16_t>(r->left + dh);
  r->right = static_cast<int16_t>(r->right - dh);
  r->top = static_cast<int16_t>(r->top + dv);
  r->bottom = static_cast<int16_t>(r->bottom - dv);
  // Edges 0 and 10 inset by 6 become 6 and 4, which clears the whole rectangle. Inset by 5 they
  // meet at 5, and the empty rectangle keeps its position.
  if (r->left > r->right || r->top > r->bottom) *r = ZeroRect();
}

bool EqualRect(const Rect* a, const Rect* b) {
  return a->top == b->top && a->left == b->left && a->bottom == b->bottom && a->right == b->right;
}

bool PtInRect(Point point, const Rect* r) {
  return point.h >= r->left && point.h < r->right && point.v >= r->top && point.v < r->bottom;
}

bool SectRect(const Rect* a, const Rect* b, Rect* out) {
  // Computed in a local, since writing out directly could change a or b while they are still being
  // read.
  Rect section{std::max(a->top, b->top), std::max(a->left, b->left), std::min(a->bottom, b->bottom),
               std::min(a->right, b->right)};
  bool nonEmpty = section.left < section.right && section.top < section.bottom;
  *out = nonEmpty ? section : ZeroRect();
  return nonEmpty;
}

uint32_t TickCount() {
  static double origin = -1;
  timeval now;
  gettimeofday(&now, nullptr);
  // Only whole seconds are taken as the origin, so a first call half a second into one returns 30,
  // not 0.
  if (origin < 0) origin = static_cast<double>(now.tv_sec);
  double seconds = (static_cast<double>(now.tv_sec) - origin) + now.tv_usec / 1000000.0;
  return static_cast<uint32_t>(seconds * 60);
}

uint32_t TicksToMilliseconds(int32_t ticks) {
  // Widened before multiplying, as a large tick count times 1000 exceeds 32 bits. One tick gives
  // 16 ms, and a negative count ends as 0.
  int64_t milliseconds = static_cast<int64_t>(ticks) * 1000 / 60;
  return static_cast<uint32_t>(std::clamp<int64_t>(milliseconds, 0, std::numeric_limits<uint32_t>::max()));
}

uint32_t MillisecondsToDoubleClickTicks(int32_t milliseconds) {
  // Whole numbers throughout: 0.06 has no exact binary form, so 400 ms would come out as 23 ticks.
  return milliseconds > 0 ? static_cast<uint32_t>(static_cast<int64_t>(milliseconds) * 60 / 1000) : 0;
}

}  // namespace kq
