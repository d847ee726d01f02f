/*
 * Holds a page provider that keeps a reference to its path, and one group shared by all callers
 * and made on first use.
 */
#include "graphics/PictureUtilities.h"

#include "graphics/Shapes2D.h"

namespace kq {
namespace {

RuntimeObjectHeader* gSharedGroup = nullptr;

}  // namespace

QT4DrawablePageProvider::QT4DrawablePageProvider(TULOstring path, int32_t count) : mPath(path), mCount(count) {
  StringAddRef(&mPath);
}

QT4DrawablePageProvider::~QT4DrawablePageProvider() { StringRelease(mPath); }

int32_t QT4DrawablePageProvider::PageCount() { return mCount; }

Drawable* QT4DrawablePageProvider::Page(int32_t) { return nullptr; }

// The reference stays with gSharedGroup. ResetSharedGroup2D gives it up, so a caller that keeps
// the group longer needs its own.
RuntimeObjectHeader* SharedGroup2D() {
  if (!gSharedGroup) gSharedGroup = NewGroup2D();
  return gSharedGroup;
}

void ResetSharedGroup2D() {
  RuntimeObjectHeader* old = gSharedGroup;
  gSharedGroup = NewGroup2D();
  if (old) RuntimeUnlockObject(old);
}

}  // namespace kq
