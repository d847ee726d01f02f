/*
 * Runs file objects against real files, pipes and device files, and checks each result together
 * with lastErrorCode, which holds errno values. The openers return null on failure and store the
 * reason through an optional pointer, so a test asserts a non-null file before using it. Writes
 * are buffered, so a failure may first show in Flush or Close. Where a file has no usable size,
 * Length gives -1 and the end is known only after a short read.
 */
#include "files/DataFile.h"

#include <gtest/gtest.h>
#include <pthread.h>
#include <signal.h>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <memory>
#include <string>

#include "support/TempFolder.h"

namespace kq {
namespace {

class DataFileTest : public testing::Test {
 protected:
  // Must stay the first member: folder refers into it and path is made by it, and members are
  // initialised in the order of declaration.
  test::TempFolder temp;
  const std::string& folder = temp.path;
  std::string path = temp.Write("data", "0123456789");
};

// Bytes a flush could not write stay lost: every later flush and the close
// say so.
TEST_F(DataFileTest, LostBytesFailEveryLaterFlushAndTheClose) {
  std::unique_ptr<DataFile> file(OpenDataFileByPathMode("/dev/full", kDataFileReadWrite, nullptr));
  ASSERT_NE(nullptr, file);
  // Succeeds because the three bytes only reach the buffer. The device refuses them with ENOSPC
  // once the flush passes them on.
  EXPECT_TRUE(file->Write("abc", 3));
  file->Flush();
  EXPECT_EQ(ENOSPC, file->lastErrorCode);
  // Cleared so that the next flush has to report the loss anew. The code need not be ENOSPC again,
  // it just must not be 0.
  file->lastErrorCode = 0;
  file->Flush();
  EXPECT_NE(0, file->lastErrorCode);
  EXPECT_FALSE(file->Close());
}

TEST_F(DataFileTest, ReadsTheFileUpToItsEnd) {
  std::unique_ptr<DataFile> file(OpenDataFileByPathMode(path.c_str(), kDataFileReadOnly, nullptr));
  ASSERT_NE(nullptr, file);
  char buffer[16] = {};
  uint32_t got = 99;
  EXPECT_TRUE(file->Read(buffer, 4, &got));
  EXPECT_EQ(4u, got);
  EXPECT_EQ("0123", std::string(buffer, got));
  // Asks for 16 with 6 left: a short read is still a success. Read fails when it wanted bytes and
  // got none, while a count of 0 succeeds even at the end.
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
  // The first call gave the file up, so a second has nothing to close and fails.
  EXPECT_FALSE(file->Close());
  char buffer[4];
  uint32_t got = 99;
  EXPECT_FALSE(file->Read(buffer, sizeof buffer, &got));
  EXPECT_EQ(0u, got);
}

TEST_F(DataFileTest, CloseFailsWhenBufferedBytesFindNoRoom) {
  if (access("/dev/full", W_OK) != 0) GTEST_SKIP() << "no /dev/full";
  std::unique_ptr<DataFile> file(OpenDataFileByPathMode("/dev/full", kDataFileReadWrite, nullptr));
  ASSERT_NE(nullptr, file);
  EXPECT_TRUE(file->Write("text", 4));
  // No flush comes before, so Close itself has to write out the four bytes and report that they
  // did not fit.
  EXPECT_FALSE(file->Close());
  EXPECT_EQ(ENOSPC, file->lastErrorCode);
}

TEST_F(DataFileTest, FailedOpensGiveNilAndTheReason) {
  struct Case {
    std::string path;
    int32_t access;
    int32_t error;
  };
  // Linux lets a directory be opened for reading, so EISDIR needs a check by the opener. 7 is no
  // access mode and gives EINVAL.
  for (const Case& c : {Case{folder + "/missing", kDataFileReadOnly, ENOENT},
                        Case{folder, kDataFileReadOnly, EISDIR},
                        Case{path, 7, EINVAL}}) {
    SCOPED_TRACE(c.path);
    int32_t error = 0;
    EXPECT_EQ(nullptr, OpenDataFileByPathMode(c.path.c_str(), c.access, &error));
    EXPECT_EQ(c.error, error);
    // The same failure without an error pointer: null is allowed there.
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

// A writer holds an exclusive lock for as long as the file is open. A second writer fails at once
// instead of waiting, a reader is let in, and closing the writer frees the lock.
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

// flock conflicts between open files, in one process as between two.
TEST_F(DataFileTest, CreatingAFileThatAnotherHolderLockedLeavesItsBytes) {
  const int holder = open(path.c_str(), O_RDWR);
  ASSERT_LE(0, holder);
  ASSERT_EQ(0, flock(holder, LOCK_EX | LOCK_NB));
  int32_t error = 0;
  EXPECT_EQ(nullptr, OpenDataFileByPath(path.c_str(), &error));
  EXPECT_EQ(EWOULDBLOCK, error);
  // Creating empties an existing file, so the lock must be won before the file is cut. In the
  // other order these ten bytes would be gone although the open failed.
  EXPECT_EQ("0123456789", test::FileText(path));
  // Closing the descriptor drops its lock, so the next create succeeds and leaves the file empty.
  close(holder);
  std::unique_ptr<DataFile> created(OpenDataFileByPath(path.c_str(), nullptr));
  ASSERT_NE(nullptr, created);
  EXPECT_EQ(0, created->Length());
}

TEST_F(DataFileTest, NamedTemporaryFileIsNeverALinkToElsewhere) {
  // The process id keeps test runs at the same time from sharing a name in /tmp.
  const std::string name = "kqrt-link-" + std::to_string(getpid());
  const std::string link = "/tmp/" + name;
  ASSERT_EQ(0, symlink(path.c_str(), link.c_str()));
  FilePointerDataFile file;
  // Following the link would open the fixture's file instead of a temporary one. ELOOP is what
  // open gives for a link under O_NOFOLLOW.
  EXPECT_FALSE(file.OpenTemporary(name.c_str()));
  EXPECT_EQ(ELOOP, file.lastErrorCode);
  unlink(link.c_str());
  EXPECT_EQ("0123456789", test::FileText(path));
}

TEST_F(DataFileTest, LengthLeavesThePositionAndReadsStopAtTheEnd) {
  std::unique_ptr<DataFile> file(OpenDataFileByPathMode(path.c_str(), kDataFileReadWrite, nullptr));
  ASSERT_NE(nullptr, file);
  ASSERT_TRUE(file->SetPosition(6));
  // Measuring must not move the position: the read below starts at 6 and gets 10 - 6 = 4 bytes.
  EXPECT_EQ(10, file->Length());
  EXPECT_EQ(6, file->Position());
  char buffer[10];
  uint32_t got = 0;
  EXPECT_TRUE(file->Read(buffer, sizeof buffer, &got));
  EXPECT_EQ(4u, got);
  EXPECT_TRUE(file->IsEOF());
  EXPECT_FALSE(file->Read(buffer, sizeof buffer, &got));
  EXPECT_EQ(0u, got);
  ASSERT_TRUE(file->SetPosition(10));
  EXPECT_TRUE(file->Write("ab", 2));
  EXPECT_EQ(12, file->Length());
  EXPECT_TRUE(file->SetLength(3));
  EXPECT_EQ(3, file->Length());
}

// A pipe has no length: reads take what comes, and the end is what a short read met.
TEST_F(DataFileTest, PipeReadsUpToTheCountAndEndsAfterAShortRead) {
  int ends[2];
  ASSERT_EQ(0, pipe(ends));
  ASSERT_EQ(3, write(ends[1], "abc", 3));
  // With the last writer closed, a read beyond the three bytes meets the end instead of waiting
  // for more.
  close(ends[1]);
  std::unique_ptr<DataFile> file(NewDataFileForHandle(ends[0], kHandleDescriptor, nullptr));
  ASSERT_NE(nullptr, file);
  EXPECT_FALSE(file->IsEOF());
  char buffer[8];
  uint32_t got = 0;
  EXPECT_TRUE(file->Read(buffer, sizeof buffer, &got));
  EXPECT_EQ("abc", std::string(buffer, got));
  EXPECT_TRUE(file->IsEOF());
  EXPECT_EQ(ends[0], file->Handle(kHandleDescriptor));
  EXPECT_EQ(-1, file->Length());
  EXPECT_EQ(0, file->lastErrorCode) << "a length that is unknown is no failure";
}

// A pipe whose reader has gone raised SIGPIPE, which ended the process: the
// write fails with EPIPE, and a SIGPIPE that was already waiting stays.
TEST_F(DataFileTest, WritingToAPipeWithoutReaderFailsWithEPIPE) {
  // In the first round SIGPIPE is unblocked, so a signal let through would end the test process.
  // In the second it is blocked and one is already pending, which the write must not swallow.
  for (const bool signalWaiting : {false, true}) {
    SCOPED_TRACE(signalWaiting);
    sigset_t pipeOnly, saved;
    sigemptyset(&pipeOnly);
    sigaddset(&pipeOnly, SIGPIPE);
    ASSERT_EQ(0, pthread_sigmask(signalWaiting ? SIG_BLOCK : SIG_UNBLOCK, &pipeOnly, &saved));
    if (signalWaiting) {
      ASSERT_EQ(0, pthread_kill(pthread_self(), SIGPIPE));
    }
    int ends[2];
    ASSERT_EQ(0, pipe(ends));
    close(ends[0]);
    std::unique_ptr<DataFile> file(NewDataFileForHandle(ends[1], kHandleDescriptor, nullptr));
    ASSERT_NE(nullptr, file);
    const std::string bytes(10000, 'x');
    // The result is not checked, because the failure may show here or in the flush, depending on
    // how much is buffered. The error code after Flush is what counts.
    file->Write(bytes.data(), static_cast<uint32_t>(bytes.size()));
    file->Flush();
    EXPECT_EQ(EPIPE, file->lastErrorCode);
    EXPECT_FALSE(file->Close());
    sigset_t pending;
    ASSERT_EQ(0, sigpending(&pending));
    EXPECT_EQ(signalWaiting, sigismember(&pending, SIGPIPE) == 1);
    if (signalWaiting) {
      const timespec now = {0, 0};
      // Takes the waiting signal away, with a zero timeout so that it cannot hang. Left pending,
      // it would be delivered when the saved mask is restored below.
      EXPECT_EQ(SIGPIPE, sigtimedwait(&pipeOnly, nullptr, &now));
    }
    ASSERT_EQ(0, pthread_sigmask(SIG_SETMASK, &saved, nullptr));
  }
}

// /sys reports 4,096 bytes and /proc none, whatever their files hold, and a
// device has no end to measure: their length is unknown and their end is
// where a read meets it.
TEST_F(DataFileTest, FilesWhoseSizeIsNotWhatTheyHoldEndWhereAReadEnds) {
  for (const char* path : {"/sys/devices/system/cpu/online", "/proc/self/status"}) {
    SCOPED_TRACE(path);
    std::unique_ptr<DataFile> file(OpenDataFileByPathMode(path, kDataFileReadOnly, nullptr));
    ASSERT_NE(nullptr, file);
    EXPECT_EQ(-1, file->Length());
    EXPECT_FALSE(file->IsEOF());
    // Larger than the 4,096 bytes /sys claims, so one read comes back short and the end becomes
    // known.
    char bytes[8192];
    uint32_t got = 0;
    EXPECT_TRUE(file->Read(bytes, sizeof bytes, &got));
    EXPECT_GT(got, 0u);
    EXPECT_LT(got, 4096u);
    EXPECT_TRUE(file->IsEOF());
    EXPECT_EQ(0, file->lastErrorCode);
  }
  std::unique_ptr<DataFile> zeros(OpenDataFileByPathMode("/dev/zero", kDataFileReadOnly, nullptr));
  ASSERT_NE(nullptr, zeros);
  EXPECT_EQ(-1, zeros->Length());
  char bytes[100];
  uint32_t got = 0;
  EXPECT_TRUE(zeros->Read(bytes, sizeof bytes, &got));
  EXPECT_EQ(100u, got);
  // All 100 bytes came, so no short read has marked an end.
  EXPECT_FALSE(zeros->IsEOF());
}

// A regular file on a disk keeps its measured length and end.
TEST_F(DataFileTest, RegularFileEndsAtItsLengthBeforeAnyRead) {
  std::unique_ptr<DataFile> file(OpenDataFileByPathMode(path.c_str(), kDataFileReadOnly, nullptr));
  ASSERT_NE(nullptr, file);
  EXPECT_EQ(10, file->Length());
  EXPECT_FALSE(file->IsEOF());
  // No read has happened yet: for a regular file the end follows from position and length, 10 of
  // 10.
  EXPECT_TRUE(file->SetPosition(10));
  EXPECT_TRUE(file->IsEOF());
}

TEST_F(DataFileTest, HandlesAndTemporaryNames) {
  int32_t error = 0;
  EXPECT_EQ(nullptr, NewDataFileForHandle(-1, kHandleDescriptor, &error));
  EXPECT_EQ(EBADF, error);
  // 7 is no handle type, and the null error pointer must be accepted here as well.
  EXPECT_EQ(nullptr, NewDataFileForHandle(0, 7, nullptr));
  std::unique_ptr<DataFile> anonymous(NewEmptyNameDataFile(nullptr));
  ASSERT_NE(nullptr, anonymous);
  EXPECT_TRUE(anonymous->Write("xy", 2));
  EXPECT_EQ(2, anonymous->Length());
  FilePointerDataFile named;
  // A name that is or contains a path step is refused with EINVAL, so it cannot lead out of the
  // temporary folder.
  for (const char* name : {"..", ".", "a/b", "/etc/passwd"}) {
    SCOPED_TRACE(name);
    EXPECT_FALSE(named.OpenTemporary(name));
    EXPECT_EQ(EINVAL, named.lastErrorCode);
  }
  EXPECT_EQ(nullptr, OpenDataFileByPath(folder.c_str(), &error));
  EXPECT_EQ(EISDIR, error);
}

}  // namespace
}  // namespace kq
