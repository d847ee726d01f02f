// The process's resource manager: the loader hands it every resource record of
// the payload, and the run-time finds them again by type and id or by kind and
// name. Entries point into the resources block, which is never freed.
#pragma once

#include <cstddef>
#include <cstdint>

#include "kernel/objects/RuntimeObject.h"
#include "kernel/containers/SimpleVector.h"
#include "kernel/strings/StringRecord.h"
#include "kernel/resources/VersionRecord.h"

namespace kq {

// One resource, typed (type, id) or named (kind, name). Kinds are small
// numbers and types four printable characters, so word 0 never mixes them up.
struct ResourceEntry {
  uint32_t type;  // four-character code, or the kind of a named entry
  union {
    uint32_t id;       // typed: the 16-bit id in the low half
    const char* name;  // named: NUL-terminated
  };
  const void* data;  // nil: absent
  uint32_t size;
  uint32_t fileOffset;  // of the data in the executable (or in "rsrc.dat")
};

static_assert(sizeof(ResourceEntry) == 20, "resource entry");
static_assert(offsetof(ResourceEntry, type) == 0 && offsetof(ResourceEntry, id) == 4 &&
                  offsetof(ResourceEntry, name) == 4 && offsetof(ResourceEntry, data) == 8 &&
                  offsetof(ResourceEntry, size) == 12 && offsetof(ResourceEntry, fileOffset) == 16,
              "resource entry fields");

constexpr uint32_t kResourceTypeDatabase = 0x44424153;  // 'DBAS'
constexpr uint32_t kResourceTypePicture = 0x424D5020;   // 'BMP '
constexpr uint32_t kResourceTypeText = 0x54455854;      // 'TEXT'
constexpr uint32_t kResourceTypeCursor = 0x43555253;    // 'CURS'
constexpr uint32_t kResourceTypeMovie = 0x6D6F6F76;     // 'moov'
constexpr uint32_t kResourceTypeSound = 0x57415645;     // 'WAVE'
constexpr uint32_t kResourceTypeVersion = 0x56455253;   // 'VERS'
constexpr uint32_t kResourceKindText = 1;
constexpr uint32_t kResourceKindPicture = 3;
constexpr uint32_t kResourceKindSound = 4;
constexpr uint32_t kResourceKindCursor = 5;
constexpr uint32_t kResourceKindMovie = 6;
constexpr uint32_t kResourceKindDatabase = 11;

class ResourceManager {
 public:
  ResourceManager() = default;
  ~ResourceManager();
  ResourceManager(const ResourceManager&) = delete;
  ResourceManager& operator=(const ResourceManager&) = delete;

  void AddTypedEntry(uint32_t type, uint16_t id, const void* data, uint32_t size, uint32_t fileOffset);
  void AddNamedEntry(uint32_t kind, const char* name, const void* data, uint32_t size, uint32_t fileOffset);
  // The first match in load order, or an all-zero entry.
  ResourceEntry FindTyped(uint32_t type, uint16_t id) const;
  ResourceEntry FindNamed(uint32_t kind, const char* name) const;
  int32_t Count() const { return static_cast<int32_t>(mEntries.Count()); }
  // An index outside the list is reported and gives an all-zero entry.
  ResourceEntry EntryAt(int32_t index) const;

  // The database of a data-source name and data, opened through the
  // registered data sources; nil when absent or when none opens it.
  RuntimeObjectHeader* GetDatabase(uint16_t id) const;
  RuntimeObjectHeader* GetDatabaseByName(const char* name) const;
  // A new Picture of the decoded bitmap; nil when absent or undecodable.
  RuntimeObjectHeader* GetPicture(uint16_t id) const;
  RuntimeObjectHeader* GetPictureByName(const char* name) const;
  // A new MouseCursor; nil when absent or not a cursor record. One found by
  // name has no id and records 0.
  RuntimeObjectHeader* GetCursor(uint16_t id) const;
  RuntimeObjectHeader* GetCursorByName(const char* name) const;
  // A new Movie of a temporary copy of the data, deleted at shutdown; nil
  // when absent or when the copy cannot be made.
  RuntimeObjectHeader* GetMovie(uint16_t id) const;
  RuntimeObjectHeader* GetMovieByName(const char* name) const;
  // A new Sound playing a temporary copy of the data, deleted at shutdown, or
  // the data in the executable itself when no copy can be made; nil when absent.
  RuntimeObjectHeader* GetSound(uint16_t id) const;
  RuntimeObjectHeader* GetSoundByName(const char* name) const;

  // New strings of the text bytes in the system encoding; nil when absent.
  TULOstring GetText(uint16_t id) const;
  TULOstring GetTextByName(const char* name) const;

  // Made from "VERS" id 0 on the first call that finds it; nil until then,
  // and for good when its bytes do not hold a version record.
  const VersionRecord* GetVersionInfo();

 private:
  SimpleVector<ResourceEntry> mEntries;
  VersionRecord* mVersion = nullptr;
  bool mVersionRead = false;
};

// The process's one manager.
ResourceManager& TheResourceManager();

void ResourceManagerAddTypedEntry(uint32_t type, uint16_t id, const void* data, uint32_t size,
                                  uint32_t fileOffset);
void ResourceManagerAddNamedEntry(uint32_t kind, const char* name, const void* data, uint32_t size,
                                  uint32_t fileOffset);
ResourceEntry ResourceManagerFindTyped(uint32_t type, uint16_t id);
ResourceEntry ResourceManagerFindNamed(uint32_t kind, const char* name);
int32_t ResourceManagerCount();
ResourceEntry ResourceManagerEntryAt(int32_t index);
const VersionRecord* ResourceManagerGetVersionInfo();

// Exported: the "TEXT" resource of an id, or the text resource of a name
// (borrowed), as a string with one reference; nil when absent.
StringRecord* RuntimeGetTextFileFromResourceManager(int32_t id);
StringRecord* RuntimeGetTextFileByNameFromResourceManager(StringRecord* name);

// Exported: new objects of the resource of an id or of a name (borrowed), with
// one reference; nil when absent.
RuntimeObjectHeader* RuntimeGetBitmapFromResourceManager(int32_t id);
RuntimeObjectHeader* RuntimeGetBitmapByNameFromResourceManager(StringRecord* name);
RuntimeObjectHeader* RuntimeGetCursorFromResourceManager(int32_t id);
RuntimeObjectHeader* RuntimeGetCursorByNameFromResourceManager(StringRecord* name);
RuntimeObjectHeader* RuntimeGetDatabaseByNameFromResource(StringRecord* name);
RuntimeObjectHeader* RuntimeGetMovieByNameFromResourceManager(StringRecord* name);
RuntimeObjectHeader* RuntimeGetSoundFromResourceManager(int32_t id);
RuntimeObjectHeader* RuntimeGetSoundByNameFromResourceManager(StringRecord* name);

}  // namespace kq
