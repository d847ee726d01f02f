// What a Sound plays: the file that holds the sound and where in it the sound
// data starts. Playing it is the work of the platform back ends.
#pragma once

#include <cstdint>

#include "files/FolderItemImp.h"

namespace kq {

class SoundImp {
 public:
  SoundImp() = default;
  ~SoundImp();  // deletes the source
  SoundImp(const SoundImp&) = delete;
  SoundImp& operator=(const SoundImp&) = delete;

  // Takes over the file; the previous one is deleted.
  void SetSource(FolderItemImp* file, int32_t offset);
  const FolderItemImp* Source() const { return mSource; }
  int32_t SourceOffset() const { return mSourceOffset; }

 private:
  FolderItemImp* mSource = nullptr;
  int32_t mSourceOffset = 0;
};

}  // namespace kq
