// Block headers and the handing out of blocks.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <new>
#include <vector>

#include "files/MechanismNumbers.h"
#include "files/VFSVolume.h"
#include "kernel/exceptions/RuntimeAssert.h"
#include "kernel/strings/ByteOrder.h"

namespace kq {
namespace {

// Block positions are stored in 32 bits, so every block lies below 4 GiB.
constexpr double kBlockAddressLimit = 4294967296.0;
// New blocks written by one call, which bounds the memory a long write takes.
constexpr uint32_t kMaxRunBlocks = 256;

// Between host order and the stored order of the three integers and two doubles.
void SwapHeaderFields(uint8_t* bytes, const RandomAccessMechanism& disk) {
  bool swapIntegers = disk.swapIntegers != 0;
  bool swapDoubles = swapIntegers && disk.swapDoubles;
  for (int i = 0; i < 3 && swapIntegers; ++i) ReverseBytes(bytes + 4 * i, 4);
  for (int i = 0; i < 2 && swapDoubles; ++i) ReverseBytes(bytes + 12 + 8 * i, 8);
}

// Host order to stored order of one header, in the mechanism's byte order.
void EncodeHeader(const VFSBlockHeader& header, uint8_t* bytes, const RandomAccessMechanism& disk) {
  std::memcpy(bytes, &header.tag, 4);
  std::memcpy(bytes + 4, &header.fileID, 4);
  std::memcpy(bytes + 8, &header.sequence, 4);
  std::memcpy(bytes + 12, &header.mBlockLength, 8);
  std::memcpy(bytes + 20, &header.next, 8);
  SwapHeaderFields(bytes, disk);
}

}  // namespace

// Integers follow the mechanism's integer flag, doubles its two flags together,
// as the typed mechanism operations do; one call reads or writes all 28 bytes.
bool VFSVolume::ReadHeader(double position, VFSBlockHeader* outHeader) {
  if (!outHeader) {
    ReportFailure(__FILE_NAME__, __LINE__, "outHeader");
    return false;
  }
  VFSBlockHeader header;
  if (!ReadHeaderAsStored(position, &header) || !HeaderFits(position, header)) return false;
  *outHeader = header;
  return true;
}

bool VFSVolume::ReadHeaderAsStored(double position, VFSBlockHeader* outHeader) {
  uint8_t bytes[28];
  uint32_t got = 0;
  RandomAccessMechanism& disk = *mDiskFile;
  if (!disk.SetPosition(static_cast<int64_t>(position)) || !disk.Read(bytes, sizeof bytes, &got) ||
      got != sizeof bytes)
    return false;
  SwapHeaderFields(bytes, disk);
  std::memcpy(&outHeader->tag, bytes, 4);
  std::memcpy(&outHeader->fileID, bytes + 4, 4);
  std::memcpy(&outHeader->sequence, bytes + 8, 4);
  std::memcpy(&outHeader->mBlockLength, bytes + 12, 8);
  std::memcpy(&outHeader->next, bytes + 20, 8);
  return true;
}

// A block that starts at or past the end of the host file, or whose header
// says it runs past that end, lost its end when the host file was cut.
bool VFSVolume::IsCutOff(double position) {
  if (position + kBlockHeaderSize > mHostLength) return true;
  VFSBlockHeader header;
  return ReadHeaderAsStored(position, &header) && header.tag == kBlockStartTag &&
         !(position + header.mBlockLength <= mHostLength);
}

bool VFSVolume::WriteHeader(double position, const VFSBlockHeader& header) {
  uint8_t bytes[28];
  RandomAccessMechanism& disk = *mDiskFile;
  EncodeHeader(header, bytes, disk);
  return disk.SetPosition(static_cast<int64_t>(position)) && disk.Write(bytes, sizeof bytes);
}

// A block is whole, at least a header and an end tag long, and inside both the
// host file and the 32-bit reach of the map; its next position is a plausible
// host position. Whether that position starts a block is checked on the move.
bool VFSVolume::HeaderFits(double position, const VFSBlockHeader& header) const {
  double length = header.mBlockLength;
  return header.tag == kBlockStartTag && std::isfinite(length) && length >= kBlockOverhead &&
         position + length <= mHostLength && position + length <= kBlockAddressLimit &&
         std::isfinite(header.next) && header.next >= 0;
}

bool VFSVolume::IsBlockStart(double position) const {
  if (position < kFirstBlockPosition || position >= kBlockAddressLimit) return false;
  if (!mMapReady) return position < mHostLength;
  return mBlockMap.FindByPosition(static_cast<uint32_t>(position)) != nullptr;
}

// Before the map is loaded only the host length bounds a chain.
uint64_t VFSVolume::MaxChainSteps() const {
  if (mMapReady) return mBlockMap.Count();
  return static_cast<uint64_t>(mHostLength / kBlockOverhead);
}

bool VFSVolume::FindFirstBlock(uint32_t fileID, double* position, VFSBlockHeader* header) {
  if (fileID == kVolumeFileID) {
    // The map lives in this file, so its blocks are found without the map.
    for (double at = kFirstBlockPosition; ReadHeader(at, header); at += header->mBlockLength) {
      if (header->fileID == kVolumeFileID && header->sequence == 0) {
        *position = at;
        return true;
      }
    }
    return false;
  }
  const BlockMapEntry* entry = mBlockMap.FindFirstBlock(fileID);
  if (!entry || !ReadHeader(entry->position, header) || header->fileID != fileID) return false;
  *position = entry->position;
  return true;
}

double VFSVolume::AllocateBlock(double* blockLength) {
  if (!ForgetStoredMap()) return -1;
  if (mBlockMap.FreeCount() > 0) {
    double position = ReuseFreeBlock(blockLength);
    if (position != -1) return position;
  }
  return AppendBlock(blockLength);
}

// The first free block, in map order, of a reusable length. A map entry whose
// block is not free on disk (a damaged map) is passed over.
double VFSVolume::ReuseFreeBlock(double* blockLength) {
  double found = -1;
  mBlockMap.ForEachReusable([&](const BlockMapEntry& entry) {
    VFSBlockHeader header;
    if (!ReadHeader(entry.position, &header) || header.fileID != 0) return false;
    if (header.mBlockLength < mMinReusableLength || header.mBlockLength > mMaxReusableLength) return false;
    found = entry.position;
    *blockLength = header.mBlockLength;
    return true;
  });
  return found;
}

bool VFSVolume::CanReuseBlock() {
  double blockLength = 0;
  return mBlockMap.FreeCount() > 0 && ReuseFreeBlock(&blockLength) != -1;
}

// The new blocks are whole and chained among themselves before the host file
// holds them; only then does the chain's last block point to the first. The
// bytes for the cursor's block go in the same write when that block ends the
// host file, its end tag written again between them and the first new block.
uint32_t VFSVolume::AppendRun(VFSFileInfo* finfo, const uint8_t* bytes, uint32_t count) {
  const uint32_t blockLength = static_cast<uint32_t>(mNewBlockLength);
  const uint32_t perBlock = blockLength - static_cast<uint32_t>(kBlockOverhead);
  const uint32_t inCurrent = static_cast<uint32_t>(finfo->mBlockHeader.mBlockLength - finfo->mPosWithinBlock - 4);
  const uint32_t rest = std::min(count - inCurrent, kMaxRunBlocks * perBlock);
  const uint32_t blocks = (rest + perBlock - 1) / perBlock;
  const double first = mHostLength;
  if (first + static_cast<double>(blocks) * blockLength > kBlockAddressLimit || !ForgetStoredMap()) return 0;
  RandomAccessMechanism& disk = *mDiskFile;
  const double cursor = finfo->mBlockStart + finfo->mPosWithinBlock;
  const bool joined = finfo->mBlockStart + finfo->mBlockHeader.mBlockLength == mHostLength;
  if (!joined && inCurrent > 0 &&
      (!disk.SetPosition(static_cast<int64_t>(cursor)) || !disk.Write(bytes, inCurrent)))
    return 0;
  const uint32_t lead = joined ? inCurrent + 4 : 0;
  std::vector<uint8_t> run;
  try {
    run.resize(lead + size_t{blocks} * blockLength);
  } catch (const std::bad_alloc&) {
    return 0;
  }
  const uint32_t endTag = disk.swapIntegers ? SwapUInt32(kBlockEndTag) : kBlockEndTag;
  if (joined) {
    std::memcpy(run.data(), bytes, inCurrent);
    std::memcpy(&run[inCurrent], &endTag, 4);
  }
  const uint32_t fileID = finfo->mBlockHeader.fileID;
  const uint32_t sequence = finfo->mBlockHeader.sequence;
  VFSBlockHeader header{};
  for (uint32_t i = 0, left = rest; i < blocks; ++i) {
    uint8_t* block = &run[lead + size_t{i} * blockLength];
    const double next = i + 1 < blocks ? first + static_cast<double>(i + 1) * blockLength : 0;
    header = {kBlockStartTag, fileID, sequence + 1 + i, mNewBlockLength, next};
    EncodeHeader(header, block, disk);
    const uint32_t step = std::min(left, perBlock);
    std::memcpy(block + static_cast<uint32_t>(kBlockHeaderSize), bytes + inCurrent + (rest - left), step);
    std::memcpy(block + blockLength - 4, &endTag, 4);
    left -= step;
  }
  if (!disk.SetPosition(static_cast<int64_t>(joined ? cursor : first)) ||
      !disk.Write(run.data(), static_cast<uint32_t>(run.size())))
    return 0;
  mHostLength = first + static_cast<double>(blocks) * blockLength;
  VFSBlockHeader linked = finfo->mBlockHeader;
  linked.next = first;
  if (!WriteHeader(finfo->mBlockStart, linked)) return 0;
  for (uint32_t i = 0; i < blocks; ++i)
    mBlockMap.Add({static_cast<uint32_t>(first) + i * blockLength, fileID, sequence + 1 + i});
  // The cursor walks on to the last new block as reading them would have moved it.
  const double dataStart = finfo->position - finfo->mPosWithinBlock + linked.mBlockLength - 4;
  RememberBlocks(fileID, {first, dataStart, dataStart + static_cast<double>(blocks) * perBlock, blocks});
  const uint32_t inLast = rest - (blocks - 1) * perBlock;
  finfo->mBlockHeader = header;
  finfo->mBlockStart = first + static_cast<double>(blocks - 1) * blockLength;
  finfo->mPosWithinBlock = kBlockHeaderSize + inLast;
  finfo->position = dataStart + static_cast<double>(blocks - 1) * perBlock + inLast;
  return inCurrent + rest;
}

// The whole new block goes out in one write, which extends the host file:
// header, zeroed data and end tag.
double VFSVolume::AppendBlock(double* blockLength) {
  double position = mHostLength;
  if (position + mNewBlockLength > kBlockAddressLimit) return -1;
  RandomAccessMechanism& disk = *mDiskFile;
  std::vector<uint8_t> block(static_cast<size_t>(mNewBlockLength));
  EncodeHeader({kBlockStartTag, 0, 0, mNewBlockLength, 0}, block.data(), disk);
  uint32_t endTag = disk.swapIntegers ? SwapUInt32(kBlockEndTag) : kBlockEndTag;
  std::memcpy(&block[block.size() - 4], &endTag, 4);
  if (!disk.SetPosition(static_cast<int64_t>(position)) || !disk.Write(block.data(), static_cast<uint32_t>(block.size())))
    return -1;
  mHostLength = position + mNewBlockLength;
  mBlockMap.Add({static_cast<uint32_t>(position), 0, 0});
  *blockLength = mNewBlockLength;
  return position;
}

}  // namespace kq
