// The MoviePlayer control in a real window, over real xine under Xvfb. Each
// case runs in a process of its own: a second xine movie player that plays
// video after a first one was destroyed still crashes on a xine thread.
#include <sys/stat.h>

#include "controls/ControlsTestSupport.h"
#include "files/FolderItemImpUnix.h"
#include "graphics/Graphics.h"
#include "kernel/objects/FieldAccessors.h"
#include "media/Movie.h"
#include "media/MoviePlayer.h"
#include "media/RuntimeMedia.h"
#include "media/SoundFiles.h"
#include "media/XineLibrary.h"
#include "media/XineSoftwareVideo.h"
#include "media/XineUnderSanitizer.h"
#include "support/AssertRecorder.h"
#include "support/OwnedString.h"
#include "support/TempFolder.h"
#include "ui/DrawablePane.h"

namespace kq::test {
namespace {

int32_t gStops = 0;
void OnStop(RuntimeObjectHeader*) { ++gStops; }

std::vector<std::string> gOpened;
int32_t (*gRealOpen)(XineStream*, const char*) = nullptr;
int32_t RecordingOpen(XineStream* stream, const char* mrl) {
  gOpened.push_back(mrl);
  return gRealOpen(stream, mrl);
}

std::vector<int32_t> gAmpLevels;
void (*gRealSetParam)(XineStream*, int32_t, int32_t) = nullptr;
void RecordingSetParam(XineStream* stream, int32_t param, int32_t value) {
  if (param == kXineParamAudioAmpLevel) gAmpLevels.push_back(value);
  gRealSetParam(stream, param, value);
}

// A short movie of red frames in the YUV4MPEG2 format, which xine decodes
// without further plugins.
std::string RedMovie(int32_t frames) {
  constexpr int32_t kWidth = 32, kHeight = 24;
  std::string bytes = "YUV4MPEG2 W32 H24 F10:1 Ip A1:1 C420jpeg\n";
  for (int32_t i = 0; i < frames; ++i) {
    bytes += "FRAME\n";
    bytes += std::string(kWidth * kHeight, static_cast<char>(76));
    bytes += std::string(kWidth * kHeight / 4, static_cast<char>(85));
    bytes += std::string(kWidth * kHeight / 4, static_cast<char>(255));
  }
  return bytes;
}

// xine's conversion to RGB darkens the red; the window's grey is far from it.
bool IsReddish(uint32_t pixel) {
  const uint32_t red = (pixel >> 16) & 0xFF, green = (pixel >> 8) & 0xFF, blue = pixel & 0xFF;
  return red > 2 * green + 0x40 && red > 2 * blue + 0x40;
}

class MoviePlayerTest : public StandardControlTest {
 protected:
  void SetUp() override {
    StandardControlTest::SetUp();
    KQ_SKIP_XINE_UNDER_SANITIZER();
    if (!XineLoadLibrary()) GTEST_SKIP() << "xine-lib is not installed";
    KeepXineToSoftwareVideo();
    gStops = 0;
    gOpened.clear();
    gRealOpen = gXine.open;
    gXine.open = &RecordingOpen;
  }
  void TearDown() override {
    if (gRealOpen) gXine.open = gRealOpen;
    StandardControlTest::TearDown();
  }

  RuntimeObjectHeader* Player(const Rect& bounds) {
    static RuntimeClass* const c =
        NewSubclass(MoviePlayerClassDefinition(), "TestMoviePlayer",
                    {{MoviePlayerEventHook(MoviePlayerEvent::kStop)->eventNumber, reinterpret_cast<void*>(&OnStop)}});
    return Add(c, "Player", bounds);
  }
  static RuntimeMedia* Pane(RuntimeObjectHeader* player) {
    return static_cast<RuntimeMedia*>(AsControlObject(player)->pane);
  }
  RuntimeObjectHeader* MovieOf(const std::string& path) {
    return Keep(NewMovieOfFile(new FolderItemImpUnix(path.c_str()), 0));
  }

