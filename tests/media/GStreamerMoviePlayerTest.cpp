// The GStreamer movie player in a real window, over the stand-in GStreamer
// library that this test program is linked with.
#include <gdk/gdkx.h>

#include "controls/ControlsTestSupport.h"
#include "files/FolderItemImpUnix.h"
#include "media/GStreamerFakeLog.h"
#include "media/GStreamerLibrary.h"
#include "media/GStreamerMediaPlayer.h"
#include "media/Movie.h"
#include "media/MoviePlayer.h"
#include "media/RuntimeMedia.h"
#include "support/TempFolder.h"

namespace kq::test {
namespace {

// What GStreamer's bus takes from a handler that has dealt with a message itself: the message is
// not queued for the main loop.
constexpr int32_t kBusDrop = 0;

// The class hook is a plain function without a test object to write to, so the count is global and
// SetUp sets it back to zero.
int32_t gStops = 0;
void OnStop(RuntimeObjectHeader*) { ++gStops; }

std::string Seek(const char* start) { return std::string("play seek 1 3 5 2 ") + start + " 0 -1"; }

class GStreamerMoviePlayerTest : public StandardControlTest {
 protected:
  void SetUp() override {
    StandardControlTest::SetUp();
    // The library must bind before a player is made, as ShownPlayer expects the GStreamer player
    // and no other.
    ASSERT_TRUE(GstBindLibrary());
    gStops = 0;
  }

  // A shown player with its movie opened, and the calls that took.
  MediaPlayer* ShownPlayer() {
    // Static, so the subclass is made once and shared by the tests of this program.
    static RuntimeClass* const c =
        NewSubclass(MoviePlayerClassDefinition(), "TestGStreamerPlayer",
                    {{MoviePlayerEventHook(MoviePlayerEvent::kStop)->eventNumber, reinterpret_cast<void*>(&OnStop)}});
    control = Add(c, "Player", MakeRect(10, 10, 110, 90));
    path = folder.Write("clip.ogv", "");
    // The movie is set before the window opens, so that opening the control already hands it to
    // the player. Taking the log afterwards leaves it empty for the test's own calls.
    mediaMovieSetter(control, offsetof(MoviePlayerObject, movie),
                     Keep(NewMovieOfFile(new FolderItemImpUnix(path.c_str()), 0)));
    OpenShown();
    openCalls = TakeGstCalls();
    MediaPlayer* media = Pane()->Player();
    EXPECT_NE(nullptr, dynamic_cast<GStreamerMediaPlayer*>(media));
    return media;
  }
  RuntimeMedia* Pane() const { return static_cast<RuntimeMedia*>(AsControlObject(control)->pane); }

  TempFolder folder;
  std::string path;
  RuntimeObjectHeader* control = nullptr;
  GstCalls openCalls;
};

TEST_F(GStreamerMoviePlayerTest, OpenBuildsAPipelineWithBothSinksForTheFile) {
  ShownPlayer();
  const GstCalls expected = {"make playbin play",
                             "add signal watch",
                             "make alsasink audio-sink",
                             "make ximagesink video-sink",
                             "video-sink READY",
                             "audio-sink READY",
                             "play video-sink=video-sink",
                             "play audio-sink=audio-sink",
                             "play READY",
                             "play uri=file:///" + path};
  EXPECT_EQ(expected, LastGstCalls(openCalls, expected.size()));
}

// The first Play passes through READY, but the one after Stop goes from PAUSED straight to
// PLAYING: READY would lose the place in the stream.
TEST_F(GStreamerMoviePlayerTest, PlayAfterStopResumesWhereItStopped) {
  MediaPlayer* media = ShownPlayer();
  media->Play();
  EXPECT_EQ((GstCalls{"play READY", "play PLAYING"}), TakeGstCalls());
  // Five seconds in nanoseconds is 5000000000, more than 32 bits hold, hence the 64-bit factor.
  fake_gst_set_position(int64_t{5} * 1000000000);
  media->Stop();
  EXPECT_EQ(GstCalls{"play PAUSED"}, TakeGstCalls());
  EXPECT_EQ(5.0, media->Position());
  media->Play();
  EXPECT_EQ(GstCalls{"play PLAYING"}, TakeGstCalls());
}

// While playing the seek goes to the whole second; before the first Play the
// exact position waits for it.
TEST_F(GStreamerMoviePlayerTest, SetPositionSeeksWholeSecondsOrWaitsForPlay) {
  MediaPlayer* media = ShownPlayer();
  media->SetPosition(12.5);
  EXPECT_EQ(GstCalls{}, TakeGstCalls());
  media->Play();
  EXPECT_EQ((GstCalls{"play READY", "play PLAYING", Seek("12500000000")}), TakeGstCalls());
  struct Case {
    double seconds;
    const char* start;
  };
  // Seconds are cut, not rounded, so 12.7 gives 12 and 0.999 gives 0, and a negative position goes
  // to the start.
  for (const Case& c : {Case{12.7, "12000000000"}, Case{-3.0, "0"}, Case{0.999, "0"}}) {
    media->SetPosition(c.seconds);
    EXPECT_EQ(GstCalls{Seek(c.start)}, TakeGstCalls()) << c.seconds;
  }
}

// Volume runs from 0 to 256 and the pipeline's from 0 to 1: 128 / 256 = 0.5. 300 is cut to 256 and
// -5 to 0, and the cut value is what reads back.
TEST_F(GStreamerMoviePlayerTest, VolumeIsClampedAndReadBackInSteps) {
  MediaPlayer* media = ShownPlayer();
  struct Case {
    int32_t given;
    const char* call;
    int32_t read;
  };
  const Case cases[] = {{300, "play volume=1", 256}, {128, "play volume=0.5", 128}, {-5, "play volume=0", 0}};
  for (const Case& c : cases) {
    media->SetVolume(c.given);
    EXPECT_EQ(GstCalls{c.call}, TakeGstCalls()) << c.given;
    EXPECT_EQ(c.read, media->Volume()) << c.given;
  }
}

// Unlike after Stop, the next Play goes through READY again, which is how it starts over.
TEST_F(GStreamerMoviePlayerTest, EndOfStreamFiresStopAndForgetsThePosition) {
  MediaPlayer* media = ShownPlayer();
  media->Play();
  ASSERT_TRUE(fake_gst_end_of_stream());
  EXPECT_EQ(1, gStops);
  EXPECT_EQ(0.0, media->Duration());
  TakeGstCalls();
  media->Play();
  EXPECT_EQ((GstCalls{"play READY", "play PLAYING"}), TakeGstCalls()) << "starts again from the beginning";
}

// The window id was read on the main thread; the streaming thread only hands it over.
TEST_F(GStreamerMoviePlayerTest, VideoSinkGetsThePaneWindowFromAStreamingThread) {
  ShownPlayer();
  // The X window exists only once the widget is realized, and its id is what the sink must
  // receive.
  ASSERT_NE(nullptr, Pane()->Widget()->window);
  EXPECT_EQ(kBusDrop, fake_gst_prepare_window());
  EXPECT_EQ(GDK_WINDOW_XID(Pane()->Widget()->window), fake_gst_overlay_window());
  // Having answered drop, the handler owns the message and must release it, which this one call
  // shows.
  EXPECT_EQ(GstCalls{"unref message 32768"}, TakeGstCalls());
}

}  // namespace
}  // namespace kq::test
