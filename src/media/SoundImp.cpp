/*
 * Holds what the back ends share: ownership of the source file, and defaults for those without
 * volume or pan, which ignore the setters and report 100 and 0.
 */
#include "media/SoundImp.h"

#include <algorithm>

namespace kq {

SoundImp::~SoundImp() { delete mSource; }

void SoundImp::SetVolume(int32_t) {}

void SoundImp::SetPan(int32_t) {}

int32_t SoundImp::Volume() { return 100; }

int32_t SoundImp::Pan() { return 0; }

void SoundImp::ReplaceSource(FolderItemImp* file, int32_t offset) {
  // Setting the same item again must not delete it, or mSource would dangle.
  if (file != mSource) delete mSource;
  mSource = file;
  mSourceOffset = offset;
}

FolderItemImp* SoundImp::CloneOfSource() const { return mSource ? mSource->Clone() : nullptr; }

std::string SoundImp::SourcePath() const {
  if (!mSource) return std::string();
  TULOstring path = mSource->AbsolutePath();
  // Copied out before the path's reference is released.
  std::string text(StringCStringConst(&path), StringLength(path));
  StringRelease(path);
  return text;
}

int32_t ClampSoundVolume(int32_t volume) { return std::clamp(volume, 0, 100); }

int32_t ClampSoundPan(int32_t pan) { return std::clamp(pan, -100, 100); }

}  // namespace kq
