/*
 * Splits a resource's bytes into a data-source name and data, opens a database from them, and
 * gives the kernel the function that does so.
 */
#include "database/KernelServicesInstall.h"

#include "database/DataControl.h"
#include "database/DatabaseEngine.h"
#include "kernel/strings/ByteOrder.h"
#include "kernel/strings/ExportedStrings.h"
#include "kernel/registration/ResourceMakerPoint.h"
#include "kernel/strings/TextEncodingCodes.h"

namespace kq {
namespace {

// A 32-bit length, the data-source name, a 32-bit size and the data; nil
// when the lengths run past the resource.
RuntimeObjectHeader* DatabaseOf(const ResourceEntry& entry, uint32_t) {
  constexpr uint32_t kLengthSize = 4;
  if (!entry.data || entry.size < 2 * kLengthSize) return nullptr;
  const auto* bytes = static_cast<const uint8_t*>(entry.data);
  const uint32_t nameLength = ReadUInt32LE(bytes);
  // Subtracting from the size, already known to be at least 8, cannot wrap as adding to an
  // untested length could. In a 20-byte resource with a 5-byte name, the size field is at 9, the
  // data at 13, and dataSize may be at most 7.
  if (nameLength > entry.size - 2 * kLengthSize) return nullptr;
  const uint8_t* sizeField = bytes + kLengthSize + nameLength;
  const uint32_t dataSize = ReadUInt32LE(sizeField);
  if (dataSize > entry.size - 2 * kLengthSize - nameLength) return nullptr;
  TULOstring name = StringFromBytes(bytes + kLengthSize, nameLength, kEncodingASCII);
  RuntimeObjectHeader* database = DatabaseEngineOpen(name, sizeField + kLengthSize, dataSize);
  RuntimeUnlockString(name);
  return database;
}

// Static, as the kernel is given its address and not a copy.
const ResourceMakerOperations kDatabases = {&DatabaseOf};

}  // namespace

void InstallDatabasesIntoKernel() {
  gDatabaseResources.Install(&kDatabases);
  InstallDataSourceServices();
}

}  // namespace kq
