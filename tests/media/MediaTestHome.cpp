#include "media/MediaTestHome.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "media/AlsaFileSink.h"
#include "support/TempFolder.h"

namespace kq::test {
namespace {

class MediaTestHome final : public testing::Environment {
 public:
  void SetUp() override {
    folder_ = std::make_unique<TempFolder>();
    // The null device never makes xine wait, so xine writes silence between
    // its buffers as fast as a file takes it, most of a gigabyte a second:
    // the pipe's end keeps only blocks that are not wholly silent.
    folder_->Write(".asoundrc", AlsaFileSinkConfiguration("|perl " KQRT_SOUND_SINK " " + MediaSinkPath()));
    setenv("HOME", folder_->path.c_str(), 1);
  }
  void TearDown() override { folder_.reset(); }

  std::unique_ptr<TempFolder> folder_;
};

MediaTestHome* gHome = static_cast<MediaTestHome*>(testing::AddGlobalTestEnvironment(new MediaTestHome));

}  // namespace

std::string MediaSinkPath() { return gHome->folder_->path + "/sink.raw"; }

}  // namespace kq::test
