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
    folder_->Write(".asoundrc", AlsaFileSinkConfiguration(MediaSinkPath()));
    setenv("HOME", folder_->path.c_str(), 1);
  }
  void TearDown() override { folder_.reset(); }

  std::unique_ptr<TempFolder> folder_;
};

MediaTestHome* gHome = static_cast<MediaTestHome*>(testing::AddGlobalTestEnvironment(new MediaTestHome));

}  // namespace

std::string MediaSinkPath() { return gHome->folder_->path + "/sink.raw"; }

}  // namespace kq::test
