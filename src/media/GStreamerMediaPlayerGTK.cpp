/*
 * Plays a movie through one playbin element with an audio and a video sink of its own.
 * BuildPipeline makes the element, hooks its bus and attaches the sinks; Open replaces the
 * pipeline and gives it the address to play. Bus messages come back two ways: SyncMessage answers
 * the request for a window on the thread that posts it, and BusMessage takes the end of the stream
 * from the main loop. mRememberedPosition carries the place in nanoseconds between Stop,
 * SetPosition and Play.
 */
#include "media/GStreamerMediaPlayer.h"

#include <gdk/gdkx.h>
#include <glib-object.h>

#include <string>

#include "kernel/exceptions/RuntimeAssert.h"
#include "media/Movie.h"
#include "media/RuntimeMedia.h"

namespace kq {
namespace {

constexpr int32_t kMessageEndOfStream = 1;
constexpr int32_t kMessageElement = 0x8000;
constexpr int32_t kBusDrop = 0;
constexpr int32_t kBusPass = 1;
// The flush flag (1) and the key-unit flag (4) together: queued data is dropped and the seek lands
// on a key frame.
constexpr int32_t kSeekFlushKeyUnit = 5;
constexpr int32_t kSeekSet = 2;
constexpr int32_t kSeekNone = 0;
constexpr int64_t kNanosecondsPerSecond = 1000000000;
constexpr uint64_t kWaitWithoutLimit = ~uint64_t{0};
// In nanoseconds, so a tenth of a second.
constexpr uint64_t kSeekWait = 100000000;
constexpr double kVolumeFull = 256.0;

// The fields of a GStreamer 0.10 message that the player reads.
struct GstMessageHead {
  // The type and the structure are read at their offsets in GStreamer's own layout, so the unused
  // fields before them must keep their order and size.
  void* typeInstance;
  int32_t referenceCount;
  uint32_t flags;
  void* reserved;
  void* lock;
  void* condition;
  int32_t type;
  uint64_t timestamp;
  void* source;
  GstStructure* structure;
};

const GstMessageHead* HeadOf(GstMessage* message) { return reinterpret_cast<const GstMessageHead*>(message); }

int32_t OnSyncMessage(GstBus*, GstMessage* message, void* player) {
  return static_cast<GStreamerMediaPlayer*>(player)->SyncMessage(message);
}

void OnBusMessage(GstBus*, GstMessage* message, gpointer player) {
  static_cast<GStreamerMediaPlayer*>(player)->BusMessage(message);
}

int64_t WholeSeconds(double seconds) { return static_cast<int64_t>(seconds); }

double QueriedSeconds(int32_t (*query)(GstElement*, int32_t*, int64_t*), GstElement* pipeline) {
  if (!pipeline) return 0.0;
  int32_t format = kGstFormatTime;
  int64_t nanoseconds = 0;
  // A failed query and an unknown or zero time all read as 0.
  if (!query(pipeline, &format, &nanoseconds) || nanoseconds <= 0) return 0.0;
  // The division is between integers and drops the fraction: 7900000000 gives 7.0.
  return static_cast<double>(nanoseconds / kNanosecondsPerSecond);
}

}  // namespace

GStreamerMediaPlayer::GStreamerMediaPlayer(MediaPlayerDelegate* delegate, RuntimeMedia* pane)
    : mDelegate(delegate), mPane(pane), mWindowId(pane->Widget()->window ? GDK_WINDOW_XID(pane->Widget()->window) : 0) {
  // Without the library mPipeline stays null, which the control's calls test before they use the
  // table.
  if (!GstBindLibrary()) return;
  gGst.init(nullptr, nullptr);
  BuildPipeline();
}

GStreamerMediaPlayer::~GStreamerMediaPlayer() { Close(); }

double GStreamerMediaPlayer::Duration() { return QueriedSeconds(gGst.elementQueryDuration, mPipeline); }

double GStreamerMediaPlayer::Position() { return QueriedSeconds(gGst.elementQueryPosition, mPipeline); }

int32_t GStreamerMediaPlayer::Volume() {
  if (!mPipeline) return 0;
  double volume = 0.0;
  g_object_get(mPipeline, "volume", &volume, nullptr);
  // Full volume is 1.0 in GStreamer. Adding 0.5 rounds to the nearest step: 0.3 gives 76.8 and
  // then 77.
  return static_cast<int32_t>(volume * kVolumeFull + 0.5);
}

bool GStreamerMediaPlayer::Open(RuntimeObjectHeader* movie, bool autoPlay) {
  // This must come first, since BuildPipeline overwrites mPipeline and the old pipeline would
  // never be released. A null movie is refused only afterwards, so it still unloads the previous
  // one.
  Close();
  BuildPipeline();
  if (!mPipeline || !movie) return false;
  auto* self = reinterpret_cast<MovieObject*>(movie);
  std::string uri;
  if (self->file) {
    // The characters are copied into uri before the path is released.
    TULOstring path = self->file->AbsolutePath();
    uri = "file:///" + std::string(StringCStringConst(&path), StringLength(path));
    StringRelease(path);
  } else {
    uri.assign(StringCStringConst(&self->url), StringLength(self->url));
  }
  g_object_set(mPipeline, "uri", uri.c_str(), nullptr);
  if (autoPlay) Play();
  return true;
}

void GStreamerMediaPlayer::Stop() {
  if (!mPipeline) return;
  gGst.elementSetState(mPipeline, kGstStatePaused);
  int32_t state = 0;
  // A state change may finish on other threads; waiting for it lets the position below be the one
  // where the movie came to rest.
  gGst.elementGetState(mPipeline, &state, nullptr, kWaitWithoutLimit);
  int32_t format = kGstFormatTime;
  int64_t position = 0;
  if (gGst.elementQueryPosition(mPipeline, &format, &position) && position > 0) mRememberedPosition = position;
}

void GStreamerMediaPlayer::Play() {
  if (!mPipeline) return;
  // A paused pipeline still holds its place and just goes on. From another state it passes through
  // READY, which rewinds it, and the remembered place is then sought.
  if (CurrentState() == kGstStatePaused) {
    gGst.elementSetState(mPipeline, kGstStatePlaying);
    return;
  }
  gGst.elementSetState(mPipeline, kGstStateReady);
  gGst.elementSetState(mPipeline, kGstStatePlaying);
  if (mRememberedPosition > 0) SeekTo(mRememberedPosition);
}

void GStreamerMediaPlayer::SetPosition(double seconds) {
  if (!mPipeline) return;
  // Written as a negation so that NaN, too, becomes 0 before the conversion to an integer.
  if (!(seconds > 0.0)) seconds = 0.0;
  const int32_t state = CurrentState();
  // With 12.5 seconds, a playing movie seeks to 12 and remembers nothing; a paused one seeks to 12
  // and remembers 12.5; in other states 12.5 is only remembered, for Play to seek to.
  mRememberedPosition = 0;
  const int64_t exact = static_cast<int64_t>(seconds * kNanosecondsPerSecond);
  if (state == kGstStatePaused) mRememberedPosition = exact;
  if (state != kGstStatePaused && state != kGstStatePlaying) {
    mRememberedPosition = exact;
    return;
  }
  SeekTo(WholeSeconds(seconds) * kNanosecondsPerSecond);
  int32_t settled = 0;
  // A flushing seek makes the pipeline settle again; the wait is bounded so that a slow one cannot
  // hold the caller for long.
  gGst.elementGetState(mPipeline, &settled, nullptr, kSeekWait);
}

void GStreamerMediaPlayer::SetVolume(int32_t volume) {
  const int32_t clamped = volume < 0 ? 0 : (volume > 256 ? 256 : volume);
  if (mPipeline) g_object_set(mPipeline, "volume", clamped / kVolumeFull, nullptr);
}

void GStreamerMediaPlayer::Close() {
  if (!mPipeline) return;
  GstBus* bus = gGst.elementGetBus(mPipeline);
  if (bus) {
    gGst.busRemoveSignalWatch(bus);
    gGst.objectUnref(bus);
  }
  mRememberedPosition = 0;
  // An element must be back in the NULL state before its last reference goes. Clearing the pointer
  // makes a second Close, as from the destructor, do nothing.
  gGst.elementSetState(mPipeline, kGstStateNull);
  gGst.objectUnref(mPipeline);
  mPipeline = nullptr;
}

int32_t GStreamerMediaPlayer::SyncMessage(GstMessage* message) {
  const GstMessageHead* head = HeadOf(message);
  if (head->type != kMessageElement || !head->structure ||
      !gGst.structureHasName(head->structure, "prepare-xwindow-id")) {
    return kBusPass;
  }
  // The sink has to get the window before this returns, or it opens one of its own.
  gGst.xOverlaySetXwindowId(mVideoSink, mWindowId);
  // A handler that drops a message owns it and must release it; a passed message stays with the
  // bus.
  gGst.miniObjectUnref(message);
  return kBusDrop;
}

void GStreamerMediaPlayer::BusMessage(GstMessage* message) {
  if (HeadOf(message)->type != kMessageEndOfStream) return;
  // Cleared before the event, so that a Play called from its handler starts at the beginning.
  mRememberedPosition = 0;
  mDelegate->FireStop();
}

void GStreamerMediaPlayer::BuildPipeline() {
  if (!GstBindLibrary()) return;
  mPipeline = gGst.elementFactoryMake("playbin", "play");
  if (!mPipeline) return;
  // This reference is ours and is given back on both ways out below.
  GstBus* bus = gGst.elementGetBus(mPipeline);
  if (!bus) {
    ReportFailure(__FILE_NAME__, __LINE__, "bus");
  } else {
    gGst.busEnableSyncMessageEmission(bus);
    gGst.busAddSignalWatch(bus);
    gGst.busSetSyncHandler(bus, &OnSyncMessage, this);
    g_signal_connect(bus, "message", G_CALLBACK(&OnBusMessage), this);
  }
  mAudioSink = GstAudioSinkName();
  if (!mAudioSink) ReportFailure(__FILE_NAME__, __LINE__, "mAudioSink");
  mVideoSink = GstVideoSinkName();
  if (!mVideoSink) ReportFailure(__FILE_NAME__, __LINE__, "mVideoSink");
  if (!mAudioSink || !mVideoSink) {
    if (bus) gGst.objectUnref(bus);
    return;
  }
  // The sinks join the pipeline's bus before they are made ready, so that messages from that step
  // already reach the handlers above.
  gGst.elementSetBus(mVideoSink, bus);
  gGst.elementSetState(mVideoSink, kGstStateReady);
  gGst.elementSetBus(mAudioSink, bus);
  gGst.elementSetState(mAudioSink, kGstStateReady);
  if (bus) gGst.objectUnref(bus);
  g_object_set(mPipeline, "video-sink", mVideoSink, "audio-sink", mAudioSink, nullptr);
  gGst.elementSetState(mPipeline, kGstStateReady);
}

int32_t GStreamerMediaPlayer::CurrentState() {
  // A timeout of 0 does not wait: during a change this is the state being left.
  int32_t state = 0;
  gGst.elementGetState(mPipeline, &state, nullptr, 0);
  return state;
}

void GStreamerMediaPlayer::SeekTo(int64_t nanoseconds) {
  // The start is an absolute time at normal speed; the end of the segment stays as it is.
  gGst.elementSeek(mPipeline, 1.0, kGstFormatTime, kSeekFlushKeyUnit, kSeekSet, nanoseconds, kSeekNone, -1);
}

}  // namespace kq
