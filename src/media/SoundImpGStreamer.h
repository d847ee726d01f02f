// The preferred sound back end: a GStreamer "playbin" pipeline that plays the
// whole file and replays it at the end of the stream when looping.
#pragma once

#include <cstdint>

#include "media/GStreamerLibrary.h"
#include "media/GstSoundPlayback.h"
#include "media/SoundImp.h"

namespace kq {

class SoundImpGStreamer final : public SoundImp {
 public:
  SoundImpGStreamer();
  // A playing playback plays on to its end and deletes itself then.
  ~SoundImpGStreamer() override;

  SoundImp* Clone() override;
  void Play() override { Start(false); }
  void PlayLooping() override { Start(true); }
  bool IsPlaying() override { return mPlayback && mPlayback->IsPlaying(); }
  // Discards the pipeline with the playback: the next Play builds a new one.
  void Stop() override;
  void SetVolume(int32_t volume) override;
  void SetPan(int32_t pan) override;
  int32_t Volume() override { return mVolume; }
  int32_t Pan() override { return mPan; }
  // The offset is not used: GStreamer plays the whole file.
  void SetSource(FolderItemImp* file, int32_t offset) override { ReplaceSource(file, offset); }

 private:
  void BuildPipeline();
  void Start(bool looping);

  GstSoundPlayback* mPlayback = nullptr;
  int32_t mPan = 0;
  int32_t mVolume = 100;
  GstElement* mAudioSink = nullptr;
  GstElement* mPipeline = nullptr;
};

}  // namespace kq
