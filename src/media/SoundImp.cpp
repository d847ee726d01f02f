#include "media/SoundImp.h"

namespace kq {

SoundImp::~SoundImp() { delete mSource; }

void SoundImp::SetSource(FolderItemImp* file, int32_t offset) {
  if (file != mSource) delete mSource;
  mSource = file;
  mSourceOffset = offset;
}

}  // namespace kq
