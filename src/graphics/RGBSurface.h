// The application's RGBSurface class: the pixel-level view of a raster
// picture. Pixels are 0xRRGGBB; reads come from the drawable's cached RGBA
// copy, writes go to the pixmap and into that copy alike.
#pragma once

#include <cstddef>
#include <cstdint>

#include "kernel/containers/Array.h"
#include "kernel/objects/ClassDefinition.h"
#include "kernel/objects/RuntimeObject.h"

namespace kq {

struct RGBSurfaceObject {
  RuntimeObjectHeader header;
  RuntimeObjectHeader* picture;  // one reference for the surface's life
  int32_t width;
  int32_t height;
  int32_t depth;
};
static_assert(sizeof(RGBSurfaceObject) == 40 && offsetof(RGBSurfaceObject, picture) == 24 &&
                  offsetof(RGBSurfaceObject, width) == 28 && offsetof(RGBSurfaceObject, height) == 32 &&
                  offsetof(RGBSurfaceObject, depth) == 36,
              "RGBSurface object");

ObjectDefinition* RGBSurfaceClassDefinition();

// A new surface (one reference, the caller's) over the picture's drawable.
RuntimeObjectHeader* NewRGBSurface(RuntimeObjectHeader* picture, int32_t width, int32_t height);

class Drawable;
// The drawable of the surface's picture, or nil.
Drawable* SurfaceDrawable(RuntimeObjectHeader* surface);
bool SurfaceContains(RuntimeObjectHeader* surface, int32_t x, int32_t y);

// Exported.
void RGBSurfaceDestructor(RuntimeObjectHeader* surface);
uint32_t rgbSurfaceGetPixel(RuntimeObjectHeader* surface, int32_t x, int32_t y);
void rgbSurfaceSetPixel(RuntimeObjectHeader* surface, int32_t x, int32_t y, uint32_t color);
void rgbSurfaceSeedFill(RuntimeObjectHeader* surface, int32_t x, int32_t y, uint32_t color);
void rgbSurfaceTransform(RuntimeObjectHeader* surface, Array* map);
void rgbSurfaceTransformRGB(RuntimeObjectHeader* surface, Array* redMap, Array* greenMap, Array* blueMap);

}  // namespace kq
