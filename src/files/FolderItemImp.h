// The file-system item behind a FolderItem. Each item has exactly one owner,
// which deletes it; operations that answer an item or a stream answer a new
// object that the caller owns. Strings answered are new references owned by
// the caller. Every operation has a default body, so an implementation
// overrides only what its storage supports; the operations keep their slots
// in the method table, which other parts of the run-time call by number.
#pragma once

#include <cstdint>

#include "files/RandomAccessMechanism.h"
#include "kernel/objects/RuntimeObject.h"
#include "kernel/strings/StringRecord.h"
#include "lang/DateLocalZone.h"

namespace kq {

constexpr int32_t kFolderTemporaryItems = 1001;

// Resolve flags of Item, Child and ResolveAlias: follow symbolic links.
constexpr int32_t kResolveAliases = 64;

class FolderItemImp {
 public:
  FolderItemImp() = default;
  FolderItemImp(const FolderItemImp&) = delete;
  FolderItemImp& operator=(const FolderItemImp&) = delete;

  virtual ~FolderItemImp() = default;
  virtual FolderItemImp* Assign(const FolderItemImp& other);
  // A new item for the same entry; its last error is 0.
  virtual FolderItemImp* Clone() const;
  virtual bool Exists();
  // The item is a symbolic link.
  virtual bool Alias();
  virtual bool Directory();
  virtual bool IsVirtual() const;
  virtual bool ReservedFlag();
  virtual TULOstring Name();
  virtual bool SetName(TULOstring name);
  virtual TULOstring AbsolutePath();
  virtual TULOstring DisplayName();
  virtual bool Rename(TULOstring name);
  virtual bool ExtensionVisible();
  virtual bool SetExtensionVisible(bool visible);
  virtual uint32_t Permissions();
  virtual bool SetPermissions(uint16_t mode);
  virtual bool SetOwner(TULOstring name);
  virtual TULOstring Owner();
  virtual bool SetGroup(TULOstring name);
  virtual TULOstring Group();
  virtual bool Visible();
  virtual bool SetVisible(bool visible);
  virtual bool Locked();
  virtual bool SetLocked(bool locked);
  // The name of the registered file type the item matches best.
  virtual TULOstring Type();
  // relativeTo may be nil; mode 0 keeps both paths, 1 the relative, 2 the absolute one.
  virtual TULOstring SaveInfo(FolderItemImp* relativeTo, int32_t mode);
  virtual TULOstring ShellPath();
  // "file://" and the percent-encoded names from the root down; a folder ends with "/".
  virtual TULOstring URLPath();
  virtual uint32_t MacType();
  virtual bool SetMacType(uint32_t code);
  virtual uint32_t MacCreator();
  virtual bool SetMacCreator(uint32_t code);
  // Dates are wall-clock seconds since 1 January 1904, with the moment
  // they keep where the clock shows the same times twice.
  virtual LocalTime Creation();
  virtual bool SetCreation(const LocalTime& date);
  virtual LocalTime Modification();
  virtual bool SetModification(const LocalTime& date);
  virtual int32_t VRefNum();
  virtual int32_t DirID();
  virtual int32_t ReservedIndex();
  virtual int32_t ReservedCount();
  virtual bool IsReadable();
  // Probes by writing: a file gets its first byte written back, a folder a
  // probe file made and deleted; dates are restored afterwards.
  virtual bool IsWriteable();
  virtual uint64_t Length();
  virtual bool SetLength(uint64_t length);
  virtual int32_t ResourceForkLength();
  // With both flags the stream reads and writes; else it only reads.
  virtual RandomAccessMechanism* OpenStream(bool read, bool write);
  virtual int32_t ReservedHandle();
  virtual FolderItemImp* Parent();
  virtual FolderItemImp* FindFolder(int32_t code);
  virtual int32_t Count();
  // index is 0-based.
  virtual FolderItemImp* Item(int32_t index, int32_t resolveFlags);
  virtual FolderItemImp* Child(TULOstring name, int32_t resolveFlags);
  // This item itself, or nil, when there is nothing to resolve.
  virtual FolderItemImp* ResolveAlias(int32_t resolveFlags);
  virtual void ReservedAction();
  virtual void MakeExecutable();
  virtual bool CreateAsFolder();
  // Creates or empties the file and opens it for reading and writing.
  virtual RandomAccessMechanism* CreateFile(TULOstring typeName);
  virtual bool Delete();
  // A folder with everything in it; false for anything else.
  virtual bool DeleteTree();
  // Into a folder, the copy takes this item's name.
  virtual bool CopyTo(FolderItemImp* destination);
  virtual bool MoveTo(FolderItemImp* destination);
  virtual bool Launch(TULOstring parameters, bool activate);
  virtual bool ReservedLaunch();
  virtual bool OpenStyledEditField(RuntimeObjectHeader* field);
  virtual RuntimeObjectHeader* OpenAsPicture(int32_t vector);
  virtual RuntimeObjectHeader* OpenAsMovie();
  virtual RuntimeObjectHeader* OpenAsSound();
  virtual int32_t PlatformHandle();
  virtual RuntimeObjectHeader* OpenAsIcons();
  virtual RuntimeObjectHeader* OpenAsCursor();
  virtual bool SaveAsPicture(RuntimeObjectHeader* picture, int32_t format);
  virtual bool SaveAsJPEG(RuntimeObjectHeader* picture);
  virtual bool SaveStyledEditField(RuntimeObjectHeader* field);

  // The system error of the last failing operation, 0 when it succeeded.
  int32_t LastError() const { return mLastError; }
  void SetLastError(int32_t error) { mLastError = error; }

 protected:
  int32_t mLastError = 0;
};

// Child with a C text for a name.
FolderItemImp* ChildNamed(FolderItemImp* folder, const char* name, int32_t resolveFlags);

// The picture format that SaveAsJPEG saves.
constexpr int32_t kPictureFormatJPEG = 151;

}  // namespace kq
