/*
 * Plays a sound through a playbin pipeline that is built ahead and handed to a playback object on
 * Start. From then on the pipeline goes with the playback: Stop deletes the playback and forgets
 * the pipeline, and the next Start builds another.
 */
#include "media/SoundImpGStreamer.h"

#include <glib-object.h>

#include <string>

namespace kq {

SoundImpGStreamer::SoundImpGStreamer() {
  if (!GstBindLibrary()) return;
  gGst.init(nullptr, nullptr);
  BuildPipeline();
}

SoundImpGStreamer::~SoundImpGStreamer() {
  // Only a pipeline that no playback has taken is shut down here; it must reach the null state
  // before its last reference goes.
  if (!mPlayback) {
    if (mPipeline) {
      gGst.elementSetState(mPipeline, kGstStateNull);
      gGst.objectUnref(mPipeline);
    }
  } else if (mPlayback->IsPlaying()) {
    mPlayback->DeleteWhenFinished();
  } else {
    delete mPlayback;
  }
}

SoundImp* SoundImpGStreamer::Clone() {
  auto* clone = new SoundImpGStreamer;
  clone->SetSource(CloneOfSource(), SourceOffset());
  clone->mPan = mPan;
  clone->mVolume = mVolume;
  return clone;
}

void SoundImpGStreamer::Stop() {
  if (!mPlayback) return;
  delete mPlayback;
  mPlayback = nullptr;
  mPipeline = nullptr;
}

void SoundImpGStreamer::SetVolume(int32_t volume) {
  mVolume = ClampSoundVolume(volume);
  // playbin takes the volume as a fraction: 50 becomes 0.5.
  if (mPipeline) g_object_set(mPipeline, "volume", mVolume / 100.0, nullptr);
}

// The pipeline has no balance of its own, and the system mixer's would pan
// every application's sound: the pan is kept and reported only.
void SoundImpGStreamer::SetPan(int32_t pan) { mPan = ClampSoundPan(pan); }

// The sink shares the pipeline's bus.
void SoundImpGStreamer::BuildPipeline() {
  if (!GstBindLibrary()) return;
  mPipeline = gGst.elementFactoryMake("playbin", "play");
  if (!mPipeline) return;
  mAudioSink = GstAudioSinkName();
  if (mAudioSink) {
    GstBus* bus = gGst.elementGetBus(mPipeline);
    gGst.elementSetBus(mAudioSink, bus);
    // elementGetBus gave a reference of its own, which is returned here.
    if (bus) gGst.objectUnref(bus);
    gGst.elementSetState(mAudioSink, kGstStateReady);
    g_object_set(mPipeline, "audio-sink", mAudioSink, nullptr);
  }
  gGst.elementSetState(mPipeline, kGstStateReady);
}

void SoundImpGStreamer::Start(bool looping) {
  Stop();
  // The first Start finds the constructor's pipeline still there, since Stop drops it only along
  // with a playback.
  if (!mPipeline) BuildPipeline();
  if (!mPipeline || !Source()) return;
  const std::string uri = "file:///" + SourcePath();
  g_object_set(mPipeline, "uri", uri.c_str(), nullptr);
  mPlayback = new GstSoundPlayback(mPipeline, looping);
}

}  // namespace kq
