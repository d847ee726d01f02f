/*
 * Runs the POSIX file operations of folder items on real files: copying, moving, deleting, write
 * probes, dates, launching and folder lookup. Each test has its own temporary folder, reaches
 * items through PosixItem and mostly checks the disk itself, apart from what the item reports. The
 * reason for a failure is read with LastError from the item the call was made on. Calls spelled
 * FolderItemImp::CopyTo or FolderItemImp::IsWriteable pass by the virtual override and run the
 * base class's version. PATH, HOME and the umask belong to the whole process, so tests that change
 * them put them back.
 */
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <memory>
#include <string>

#include "files/FileStatusPosix.h"
#include "files/FileTimesPosix.h"
#include "files/FolderItemFixtures.h"
#include "files/FolderItemImpUnix.h"
#include "files/RandomAccessMechanism.h"
#include "support/OwnedString.h"
#include "support/ScopedTimeZone.h"
#include "support/TempFolder.h"

namespace kq {
namespace {

using test::PathOf;
using test::PosixItem;

// access follows links, so a link whose target is missing counts as not existing.
bool Exists(const std::string& path) { return access(path.c_str(), F_OK) == 0; }

// A failed stat leaves the zeroed struct and gives 0. The tests use this for times before 2038;
// later ones are read through StatusOfPath or the item.
time_t ModifiedAt(const std::string& path) {
  struct stat status{};
  stat(path.c_str(), &status);
  return status.st_mtime;
}

class FolderItemFileOpsTest : public testing::Test {
 protected:
  test::TempFolder temp;
  // Refers into temp and must stay declared after it, so that temp is built first.
  const std::string& root = temp.path;
};

// The names reach the tools as arguments of their own: nothing a shell would
// read in them runs, and no stray file appears.
TEST_F(FolderItemFileOpsTest, CopyAndMoveTakeAnyName) {
  // Each name holds something a shell would treat specially: blanks, quotes, an ampersand, command
  // substitution or a semicolon.
  for (const std::string name : {"a b", "it's", "say \"hi\"", "x & y", "$(touch stray)", "a;touch stray",
                                  "`touch stray`", "-n"}) {
    SCOPED_TRACE(name);
    temp.Write(name, "bytes");
    auto source = PosixItem(root + "/" + name);
    auto copy = PosixItem(root + "/" + name + " copy");
    EXPECT_TRUE(source->CopyTo(copy.get()));
    EXPECT_EQ("bytes", test::FileText(root + "/" + name + " copy"));
    auto moved = PosixItem(root + "/" + name + " moved");
    EXPECT_TRUE(source->MoveTo(moved.get()));
    EXPECT_FALSE(Exists(root + "/" + name));
    EXPECT_TRUE(Exists(root + "/" + name + " moved"));
  }
  // A shell would run touch in the working folder of the process, so that place is checked as well
  // as the test's folder.
  EXPECT_FALSE(Exists("stray"));
  EXPECT_FALSE(Exists(root + "/stray"));
}

TEST_F(FolderItemFileOpsTest, FailedCopyOrMoveTellsWhy) {
  auto missing = PosixItem(root + "/missing");
  auto target = PosixItem(root + "/target");
  EXPECT_FALSE(missing->CopyTo(target.get()));
  // The error is kept on the source, on which the copy was called, and not on the target.
  EXPECT_EQ(ENOENT, missing->LastError());
  // The source has to exist from here on, so that the errors below can only come from the target.
  temp.Write("present", "x");
  auto present = PosixItem(root + "/present");
  auto nowhere = PosixItem(root + "/no/such/folder");
  EXPECT_FALSE(present->MoveTo(nowhere.get()));
  EXPECT_EQ(ENOENT, present->LastError());
  // The path runs through a regular file, which gives ENOTDIR and not the ENOENT of a missing
  // folder.
  auto insideAFile = PosixItem(root + "/present/x");
  EXPECT_FALSE(present->CopyTo(insideAFile.get()));
  EXPECT_EQ(ENOTDIR, present->LastError());
}

TEST_F(FolderItemFileOpsTest, ReadabilityAndListingErrorsTellWhy) {
  auto missing = PosixItem(root + "/missing");
  EXPECT_FALSE(missing->IsReadable());
  EXPECT_EQ(ENOENT, missing->LastError());
  // Count answers 0 both for an empty folder and for a failure, so only LastError tells them
  // apart.
  EXPECT_EQ(0, missing->Count());
  EXPECT_EQ(ENOENT, missing->LastError());
  temp.Write("file", "x");
  auto file = PosixItem(root + "/file");
  EXPECT_TRUE(file->IsReadable());
  // The unique_ptr frees the item should the call return one against expectation.
  EXPECT_EQ(nullptr, std::unique_ptr<FolderItemImp>(file->Item(0, 0)));
  EXPECT_EQ(ENOTDIR, file->LastError());
}

// With no writer the pipe reads as empty at once.
TEST_F(FolderItemFileOpsTest, PipeWithoutAWriterOpensForReading) {
  const std::string fifo = root + "/pipe";
  ASSERT_EQ(0, mkfifo(fifo.c_str(), 0600));
  // Opening a pipe for reading normally waits for a writer, so this open must not block. The item
  // is a temporary that is gone after this statement, while the stream lives on.
  std::unique_ptr<RandomAccessMechanism> stream(PosixItem(fifo)->OpenStream(true, false));
  ASSERT_NE(nullptr, stream);
  char byte;
  // Starts at 1, so the 0 expected below must have been written by Read.
  uint32_t got = 1;
  EXPECT_FALSE(stream->Read(&byte, 1, &got));
  EXPECT_EQ(0u, got);
}

// What is no regular file is not copied: a pipe with no writer (or, as the
// target, no reader) would never end, and the source itself as its own
// target would be emptied.
TEST_F(FolderItemFileOpsTest, CopiesOfWhatIsNoRegularFileFailAtOnce) {
  ASSERT_EQ(0, mkfifo((root + "/pipe").c_str(), 0600));
  ASSERT_EQ(0, mkdir((root + "/folder").c_str(), 0700));
  temp.Write("self", "kept");
  // The error tells the cases apart: EISDIR for a folder as source, EINVAL for a pipe as source or
  // a file copied onto itself, and ENXIO for a pipe that nobody reads, as a non-blocking open for
  // writing gives it.
  const struct {
    const char* source;
    const char* target;
    int32_t error;
  } cases[] = {{"pipe", "copy", EINVAL}, {"folder", "copy", EISDIR}, {"self", "self", EINVAL},
               {"self", "pipe", ENXIO}};
  for (const auto& c : cases) {
    auto source = PosixItem(root + "/" + c.source);
    auto target = PosixItem(root + "/" + c.target);
    EXPECT_FALSE(source->CopyTo(target.get())) << c.source;
    EXPECT_EQ(c.error, source->LastError()) << c.source << " to " << c.target;
  }
  // The refusal has to come before the target is created, or an empty copy would be left here.
  EXPECT_FALSE(Exists(root + "/copy"));
  EXPECT_EQ("kept", test::FileText(root + "/self"));
}

// A copy keeps the bytes, permission bits and both times, as "cp -p" does,
// and lands inside a folder under its own name. No tool is needed to copy,
// move within a disk, or make a file executable: with no program on the
// search path all still work.
TEST_F(FolderItemFileOpsTest, CopiesKeepModeAndTimesWithoutATool) {
  const std::string bytes(300000, 'q');
  const std::string source = temp.Write("source", bytes);
  // The umask set below would cut 0751 down to 0750 on a newly created file, so the copy has to
  // set the mode itself to keep the last bit.
  ASSERT_EQ(0, chmod(source.c_str(), 0751));
  ASSERT_EQ(0, mkdir((root + "/into").c_str(), 0700));
  // The members take the old values as the struct is built, and umask(027) sets the new mask in
  // the same step. The destructor puts both back even when a failed ASSERT leaves the test early.
  struct RestoredOnReturn {
    std::string path = getenv("PATH") ? getenv("PATH") : "";
    mode_t mask = umask(027);
    ~RestoredOnReturn() {
      umask(mask);
      setenv("PATH", path.c_str(), 1);
    }
  } restored;
  setenv("PATH", (root + "/into").c_str(), 1);
  // Times past January 2038 (2100-01-01 and 2200-06-01) need the 64-bit calls of this 32-bit build.
  const struct {
    const char* target;
    const char* copy;
    FileTime accessed;
    FileTime modified;
  } cases[] = {{"/copy", "/copy", {1000000000, 123456789}, {1100000000, 987654321}},
               {"/into", "/into/source", {1000000000, 123456789}, {1100000000, 987654321}},
               {"/late", "/late", {4102444800, 5}, {7258204800, 999999999}}};
  for (const auto& c : cases) {
    // Reading the source moves its access time: each copy starts from the given times.
    {
      // Reading is enough here, as setting explicit times asks for ownership of the file and not
      // for write access.
      const int descriptor = open(source.c_str(), O_RDONLY | O_CLOEXEC);
      ASSERT_LE(0, descriptor);
      EXPECT_EQ(0, SetDescriptorTimes(descriptor, c.accessed, c.modified));
      close(descriptor);
    }
    EXPECT_TRUE(PosixItem(source)->CopyTo(PosixItem(root + c.target).get())) << c.target;
    FileStatus status;
    // Taken before FileText reads the copy, since that read could move the access time checked
    // below.
    ASSERT_TRUE(StatusOfPath((root + c.copy).c_str(), &status)) << c.target;
    EXPECT_EQ(0751u, status.mode & 07777) << c.target;
    EXPECT_EQ(c.accessed.seconds, status.accessed.seconds) << c.target;
    EXPECT_EQ(c.accessed.nanoseconds, status.accessed.nanoseconds) << c.target;
    EXPECT_EQ(c.modified.seconds, status.modified.seconds) << c.target;
    EXPECT_EQ(c.modified.nanoseconds, status.modified.nanoseconds) << c.target;
    EXPECT_EQ(bytes, test::FileText(root + c.copy)) << c.target;
  }
  EXPECT_TRUE(PosixItem(root + "/copy")->MoveTo(PosixItem(root + "/into").get()));
  EXPECT_FALSE(Exists(root + "/copy"));
  EXPECT_EQ(bytes, test::FileText(root + "/into/copy"));
  temp.Write("plain", "#!/bin/sh\n");
  // Of the three execute bits 0111 the mask 027 lets 0110 through, so 0640 becomes 0750 and others
  // gain nothing.
  ASSERT_EQ(0, chmod((root + "/plain").c_str(), 0640));
  PosixItem(root + "/plain")->MakeExecutable();
  struct stat status {};
  ASSERT_EQ(0, stat((root + "/plain").c_str(), &status));
  EXPECT_EQ(0750u, status.st_mode & 07777) << "execute where the mask 027 allows";
}

TEST_F(FolderItemFileOpsTest, DefaultCopyStreamsTheBytesIntoAFolderUnderTheSameName) {
  const std::string big(10000, 'z');
  temp.Write("big", big);
  temp.Write("empty", "");
  mkdir((root + "/into").c_str(), 0700);
  // A file of the same name is already there, and the copy has to replace its content.
  temp.Write("into/big", "old");
  auto folder = PosixItem(root + "/into");
  for (const char* name : {"big", "empty"}) {
    SCOPED_TRACE(name);
    auto source = PosixItem(root + "/" + name);
    // The qualified name calls the base class's copy directly, without the override for POSIX
    // items.
    EXPECT_TRUE(source->FolderItemImp::CopyTo(folder.get()));
    EXPECT_EQ(test::FileText(root + "/" + name), test::FileText(root + "/into/" + name));
    // Copying an item onto itself counts as done in the base version, while the override refuses
    // it with EINVAL.
    EXPECT_TRUE(source->FolderItemImp::CopyTo(source.get()));
  }
}

// /proc and /sys report sizes that are not what their files hold: the copy
// goes on until a read brings nothing.
TEST_F(FolderItemFileOpsTest, DefaultCopyOfAFileOfUnknownLengthTakesWhatItHolds) {
  mkdir((root + "/into").c_str(), 0700);
  auto folder = PosixItem(root + "/into");
  for (const char* path : {"/sys/devices/system/cpu/online", "/proc/version"}) {
    SCOPED_TRACE(path);
    // Files in /proc commonly report a size of 0. A copy that trusted the size would be empty and
    // still report success, so the content is checked below for being non-empty and equal.
    auto source = PosixItem(path);
    EXPECT_TRUE(source->FolderItemImp::CopyTo(folder.get()));
    // The part after the last slash is the name under which the copy lands in the folder.
    const std::string name = source->PathText().substr(source->PathText().rfind('/') + 1);
    const std::string copied = test::FileText(root + "/into/" + name);
    EXPECT_FALSE(copied.empty());
    EXPECT_EQ(test::FileText(path), copied);
  }
}

TEST_F(FolderItemFileOpsTest, FoldersAreMadeAndDeletedWhenEmpty) {
  auto folder = PosixItem(root + "/made");
  EXPECT_TRUE(folder->CreateAsFolder());
  // CreateAsFolder adds the closing slash to the item's own path. The last check shows that it
  // does so even when no folder could be made.
  EXPECT_EQ(root + "/made/", folder->PathText());
  auto again = PosixItem(root + "/made/inner");
  EXPECT_TRUE(again->CreateAsFolder());
  // The folder holds inner by now, and Delete removes only an empty one.
  EXPECT_FALSE(folder->Delete());
  EXPECT_EQ(ENOTEMPTY, folder->LastError());
  auto failed = PosixItem(root + "/no/such");
  EXPECT_FALSE(failed->CreateAsFolder());
  EXPECT_EQ(root + "/no/such/", failed->PathText());
}

TEST_F(FolderItemFileOpsTest, DeleteTreeEmptiesTheFolderButNotAFile) {
  // The order matters, as mkdir makes one level at a time and needs the parent first.
  for (const char* folder : {"/tree", "/tree/a", "/tree/a/b", "/outside"}) mkdir((root + folder).c_str(), 0700);
  temp.Write("tree/a/b/leaf", "x");
  temp.Write("tree/top", "x");
  temp.Write("outside/keep", "x");
  // The link leads out of the tree. DeleteTree has to remove the link itself and not enter it, or
  // outside/keep would be lost.
  ASSERT_EQ(0, symlink((root + "/outside").c_str(), (root + "/tree/link").c_str()));
  auto file = PosixItem(root + "/tree/top");
  // On a file the call fails and the file stays, though Delete exists for that purpose.
  EXPECT_FALSE(file->DeleteTree());
  EXPECT_TRUE(Exists(root + "/tree/top"));
  auto tree = PosixItem(root + "/tree");
  EXPECT_TRUE(tree->DeleteTree());
  EXPECT_FALSE(Exists(root + "/tree"));
  EXPECT_TRUE(Exists(root + "/outside/keep"));
}

TEST_F(FolderItemFileOpsTest, WriteProbeLeavesNothingBehind) {
  mkdir((root + "/probe").c_str(), 0700);
  // Occupies the first name the probe would use, so that it has to move on to TestFile0.
  temp.Write("probe/TestFile", "taken");
  temp.Write("probe/file", "abc");
  const std::string folderPath = root + "/probe";
  // Sets a known old time on the folder, after the files are written, as creating an entry moves
  // it. The probe creates and removes a file, so it has to put this time back to pass the check
  // below.
  struct timespec old[2] = {{0, UTIME_OMIT}, {1000000000, 0}};
  utimensat(AT_FDCWD, folderPath.c_str(), old, 0);
  auto folder = PosixItem(folderPath);
  EXPECT_TRUE(folder->FolderItemImp::IsWriteable());
  EXPECT_FALSE(Exists(folderPath + "/TestFile0"));
  EXPECT_EQ(1000000000, ModifiedAt(folderPath));
  auto file = PosixItem(folderPath + "/file");
  // For a file the probe has to find out without changing the content.
  EXPECT_TRUE(file->FolderItemImp::IsWriteable());
  EXPECT_EQ("abc", test::FileText(folderPath + "/file"));
  auto missing = PosixItem(root + "/nowhere/x");
  EXPECT_FALSE(missing->FolderItemImp::IsWriteable());
}

// Another process takes the probe's first name just after the probe found it
// free: a folder whose first child, asked whether it exists, writes its file.
class RacedFolder final : public FolderItemImpUnix {
 public:
  using FolderItemImpUnix::FolderItemImpUnix;
  // A clone starts with its own count of 0, so its first child races as well. The caller owns the
  // result.
  FolderItemImp* Clone() const override { return new RacedFolder(Path()); }
  FolderItemImp* Child(TULOstring name, int32_t) override {
    // mRaced++ yields 0 for the first child and more for later ones, so only the first gets true.
    // The path and the name are joined without a separator, so PathText has to end in a slash for
    // the file to land in the folder.
    return new ArrivingFile((PathText() + test::BytesOf(name)).c_str(), !mRaced++);
  }

