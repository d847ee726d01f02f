// A Sound's platform back end. Plug-ins and the Sound class call it through
// its method table, whose slots follow the order of the declarations below.
#pragma once

#include <cstdint>
#include <string>

#include "files/FolderItemImp.h"

namespace kq {

class SoundImp {
 public:
  SoundImp() = default;
  virtual ~SoundImp();  // deletes the source
  SoundImp(const SoundImp&) = delete;
  SoundImp& operator=(const SoundImp&) = delete;

  // A new back end of the same kind on a copy of the source, with the same
  // pan and volume, not playing.
  virtual SoundImp* Clone() = 0;
  virtual void Play() = 0;
  virtual void PlayLooping() = 0;
  virtual bool IsPlaying() = 0;
  virtual void Stop() = 0;
  virtual void SetVolume(int32_t volume);  // 0..100
  virtual void SetPan(int32_t pan);        // -100..100
  virtual int32_t Volume();
  virtual int32_t Pan();
  // Takes over the file; the previous one is deleted. offset is where the
  // sound data starts in the file.
  virtual void SetSource(FolderItemImp* file, int32_t offset) = 0;

  const FolderItemImp* Source() const { return mSource; }
  int32_t SourceOffset() const { return mSourceOffset; }

 protected:
  void ReplaceSource(FolderItemImp* file, int32_t offset);
  // A copy of the source item for a clone, or nil.
  FolderItemImp* CloneOfSource() const;
  // The source's path as the file system spells it, "" without a source.
  std::string SourcePath() const;

 private:
  FolderItemImp* mSource = nullptr;
  int32_t mSourceOffset = 0;
};

// Pan and volume values clamped to what a back end accepts.
int32_t ClampSoundVolume(int32_t volume);
int32_t ClampSoundPan(int32_t pan);

// GStreamer when it can be bound, else xine, else OSS output.
SoundImp* SoundImpCreate();

// xine, or else libsndfile for the OSS output.
bool SoundBackendAvailable();

}  // namespace kq
