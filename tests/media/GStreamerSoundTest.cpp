// The GStreamer sound back end over the stand-in GStreamer library, which
// this test program is linked with: every Sound binds it.
#include <gtest/gtest.h>

#include <memory>

#include "files/FolderItemImpUnix.h"
#include "media/GStreamerFakeLog.h"
#include "media/GStreamerLibrary.h"
#include "media/SoundImpGStreamer.h"

namespace kq {
namespace {

const char kPath[] = "/tmp/some sounds/50% blank.wav";
const std::string kUri = std::string("uri=file:///") + kPath;

class GStreamerSoundTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(GstBindLibrary());
    sound.reset(SoundImpCreate());
    ASSERT_NE(nullptr, dynamic_cast<SoundImpGStreamer*>(sound.get()));
    // The offset is not used: the whole file plays.
    sound->SetSource(new FolderItemImpUnix(kPath), 44);
    TakeGstCalls();
  }

  std::unique_ptr<SoundImp> sound;
};

TEST_F(GStreamerSoundTest, PlayGivesThePipelineTheFileAndTheVolumeSetBefore) {
  sound->SetVolume(50);
  sound->Play();
  EXPECT_EQ((GstCalls{"play volume=0.5", "play " + kUri, "add signal watch", "play READY", "play PLAYING"}),
            TakeGstCalls());
  EXPECT_TRUE(sound->IsPlaying());
  EXPECT_EQ(50, sound->Volume());
}

TEST_F(GStreamerSoundTest, WithoutSourceNothingPlays) {
  sound.reset(SoundImpCreate());
  TakeGstCalls();
  sound->Play();
  EXPECT_EQ(GstCalls{}, TakeGstCalls());
  EXPECT_FALSE(sound->IsPlaying());
}

// Looping starts the sound again from its beginning; else the pipeline waits
// in READY, and the sound no longer plays.
TEST_F(GStreamerSoundTest, EndOfStreamReplaysOnlyWhenLooping) {
  struct Case {
    bool looping;
    GstCalls calls;
    bool playing;
  };
  const Case cases[] = {{true, {"play READY", "play PLAYING"}, true}, {false, {"play READY"}, false}};
  for (const Case& c : cases) {
    c.looping ? sound->PlayLooping() : sound->Play();
    TakeGstCalls();
    ASSERT_TRUE(fake_gst_end_of_stream()) << "the playback watches the bus";
    EXPECT_EQ(c.calls, TakeGstCalls()) << c.looping;
    EXPECT_EQ(c.playing, sound->IsPlaying()) << c.looping;
  }
}

// The next Play builds a new pipeline at GStreamer's own volume, while Volume
// still tells the stored one.
TEST_F(GStreamerSoundTest, StopReleasesThePipelineAndPlayBuildsANewOne) {
  sound->SetVolume(50);
  sound->Play();
  TakeGstCalls();
  sound->Stop();
  EXPECT_EQ((GstCalls{"remove signal watch", "play NULL", "free play"}), TakeGstCalls());
  EXPECT_FALSE(sound->IsPlaying());
  sound->Play();
  EXPECT_EQ((GstCalls{"make playbin play", "make alsasink audio-sink", "audio-sink READY", "play audio-sink=audio-sink",
                      "play READY", "play " + kUri, "add signal watch", "play READY", "play PLAYING"}),
            TakeGstCalls());
  EXPECT_EQ(50, sound->Volume());
}

TEST_F(GStreamerSoundTest, SoundLetGoWhilePlayingEndsWithItsStream) {
  sound->Play();
  TakeGstCalls();
  sound.reset();
  EXPECT_EQ(GstCalls{}, TakeGstCalls());
  ASSERT_TRUE(fake_gst_end_of_stream());
  EXPECT_EQ((GstCalls{"remove signal watch", "play NULL", "free play"}), TakeGstCalls());
}

TEST_F(GStreamerSoundTest, CloneOfAPlayingSoundIsStoppedWithTheSameLevels) {
  sound->SetVolume(30);
  sound->SetPan(-40);
  sound->Play();
  std::unique_ptr<SoundImp> clone(sound->Clone());
  EXPECT_TRUE(sound->IsPlaying());
  EXPECT_FALSE(clone->IsPlaying());
  EXPECT_EQ(30, clone->Volume());
  EXPECT_EQ(-40, clone->Pan());
  ASSERT_NE(nullptr, clone->Source());
  EXPECT_NE(sound->Source(), clone->Source());
}

}  // namespace
}  // namespace kq
