/*
 * Keeps one flat list of resource entries and answers lookups by scanning it from the front, so
 * the earliest of several duplicates wins. Typed and named entries share the list and are told
 * apart by the value in their key word. A getter finds an entry and passes it to the maker
 * installed for its kind, or turns its bytes into a string for text. The version record is parsed
 * on demand and then kept by the manager. The free functions at the end hold no state and forward
 * to the single process-wide manager.
 */
#include "kernel/resources/ResourceManager.h"

#include "kernel/strings/ByteOrder.h"
#include "kernel/loader/ExportIndex.h"
#include "kernel/strings/ExportedStrings.h"
#include "kernel/registration/ResourceMakerPoint.h"
#include "kernel/exceptions/RuntimeAssert.h"
#include "kernel/strings/TextEncoding.h"
#include "kernel/strings/TextEncodingCodes.h"

namespace kq {
namespace {

constexpr const char* kSourcePath = "Common/ResourceManager";

// Word 1 holds either a 16-bit id or a name pointer. The first 64 KiB of the
// address space are never mapped, so its value tells the two forms apart even
// when a payload gives an unnamed record a kind or a named one a type.
constexpr uint32_t kFirstMappedAddress = 0x10000;

// Reads the key word as a number whichever union member was set; this works because pointers are
// 32 bits here, as the entry's asserted size requires. The largest id, 0xFFFF, lies just below the
// limit.
bool IsNamed(const ResourceEntry& entry) { return entry.id >= kFirstMappedAddress; }

// Leaves the key word zero, which would read as a typed entry with id 0, so the caller must set
// the id or the name before the entry is stored.
ResourceEntry EntryWithoutKey(uint32_t type, const void* data, uint32_t size, uint32_t fileOffset) {
  ResourceEntry entry{};
  entry.type = type;
  entry.data = data;
  entry.size = size;
  entry.fileOffset = fileOffset;
  return entry;
}

// Absence is judged by the data pointer and not by the size, so a present resource of zero bytes
// still goes through the string conversion.
TULOstring TextOf(const ResourceEntry& entry) {
  if (!entry.data) return nullptr;
  return StringFromBytes(entry.data, entry.size, SystemTextEncoding());
}

}  // namespace

// The version record is the only thing freed by hand here: entries merely borrow their names and
// data.
ResourceManager::~ResourceManager() { VersionRecordDelete(mVersion); }

// Widening the id fills the whole key word and leaves its high half zero, which IsNamed relies on.
// The data pointer is stored as given, so the bytes must outlive the lookups.
void ResourceManager::AddTypedEntry(uint32_t type, uint16_t id, const void* data, uint32_t size,
                                    uint32_t fileOffset) {
  ResourceEntry entry = EntryWithoutKey(type, data, size, fileOffset);
  entry.id = id;
  mEntries.Append(entry);
}

// The name is kept as a pointer, not copied, so it must stay valid as long as the data. It must
// not be nil, or the entry would count as typed with id 0.
void ResourceManager::AddNamedEntry(uint32_t kind, const char* name, const void* data, uint32_t size,
                                    uint32_t fileOffset) {
  ResourceEntry entry = EntryWithoutKey(kind, data, size, fileOffset);
  entry.name = name;
  mEntries.Append(entry);
}

ResourceEntry ResourceManager::FindTyped(uint32_t type, uint16_t id) const {
  for (uint32_t i = 0; i < mEntries.Count(); ++i) {
    const ResourceEntry& entry = mEntries[i];
    if (entry.type == type && !IsNamed(entry) && entry.id == id) return entry;
  }
  return ResourceEntry{};
}

// Names match without regard to ASCII case. IsNamed has to come before the comparison, because a
// typed entry's id would otherwise be followed as a pointer.
ResourceEntry ResourceManager::FindNamed(uint32_t kind, const char* name) const {
  if (!name) return ResourceEntry{};
  for (uint32_t i = 0; i < mEntries.Count(); ++i) {
    const ResourceEntry& entry = mEntries[i];
    if (entry.type == kind && IsNamed(entry) && AsciiEqualNoCase(entry.name, name)) return entry;
  }
  return ResourceEntry{};
}

// The index is checked while still signed; after the cast, -1 would be 4294967295. The result is a
// copy, so adding entries later does not disturb it.
ResourceEntry ResourceManager::EntryAt(int32_t index) const {
  if (index < 0 || index >= Count()) {
    ReportFailure(kSourcePath, 0, "index < GetCount()");
    return ResourceEntry{};
  }
  return mEntries[static_cast<uint32_t>(index)];
}

// This and the object getters below do not test for absence: an entry that was not found reaches
// the maker all zero, and the maker has to check its data. The point is read on each call, so a
// maker counts from the moment it is installed.
RuntimeObjectHeader* ResourceManager::GetDatabase(uint16_t id) const {
  return gDatabaseResources->make(FindTyped(kResourceTypeDatabase, id), id);
}

RuntimeObjectHeader* ResourceManager::GetDatabaseByName(const char* name) const {
  return gDatabaseResources->make(FindNamed(kResourceKindDatabase, name), 0);
}

RuntimeObjectHeader* ResourceManager::GetPicture(uint16_t id) const {
  return gPictureResources->make(FindTyped(kResourceTypePicture, id), id);
}

RuntimeObjectHeader* ResourceManager::GetPictureByName(const char* name) const {
  return gPictureResources->make(FindNamed(kResourceKindPicture, name), 0);
}

RuntimeObjectHeader* ResourceManager::GetCursor(uint16_t id) const {
  return gCursorResources->make(FindTyped(kResourceTypeCursor, id), id);
}

RuntimeObjectHeader* ResourceManager::GetCursorByName(const char* name) const {
  return gCursorResources->make(FindNamed(kResourceKindCursor, name), 0);
}

RuntimeObjectHeader* ResourceManager::GetMovie(uint16_t id) const {
  return gMovieResources->make(FindTyped(kResourceTypeMovie, id), id);
}

RuntimeObjectHeader* ResourceManager::GetMovieByName(const char* name) const {
  return gMovieResources->make(FindNamed(kResourceKindMovie, name), 0);
}

RuntimeObjectHeader* ResourceManager::GetSound(uint16_t id) const {
  return gSoundResources->make(FindTyped(kResourceTypeSound, id), id);
}

RuntimeObjectHeader* ResourceManager::GetSoundByName(const char* name) const {
  return gSoundResources->make(FindNamed(kResourceKindSound, name), 0);
}

TULOstring ResourceManager::GetText(uint16_t id) const { return TextOf(FindTyped(kResourceTypeText, id)); }

TULOstring ResourceManager::GetTextByName(const char* name) const {
  return TextOf(FindNamed(kResourceKindText, name));
}

// The result stays owned by the manager, so callers must not delete it. A separate flag records
// the read, since a nil pointer alone could not tell a refused record from one not yet looked for.
const VersionRecord* ResourceManager::GetVersionInfo() {
  if (mVersionRead) return mVersion;
  const ResourceEntry entry = FindTyped(kResourceTypeVersion, 0);
  // The flag stays clear here, so a call made before the loader adds the record does not hide it
  // from later calls.
  if (!entry.data) return nullptr;
  // Read once: a refused record is reported once and stays absent.
  mVersion = VersionRecordFromData(entry.data, entry.size);
  mVersionRead = true;
  return mVersion;
}

// Built on the first call, so it is ready even for callers that run during static initialisation.
ResourceManager& TheResourceManager() {
  static ResourceManager manager;
  return manager;
}

void ResourceManagerAddTypedEntry(uint32_t type, uint16_t id, const void* data, uint32_t size,
                                  uint32_t fileOffset) {
  TheResourceManager().AddTypedEntry(type, id, data, size, fileOffset);
}

void ResourceManagerAddNamedEntry(uint32_t kind, const char* name, const void* data, uint32_t size,
                                  uint32_t fileOffset) {
  TheResourceManager().AddNamedEntry(kind, name, data, size, fileOffset);
}

ResourceEntry ResourceManagerFindTyped(uint32_t type, uint16_t id) {
  return TheResourceManager().FindTyped(type, id);
}

ResourceEntry ResourceManagerFindNamed(uint32_t kind, const char* name) {
  return TheResourceManager().FindNamed(kind, name);
}

int32_t ResourceManagerCount() { return TheResourceManager().Count(); }

ResourceEntry ResourceManagerEntryAt(int32_t index) { return TheResourceManager().EntryAt(index); }

const VersionRecord* ResourceManagerGetVersionInfo() { return TheResourceManager().GetVersionInfo(); }

// Only the low 16 bits of the id count in this and the other exported lookups by id: 65537 finds
// id 1 and -1 finds id 65535.
StringRecord* RuntimeGetTextFileFromResourceManager(int32_t id) {
  return TheResourceManager().GetText(static_cast<uint16_t>(id));
}

StringRecord* RuntimeGetTextFileByNameFromResourceManager(StringRecord* name) {
  // The address passed is that of this function's own parameter, so the caller's variable cannot
  // change. The C string is needed only during the search, and a nil one finds nothing.
  return TheResourceManager().GetTextByName(StringCStringConst(&name));
}

RuntimeObjectHeader* RuntimeGetBitmapFromResourceManager(int32_t id) {
  return TheResourceManager().GetPicture(static_cast<uint16_t>(id));
}

RuntimeObjectHeader* RuntimeGetBitmapByNameFromResourceManager(StringRecord* name) {
  return TheResourceManager().GetPictureByName(StringCStringConst(&name));
}

RuntimeObjectHeader* RuntimeGetCursorFromResourceManager(int32_t id) {
  return TheResourceManager().GetCursor(static_cast<uint16_t>(id));
}

RuntimeObjectHeader* RuntimeGetCursorByNameFromResourceManager(StringRecord* name) {
  return TheResourceManager().GetCursorByName(StringCStringConst(&name));
}

RuntimeObjectHeader* RuntimeGetDatabaseByNameFromResource(StringRecord* name) {
  return TheResourceManager().GetDatabaseByName(StringCStringConst(&name));
}

RuntimeObjectHeader* RuntimeGetMovieByNameFromResourceManager(StringRecord* name) {
  return TheResourceManager().GetMovieByName(StringCStringConst(&name));
}

RuntimeObjectHeader* RuntimeGetSoundFromResourceManager(int32_t id) {
  return TheResourceManager().GetSound(static_cast<uint16_t>(id));
}

RuntimeObjectHeader* RuntimeGetSoundByNameFromResourceManager(StringRecord* name) {
  return TheResourceManager().GetSoundByName(StringCStringConst(&name));
}

}  // namespace kq
