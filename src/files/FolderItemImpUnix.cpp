/*
 * Each item is little more than an absolute path: every question about it goes to the file system
 * again by that path, so answers follow the disk and can change between two calls. The constructor
 * completes a path, while WithExactPath takes it as given; after that SetPath is the one place
 * here that replaces it. A final "/" marks a folder, and the helpers at the top look past it when
 * they cut out or replace the name. Many calls leave the cause of a failure in mLastError, but
 * several do not clear it on success, so it means something only after a failure.
 */
#include "files/FolderItemImpUnix.h"

#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "files/FileStatusPosix.h"
#include "files/FileTypes.h"
#include "files/FolderItemWriteProbe.h"
#include "files/RenameNoReplacePosix.h"
#include "files/SaveInfo.h"
#include "kernel/exceptions/RuntimeAssert.h"
#include "kernel/platform/ShowURLPosix.h"
#include "kernel/strings/ExportedStrings.h"
#include "kernel/strings/StringUTF8Text.h"

namespace kq {
namespace {

constexpr uint32_t kPermissionBits = 07777;
constexpr char kShellSpecials[] = "'\"\\()& ";

bool EndsWithSlash(const std::string& path) { return !path.empty() && path.back() == '/'; }

// Where the name starts: after the last "/" before the final byte.
size_t NameStart(const std::string& path) {
  // The search starts one byte before the last, so a folder's own final "/" is not taken for the
  // separator: "/a/b/" finds the "/" at 2 and answers 3. The root has nothing before its last byte
  // and gets npos.
  if (path.size() < 2) return std::string::npos;
  const size_t slash = path.rfind('/', path.size() - 2);
  return slash == std::string::npos ? std::string::npos : slash + 1;
}

std::string NameOf(const std::string& path) {
  // The root is its own name; without this case it would come out empty.
  if (path == "/") return path;
  const size_t start = NameStart(path);
  if (start == std::string::npos) return std::string();
  std::string name = path.substr(start);
  if (EndsWithSlash(name)) name.pop_back();
  return name;
}

TULOstring StringOf(const std::string& text) { return StringFromUTF8Text(text); }

}  // namespace

FolderItemImpUnix::FolderItemImpUnix(const char* path) {
  std::string text = path;
  if (text.empty() || text[0] != '/') {
    // The folder's final "/" is taken off before joining, so that exactly one separates the parts,
    // also when the folder is the root. "docs" beside a program in "/opt/app/" becomes
    // "/opt/app/docs", and gains a "/" below if that is a folder.
    std::string folder = ApplicationPathText(true);
    if (EndsWithSlash(folder)) folder.pop_back();
    text = folder + "/" + text;
  }
  if (!EndsWithSlash(text) && IsFolderPath(text.c_str())) text += '/';
  SetPath(text);
}

// The disk is not looked at, so no final "/" is added for a folder; a caller that knows the kind
// supplies it. The caller owns the new item.
FolderItemImpUnix* FolderItemImpUnix::WithExactPath(const std::string& path) {
  FolderItemImpUnix* item = new FolderItemImpUnix;
  item->SetPath(path);
  return item;
}

FolderItemImpUnix::~FolderItemImpUnix() { StringRelease(mPath); }

void FolderItemImpUnix::SetPath(const std::string& path) {
  StringRelease(mPath);
  mPath = StringFromBytes(path.data(), static_cast<uint32_t>(path.size()), kEncodingUTF8);
  // The cached entries belong to the old path and must not answer for the new one.
  mListing.reset();
}

FolderItemImp* FolderItemImpUnix::Assign(const FolderItemImp& other) {
  // This check has to come before the cast below, which is unchecked and holds only for items that
  // are not virtual. A refused assignment leaves the path as it was.
  if (other.IsVirtual()) {
    ReportFailure("Common/Linux/FolderItemImpUnix", __LINE__, "not other.IsVirtual()");
    return this;
  }
  SetPath(static_cast<const FolderItemImpUnix&>(other).PathText());
  return this;
}

FolderItemImp* FolderItemImpUnix::Clone() const { return WithExactPath(PathText()); }

bool FolderItemImpUnix::Exists() {
  // access follows links, so a link whose target is gone does not exist by this test, though Alias
  // still answers true for it.
  if (access(Path(), F_OK) == 0) return true;
  mLastError = errno;
  return false;
}

bool FolderItemImpUnix::Alias() {
  FileStatus status;
  if (StatusOfLink(Path(), &status)) return S_ISLNK(status.mode);
  mLastError = errno;
  return false;
}

bool FolderItemImpUnix::Directory() {
  FileStatus status;
  if (StatusOfLink(Path(), &status)) return S_ISDIR(status.mode);
  mLastError = errno;
  return false;
}

TULOstring FolderItemImpUnix::Name() { return StringOf(NameOf(PathText())); }
TULOstring FolderItemImpUnix::AbsolutePath() { return StringShare(mPath); }
TULOstring FolderItemImpUnix::DisplayName() { return Name(); }
bool FolderItemImpUnix::Rename(TULOstring name) { return SetName(name); }

// Renames the entry on disk if there is one, and otherwise only changes the path the item holds.
// On failure the path stays as it was.
bool FolderItemImpUnix::SetName(TULOstring name) {
  const std::string path = PathText();
  const size_t start = NameStart(path);
  const std::string text = StringUTF8Text(name);
  // The length 2 keeps the NUL in the search set; a plain literal would end before it. The root
  // fails here too, since it has no name part to replace.
  if (start == std::string::npos || text.empty() || text.find_first_of(std::string("/\0", 2)) != std::string::npos) {
    mLastError = EINVAL;
    return false;
  }
  const std::string renamed = path.substr(0, start) + text;
  mLastError = 0;
  // "/a/b/" renamed to "b" gives "/a/b", which is the same entry. It must skip the rename, which
  // refuses a taken name and would find the entry itself in the way.
  const bool sameName = renamed == path || renamed + "/" == path;
  if (!sameName && Exists() && RenameNoReplace(Path(), renamed.c_str()) != 0) {
    mLastError = errno;
    return false;
  }
  // Exists leaves its error behind when nothing bears the old path, which is no failure here.
  mLastError = 0;
  SetPath(renamed);
  return true;
}

uint32_t FolderItemImpUnix::Permissions() {
  FileStatus status;
  // 0 stands both for a file without any permission and for one whose status cannot be read.
  return StatusOfPath(Path(), &status) ? status.mode & kPermissionBits : 0;
}

bool FolderItemImpUnix::SetPermissions(uint16_t mode) {
  if (mode > kPermissionBits) {
    mLastError = EINVAL;
    return false;
  }
  mLastError = 0;
  if (chmod(Path(), mode) == 0) return true;
  mLastError = errno;
  return false;
}

namespace {

bool ChangeOwnership(const char* path, uid_t user, gid_t group, int32_t* error) {
  *error = 0;
  if (chown(path, user, group) == 0) return true;
  *error = errno;
  return false;
}

}  // namespace

bool FolderItemImpUnix::SetOwner(TULOstring name) {
  const passwd* user = getpwnam(StringUTF8Text(name).c_str());
  if (!user) return false;
  // An id of -1 tells chown to leave that one alone, so the owner changes without the group;
  // SetGroup does the reverse.
  return ChangeOwnership(Path(), user->pw_uid, static_cast<gid_t>(-1), &mLastError);
}

TULOstring FolderItemImpUnix::Owner() {
  FileStatus status;
  if (!StatusOfPath(Path(), &status)) return nullptr;
  const passwd* user = getpwuid(status.user);
  return user ? StringOf(user->pw_name) : nullptr;
}

bool FolderItemImpUnix::SetGroup(TULOstring name) {
  const group* found = getgrnam(StringUTF8Text(name).c_str());
  if (!found) return false;
  return ChangeOwnership(Path(), static_cast<uid_t>(-1), found->gr_gid, &mLastError);
}

TULOstring FolderItemImpUnix::Group() {
  FileStatus status;
  if (!StatusOfPath(Path(), &status)) return nullptr;
  const group* found = getgrgid(status.group);
  return found ? StringOf(found->gr_name) : nullptr;
}

bool FolderItemImpUnix::Visible() {
  const std::string name = NameOf(PathText());
  // An empty name counts as visible, which also keeps name[0] from being read as a dot.
  return name.empty() || name[0] != '.';
}

bool FolderItemImpUnix::SetVisible(bool visible) {
  if (Visible() == visible) return true;
  const std::string name = NameOf(PathText());
  // Visible differs from the wish at this point, so a name to be shown surely starts with the "."
  // that substr(1) removes: ".notes" becomes "notes". SetName then does the checks and the rename.
  TULOstring renamed = StringOf(visible ? name.substr(1) : "." + name);
  const bool done = SetName(renamed);
  StringRelease(renamed);
  return done;
}

bool FolderItemImpUnix::Locked() { return !IsWriteable(); }
bool FolderItemImpUnix::SetLocked(bool) { return false; }

TULOstring FolderItemImpUnix::Type() { return FileTypeFindBestMatch(mPath); }

TULOstring FolderItemImpUnix::SaveInfo(FolderItemImp* relativeTo, int32_t mode) {
  // Without a base there is nothing to be relative to, so only the absolute path can be saved.
  if (!relativeTo) mode = kSaveInfoAbsolutePath;
  const std::string relative = mode != kSaveInfoAbsolutePath ? RelativePath(relativeTo) : std::string();
  return SaveInfoBlob(relative, PathText(), mode);
}

TULOstring FolderItemImpUnix::ShellPath() { return EscapeCharacters(mPath, kShellSpecials); }

bool FolderItemImpUnix::IsReadable() {
  mLastError = 0;
  if (access(Path(), R_OK) == 0) return true;
  mLastError = errno;
  return false;
}

bool FolderItemImpUnix::IsWriteable() {
  if (access(Path(), W_OK) == 0) return true;
  // A refusal by access is not the last word; the probe decides.
  return ProbeWriteable(this);
}

uint64_t FolderItemImpUnix::Length() {
  FileStatus status;
  if (StatusOfPath(Path(), &status)) return status.size;
  mLastError = errno;
  return 0;
}

bool FolderItemImpUnix::SetLength(uint64_t length) {
  mLastError = 0;
  if (length <= INT64_MAX && truncate64(Path(), static_cast<off64_t>(length)) == 0) return true;
  // A length above INT64_MAX would turn negative as off64_t, so truncate64 is not called for it
  // and errno says nothing about this case.
  mLastError = length > INT64_MAX ? EINVAL : errno;
  return false;
}

FolderItemImp* FolderItemImpUnix::Parent() {
  std::string path = PathText();
  if (path == "/") return nullptr;
  if (EndsWithSlash(path)) path.pop_back();
  const size_t slash = path.rfind('/');
  if (slash == std::string::npos) return nullptr;
  // The "/" is kept, as the parent is a folder: "/a/b/" gives "/a/", and "/a" gives "/". The
  // caller owns the result.
  return FolderItemImpFromPath(path.substr(0, slash + 1));
}

std::string AbsolutePathText(FolderItemImp* item) {
  TULOstring path = item->AbsolutePath();
  std::string text = StringUTF8Text(path);
  // AbsolutePath hands out a reference of its own, which is given back once the text is copied.
  StringRelease(path);
  return text;
}

}  // namespace kq
