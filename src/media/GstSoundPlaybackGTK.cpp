/*
 * Runs one sound pipeline from start to release. The end-of-stream signal is connected before the
 * pipeline starts, and EndOfStream then replays it, deletes the playback or leaves it at READY.
 * Because it can delete itself, a playback given DeleteWhenFinished must come from new.
 */
#include "media/GstSoundPlayback.h"

#include <glib-object.h>

namespace kq {
namespace {

constexpr uint64_t kWaitWithoutLimit = ~uint64_t{0};

void OnEndOfStream(GstBus*, GstMessage*, gpointer playback) {
  static_cast<GstSoundPlayback*>(playback)->EndOfStream();
}

void Restart(GstElement* element) {
  // Going down to READY rewinds the stream, so an ended sound plays again from its start.
  gGst.elementSetState(element, kGstStateReady);
  gGst.elementSetState(element, kGstStatePlaying);
}

}  // namespace

GstSoundPlayback::GstSoundPlayback(GstElement* pipeline, bool looping)
    : mLooping(looping), mBus(gGst.elementGetBus(pipeline)), mElement(pipeline) {
  if (mBus) {
    gGst.busAddSignalWatch(mBus);
    mHandler = g_signal_connect(mBus, "message::eos", G_CALLBACK(&OnEndOfStream), this);
  }
  Restart(mElement);
}

GstSoundPlayback::~GstSoundPlayback() {
  if (mBus) {
    g_signal_handler_disconnect(mBus, mHandler);
    gGst.busRemoveSignalWatch(mBus);
    gGst.objectUnref(mBus);
  }
  if (mElement) {
    gGst.elementSetState(mElement, kGstStateNull);
    gGst.objectUnref(mElement);
  }
}

bool GstSoundPlayback::IsPlaying() {
  int32_t state = 0;
  int32_t pending = 0;
  gGst.elementGetState(mElement, &state, &pending, kWaitWithoutLimit);
  // PAUSED (3) and PLAYING (4) both count as playing.
  return state > kGstStateReady;
}

void GstSoundPlayback::EndOfStream() {
  if (!mElement) return;
  if (mLooping) {
    Restart(mElement);
  } else if (mDeleteWhenFinished) {
    // Nothing may touch the object after this.
    delete this;
  } else {
    gGst.elementSetState(mElement, kGstStateReady);
  }
}

}  // namespace kq
