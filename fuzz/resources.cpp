// The resource records the payload carries, each from any bytes: version
// records, cursors, icons in the options block, database resources (their
// two lengths) and texts.
#include "FuzzInput.h"
#include "kernel/loader/LoaderPlan.h"
#include "kernel/resources/CursorResource.h"
#include "kernel/resources/ResourceManager.h"
#include "kernel/resources/VersionRecord.h"

namespace {

using namespace kq;
using namespace kq::fuzz;

void ReadVersion(const std::string& bytes) {
  VersionRecord* record = VersionRecordFromData(bytes.data(), uint32_t(bytes.size()));
  for (TULOstring VersionRecord::*field :
       {&VersionRecord::longVersion, &VersionRecord::shortVersion, &VersionRecord::packageInfo}) {
    OwnedString text(VersionRecordString(record, field));
    FUZZ_CHECK(StringLength(text.s) <= bytes.size());
  }
  VersionRecordNumber(record, &VersionRecord::stageCode);
  VersionRecordDelete(record);
}

// A hot spot the X server would refuse never leaves the reading.
void ReadCursor(const std::string& bytes) {
  CursorBits bits;
  if (!CursorBitsFromRecord(bytes.data(), uint32_t(bytes.size()), &bits)) return;
  FUZZ_CHECK(bits.hotX >= 0 && bits.hotX < kCursorSide && bits.hotY >= 0 && bits.hotY < kCursorSide);
}

// Icons are copied row by row from the block without further checks.
void ReadOptions(const std::string& bytes) {
  const ByteView block{reinterpret_cast<const uint8_t*>(bytes.data()), uint32_t(bytes.size())};
  std::vector<OptionRecord> records;
  std::string error;
  if (!PlanOptions(block, &records, &error)) return;
  for (const OptionRecord& record : records) {
    if (record.kind != OptionRecord::kIcon) continue;
    FUZZ_CHECK(record.length == uint32_t(record.width) * record.height * kIconBytesPerPixel);
    FUZZ_CHECK(block.Holds(record.offset, record.length));
  }
}

// Through a manager of its own, as the loader registers the payload's records.
void ReadThroughManager(uint32_t type, const std::string& bytes) {
  ResourceManager manager;
  manager.AddTypedEntry(type, 128, bytes.data(), uint32_t(bytes.size()), 0);
  if (type == kResourceTypeDatabase) Unlock(manager.GetDatabase(128));
  if (type == kResourceTypeText) StringRelease(manager.GetText(128));
  if (type == kResourceTypeVersion) manager.GetVersionInfo();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  PrepareRuntime();
  FuzzInput input(data, size);
  const uint8_t kind = input.Byte();
  const std::string bytes = input.Rest();
  switch (kind % 6) {
    case 0: ReadVersion(bytes); break;
    case 1: ReadCursor(bytes); break;
    case 2: ReadOptions(bytes); break;
    case 3: ReadThroughManager(kResourceTypeDatabase, bytes); break;
    case 4: ReadThroughManager(kResourceTypeText, bytes); break;
    default: ReadThroughManager(kResourceTypeVersion, bytes);
  }
  return 0;
}
