// Pan once wrote the balance of the system's OSS mixer, "/dev/mixer": it
// panned every application's sound, and where there is no such mixer it did
// nothing at all. The back ends that cannot pan one sound keep and report the
// value and leave the mixer alone.
#include <gtest/gtest.h>

#include <memory>

#include "media/OSSDeviceModel.h"
#include "media/SoundImpGStreamer.h"
#include "media/SoundImpXine.h"
#include "media/XineLibrary.h"
#include "media/XineUnderSanitizer.h"

namespace kq {
namespace {

class SoundPanTest : public testing::Test {
 protected:
  void TearDown() override { test::StopModellingOSSDevices(); }

  void ExpectMixerLeftAlone(SoundImp& sound) {
    test::OSSModel& model = test::ModelOSSDevices(true, false);
    for (int32_t pan : {-100, 40, 100}) {
      sound.SetPan(pan);
      EXPECT_EQ(pan, sound.Pan());
    }
    EXPECT_TRUE(model.mixerWrites.empty());
    EXPECT_EQ(0, model.mixerOpen);
  }
};

TEST_F(SoundPanTest, GStreamerLeavesTheSystemMixerAlone) {
  SoundImpGStreamer sound;
  ExpectMixerLeftAlone(sound);
}

TEST_F(SoundPanTest, XineLeavesTheSystemMixerAlone) {
  KQ_SKIP_XINE_UNDER_SANITIZER();
  if (!XineLoadLibrary()) GTEST_SKIP() << "xine-lib is not installed";
  SoundImpXine sound;
  ExpectMixerLeftAlone(sound);
}

}  // namespace
}  // namespace kq
