/*
 * Gives file-system items their fallback behavior: plain queries answer neutral values and changes
 * are refused. Copying, moving, deleting a tree and building a URL are composed here from the
 * virtual primitives, such as OpenStream, CreateFile, Delete, Item, Name and Parent, so overriding
 * a primitive changes these operations too. Items and streams obtained on the way are held in
 * unique_ptr, while strings are released by hand with StringRelease.
 */
#include "files/FolderItemImp.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "files/FolderItemWriteProbe.h"
#include "kernel/strings/ExportedStrings.h"
#include "kernel/strings/StringUTF8Text.h"
#include "kernel/strings/StringUtils.h"

namespace kq {
namespace {

constexpr uint32_t kUnknownCode = 0x3F3F3F3F;  // "????"
constexpr uint32_t kCopyChunk = 4096;

}  // namespace

// Copies nothing, so an implementation with state of its own has to override this.
FolderItemImp* FolderItemImp::Assign(const FolderItemImp&) { return this; }
// Makes a plain FolderItemImp whatever the class of this item, so a derived class needs its own
// override to keep its behavior. The last error stays 0 because Assign does not copy it.
FolderItemImp* FolderItemImp::Clone() const {
  FolderItemImp* clone = new FolderItemImp;
  clone->Assign(*this);
  return clone;
}
bool FolderItemImp::Exists() { return false; }
bool FolderItemImp::Alias() { return false; }
bool FolderItemImp::Directory() { return false; }
bool FolderItemImp::IsVirtual() const { return false; }
bool FolderItemImp::ReservedFlag() { return false; }
TULOstring FolderItemImp::Name() { return nullptr; }
bool FolderItemImp::SetName(TULOstring) { return false; }
// Name is the root of a chain: this and DisplayName fall back on it, and ShellPath falls back on
// this. The new reference passes through to the caller.
TULOstring FolderItemImp::AbsolutePath() { return Name(); }
TULOstring FolderItemImp::DisplayName() { return Name(); }
bool FolderItemImp::Rename(TULOstring name) { return SetName(name); }
bool FolderItemImp::ExtensionVisible() { return true; }
bool FolderItemImp::SetExtensionVisible(bool) { return false; }
uint32_t FolderItemImp::Permissions() { return 0; }
bool FolderItemImp::SetPermissions(uint16_t) { return false; }
bool FolderItemImp::SetOwner(TULOstring) { return false; }
TULOstring FolderItemImp::Owner() { return nullptr; }
bool FolderItemImp::SetGroup(TULOstring) { return false; }
TULOstring FolderItemImp::Group() { return nullptr; }
bool FolderItemImp::Visible() { return true; }
bool FolderItemImp::SetVisible(bool) { return false; }
bool FolderItemImp::Locked() { return false; }
bool FolderItemImp::SetLocked(bool) { return false; }
TULOstring FolderItemImp::Type() { return nullptr; }
TULOstring FolderItemImp::SaveInfo(FolderItemImp*, int32_t) { return nullptr; }
TULOstring FolderItemImp::ShellPath() { return AbsolutePath(); }
uint32_t FolderItemImp::MacType() { return kUnknownCode; }
bool FolderItemImp::SetMacType(uint32_t) { return false; }
uint32_t FolderItemImp::MacCreator() { return kUnknownCode; }
bool FolderItemImp::SetMacCreator(uint32_t) { return false; }
LocalTime FolderItemImp::Creation() { return {0.0, false}; }
bool FolderItemImp::SetCreation(const LocalTime&) { return false; }
LocalTime FolderItemImp::Modification() { return Creation(); }
bool FolderItemImp::SetModification(const LocalTime&) { return false; }
int32_t FolderItemImp::VRefNum() { return 0; }
int32_t FolderItemImp::DirID() { return 0; }
int32_t FolderItemImp::ReservedIndex() { return -1; }
int32_t FolderItemImp::ReservedCount() { return 0; }
bool FolderItemImp::IsReadable() { return true; }
bool FolderItemImp::IsWriteable() { return ProbeWriteable(this); }
uint64_t FolderItemImp::Length() { return 0; }
bool FolderItemImp::SetLength(uint64_t) { return false; }
int32_t FolderItemImp::ResourceForkLength() { return 0; }
RandomAccessMechanism* FolderItemImp::OpenStream(bool, bool) { return nullptr; }
int32_t FolderItemImp::ReservedHandle() { return -1; }
FolderItemImp* FolderItemImp::Parent() { return nullptr; }
FolderItemImp* FolderItemImp::FindFolder(int32_t) { return nullptr; }
int32_t FolderItemImp::Count() { return 0; }
FolderItemImp* FolderItemImp::Item(int32_t, int32_t) { return nullptr; }
FolderItemImp* FolderItemImp::Child(TULOstring, int32_t) { return nullptr; }
// The answer can be the very object it was called on, so a caller compares the pointers before
// deleting either, or it would delete one item twice.
FolderItemImp* FolderItemImp::ResolveAlias(int32_t) { return this; }
void FolderItemImp::ReservedAction() {}
void FolderItemImp::MakeExecutable() {}
bool FolderItemImp::CreateAsFolder() { return false; }
RandomAccessMechanism* FolderItemImp::CreateFile(TULOstring) { return nullptr; }
bool FolderItemImp::Delete() { return false; }
bool FolderItemImp::Launch(TULOstring, bool) { return false; }
bool FolderItemImp::ReservedLaunch() { return false; }
bool FolderItemImp::OpenStyledEditField(RuntimeObjectHeader*) { return false; }
RuntimeObjectHeader* FolderItemImp::OpenAsPicture(int32_t) { return nullptr; }
RuntimeObjectHeader* FolderItemImp::OpenAsMovie() { return nullptr; }
RuntimeObjectHeader* FolderItemImp::OpenAsSound() { return nullptr; }
int32_t FolderItemImp::PlatformHandle() { return 0; }
RuntimeObjectHeader* FolderItemImp::OpenAsIcons() { return nullptr; }
RuntimeObjectHeader* FolderItemImp::OpenAsCursor() { return nullptr; }
bool FolderItemImp::SaveAsPicture(RuntimeObjectHeader*, int32_t) { return false; }
bool FolderItemImp::SaveAsJPEG(RuntimeObjectHeader* picture) { return SaveAsPicture(picture, kPictureFormatJPEG); }
bool FolderItemImp::SaveStyledEditField(RuntimeObjectHeader*) { return false; }

// The && keeps the source when the copy fails. False can also mean that the copy was made but the
// source could not be deleted.
bool FolderItemImp::MoveTo(FolderItemImp* destination) { return CopyTo(destination) && Delete(); }

namespace {

// A source of unknown length (a device, a file of /proc) is copied until a
// read brings nothing without an error.
bool CopyBytes(RandomAccessMechanism* source, RandomAccessMechanism* target) {
  uint8_t buffer[kCopyChunk];
  int64_t remaining = source->Length();
  // Fixed before the loop, since remaining is counted down in both cases. A length of 0 is known
  // and copies nothing successfully.
  const bool toTheEnd = remaining < 0;
  // The end test below reads this field, so an old error would make a normal end look like a
  // failure.
  source->lastErrorCode = 0;
  while (toTheEnd || remaining > 0) {
    // A source of 10000 bytes is read in chunks of 4096, 4096 and 1808. The minimum is taken in 64
    // bits, so the cast cannot cut it off.
    const uint32_t chunk = toTheEnd ? kCopyChunk : static_cast<uint32_t>(std::min<int64_t>(kCopyChunk, remaining));
    uint32_t got = 0;
    // With a known length a failed read means that bytes are missing, so the answer is false.
    if (!source->Read(buffer, chunk, &got)) return toTheEnd && got == 0 && source->lastErrorCode == 0;
    // Writes what was read, not what was asked for; after a short read the rest of the buffer is
    // not part of the source.
    if (!target->Write(buffer, got)) return false;
    remaining -= got;
  }
  return true;
}

}  // namespace

bool FolderItemImp::CopyTo(FolderItemImp* destination) {
  // Comes before anything is opened, because target->Delete() below would remove the item itself.
  if (destination == this) return true;
  if (!destination) return false;
  // Opened before the destination is touched, so an unreadable source leaves the existing target
  // as it was.
  std::unique_ptr<RandomAccessMechanism> source(OpenStream(true, false));
  if (!source) return false;
  std::unique_ptr<FolderItemImp> child;
  FolderItemImp* target = destination;
  if (destination->Directory()) {
    TULOstring name = Name();
    // child owns the item and target only borrows it, so child must live until the end. The flag
    // follows a link of that name to its target.
    child.reset(destination->Child(name, kResolveAliases));
    StringRelease(name);
    if (!child) return false;
    target = child.get();
  }
  // The result is ignored, since there may be nothing to delete; CreateFile decides whether the
  // copy can go on.
  target->Delete();
  std::unique_ptr<RandomAccessMechanism> output(target->CreateFile(nullptr));
  if (!output) return false;
  bool copied = CopyBytes(source.get(), output.get());
  source.reset();
  output.reset();
  // Both streams are closed by now. A target that refuses the codes does not make the copy fail.
  if (copied) {
    target->SetMacType(MacType());
    target->SetMacCreator(MacCreator());
  }
  return copied;
}

bool FolderItemImp::DeleteTree() {
  if (!Directory()) return false;
  const int32_t count = Count();
  std::vector<std::unique_ptr<FolderItemImp>> children;
  // All children are fetched before any is deleted, since deleting can shift the indexes: once
  // child 0 is gone, the former child 1 could be at 0 and be passed over. Flag 0 does not ask for
  // links to be followed.
  for (int32_t i = 0; i < count; ++i) children.emplace_back(Item(i, 0));
  bool deleted = true;
  for (const std::unique_ptr<FolderItemImp>& child : children) {
    if (!child) continue;
    deleted = child->Directory() ? child->DeleteTree() : child->Delete();
    if (!deleted) {
      // The child is destroyed on return, so its error has to be taken over here.
      mLastError = child->LastError();
      break;
    }
  }
  return Delete() && deleted;
}

// Every step up takes a name and its "/" off the path, so an item has no more
// ancestors than its path has bytes; a walk that goes on longer is in a cycle
// of a damaged volume and names nothing.
TULOstring FolderItemImp::URLPath() {
  std::vector<std::string> names;
  const bool folder = Directory();
  TULOstring path = AbsolutePath();
  // For "/a/b" the length is 4 and the limit 5, while the walk takes three steps: b, a and the
  // root. The sum is made in 64 bits so that it cannot wrap.
  const uint64_t maxSteps = uint64_t{StringLength(path)} + 1;
  StringRelease(path);
  std::unique_ptr<FolderItemImp> owned;
  uint64_t steps = 0;
  for (FolderItemImp* item = this; item; ++steps) {
    if (steps > maxSteps) return StringFromBytes("", 0, kEncodingUTF8);
    TULOstring name = item->Name();
    const std::string text = StringUTF8Text(name);
    StringRelease(name);
    // The root adds no name, because the separators are put in when the names are joined.
    if (text != "/") {
      TULOstring plain = StringFromUTF8Text(text);
      // Each name is encoded alone, so the slashes that join them stay unencoded.
      TULOstring encoded = StringPercentEncode(plain);
      names.push_back(StringUTF8Text(encoded));
      StringRelease(encoded);
      StringRelease(plain);
    }
    // Parent is called before reset deletes the item it is called on. The starting item is never
    // put into owned.
    owned.reset(item->Parent());
    item = owned.get();
  }
  std::string url = "file://";
  for (auto name = names.rbegin(); name != names.rend(); ++name) url += "/" + *name;
  if (folder || names.empty()) url += "/";
  return StringFromBytes(url.data(), static_cast<uint32_t>(url.size()), kEncodingUTF8);
}

// The temporary string lives only for the call. The child belongs to the caller and can be nil;
// folder must not be.
FolderItemImp* ChildNamed(FolderItemImp* folder, const char* name, int32_t resolveFlags) {
  TULOstring text = StringFromUTF8Text(name);
  FolderItemImp* child = folder->Child(text, resolveFlags);
  StringRelease(text);
  return child;
}

}  // namespace kq
