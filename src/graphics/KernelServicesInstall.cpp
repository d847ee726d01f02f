/*
 * Supplies the kernel's picture resource point with a function that turns an entry's bytes into a
 * drawable and wraps that in a picture object.
 */
#include "graphics/KernelServicesInstall.h"

#include "graphics/BitmapDrawable.h"
#include "graphics/Picture.h"
#include "kernel/registration/ResourceMakerPoint.h"

namespace kq {
namespace {

RuntimeObjectHeader* PictureOf(const ResourceEntry& entry, uint32_t) {
  // An entry without data yields nil.
  if (!entry.data) return nullptr;
  Drawable* drawable = DrawablePaneDrawBitmap(entry.data, entry.size);
  return drawable ? NewPictureWithDrawable(drawable) : nullptr;
}

const ResourceMakerOperations kPictures = {&PictureOf};

}  // namespace

void InstallPicturesIntoKernel() {
  gPictureResources.Install(&kPictures);
}

}  // namespace kq
