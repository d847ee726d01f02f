// A picture's pixels handed to a plug-in as a native handle while the plug-in
// holds the picture's lock, and the picture's mask.
#pragma once

#include <cstddef>
#include <cstdint>

#include "kernel/objects/RuntimeObject.h"

namespace kq {

// The plug-in's record; the host fills it.
struct PluginPictureDescription {
  int32_t kind;  // 6 a GdkPixmap, 0 none
  void* handle;  // the GdkPixmap, or nil with kind 0
  int32_t width;
  int32_t height;
  int32_t depth;
  uint8_t transparent;
};
static_assert(offsetof(PluginPictureDescription, handle) == 4 && offsetof(PluginPictureDescription, width) == 8 &&
                  offsetof(PluginPictureDescription, height) == 12 && offsetof(PluginPictureDescription, depth) == 16 &&
                  offsetof(PluginPictureDescription, transparent) == 20,
              "picture description");

constexpr int32_t kPluginPictureNoHandle = 0;
constexpr int32_t kPluginPicturePixmap = 6;

// Exported. Locks the picture and describes it with its GdkPixmap; nothing
// for a picture without pixels.
void lockPictureDescription(RuntimeObjectHeader* picture, PluginPictureDescription* description);
// As lockPictureDescription with the wanted kind (6 or 0); false, nothing
// locked and nothing filled, for any other kind or a picture without pixels.
bool TULOLockPictureDescription(RuntimeObjectHeader* picture, PluginPictureDescription* description, int32_t kind);
// Releases the lock that a description took.
void unlockPictureDescription(RuntimeObjectHeader* picture);
// The picture's mask: made on first use when create is true, else the
// existing one or nil. The caller's reference.
RuntimeObjectHeader* TULOGetPictureMask(RuntimeObjectHeader* picture, bool create);

}  // namespace kq
