/*
 * Keeps the bounds and visibility of an MDI window as plain fields that nothing on screen
 * reflects. The rectangle is stored as four edges, so width and height are computed on reading and
 * turned back into right and bottom on writing. Title and handle are not kept, and maximising,
 * minimising or restoring changes no field.
 */
#include "unsupported/MDIWindow.h"

namespace kq {
namespace {

constexpr int16_t kDefaultMinimumSize = 64;
constexpr int16_t kDefaultMaximumSize = 32000;

MDIWindowObject* AsMDIWindow(RuntimeObjectHeader* window) { return reinterpret_cast<MDIWindowObject*>(window); }

// The bounds are 16-bit, as the class stores them: larger values wrap.
int16_t Stored(int32_t value) { return static_cast<int16_t>(value); }

}  // namespace

// Gives an empty rectangle at 0, 0 that is already visible, so the initial width of 0 lies below
// the minimum of 64.
void MDIWindowConstructor(RuntimeObjectHeader* window) {
  if (!window) return;
  MDIWindowObject* self = AsMDIWindow(window);
  self->top = self->left = self->bottom = self->right = 0;
  self->minWidth = self->minHeight = kDefaultMinimumSize;
  self->maxWidth = self->maxHeight = kDefaultMaximumSize;
  self->visible = 1;
}

void MDIWindowDestructor(RuntimeObjectHeader*) {}

int32_t MDIWindowPosGetter(RuntimeObjectHeader* window, int32_t selector) {
  if (!window) return 0;
  const MDIWindowObject* self = AsMDIWindow(window);
  switch (selector) {
    case kMDIWindowLeft: return self->left;
    case kMDIWindowTop: return self->top;
    case kMDIWindowWidth: return self->right - self->left;
    case kMDIWindowHeight: return self->bottom - self->top;
    default: return 0;
  }
}

void MDIWindowPosSetter(RuntimeObjectHeader* window, int32_t selector, int32_t value) {
  if (!window) return;
  MDIWindowObject* self = AsMDIWindow(window);
  // Both sizes are taken before an edge moves, because moving the window must preserve them. With
  // left 10 and right 110, setting Left to 50 keeps the width of 100 and puts right at 150.
  const int32_t width = self->right - self->left;
  const int32_t height = self->bottom - self->top;
  switch (selector) {
    case kMDIWindowLeft:
      self->left = Stored(value);
      self->right = Stored(self->left + width);
      break;
    case kMDIWindowTop:
      self->top = Stored(value);
      self->bottom = Stored(self->top + height);
      break;
    // Left stays fixed and only the right edge moves. The sum is formed in 32 bits and then
    // narrowed: with left 0, a width of 40000 is stored as -25536 and reads back so.
    case kMDIWindowWidth: self->right = Stored(self->left + value); break;
    case kMDIWindowHeight: self->bottom = Stored(self->top + value); break;
    default: break;
  }
}

TULOstring MDIWindowTitleGetter(RuntimeObjectHeader*, int32_t) { return nullptr; }

void MDIWindowTitleSetter(RuntimeObjectHeader*, int32_t, TULOstring) {}

// A null window counts as hidden.
bool MDIWindowVisibleGetter(RuntimeObjectHeader* window, int32_t) { return window && AsMDIWindow(window)->visible; }

void MDIWindowVisibleSetter(RuntimeObjectHeader* window, int32_t, bool visible) {
  if (window) AsMDIWindow(window)->visible = visible;
}

int32_t MDIWindowHandleGetter(RuntimeObjectHeader*, int32_t) { return 0; }

void MDIWindowMaximize(RuntimeObjectHeader*) {}

void MDIWindowMinimize(RuntimeObjectHeader*) {}

void MDIWindowRestore(RuntimeObjectHeader*) {}

}  // namespace kq