 private:
  class ArrivingFile final : public FolderItemImpUnix {
   public:
    ArrivingFile(const char* path, bool raced) : FolderItemImpUnix(path), mRaced(raced) {}
    // The first call creates the file and still answers false, so the answer is out of date when
    // the probe acts on it. The stream is a temporary that closes before the return, and later
    // calls look at the disk.
    bool Exists() override {
      if (!mRaced) return FolderItemImpUnix::Exists();
      mRaced = false;
      std::ofstream(PathText()) << "theirs";
      return false;
    }

   private:
    bool mRaced;
  };
  int mRaced = 0;
};

TEST_F(FolderItemFileOpsTest, WriteProbeNeverEmptiesAFileMadeMeanwhile) {
  mkdir((root + "/raced").c_str(), 0700);
  RacedFolder folder((root + "/raced").c_str());
  // Asking Exists first is not enough here. Only a create that fails on an existing file, as
  // O_EXCL does, leaves the other process's text whole, and the probe still has to succeed under
  // another name.
  EXPECT_TRUE(folder.FolderItemImp::IsWriteable());
  EXPECT_EQ("theirs", test::FileText(root + "/raced/TestFile"));
  EXPECT_FALSE(Exists(root + "/raced/TestFile0"));
}

// A link planted under the probe's name would have the probe create its
// target wherever it points, and then delete only the link.
TEST_F(FolderItemFileOpsTest, WriteProbeNeverCreatesThroughADanglingLink) {
  mkdir((root + "/shared").c_str(), 0700);
  const std::string target = root + "/planted";
  ASSERT_EQ(0, symlink(target.c_str(), (root + "/shared/TestFile").c_str()));
  // The second link serves the probe of a file, the first the probe of the folder. Both point to
  // the same missing target, so a single check covers both.
  ASSERT_EQ(0, symlink(target.c_str(), (root + "/shared/report").c_str()));
  auto folder = PosixItem(root + "/shared");
  auto report = PosixItem(root + "/shared/report");
  EXPECT_TRUE(folder->FolderItemImp::IsWriteable());
  EXPECT_TRUE(report->FolderItemImp::IsWriteable());
  EXPECT_FALSE(Exists(target));
  auto link = PosixItem(root + "/shared/report");
  // The link itself must survive the probe, neither deleted nor replaced by a regular file.
  EXPECT_TRUE(link->Alias());
  EXPECT_FALSE(Exists(root + "/shared/report0"));
}

TEST_F(FolderItemFileOpsTest, ModificationDateRoundTripsInEveryZone) {
  temp.Write("dated", "x");
  for (const char* zone : {"UTC", "Europe/Berlin", "America/Chicago"}) {
    SCOPED_TRACE(zone);
    test::ScopedTimeZone inZone(zone);
    auto item = PosixItem(root + "/dated");
    const double date = item->Modification().seconds;
    // 400 days back is a year and 35 days, which can fall on the other side of a clock change. The
    // time reads back unchanged only if writing and reading both use the offset of that date.
    EXPECT_TRUE(item->SetModification({date - 86400 * 400, false}));
    EXPECT_EQ(date - 86400 * 400, item->Modification().seconds);
    // Eighty years on, past the 32-bit seconds of January 2038.
    EXPECT_TRUE(item->SetModification({date + 86400.0 * 365 * 80, false}));
    // 86400 * 365 * 80 is 2522880000 and would overflow a 32-bit int, so the factor is written as
    // a double. Whole seconds of this size are exact in a double and can be compared directly.
    EXPECT_EQ(date + 86400.0 * 365 * 80, item->Modification().seconds);
    // Put back, so that each zone starts from the same file time.
    EXPECT_TRUE(item->SetModification({date, false}));
    EXPECT_EQ(date, item->Modification().seconds);
  }
}

// A file from summer reads its summer hour in winter and the other way
// round: the wall-clock seconds from 1904 are those of Python's
// datetime.fromtimestamp(fileTime, ZoneInfo(zone)), whatever the season today.
TEST_F(FolderItemFileOpsTest, FileTimesTakeTheOffsetOfTheirOwnSeason) {
  temp.Write("dated", "x");
  const std::string path = root + "/dated";
  const struct {
    const char* zone;
    time_t fileTime;
    // For the first row, 1721037600 is 10:00 UTC: with 2082844800 seconds from 1904 to 1970 and
    // 7200 for summer time it gives 3803889600. Kolkata has the same offset of 19800 all year.
    double local;  // 2024-07-15 12:00:00, 2024-01-15 13:00:00, ...
  } cases[] = {
      {"Europe/Berlin", 1721037600, 3803889600.0},
      {"Europe/Berlin", 1705320000, 3788168400.0},
      {"Asia/Kolkata", 1721037600, 3803902200.0},
      {"Asia/Kolkata", 1705320000, 3788184600.0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.zone) + " " + std::to_string(c.fileTime));
    test::ScopedTimeZone inZone(c.zone);
    const timespec times[2] = {{0, UTIME_OMIT}, {c.fileTime, 0}};
    ASSERT_EQ(utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
    auto item = PosixItem(path);
    EXPECT_EQ(item->Modification().seconds, c.local);
    // No clock change lies within the hour before these times, so an hour less on the clock is
    // exactly 3600 seconds less in the file.
    ASSERT_TRUE(item->SetModification({c.local - 3600, false}));
    EXPECT_EQ(ModifiedAt(path), c.fileTime - 3600);
  }
}

TEST_F(FolderItemFileOpsTest, LaunchRunsProgramsAndShowsEverythingElse) {
  const std::string record = root + "/record";
  // Writes a bar after each argument it gets. The expected "one two|" therefore shows that the
  // parameters arrive as one argument and are not split at the blank.
  const std::string script = temp.Write("tool", "#!/bin/sh\nprintf '%s|' \"$@\" > \"" + record + "\"\n");
  // The execute bit makes this file a program to run. The text file below has none and goes to the
  // browser instead, with its path as the argument.
  chmod(script.c_str(), 0755);
  const std::string browser =
      temp.Write("browser", "#!/bin/sh\nprintf '%s|' \"$@\" > \"" + root + "/shown\"\n");
  chmod(browser.c_str(), 0755);
  setenv("BROWSER", browser.c_str(), 1);
  test::OwnedString parameters(test::MakeString("one two"));
  auto tool = PosixItem(script);
  EXPECT_TRUE(tool->Launch(parameters.s, true));
  temp.Write("text file", "x");
  auto text = PosixItem(root + "/text file");
  EXPECT_TRUE(text->Launch(nullptr, true));
  // Each script writes its file with one printf into a file its shell made
  // empty first: the text is whole once there is any.
  for (int i = 0; i < 6000 && (test::FileText(record).empty() || test::FileText(root + "/shown").empty()); ++i) {
    // Launch does not wait for the program to end. 6000 rounds of 10 milliseconds give both
    // scripts about a minute, after which the checks below fail instead of the test hanging.
    usleep(10000);
  }
  EXPECT_EQ("one two|", test::FileText(record));
  EXPECT_EQ(root + "/text file|", test::FileText(root + "/shown"));
  unsetenv("BROWSER");
}

TEST_F(FolderItemFileOpsTest, FindFolderByCode) {
  const char* home = getenv("HOME");
  // Copied before setenv, which may invalidate the pointer from getenv.
  const std::string saved = home ? home : "";
  setenv("HOME", root.c_str(), 1);
  auto item = PosixItem("/");
  struct Case {
    int32_t code;
    std::string path;
  };
  char cwd[4096];
  ASSERT_NE(nullptr, getcwd(cwd, sizeof cwd));
  // Folders that exist come back with a closing slash. Desktop was not made in this home, so its
  // path is given without one, and the call does not create it.
  for (const Case& c : {Case{1001, "/tmp/"}, Case{1003, root + "/"}, Case{1039, "/var/"}, Case{1002, "(nil)"},
                        Case{1047, std::string(cwd) + "/"}, Case{1009, root + "/Desktop"}}) {
    SCOPED_TRACE(c.code);
    test::Item folder(item->FindFolder(c.code));
    EXPECT_EQ(c.path, PathOf(folder.get()));
  }
  // With HOME gone, a folder that depends on it must come back as nil.
  unsetenv("HOME");
  EXPECT_EQ(nullptr, item->FindFolder(1041));
  if (home) setenv("HOME", saved.c_str(), 1);
}

}  // namespace
}  // namespace kq
