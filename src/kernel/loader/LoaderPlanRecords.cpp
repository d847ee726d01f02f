/*
 * Turns the resources, options and symbols blocks of a payload into lists of records, checking
 * lengths and offsets against the block as it goes. The records hold offsets into the blocks and
 * no copies of the bytes, so they are of use only together with the block they were planned from.
 * PlanPayload runs the imports first and then the other three, and stops at the first refusal,
 * whose message is left in the error string. Records planned before a refusal stay in the lists,
 * so a plan counts only when the result is true.
 */
#include "kernel/loader/LoaderPlan.h"

namespace kq {
namespace {

constexpr uint32_t kResourceHeaderSize = 14;  // u32 type, u16 id, i32 name length, i32 data size
constexpr uint32_t kVersionNumbersSize = kVersionNumberCount * 4;
constexpr int kVersionTextCount = 3;
constexpr uint32_t kSymbolPairSize = 8;

// Returns false so that a caller can word its refusal and leave in one return statement.
bool Fail(std::string* error, const char* block, uint32_t at, const std::string& why) {
  *error = std::string("record at byte ") + std::to_string(at) + " of the " + block + " block: " + why;
  return false;
}

// A record is header, data, then an optional name. With 10 data bytes and a name length of 5, a
// record at 0 has its data at 14, its name at 24 and the next record at 29.
bool PlanResource(ByteView block, uint32_t at, ResourceRecord* record, uint32_t* next, std::string* error) {
  if (!block.Holds(at, kResourceHeaderSize)) return Fail(error, "resources", at, "the header runs past the block");
  const auto nameLength = static_cast<int32_t>(block.U32(at + 6));
  const auto size = static_cast<int32_t>(block.U32(at + 10));
  const uint32_t dataOffset = at + kResourceHeaderSize;
  // The sign is tested before the cast, which would otherwise turn a negative size into a huge
  // unsigned one.
  if (size < 0 || !block.Holds(dataOffset, uint32_t(size))) {
    return Fail(error, "resources", at, "the data size " + std::to_string(size) + " does not fit the block");
  }
  record->type = block.U32(at);
  record->id = block.U16(at + 4);
  // A name length of zero or less means that the resource goes by its id and that no name bytes
  // follow the data.
  record->named = nameLength >= 1;
  record->dataOffset = dataOffset;
  record->size = uint32_t(size);
  record->nameOffset = dataOffset + record->size;  // the name follows the data
  *next = record->nameOffset;
  if (!record->named) return true;
  // The NUL must fall within the name length, since the name is later handed on as a plain C
  // string.
  if (!block.Holds(record->nameOffset, uint32_t(nameLength)) ||
      !block.Sub(record->nameOffset, uint32_t(nameLength)).TerminatedFrom(0)) {
    return Fail(error, "resources", at, "the name is not a NUL-terminated text inside the block");
  }
  *next += uint32_t(nameLength);
  return true;
}

// The kind byte at the record's start is followed by one byte of width, one of height and then the
// pixels.
bool PlanIcon(ByteView block, uint32_t at, OptionRecord* record, std::string* error) {
  if (!block.Holds(at + 1, 2)) return Fail(error, "options", at, "the icon size runs past the block");
  record->width = block.U8(at + 1);
  record->height = block.U8(at + 2);
  record->offset = at + 3;
  record->length = uint32_t(record->width) * record->height * kIconBytesPerPixel;
  // A width or height of 0 makes the product 0, so this one test catches both.
  if (record->length == 0) return Fail(error, "options", at, "the icon has no pixels");
  if (!block.Holds(record->offset, record->length)) {
    return Fail(error, "options", at, "the icon's pixels run past the block");
  }
  return true;
}

// The numbers are followed by three texts, each led by a length byte. Lengths 3, 0 and 5 take 4 +
// 1 + 6 = 11 bytes after the numbers.
bool PlanVersion(ByteView block, uint32_t at, OptionRecord* record, std::string* error) {
  record->offset = at + 1;
  uint32_t end = record->offset + kVersionNumbersSize;
  for (int text = 0; text < kVersionTextCount; ++text) {
    // This makes sure of the length byte before it is read; the text it counts may still run past
    // the block, which the next pass or the test after the loop finds.
    if (!block.Holds(end, 1)) return Fail(error, "options", at, "the version record runs past the block");
    end += 1 + block.U8(end);
  }
  if (!block.Holds(record->offset, end - record->offset)) {
    return Fail(error, "options", at, "the version record runs past the block");
  }
  record->length = end - record->offset;
  return true;
}

}  // namespace

bool PlanResources(ByteView resources, std::vector<ResourceRecord>* records, std::string* error) {
  for (uint32_t at = 0; at < resources.size;) {
    ResourceRecord record;
    // The start goes in by value and the same variable takes the next offset, so the callee keeps
    // the old start for its messages.
    if (!PlanResource(resources, at, &record, &at, error)) return false;
    records->push_back(record);
  }
  return true;
}

bool PlanOptions(ByteView options, std::vector<OptionRecord>* records, std::string* error) {
  for (uint32_t at = 0; at < options.size;) {
    // A kind not known here becomes a record of one byte, so the walk goes on at the very next
    // byte.
    OptionRecord record{OptionRecord::kUnknown, at, 1};
    switch (options.U8(at)) {
      case kOptionIcon:
        record.kind = OptionRecord::kIcon;
        if (!PlanIcon(options, at, &record, error)) return false;
        break;
      case kOptionVersion:
        record.kind = OptionRecord::kVersion;
        if (!PlanVersion(options, at, &record, error)) return false;
        break;
      default:
        break;
    }
    records->push_back(record);
    // For each kind the end lies at least one byte past the start, so the loop moves forward.
    at = record.offset + record.length;
  }
  return true;
}

// The block is a count, that many pairs of code offset and name offset, then the names. With 2
// entries the pairs lie at 4 and 12 and the names start at 20, so name offset 6 is stored as 26
// from the block's start.
bool PlanSymbols(ByteView symbols, std::vector<SymbolRecord>* records, std::string* error) {
  if (symbols.size == 0) return true;
  if (!symbols.Holds(0, 4)) return Fail(error, "symbols", 0, "the count runs past the block");
  const uint32_t count = symbols.U32(0);
  // The product is taken in 64 bits: a count of 0x20000000 times 8 would wrap to 0 in 32 bits and
  // pass. Once this holds, the 32-bit sums below cannot wrap.
  if (!symbols.Holds(4, uint64_t(count) * kSymbolPairSize)) {
    return Fail(error, "symbols", 0, std::to_string(count) + " entries do not fit the block");
  }
  const uint32_t namesAt = 4 + count * kSymbolPairSize;
  const ByteView names = symbols.Sub(namesAt, symbols.size - namesAt);
  for (uint32_t i = 0; i < count; ++i) {
    const uint32_t at = 4 + i * kSymbolPairSize;
    const uint32_t nameOffset = symbols.U32(at + 4);
    if (!names.TerminatedFrom(nameOffset)) {
      return Fail(error, "symbols", at, "the name is not a NUL-terminated text inside the block");
    }
    records->push_back({symbols.U32(at), namesAt + nameOffset});
  }
  return true;
}

bool PlanPayload(const PayloadBlocks& blocks, LoadPlan* plan, std::string* error) {
  return PlanImports(blocks, &plan->imports, error) &&
         PlanResources(blocks[kBlockResources], &plan->resources, error) &&
         PlanOptions(blocks[kBlockOptions], &plan->options, error) &&
         PlanSymbols(blocks[kBlockSymbols], &plan->symbols, error);
}

}  // namespace kq