  TempFolder folder;
};

TEST_F(MoviePlayerTest, WithoutMovieThePaneHasAPlayerThatPlaysNothing) {
  EXPECT_EQ(148u, MoviePlayerClassDefinition()->objectSize);
  RuntimeObjectHeader* player = Player(MakeRect(10, 10, 110, 90));
  OpenShown();
  ASSERT_NE(nullptr, Pane(player));
  MediaPlayer* media = Pane(player)->Player();
  ASSERT_NE(nullptr, media);
  EXPECT_FALSE(media->Open(nullptr, true));
  RuntimeMediaPlay(player);
  EXPECT_TRUE(gOpened.empty());
  EXPECT_EQ(0.0, MediaDurationGetter(player));
  EXPECT_EQ(0.0, MediaPositionGetter(player));
}

TEST_F(MoviePlayerTest, ControllerIsStoredWhateverItsValue) {
  RuntimeObjectHeader* player = Player(MakeRect(10, 10, 110, 90));
  OpenShown();
  for (int32_t value : {0, 2, 3, -1}) {
    MediaControllerSetter(player, offsetof(MoviePlayerObject, controller), value);
    EXPECT_EQ(value, intGetter(player, offsetof(MoviePlayerObject, controller)));
  }
}

TEST_F(MoviePlayerTest, BoundPartsAreThePlayAndStopActions) {
  RuntimeObjectHeader* player = Player(MakeRect(10, 10, 110, 90));
  // Not empty: a file without a byte is refused before the player opens it.
  const std::string path = folder.Write("clip.y4m", "YUV4MPEG2 W2 H2 F25:1\n");
  mediaMovieSetter(player, offsetof(MoviePlayerObject, movie), MovieOf(path));
  OpenShown();
  struct Case {
    const char* name;
    int32_t kind;
  };
  const Case cases[] = {{"GETPLAYACTION", kMoviePlayerActionPlay},
                        {"getPlayAction", kMoviePlayerActionPlay},
                        {"GetStopAction", kMoviePlayerActionStop},
                        {"getPauseAction", 0},
                        {"", 0}};
  for (const Case& c : cases) {
    OwnedString name(MakeString(c.name));
    RuntimeObjectHeader* part = mediaGetBoundPart(player, name.s);
    if (!c.kind) {
      EXPECT_EQ(nullptr, part) << c.name;
      continue;
    }
    ASSERT_NE(nullptr, part) << c.name;
    EXPECT_EQ(c.kind, reinterpret_cast<MoviePlayerActionObject*>(part)->kind);
    EXPECT_EQ(player, reinterpret_cast<MoviePlayerActionObject*>(part)->player);
    RuntimeUnlockObject(part);
  }
  OwnedString play(MakeString("GETPLAYACTION"));
  RuntimeObjectHeader* action = mediaGetBoundPart(player, play.s);
  mediaActionPerformAction(action);
  RuntimeUnlockObject(action);
  // The first Play waits until the worker has answered for the audio port.
  ASSERT_TRUE(RunMainLoopUntil([] { return !gOpened.empty(); }));
  EXPECT_EQ(std::vector<std::string>{path}, gOpened) << "the play action plays the movie";
}

TEST_F(MoviePlayerTest, VolumeGoesToTheAmplificationLevel) {
  RuntimeObjectHeader* player = Player(MakeRect(10, 10, 110, 90));
  mediaMovieSetter(player, offsetof(MoviePlayerObject, movie), MovieOf(folder.Write("red.y4m", RedMovie(60))));
  OpenShown();
  RuntimeMediaPlay(player);
  // The first Play waits until the window is laid out; the stream exists once the movie is opened.
  ASSERT_TRUE(RunMainLoopUntil([] { return !gOpened.empty(); }));
  gAmpLevels.clear();
  gRealSetParam = gXine.setParam;
  gXine.setParam = &RecordingSetParam;
  MediaVolumeSetter(player, 0, 256);
  MediaVolumeSetter(player, 0, 128);
  gXine.setParam = gRealSetParam;
  EXPECT_EQ((std::vector<int32_t>{200, 100}), gAmpLevels);
}

// The movie's frames land in the pane; Stop follows the end of the movie. Two
// seconds of movie end well within the wait even on a loaded machine.
TEST_F(MoviePlayerTest, PlaysTheMovieIntoThePaneAndRaisesStopAtItsEnd) {
  RuntimeObjectHeader* player = Player(MakeRect(10, 10, 110, 90));
  mediaMovieSetter(player, offsetof(MoviePlayerObject, movie), MovieOf(folder.Write("red.y4m", RedMovie(20))));
  OpenShown();
  RuntimeMediaPlay(player);
  GdkWindow* pane = Pane(player)->Widget()->window;
  bool shown = false;
  EXPECT_TRUE(RunMainLoopUntil([&] {
    const std::vector<uint32_t> middle = DrawableArea(pane, 50, 40, 1, 1);
    shown = shown || (!middle.empty() && IsReddish(middle[0]));
    return shown && gStops > 0;
  })) << "shown " << shown << ", stops " << gStops;
}

// xine divides by a damaged sound header's rates and blocks on a named pipe:
// a movie player given either opens nothing, and Play returns. The good movie
// plays first, so that each later Play opens at once.
TEST_F(MoviePlayerTest, DamagedFilesAndPipesAreNeverOpened) {
  RuntimeObjectHeader* player = Player(MakeRect(10, 10, 110, 90));
  const std::string good = folder.Write("red.y4m", RedMovie(2));
  mediaMovieSetter(player, offsetof(MoviePlayerObject, movie), MovieOf(good));
  OpenShown();
  RuntimeMediaPlay(player);
  ASSERT_TRUE(RunMainLoopUntil([&] { return !gOpened.empty(); }));
  std::string zeroRate = test::AiffBytes("AIFF", 2, 16, test::ExtendedRate(0), std::string(400, '\x11'));
  const std::string fifo = folder.path + "/pipe.mov";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  for (const std::string& path : {folder.Write("rate-0.aiff", zeroRate), fifo}) {
    mediaMovieSetter(player, offsetof(MoviePlayerObject, movie), MovieOf(path));
    RuntimeMediaPlay(player);
  }
  EXPECT_EQ(gOpened, std::vector<std::string>{good});
}

// Without a player that draws, a blue field framed in black stands for the
// movie, and the graphics keep their colour.
TEST_F(MoviePlayerTest, DrawIntoPaintsThePlaceholder) {
  RuntimeObjectHeader* player = Player(MakeRect(10, 10, 30, 30));
  OpenShown();
  auto* picture = new DrawablePane(MakeRect(0, 0, 40, 40), 24);
  Graphics* graphics = picture->NewGraphics();
  graphics->SetForeColor(kWhiteColor);
  graphics->PaintRect(MakeRect(0, 0, 40, 40));
  Pane(player)->DrawInto(graphics);
  EXPECT_EQ(0xFFFFu, graphics->mForeColor.red);
  EXPECT_EQ(std::vector<uint32_t>{0x000000}, DrawableArea(picture->GetPixmap(), 10, 10, 1, 1));
  EXPECT_EQ(std::vector<uint32_t>{0x2323FF}, DrawableArea(picture->GetPixmap(), 20, 20, 1, 1));
  EXPECT_EQ(std::vector<uint32_t>{0xFFFFFF}, DrawableArea(picture->GetPixmap(), 35, 35, 1, 1));
  GraphicsDelete(graphics);
  DrawableUnlock(picture);
  Asserts().reports.clear();
  Pane(player)->DrawInto(nullptr);
  ASSERT_EQ(1u, Asserts().reports.size());
  EXPECT_EQ("context", Asserts().reports[0].condition);
  // A short name, as the other checks give, not the build machine's path.
  EXPECT_EQ("RuntimeMediaGTK.cpp", Asserts().reports[0].sourcePath);
}

}  // namespace
}  // namespace kq::test
