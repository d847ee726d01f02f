/*
 * Takes a movie from a file path or URL to a running xine stream, in stages that Play moves
 * forward. While the window or the audio port is not ready, Play leaves a retry task behind that
 * calls it again; once both are, it opens the video port and a first stream, and later Plays swap
 * the stream but keep the ports. xine's threads reach back in two ways: they read the widget's
 * allocation to place the picture, and they set a flag that the listener task polls on the main
 * thread.
 */
#include "media/XineMediaPlayer.h"

#include <X11/Xlib.h>
#include <gdk/gdkx.h>
#include <gtk/gtk.h>

#include <cstdio>

#include "kernel/exceptions/RuntimeAssert.h"
#include "media/MediaFileCheckPosix.h"
#include "media/Movie.h"
#include "media/RuntimeMedia.h"
#include "ui/Window.h"

namespace kq {
namespace {

constexpr int32_t kRetryPeriodTicks = 50;
constexpr int32_t kListenerPeriodTicks = 60;
// The control's volume runs to 256 and is mapped onto amp levels up to 200: 128 becomes 100.
// Division truncates both ways, so 255 is set as 199 and reads back as 254.
constexpr int32_t kAmpLevelFull = 200;
constexpr int32_t kVolumeFull = 256;

// Called on xine's threads: they read the widget's allocation.
void DestinationSize(void* widget, int32_t, int32_t, double, int32_t* width, int32_t* height, double* pixelAspect) {
  const GtkAllocation& allocation = static_cast<GtkWidget*>(widget)->allocation;
  *width = allocation.width;
  *height = allocation.height;
  *pixelAspect = 1.0;
}

// The picture fills the whole widget: one allocated 320 by 240 at (20, 30) yields offset (0, 0),
// size 320 by 240 and window position (20, 30).
void FrameOutput(void* widget, int32_t, int32_t, double, int32_t* x, int32_t* y, int32_t* width, int32_t* height,
                 double* pixelAspect, int32_t* windowX, int32_t* windowY) {
  const GtkAllocation& allocation = static_cast<GtkWidget*>(widget)->allocation;
  *windowX = allocation.x;
  *windowY = allocation.y;
  *x = 0;
  *y = 0;
  *width = allocation.width;
  *height = allocation.height;
  *pixelAspect = 1.0;
}

// On xine's listener thread: only the flag is touched.
void XineEventListener(void* listener, const XineEvent* event) {
  if (event && event->type == kXineEventPlaybackFinished) static_cast<XineMediaListenerTask*>(listener)->SetPending();
}

// A movie with a file gives its path, else its URL. The path is copied before its string is
// released; the URL still belongs to the movie, so it is not released.
std::string MovieLocation(RuntimeObjectHeader* movie) {
  auto* self = reinterpret_cast<MovieObject*>(movie);
  if (self->file) {
    TULOstring path = self->file->AbsolutePath();
    std::string text(StringCStringConst(&path), StringLength(path));
    StringRelease(path);
    return text;
  }
  return std::string(StringCStringConst(&self->url), StringLength(self->url));
}

}  // namespace

XineMediaBackgroundTask::XineMediaBackgroundTask(XineMediaPlayer* player)
    : BackgroundTask(kRetryPeriodTicks), mPlayer(player) {}

// Play may delete this very task, through ReadyForVideo, so nothing that uses a member may follow
// the call.
void XineMediaBackgroundTask::Run() { mPlayer->Play(); }

XineMediaListenerTask::XineMediaListenerTask(MediaPlayerDelegate* delegate)
    : BackgroundTask(kListenerPeriodTicks), mDelegate(delegate) {}

// Raised without the GDK lock, which the main loop does not hold either.
void XineMediaListenerTask::Run() {
  // Reading and clearing in one step keeps an end reported meanwhile for the next run; several
  // ends before one run raise a single Stop.
  if (mPending.exchange(false)) mDelegate->FireStop();
}

XineMediaPlayer::XineMediaPlayer(MediaPlayerDelegate* delegate, RuntimeMedia* pane)
    : mDelegate(delegate), mPane(pane) {
  mXineBound = XineLoadLibrary();
  if (!mXineBound) {
    std::puts("Cannot find libxine");
    return;
  }
  XineSoundOutputPrepare();
  mAudioRequest = XineRequestAudioPort();
}

// The queue goes first: disposing of it ends the listener thread, which
// reports to the listener task. The port goes back to the pool after the
// stream that played on it. The display connection stays open: xine's X11
// drivers may still use it after their port is closed.
XineMediaPlayer::~XineMediaPlayer() {
  if (mEventQueue) gXine.eventDisposeQueue(mEventQueue);
  if (mStream) gXine.dispose(mStream);
  delete mRetryTask;
  delete mListenerTask;
  if (mVideoPort) gXine.closeVideoDriver(mEngine, mVideoPort);
  XineReleaseAudioPort(mAudioRequest);
}

int32_t XineMediaPlayer::Volume() {
  if (!mStream) return 0;
  return static_cast<int32_t>(int64_t{gXine.getParam(mStream, kXineParamAudioAmpLevel)} * kVolumeFull / kAmpLevelFull);
}

// True means that the movie was recorded, not that it can play: the file is checked and opened in
// Play.
bool XineMediaPlayer::Open(RuntimeObjectHeader* movie, bool autoPlay) {
  if (!movie) return false;
  mMRL = MovieLocation(movie);
  mMRLIsFile = reinterpret_cast<MovieObject*>(movie)->file != nullptr;
  mHasMRL = true;
  if (autoPlay) Play();
  return true;
}

void XineMediaPlayer::Stop() {
  if (mStream) gXine.stop(mStream);
}

void XineMediaPlayer::Play() {
  if (!mXineBound) return;
  // Must exist before OpenVideo or ReplaceStream, since ListenTo hands it to xine's listener
  // thread.
  if (!mListenerTask) mListenerTask = new XineMediaListenerTask(mDelegate);
  if (!mVideoPort) {
    if (!ReadyForVideo()) return;
    // The worker stores the port before it sets answered, and makes the engine before it serves
    // any request, so both can be read once ReadyForVideo is true.
    mAudioPort = mAudioRequest->port;
    mEngine = XineSharedEngine();
    if (!mEngine) return;
    OpenVideo();
  } else {
    ReplaceStream();
  }
  if (!mStream || !mHasMRL) return;
  // xine would block on a pipe and divide by a damaged header's rates.
  if (mMRLIsFile && CheckMediaFile(mMRL, 0) != MediaFileVerdict::kPlayable) return;
  if (gXine.open(mStream, mMRL.c_str())) gXine.play(mStream, 0, 0);
}

void XineMediaPlayer::SetVolume(int32_t volume) {
  if (mStream) {
    gXine.setParam(mStream, kXineParamAudioAmpLevel, static_cast<int32_t>(int64_t{volume} * kAmpLevelFull / kVolumeFull));
  }
}

void XineMediaPlayer::Close() {
  if (mStream) gXine.close(mStream);
}

bool XineMediaPlayer::ReadyForVideo() {
  Window* window = PaneGetWindow(mPane);
  GtkWidget* widget = mPane->Widget();
  const bool shown = window && GTK_WIDGET_VISIBLE(GTK_WIDGET(window->GetGtkWindow()));
  // GTK 2 gives a widget the position (-1, -1) until it is first laid out; both must be -1 to
  // count, so (-1, 20) passes.
  if (!shown || (widget->allocation.x == -1 && widget->allocation.y == -1) || !mAudioRequest->answered.load()) {
    if (!mRetryTask) mRetryTask = new XineMediaBackgroundTask(this);
    return false;
  }
  delete mRetryTask;
  mRetryTask = nullptr;
  return true;
}

void XineMediaPlayer::OpenVideo() {
  // The connection outlives a failed attempt to open the video port, and the next Play uses it
  // again.
  if (!mVisual.display) {
    Display* display = XOpenDisplay(nullptr);
    if (!display) return;
    XLockDisplay(display);
    mVisual.display = display;
    mVisual.screen = DefaultScreen(display);
    mVisual.drawable = GDK_WINDOW_XID(mPane->Widget()->window);
    mVisual.userData = mPane->Widget();
    mVisual.destinationSize = &DestinationSize;
    mVisual.frameOutput = &FrameOutput;
    XUnlockDisplay(display);
  }
  // The entry point is optional when the library is bound; without it the port stays nil and the
  // failure below is reported.
  if (gXine.openVideoDriver) mVideoPort = gXine.openVideoDriver(mEngine, "auto", kXineVisualTypeX11, &mVisual);
  if (!mVideoPort) {
    ReportFailure(__FILE_NAME__, __LINE__, "nil != mVideoPort", "No video port");
    return;
  }
  mStream = gXine.streamNew(mEngine, mAudioPort, mVideoPort);
  if (!mStream) {
    ReportFailure(__FILE_NAME__, __LINE__, "nil != mStream", "Bad stream");
    return;
  }
  ListenTo(mStream);
}

void XineMediaPlayer::ListenTo(XineStream* stream) {
  mEventQueue = gXine.eventNewQueue(stream);
  if (mEventQueue) gXine.eventCreateListenerThread(mEventQueue, &XineEventListener, mListenerTask);
}

// The replaced stream goes after its event queue, whose thread reads it.
void XineMediaPlayer::ReplaceStream() {
  if (!mStream) return;
  XineStream* previous = mStream;
  // Both streams play on the same two ports, so the old one is closed before its successor is
  // made. If none can be made, the old queue and stream are still disposed of and mStream is left
  // nil.
  gXine.close(previous);
  mStream = gXine.streamNew(mEngine, mAudioPort, mVideoPort);
  if (mEventQueue) {
    gXine.eventDisposeQueue(mEventQueue);
    mEventQueue = nullptr;
    if (mStream) ListenTo(mStream);
  }
  gXine.dispose(previous);
}

}  // namespace kq
