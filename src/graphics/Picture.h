// The application's Picture class, as far as the resources need it: a picture
// made from a bitmap resource owns the drawable decoded from it.
#pragma once

#include <cstddef>
#include <cstdint>

#include "graphics/DrawablePane.h"
#include "kernel/objects/ClassDefinition.h"
#include "kernel/objects/RuntimeObject.h"

namespace kq {

struct PictureObject {
  RuntimeObjectHeader header;
  int32_t transparent;
  DrawablePane* drawable;  // one lock held
  RuntimeObjectHeader* graphics;
  RuntimeObjectHeader* mask;
  int32_t width;
  int32_t height;
  RuntimeObjectHeader* objects;
};
static_assert(sizeof(PictureObject) == 52, "Picture object");
static_assert(offsetof(PictureObject, transparent) == 24 && offsetof(PictureObject, drawable) == 28 &&
                  offsetof(PictureObject, graphics) == 32 && offsetof(PictureObject, mask) == 36 &&
                  offsetof(PictureObject, width) == 40 && offsetof(PictureObject, height) == 44 &&
                  offsetof(PictureObject, objects) == 48,
              "Picture fields");

ObjectDefinition* PictureClassDefinition();

// A new Picture (one reference, the caller's) that takes over the drawable.
RuntimeObjectHeader* NewPictureWithDrawable(DrawablePane* drawable);

// Exported.
void RuntimePictureDestructor(RuntimeObjectHeader* picture);

}  // namespace kq
