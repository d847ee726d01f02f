// A file-system item of the POSIX file system, named by its absolute path in
// UTF-8. A path that named an existing folder when the item was made ends
// with "/"; the root is "/".
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "files/FileStatusPosix.h"
#include "files/FolderItemImp.h"
#include "kernel/strings/StringRecord.h"

namespace kq {

// A folder's entries as a Count or Item call read them, and how the folder
// looked then; Items at any index reuse them while the folder is unchanged.
struct FolderListing {
  std::string prefix;  // the folder's path with its final "/"
  uint64_t device = 0;
  uint64_t inode = 0;
  FileTime modified;
  FileTime changed;
  int32_t error = 0;  // why the folder could not be read
  std::vector<std::string> names;
  std::vector<unsigned char> types;  // as readdir tells them; DT_UNKNOWN where it does not
};

// The folder holding the entry at path, with its final "/", and the entry's
// name; false for a path without a folder part ("/", "name").
bool SplitEntryPath(const std::string& path, std::string* folder, std::string* name);

// After the entry of the name was deleted from the folder (with its final
// "/"), which looked as before says just before: the folder's latest listing
// drops the name and takes the folder's new look, so that walking a folder
// while emptying it does not read it again for every item.
void FolderListingEntryDeleted(const std::string& folder, const std::string& name, const FileStatus& before);

class FolderItemImpUnix : public FolderItemImp {
 public:
  // A relative path counts from the application's folder.
  explicit FolderItemImpUnix(const char* path);
  // An item that takes the text unchanged as its path.
  static FolderItemImpUnix* WithExactPath(const std::string& path);
  ~FolderItemImpUnix() override;

  FolderItemImp* Assign(const FolderItemImp& other) override;
  FolderItemImp* Clone() const override;
  bool Exists() override;
  bool Alias() override;
  // A link to a folder is not a folder.
  bool Directory() override;
  TULOstring Name() override;
  bool SetName(TULOstring name) override;
  TULOstring AbsolutePath() override;
  TULOstring DisplayName() override;
  bool Rename(TULOstring name) override;
  uint32_t Permissions() override;
  // Refuses mode words above 0o7777.
  bool SetPermissions(uint16_t mode) override;
  bool SetOwner(TULOstring name) override;
  TULOstring Owner() override;
  bool SetGroup(TULOstring name) override;
  TULOstring Group() override;
  bool Visible() override;
  bool SetVisible(bool visible) override;
  bool Locked() override;
  bool SetLocked(bool locked) override;
  // The registered file type whose extension ends the path.
  TULOstring Type() override;
  TULOstring SaveInfo(FolderItemImp* relativeTo, int32_t mode) override;
  TULOstring ShellPath() override;
  // From the status-change time.
  LocalTime Creation() override;
  LocalTime Modification() override;
  bool SetModification(const LocalTime& date) override;
  bool IsReadable() override;
  bool IsWriteable() override;
  uint64_t Length() override;
  bool SetLength(uint64_t length) override;
  RandomAccessMechanism* OpenStream(bool read, bool write) override;
  // Nil for the root.
  FolderItemImp* Parent() override;
  FolderItemImp* FindFolder(int32_t code) override;
  // Entries other than "." and "..", hidden ones included.
  int32_t Count() override;
  // In directory order.
  FolderItemImp* Item(int32_t index, int32_t resolveFlags) override;
  // Nil unless this is an existing folder; "." is this folder, ".." its parent.
  FolderItemImp* Child(TULOstring name, int32_t resolveFlags) override;
  // One level of link; a relative target counts from the link's folder.
  FolderItemImp* ResolveAlias(int32_t resolveFlags) override;
  void MakeExecutable() override;
  // The path ends with "/" afterwards, made or not.
  bool CreateAsFolder() override;
  // POSIX files have no type; a trailing "/" is dropped from the path first.
  RandomAccessMechanism* CreateFile(TULOstring typeName) override;
  // A folder only when it is empty.
  bool Delete() override;
  bool CopyTo(FolderItemImp* destination) override;
  // The item keeps its old path.
  bool MoveTo(FolderItemImp* destination) override;
  // Runs an executable file in the background; opens anything else with the desktop.
  bool Launch(TULOstring parameters, bool activate) override;
  RuntimeObjectHeader* OpenAsMovie() override;
  RuntimeObjectHeader* OpenAsSound() override;
  // The format comes from the name or the first bytes; vector pictures do not open.
  RuntimeObjectHeader* OpenAsPicture(int32_t vector) override;
  // Answers false with the last error set when the file cannot be written.
  bool SaveAsPicture(RuntimeObjectHeader* picture, int32_t format) override;

  // An empty file where nothing bears the path yet; false with the last
  // error (EEXIST when the name is taken) otherwise.
  bool CreateEmptyFileExclusively();

  // The path of this item relative to the base's folder, which ResolveRelativePath turns back into it.
  virtual std::string RelativePath(FolderItemImp* base);

  // UTF-8; never nil.
  const char* Path() const { return StringCStringConst(&mPath); }
  std::string PathText() const { return std::string(Path(), StringLength(mPath)); }
  // Takes the text unchanged.
  void SetPath(const std::string& path);

 private:
  // The folder's entries, read again unless the cached ones still hold;
  // called with the listing lock held.
  const FolderListing* EntriesFor(bool fresh);
  bool RunTool(const char* const argv[], const std::string& target);

  FolderItemImpUnix() = default;

  TULOstring mPath = nullptr;
  std::shared_ptr<FolderListing> mListing;
};

// Nil for a path holding a NUL; with parentMissing, that flag is set when the parent is missing.
FolderItemImpUnix* FolderItemImpUnixConstruct(const std::string& path, bool* parentMissing);
FolderItemImpUnix* FolderItemImpFromPath(const std::string& path);
// Nil unless the URL is "file://" and an absolute path without NULs.
FolderItemImpUnix* FolderItemImpFromURLPath(TULOstring url);
// Nil unless the blob is a readable SaveInfo naming a path.
FolderItemImpUnix* FolderItemImpUnixFromSaveInfo(TULOstring blob, FolderItemImp* relativeTo);
FolderItemImpUnix* NewFolderItemImpUnixForApplication();

// The executable's full path, or its folder (ending with "/") when folderOnly.
std::string ApplicationPathText(bool folderOnly);
// The same as a new string (encoding 0x600).
TULOstring GetApplicationPath(bool folderOnly);

// The relative text walked from the base's folder; ".." stops at the root.
std::string ResolveRelativePath(const std::string& relative, FolderItemImp* base);

// AbsolutePath as text.
std::string AbsolutePathText(FolderItemImp* item);

}  // namespace kq
