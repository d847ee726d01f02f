// The application's Screen objects: the display's geometry and depth and the
// work area that the window manager leaves free.
#pragma once

#include <cstddef>
#include <cstdint>

#include "kernel/objects/ClassDefinition.h"
#include "kernel/objects/RuntimeObject.h"

namespace kq {

struct ScreenObject {
  RuntimeObjectHeader header;
  int32_t left;
  int32_t top;
  int32_t width;
  int32_t height;
  int32_t depth;
  int32_t availableLeft;
  int32_t availableTop;
  int32_t availableWidth;
  int32_t availableHeight;
  int32_t imp;
};
static_assert(sizeof(ScreenObject) == 64, "Screen object");
static_assert(offsetof(ScreenObject, left) == 24 && offsetof(ScreenObject, depth) == 40 &&
                  offsetof(ScreenObject, availableLeft) == 44 && offsetof(ScreenObject, availableHeight) == 56 &&
                  offsetof(ScreenObject, imp) == 60,
              "Screen fields");

ObjectDefinition* ScreenClassDefinition();

// Exported.
int32_t getScreenCount();
// Nil for any index but 0; the new Screen's reference is the caller's.
RuntimeObjectHeader* getScreen(int32_t index);
int32_t screenLeftGetter(RuntimeObjectHeader* screen, uint32_t parameter);
int32_t screenTopGetter(RuntimeObjectHeader* screen, uint32_t parameter);
int32_t screenWidthGetter(RuntimeObjectHeader* screen, uint32_t parameter);
int32_t screenHeightGetter(RuntimeObjectHeader* screen, uint32_t parameter);
int32_t screenDepthGetter(RuntimeObjectHeader* screen, uint32_t parameter);

}  // namespace kq
