#include "files/DataFile.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <memory>
#include <string>

#include "support/TempFolder.h"

namespace kq {
namespace {

class DataFileTest : public testing::Test {
 protected:
  test::TempFolder temp;
  const std::string& folder = temp.path;
  std::string path = temp.Write("data", "0123456789");
};

TEST_F(DataFileTest, ReadsTheFileUpToItsEnd) {
  std::unique_ptr<DataFile> file(OpenDataFileByPathMode(path.c_str(), kDataFileReadOnly, nullptr));
  ASSERT_NE(nullptr, file);
  char buffer[16] = {};
  uint32_t got = 99;
  EXPECT_TRUE(file->Read(buffer, 4, &got));
  EXPECT_EQ(4u, got);
  EXPECT_EQ("0123", std::string(buffer, got));
  EXPECT_TRUE(file->Read(buffer, sizeof buffer, &got));
  EXPECT_EQ("456789", std::string(buffer, got));
  EXPECT_FALSE(file->Read(buffer, sizeof buffer, &got));
  EXPECT_EQ(0u, got);
  EXPECT_TRUE(file->Read(buffer, 0, &got));
  EXPECT_EQ(0u, got);
}

TEST_F(DataFileTest, CloseSucceedsOnceAndReadsAfterwardsFail) {
  std::unique_ptr<DataFile> file(OpenDataFileByPathMode(path.c_str(), kDataFileReadOnly, nullptr));
  ASSERT_NE(nullptr, file);
  EXPECT_TRUE(file->Close());
  EXPECT_FALSE(file->Close());
  char buffer[4];
  uint32_t got = 99;
  EXPECT_FALSE(file->Read(buffer, sizeof buffer, &got));
  EXPECT_EQ(0u, got);
}

TEST_F(DataFileTest, FailedOpensGiveNilAndTheReason) {
  struct Case {
    std::string path;
    int32_t access;
    int32_t error;
  };
  for (const Case& c : {Case{folder + "/missing", kDataFileReadOnly, ENOENT},
                        Case{folder, kDataFileReadOnly, EISDIR},
                        Case{path, 7, EINVAL}}) {
    SCOPED_TRACE(c.path);
    int32_t error = 0;
    EXPECT_EQ(nullptr, OpenDataFileByPathMode(c.path.c_str(), c.access, &error));
    EXPECT_EQ(c.error, error);
    EXPECT_EQ(nullptr, OpenDataFileByPathMode(c.path.c_str(), c.access, nullptr));
  }
}

TEST_F(DataFileTest, CreatedFileHoldsWhatWasWritten) {
  const std::string created = folder + "/created";
  FilePointerDataFile file;
  ASSERT_TRUE(file.CreatePath(created.c_str()));
  EXPECT_TRUE(file.Write("abc", 3));
  EXPECT_TRUE(file.Write("", 0));
  EXPECT_TRUE(file.Close());
  EXPECT_EQ("abc", test::FileText(created));
  EXPECT_FALSE(file.Write("d", 1));
  EXPECT_EQ(EBADF, file.lastErrorCode);
}

TEST_F(DataFileTest, FileOpenForWritingCannotBeOpenedForWritingAgain) {
  FilePointerDataFile writer;
  ASSERT_TRUE(writer.CreatePath(path.c_str()));
  int32_t error = 0;
  EXPECT_EQ(nullptr, OpenDataFileByPathMode(path.c_str(), kDataFileReadWrite, &error));
  EXPECT_EQ(EWOULDBLOCK, error);
  std::unique_ptr<DataFile> reader(OpenDataFileByPathMode(path.c_str(), kDataFileReadOnly, nullptr));
  EXPECT_NE(nullptr, reader);
  EXPECT_TRUE(writer.Close());
  std::unique_ptr<DataFile> again(OpenDataFileByPathMode(path.c_str(), kDataFileReadWrite, nullptr));
  EXPECT_NE(nullptr, again);
}

}  // namespace
}  // namespace kq
