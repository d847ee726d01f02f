// The application's Picture class: a raster picture owns an off-screen drawable that
// its Graphics draws on and its RGBSurface reads and writes; a picture made
// with a depth below 1 is a vector picture holding a 2-D group instead. A
// mask picture (black opaque, white transparent) is made on first use or set.
#pragma once

#include <cstddef>
#include <cstdint>

#include "graphics/Drawable.h"
#include "kernel/objects/ClassDefinition.h"
#include "kernel/objects/RuntimeObject.h"
#include "kernel/strings/StringRecord.h"

namespace kq {

struct PictureObject {
  RuntimeObjectHeader header;
  int32_t transparent;            // white draws transparent when not 0
  Drawable* drawable;             // one lock held; nil for vector pictures
  RuntimeObjectHeader* graphics;  // cached application Graphics, one reference
  RuntimeObjectHeader* mask;      // mask picture, one reference
  int32_t width;
  int32_t height;
  RuntimeObjectHeader* objects;  // the vector contents, one reference
};
static_assert(sizeof(PictureObject) == 52, "Picture object");
static_assert(offsetof(PictureObject, transparent) == 24 && offsetof(PictureObject, drawable) == 28 &&
                  offsetof(PictureObject, graphics) == 32 && offsetof(PictureObject, mask) == 36 &&
                  offsetof(PictureObject, width) == 40 && offsetof(PictureObject, height) == 44 &&
                  offsetof(PictureObject, objects) == 48,
              "Picture fields");

inline PictureObject* AsPicture(RuntimeObjectHeader* picture) { return reinterpret_cast<PictureObject*>(picture); }

// Pixmaps are addressed with 16-bit coordinates.
constexpr int32_t kPictureSideLimit = 32767;
// The most pixels a picture decoded from a file may have: 64 Mi pixels, whose
// decoded bytes (256 MiB with alpha) still fit beside the rest of a 32-bit
// process, where a picture of the largest sides would take 4 GiB.
constexpr int64_t kPictureFilePixelLimit = int64_t{1} << 26;

ObjectDefinition* PictureClassDefinition();
// Registers the class and the "PicturePacker" function by name.
void RegisterPictureClass();

// A new Picture (one reference, the caller's) that takes over the drawable.
RuntimeObjectHeader* NewPictureWithDrawable(Drawable* drawable);
// The picture's drawable when it is a raster picture, else nil.
Drawable* PictureDrawable(RuntimeObjectHeader* picture);

// Exported.
void PictureConstructor(RuntimeObjectHeader* picture, int32_t width, int32_t height, int32_t depth);
RuntimeObjectHeader* newPicture(int32_t width, int32_t height, int32_t depth);
void RuntimePictureDestructor(RuntimeObjectHeader* picture);
RuntimeObjectHeader* pictureIndexedImage(RuntimeObjectHeader* picture, int32_t index);
int32_t pictureWidthGetter(RuntimeObjectHeader* picture, int32_t param);
int32_t pictureHeightGetter(RuntimeObjectHeader* picture, int32_t param);
RuntimeObjectHeader* pictureGraphicsGetter(RuntimeObjectHeader* picture, int32_t param);
RuntimeObjectHeader* pluginPictureGraphicsGetter(RuntimeObjectHeader* picture);
RuntimeObjectHeader* pictureGroup2DGetter(RuntimeObjectHeader* picture, int32_t param);
void pictureGroup2DSetter(RuntimeObjectHeader* picture, int32_t param, RuntimeObjectHeader* group);
int32_t pictureTransparentGetter(RuntimeObjectHeader* picture, int32_t param);
void pictureTransparentSetter(RuntimeObjectHeader* picture, int32_t param, int32_t value);
RuntimeObjectHeader* pictureRGBSurfaceGetter(RuntimeObjectHeader* picture, int32_t param);
int32_t pictureImageCountGetter(RuntimeObjectHeader* picture, int32_t param);
int32_t PictureDepthGetter(RuntimeObjectHeader* picture, int32_t param);
int32_t PictureHResGetter(RuntimeObjectHeader* picture, int32_t param);
void PictureHResSetter(RuntimeObjectHeader* picture, int32_t param, int32_t dotsPerInch);
int32_t PictureVResGetter(RuntimeObjectHeader* picture, int32_t param);
void PictureVResSetter(RuntimeObjectHeader* picture, int32_t param, int32_t dotsPerInch);
RuntimeObjectHeader* pictureMaskGetter(RuntimeObjectHeader* picture, int32_t create);
void PictureMaskSetter(RuntimeObjectHeader* picture, RuntimeObjectHeader* mask);
RuntimeObjectHeader* PictureGetSpecialMaskThingy(RuntimeObjectHeader* picture);
StringRecord* PicturePacker(RuntimeObjectHeader* picture);

}  // namespace kq
