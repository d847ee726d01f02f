/*
 * Enters each planned resource in the resource manager, with pointers into the block and the place
 * of its data in the file.
 */
#include "kernel/loader/LoaderRecords.h"
#include "kernel/resources/ResourceManager.h"

namespace kq {

void RegisterResources(const std::vector<ResourceRecord>& records, const uint8_t* block, uint32_t fileBase) {
  for (const ResourceRecord& record : records) {
    const uint8_t* data = block + record.dataOffset;
    const uint32_t fileOffset = fileBase + record.dataOffset;
    // A named resource is entered under its type and name alone; its id is not passed on.
    if (record.named) {
      ResourceManagerAddNamedEntry(record.type, reinterpret_cast<const char*>(block + record.nameOffset), data,
                                   record.size, fileOffset);
    } else {
      ResourceManagerAddTypedEntry(record.type, record.id, data, record.size, fileOffset);
    }
  }
}

}  // namespace kq
