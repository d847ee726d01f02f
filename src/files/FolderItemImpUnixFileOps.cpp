#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <climits>
#include <memory>
#include <string>

#include "files/DataFile.h"
#include "files/FileCopyPosix.h"
#include "files/FileStatusPosix.h"
#include "files/FolderItemImpUnix.h"
#include "files/FolderItemMediaPoint.h"
#include "files/TemporaryItems.h"
#include "kernel/exceptions/RuntimeAssert.h"
#include "kernel/platform/ShellCommandPosix.h"
#include "kernel/platform/ShowURLPosix.h"
#include "kernel/strings/ExportedStrings.h"
#include "kernel/strings/StringUTF8Text.h"

namespace kq {
namespace {

constexpr char kSourcePath[] = "Common/Linux/FolderItemImpUnix";
constexpr mode_t kAnyExecuteBit = S_IXUSR | S_IXGRP | S_IXOTH;

// A fixed folder of the system by folder-type code; "" for none.
std::string FolderOfCode(int32_t code) {
  switch (code) {
    case 1001: return "/tmp";
    case 1003:
    case 1006:
    case 1041: {
      const char* home = getenv("HOME");
      return home ? home : "";
    }
    case 1009: {
      const char* home = getenv("HOME");
      return home ? std::string(home) + "/Desktop" : "";
    }
    case 1034: return "/etc";
    case 1035: return "/bin";
    case 1036: return "/usr/bin";
    case 1037: return "/sbin";
    case 1038: return "/usr/sbin";
    case 1039: return "/var";
    case 1040: return "/var/log";
    case 1042: return "/home";
    case 1043: return "/mnt";
    case 1044: return "/lib";
    case 1045: return "/usr/lib";
    case 1047: {
      char folder[PATH_MAX];
      return getcwd(folder, sizeof folder) ? folder : "";
    }
    default: return "";
  }
}

}  // namespace

RandomAccessMechanism* FolderItemImpUnix::OpenStream(bool read, bool write) {
  mLastError = 0;
  return OpenDataFileByPathMode(Path(), read && write ? kDataFileReadWrite : kDataFileReadOnly, &mLastError);
}

RandomAccessMechanism* FolderItemImpUnix::CreateFile(TULOstring) {
  std::string path = PathText();
  if (path.size() > 1 && path.back() == '/') {
    path.pop_back();
    SetPath(path);
  }
  mLastError = 0;
  return OpenDataFileByPath(path.c_str(), &mLastError);
}

// A temporary item's name is held by an empty file until its user decides
// what the item becomes.
bool FolderItemImpUnix::CreateAsFolder() {
  mLastError = 0;
  bool made = mkdir(Path(), 0777) == 0;
  int32_t error = made ? 0 : errno;
  if (error == EEXIST && GiveUpReservedName(PathText())) {
    made = mkdir(Path(), 0777) == 0;
    error = made ? 0 : errno;
  }
  mLastError = error;
  const std::string path = PathText();
  if (path.back() != '/') SetPath(path + "/");
  return made;
}

bool FolderItemImpUnix::CreateEmptyFileExclusively() {
  mLastError = 0;
  const int descriptor = open(Path(), O_WRONLY | O_CREAT | O_EXCL, 0666);
  if (descriptor < 0) {
    mLastError = errno;
    return false;
  }
  close(descriptor);
  return true;
}

bool FolderItemImpUnix::Delete() {
  mLastError = 0;
  std::string folder;
  std::string name;
  FileStatus before;
  const bool folderKnown = SplitEntryPath(PathText(), &folder, &name) && StatusOfPath(folder.c_str(), &before);
  // remove() tries unlink and takes a folder out with rmdir when unlink says
  // it is one: no look at the entry first, which emptying a folder would pay
  // for every item.
  if (std::remove(Path()) != 0) {
    mLastError = errno;
    return false;
  }
  if (folderKnown) FolderListingEntryDeleted(folder, name, before);
  return true;
}

FolderItemImp* FolderItemImpUnix::FindFolder(int32_t code) {
  const std::string folder = FolderOfCode(code);
  return folder.empty() ? nullptr : FolderItemImpFromPath(folder);
}

namespace {

// Why a copy or move to the target could not be made, as far as the source and
// the folder that was to receive it tell; EIO when they look fine.
int32_t CauseOfFailedTransfer(const char* source, const std::string& target) {
  if (access(source, F_OK) != 0) return errno;
  std::string folder = target;
  if (!IsFolderPath(folder.c_str())) {
    const size_t slash = folder.find_last_of('/', folder.size() > 1 ? folder.size() - 2 : 0);
    folder = slash == std::string::npos || slash == 0 ? "/" : folder.substr(0, slash);
  }
  FileStatus status;
  if (!StatusOfPath(folder.c_str(), &status)) return errno;
  if (!S_ISDIR(status.mode)) return ENOTDIR;
  if (access(folder.c_str(), W_OK) != 0) return errno;
  return EIO;
}

}  // namespace

// The tool runs without a shell, so no character of a name can reach one.
// Its status tells only success.
bool FolderItemImpUnix::RunTool(const char* const argv[], const std::string& target) {
  if (RunProgramForStatus(argv[0], argv) == 0) return true;
  mLastError = CauseOfFailedTransfer(Path(), target);
  return false;
}

namespace {

// The bits "chmod +x" gives: execute wherever the file-creation mask allows.
// The mask is read, not set and restored, which another thread could see.
mode_t ExecuteBitsAllowed() {
  mode_t mask = 022;
  if (FILE* status = std::fopen("/proc/self/status", "re")) {
    char line[128];
    while (std::fgets(line, sizeof line, status)) {
      unsigned value = 0;
      if (std::sscanf(line, "Umask: %o", &value) == 1) {
        mask = static_cast<mode_t>(value & 0777);
        break;
      }
    }
    std::fclose(status);
  }
  return kAnyExecuteBit & ~mask;
}

}  // namespace

bool FolderItemImpUnix::CopyTo(FolderItemImp* destination) {
  mLastError = 0;
  if (!destination) {
    ReportFailure(kSourcePath, __LINE__, "destination");
    return false;
  }
  // A virtual item's path names a place inside its volume, not on this disk.
  if (destination->IsVirtual()) return FolderItemImp::CopyTo(destination);
  mLastError = CopyFileKeepingModeAndTimes(Path(), AbsolutePathText(destination));
  return mLastError == 0;
}

bool FolderItemImpUnix::MoveTo(FolderItemImp* destination) {
  mLastError = 0;
  if (!destination) {
    ReportFailure(kSourcePath, __LINE__, "destination");
    return false;
  }
  if (destination->IsVirtual()) return FolderItemImp::MoveTo(destination);
  const std::string target = AbsolutePathText(destination);
  if (rename(Path(), TransferTargetPath(Path(), target).c_str()) == 0) return true;
  mLastError = errno;
  // Across file systems no system call moves: the tool copies and deletes.
  if (mLastError != EXDEV) return false;
  const char* const argv[] = {"mv", "-f", "--", Path(), target.c_str(), nullptr};
  return RunTool(argv, target);
}

void FolderItemImpUnix::MakeExecutable() {
  FileStatus status;
  if (StatusOfPath(Path(), &status)) chmod(Path(), (status.mode & 07777) | ExecuteBitsAllowed());
}

bool FolderItemImpUnix::Launch(TULOstring parameters, bool) {
  const std::string arguments = StringUTF8Text(parameters);
  FileStatus status;
  const bool found = StatusOfPath(Path(), &status);
  if (!found || (!S_ISDIR(status.mode) && (status.mode & kAnyExecuteBit) != 0)) {
    const char* const withArguments[] = {Path(), arguments.c_str(), nullptr};
    const char* const alone[] = {Path(), nullptr};
    return StartProgramNoWait(Path(), arguments.empty() ? alone : withArguments);
  }
  const std::string target = arguments.empty() ? PathText() : PathText() + " " + arguments;
  TULOstring url = StringFromUTF8Text(target);
  ShowURL(url, false);
  StringRelease(url);
  return true;
}

RuntimeObjectHeader* FolderItemImpUnix::OpenAsMovie() {
  if (!Exists()) return nullptr;
  return gFolderItemMedia->openMovie(Clone());
}

RuntimeObjectHeader* FolderItemImpUnix::OpenAsSound() { return gFolderItemMedia->openSound(Clone()); }

}  // namespace kq
