/*
 * Fetches a native handle record from a picture's Drawable, copies it into the plug-in's record
 * and leaves the Drawable held until unlockPictureDescription calls Release on it. A successful
 * lock therefore needs one matching unlock, while a refused one needs none. The mask getter stands
 * apart and hands out a reference instead of a description.
 */
#include "plugins/PluginPictureDescription.h"

#include "graphics/Picture.h"
#include "plugins/PluginThreadCalls.h"

namespace kq {
namespace {

Drawable* DrawableOf(RuntimeObjectHeader* picture) { return picture ? PictureDrawable(picture) : nullptr; }

void Describe(RuntimeObjectHeader* picture, const DrawableHandleRecord& record, PluginPictureDescription* out) {
  out->kind = record.kind;
  out->handle = record.handle;
  out->width = record.width;
  out->height = record.height;
  out->depth = PictureDrawable(picture)->Depth();
  out->transparent = static_cast<uint8_t>(AsPicture(picture)->transparent);
}

}  // namespace

void lockPictureDescription(RuntimeObjectHeader* picture, PluginPictureDescription* description) {
  if (!PluginCallIsOwn("lockPictureDescription", __builtin_return_address(0))) return;
  TULOLockPictureDescription(picture, description, kPluginPicturePixmap);
}

bool TULOLockPictureDescription(RuntimeObjectHeader* picture, PluginPictureDescription* description, int32_t kind) {
  if (!PluginCallIsOwn("TULOLockPictureDescription", __builtin_return_address(0))) return false;
  Drawable* drawable = DrawableOf(picture);
  // Both pointers are tested before a handle record is requested, so this refusal leaves nothing
  // to release.
  if (!drawable || !description) return false;
  DrawableHandleRecord record{};
  if (kind == kPluginPicturePixmap) {
    drawable->GetHandleRecordOfKind(&record, kPluginPicturePixmap);
  } else if (kind == kPluginPictureNoHandle) {
    // The qualified call runs Drawable's own version, even where the drawable's class overrides
    // it.
    drawable->Drawable::GetHandleRecord(&record);
  } else {
    return false;
  }
  Describe(picture, record, description);
  return true;
}

void unlockPictureDescription(RuntimeObjectHeader* picture) {
  if (!PluginCallIsOwn("unlockPictureDescription", __builtin_return_address(0))) return;
  if (Drawable* drawable = DrawableOf(picture)) drawable->Release();
}

RuntimeObjectHeader* TULOGetPictureMask(RuntimeObjectHeader* picture, bool create) {
  if (!PluginCallIsOwn("TULOGetPictureMask", __builtin_return_address(0))) return nullptr;
  if (!picture) return nullptr;
  // This result is returned as the getter gives it; the existing mask below comes from a plain
  // field and is locked separately.
  if (create) return pictureMaskGetter(picture, 1);
  RuntimeObjectHeader* mask = AsPicture(picture)->mask;
  RuntimeLockObject(mask);
  return mask;
}

}  // namespace kq
