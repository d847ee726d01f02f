// Payloads kept in payload-seeds/: the valid ones must be accepted, every
// other one (damaged on purpose, or once found to crash the reading) refused
// with a one-line reason.
#include <dirent.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>

#include "kernel/LoaderPayloadImage.h"
#include "kernel/loader/LoaderPlan.h"

namespace kq {
namespace {

using namespace test;

std::string SeedFolder() {
  const char* data = std::getenv("KQRT_TEST_DATA");
  return std::string(data ? data : "tests") + "/kernel/payload-seeds";
}

std::vector<std::string> SeedNames() {
  std::vector<std::string> names;
  if (DIR* folder = opendir(SeedFolder().c_str())) {
    // readdir64: a 32-bit readdir fails on file systems whose directory
    // offsets need 64 bits (seen under qemu-user on ext4).
    while (dirent64* entry = readdir64(folder)) {
      if (entry->d_name[0] != '.') names.push_back(entry->d_name);
    }
    closedir(folder);
  }
  return names;
}

TEST(LoaderPayloadSeeds, ValidSeedsAreAcceptedAndTheOthersRefused) {
  const std::vector<std::string> names = SeedNames();
  ASSERT_FALSE(names.empty()) << "no seeds in " << SeedFolder();
  for (const std::string& name : names) {
    std::ifstream file(SeedFolder() + "/" + name, std::ios::binary);
    const Bytes image{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    PayloadBlocks blocks;
    LoadPlan plan;
    std::string error;
    const bool accepted = ReadPayloadFromImage(ViewOf(image), &blocks, &error) == PayloadSearch::kFound &&
                          PlanPayload(blocks, &plan, &error);
    EXPECT_EQ(name.rfind("valid-", 0) == 0, accepted) << name << ": " << error;
    if (!accepted) {
      EXPECT_FALSE(error.empty()) << name;
      EXPECT_EQ(std::string::npos, error.find('\n')) << name;
    }
  }
}

}  // namespace
}  // namespace kq
