// Handles on the container's files: opening, reading, writing, seeking and
// deleting along a file's chain of blocks.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "files/VFSVolume.h"
#include "kernel/exceptions/RuntimeAssert.h"
#include "kernel/strings/ByteOrder.h"

namespace kq {
namespace {

// Slots are numbered from 0, so a full table ends at handle 32766 and the int16_t casts in
// OpenFile cannot wrap.
constexpr size_t kMaxOpenFileSlots = 32767;  // handles are 16-bit

// The cursor's room left in its block before the end tag.
double RoomInBlock(const VFSFileInfo& finfo) {
  // mBlockLength includes the header and the 4-byte end tag, so the result is 0 when the cursor
  // stands right behind the last data byte.
  return finfo.mBlockHeader.mBlockLength - finfo.mPosWithinBlock - 4;
}

// File position of the block's first data byte, found by stepping back from the cursor: at
// position 500 with mPosWithinBlock at kBlockHeaderSize + 100 it gives 400.
double DataStart(const VFSFileInfo& finfo) { return finfo.position - finfo.mPosWithinBlock + kBlockHeaderSize; }

double DataEnd(const VFSFileInfo& finfo) {
  return finfo.position - finfo.mPosWithinBlock + finfo.mBlockHeader.mBlockLength - 4;
}

}  // namespace

// The handle is an index into mOpenFiles. A new cursor is at position 0, which lies
// kBlockHeaderSize bytes into the first block.
int16_t VFSVolume::OpenFile(uint32_t fileID) {
  if (!mOpen) return -1;
  auto emptySlot = std::find(mOpenFiles.rbegin(), mOpenFiles.rend(), nullptr);
  if (emptySlot == mOpenFiles.rend() && mOpenFiles.size() >= kMaxOpenFileSlots) return -1;
  double first = 0;
  VFSBlockHeader header;
  if (!FindFirstBlock(fileID, &first, &header)) return -1;
  auto* finfo = new VFSFileInfo{header, 0, first, kBlockHeaderSize, first};
  RememberBlock(*finfo);
  if (emptySlot != mOpenFiles.rend()) {
    *emptySlot = finfo;
    // The search ran from the back, so the highest free slot is reused. With 5 slots and slot 3
    // free, rend() - emptySlot is 4 and the handle is 3.
    return static_cast<int16_t>(mOpenFiles.rend() - emptySlot - 1);
  }
  mOpenFiles.push_back(finfo);
  return static_cast<int16_t>(mOpenFiles.size() - 1);
}

// The slot becomes null and stays in place, since erasing it would shift the handles behind it.
// Handle -1 and a second close do nothing.
void VFSVolume::CloseFile(int16_t handle) {
  if (handle < 0 || static_cast<size_t>(handle) >= mOpenFiles.size()) return;
  delete mOpenFiles[handle];
  mOpenFiles[handle] = nullptr;
}

// A fileID of 0 marks a handle broken by Reload or MoveToNextBlock; from then on it is refused
// like a closed one.
VFSFileInfo* VFSVolume::Info(int16_t handle) const {
  if (!mOpen || handle < 0 || static_cast<size_t>(handle) >= mOpenFiles.size()) return nullptr;
  VFSFileInfo* finfo = mOpenFiles[handle];
  return finfo && finfo->mBlockHeader.fileID != 0 ? finfo : nullptr;
}

// Reads the header at mBlockStart again, so a next link written through another handle is seen. A
// block that no longer belongs to the file breaks the handle.
bool VFSVolume::Reload(VFSFileInfo* finfo) {
  VFSBlockHeader header;
  if (!ReadHeader(finfo->mBlockStart, &header) || header.fileID != finfo->mBlockHeader.fileID) {
    finfo->mBlockHeader.fileID = 0;
    return false;
  }
  finfo->mBlockHeader = header;
  return true;
}

// Moves the cursor to the start of the next block's data; a next position that
// starts no known block breaks the handle.
bool VFSVolume::MoveToNextBlock(VFSFileInfo* finfo) {
  if (!IsBlockStart(finfo->mBlockHeader.next)) {
    finfo->mBlockHeader.fileID = 0;
    return false;
  }
  // DataEnd needs the old block's header and offset, so position is set before the fields below
  // change and before Reload replaces the header.
  finfo->position = DataEnd(*finfo);
  finfo->mBlockStart = finfo->mBlockHeader.next;
  finfo->mPosWithinBlock = kBlockHeaderSize;
  if (!Reload(finfo)) return false;
  RememberBlock(*finfo);
  return true;
}

// Extends the file's known chain when the cursor stands on the block after
// its last known one.
void VFSVolume::RememberBlock(const VFSFileInfo& finfo) {
  RememberBlocks(finfo.mBlockHeader.fileID, {finfo.mBlockStart, DataStart(finfo), DataEnd(finfo), 1});
}

// No chain has more links than the map has blocks, whatever loops a damaged
// volume's chains make.
void VFSVolume::RememberBlocks(uint32_t fileID, const VFSChainLink& blocks) {
  std::vector<VFSChainLink>& chain = mChains[fileID];
  // Links must join without a gap: the first starts at 0, each later one where the last ends. With
  // a chain known up to 1000, a link starting at 1000 is added, while one at 400 or 3000 is
  // ignored.
  if (chain.empty() ? blocks.dataStart != 0 : chain.back().dataEnd != blocks.dataStart) return;
  if (chain.size() >= MaxChainSteps() + 1) return;
  chain.push_back(blocks);
}

// Moves the cursor to the last known block whose data starts before the
// position, as walking the chain would.
bool VFSVolume::JumpTowards(VFSFileInfo* finfo, double position) {
  auto known = mChains.find(finfo->mBlockHeader.fileID);
  if (known == mChains.end() || known->second.empty()) return true;
  const std::vector<VFSChainLink>& chain = known->second;
  // Finds the first link starting at or after the position; the one before it is wanted. With
  // links at 0, 100 and 200, position 200 picks the one at 100, whose end is 200, and the walk in
  // Seek stops there too.
  auto after = std::lower_bound(chain.begin(), chain.end(), position,
                                [](const VFSChainLink& link, double at) { return link.dataStart < at; });
  const VFSChainLink& link = after == chain.begin() ? chain.front() : *(after - 1);
  double dataStart = link.dataStart;
  double blockStart = link.blockStart;
  // Only written runs hold more than one block, each with data in it.
  if (link.blocks > 1 && position > link.dataStart) {
    const double perBlock = (link.dataEnd - link.dataStart) / link.blocks;
    // For a run from 1000 with 4 blocks of 100 data bytes, position 1250 gives ceil(2.5) - 1 = 2,
    // so the block's data starts at 1200. Position 1200 gives 1, the block ending there. The min
    // keeps a position past the run in its last block.
    const double before = std::min(std::ceil((position - link.dataStart) / perBlock) - 1, link.blocks - 1.0);
    dataStart += before * perBlock;
    blockStart += before * (perBlock + kBlockOverhead);
  }
  // Jumps go forward only; if the known chain offers nothing beyond the current block, the cursor
  // stays and Seek walks on from it.
  if (dataStart <= DataStart(*finfo)) return true;
  finfo->position = dataStart;
  finfo->mBlockStart = blockStart;
  finfo->mPosWithinBlock = kBlockHeaderSize;
  return Reload(finfo);
}

// Links a new block behind the cursor's block, which must be the last of the chain. The cursor
// does not move; WriteBytes follows with MoveToNextBlock.
bool VFSVolume::AppendBlockToChain(VFSFileInfo* finfo) {
  double blockLength = 0;
  double position = AllocateBlock(&blockLength);
  if (position < 0) return false;
  VFSBlockHeader& current = finfo->mBlockHeader;
  uint32_t sequence = current.sequence + 1;
  mBlockMap.Update(static_cast<uint32_t>(position), current.fileID, sequence);
  // The new header is written before the old block points to it, so a failure here leaves the
  // stored chain ending where it did.
  if (!WriteHeader(position, {kBlockStartTag, current.fileID, sequence, blockLength, 0})) return false;
  current.next = position;
  return WriteHeader(finfo->mBlockStart, current);
}

void VFSVolume::CheckCursor(const VFSFileInfo* finfo) const {
  if (!(finfo->mPosWithinBlock >= kBlockHeaderSize &&
        finfo->mPosWithinBlock < finfo->mBlockStart + finfo->mBlockHeader.mBlockLength - 4))
    ReportFailure(__FILE_NAME__, __LINE__,
                  "finfo->mPosWithinBlock >= kBlockHeaderSize and finfo->mPosWithinBlock < finfo->mBlockStart + "
                  "finfo->mBlockHeader.mBlockLength - 4");
}

// Overwrites from the cursor on and lengthens the chain where it ends. After a failure, earlier
// chunks stay written and the caller gets no count of them.
bool VFSVolume::WriteBytes(int16_t handle, const void* buffer, uint32_t count) {
  VFSFileInfo* finfo = Info(handle);
  if (!finfo) return false;
  const auto* bytes = static_cast<const uint8_t*>(buffer);
  uint64_t steps = 0;
  while (count > 0) {
    double room = RoomInBlock(*finfo);
    // At the end of the chain, with more to write than the block holds and no block to reuse,
    // AppendRun gets the first try. A result of 0 sends the write down the block-by-block path
    // below.
    if (finfo->mBlockHeader.next <= 0 && count > room && !CanReuseBlock()) {
      const uint32_t written = AppendRun(finfo, bytes, count);
      if (written > 0) {
        bytes += written;
        count -= written;
        continue;
      }
    }
    if (room > 0) {
      uint32_t chunk = static_cast<uint32_t>(std::min<double>(room, count));
      // The handles share one host file, so its position is set before each transfer.
      if (!mDiskFile->SetPosition(static_cast<int64_t>(finfo->mBlockStart + finfo->mPosWithinBlock)) ||
          !mDiskFile->Write(bytes, chunk))
        return false;
      bytes += chunk;
      count -= chunk;
      finfo->position += chunk;
      finfo->mPosWithinBlock += chunk;
    }
    // Stopping here keeps a write that exactly fills a block from adding an empty one behind it.
    if (count == 0) break;
    if (finfo->mBlockHeader.next <= 0 && !AppendBlockToChain(finfo)) return false;
    // Appending adds to the map, so a growing chain never runs out of steps.
    if (++steps > MaxChainSteps() || !MoveToNextBlock(finfo)) return false;
  }
  return true;
}

// ioBytes carries the wanted count in and the count read out. Reaching the end of the chain
// returns false with the earlier bytes delivered: 100 wanted with 80 left gives 80.
bool VFSVolume::ReadBytes(int16_t handle, uint32_t* ioBytes, void* outBuffer) {
  if (!ioBytes) ReportFailure(__FILE_NAME__, __LINE__, "ioBytes");
  if (!outBuffer) ReportFailure(__FILE_NAME__, __LINE__, "outBuffer");
  if (!ioBytes || !outBuffer) return false;
  uint32_t wanted = *ioBytes;
  *ioBytes = 0;
  VFSFileInfo* finfo = Info(handle);
  if (!finfo) return false;
  auto* bytes = static_cast<uint8_t*>(outBuffer);
  uint64_t steps = 0;
  while (*ioBytes < wanted) {
    double room = RoomInBlock(*finfo);
    if (room > 0) {
      uint32_t chunk = static_cast<uint32_t>(std::min<double>(room, wanted - *ioBytes));
      uint32_t got = 0;
      if (!mDiskFile->SetPosition(static_cast<int64_t>(finfo->mBlockStart + finfo->mPosWithinBlock)) ||
          !mDiskFile->Read(bytes + *ioBytes, chunk, &got))
        return false;
      *ioBytes += got;
      finfo->position += got;
      finfo->mPosWithinBlock += got;
      if (got < chunk) return false;
    }
    if (*ioBytes == wanted) break;
    if (finfo->mBlockHeader.next <= 0) return false;
    if (++steps > MaxChainSteps() || !MoveToNextBlock(finfo)) return false;
  }
  return true;
}

bool VFSVolume::Seek(int16_t handle, double position) {
  VFSFileInfo* finfo = Info(handle);
  if (!finfo) return false;
  if (position == finfo->position) return true;
  // The negated test refuses NaN as well.
  if (!(position >= 0)) return false;
  // Blocks link forward only, so a target before the current block means starting again from the
  // first one.
  if (position < DataStart(*finfo)) {
    finfo->position = 0;
    finfo->mPosWithinBlock = kBlockHeaderSize;
    finfo->mBlockStart = finfo->firstBlock;
    if (!Reload(finfo)) return false;
    if (position == 0) return true;
  }
  if (position > DataEnd(*finfo) && !JumpTowards(finfo, position)) return false;
  uint64_t steps = 0;
  while (position > DataEnd(*finfo) && finfo->mBlockHeader.next > 0) {
    if (++steps > MaxChainSteps() || !MoveToNextBlock(finfo)) return false;
  }
  // The chain ended short of the target, and seeking does not lengthen it. A position equal to
  // DataEnd passes; the next read or write then moves on from there.
  if (position > DataEnd(*finfo)) return false;
  finfo->mPosWithinBlock += position - finfo->position;
  finfo->position = position;
  CheckCursor(finfo);
  return true;
}

// Refused while a handle is open on the file, since its cursor would be left in freed blocks.
bool VFSVolume::DeleteFile(uint32_t fileID) {
  if (!mOpen) return false;
  for (const VFSFileInfo* finfo : mOpenFiles)
    if (finfo && finfo->mBlockHeader.fileID == fileID) return false;
  double position = 0;
  VFSBlockHeader header;
  if (!FindFirstBlock(fileID, &position, &header) || !ForgetStoredMap()) return false;
  // Once the first block is free the file is gone; a damaged tail ends the walk
  // and stays as it is.
  for (uint64_t steps = 0; steps <= MaxChainSteps(); ++steps) {
    uint8_t zero[4] = {};
    // The known chain is dropped so that a later file with this id cannot jump to the old blocks.
    mChains.erase(fileID);
    if (!mDiskFile->SetPosition(static_cast<int64_t>(position + 4)) || !mDiskFile->Write(zero, sizeof zero))
      return steps > 0;
    mBlockMap.Update(static_cast<uint32_t>(position), 0, 0);
    if (header.next == 0) return true;
    position = header.next;
    // Blocks carrying another id are left alone, so a wrong link cannot free part of another file.
    if (!IsBlockStart(position) || !ReadHeader(position, &header) || header.fileID != fileID) return true;
  }
  return true;
}

// From version 3 on, numbers are stored in the reverse of memory order and turned around on both
// ways. value is set only after a full read.
template <typename T>
bool VFSVolume::ReadValue(int16_t handle, T* value) {
  uint8_t bytes[sizeof(T)];
  uint32_t got = sizeof bytes;
  if (!ReadBytes(handle, &got, bytes)) return false;
  if (mVersion >= 3) ReverseBytes(bytes, sizeof bytes);
  std::memcpy(value, bytes, sizeof bytes);
  return true;
}

template <typename T>
bool VFSVolume::WriteValue(int16_t handle, T value) {
  uint8_t bytes[sizeof(T)];
  std::memcpy(bytes, &value, sizeof bytes);
  if (mVersion >= 3) ReverseBytes(bytes, sizeof bytes);
  return WriteBytes(handle, bytes, sizeof bytes);
}

bool VFSVolume::ReadShort(int16_t handle, int16_t* value) { return ReadValue(handle, value); }
bool VFSVolume::ReadLong(int16_t handle, int32_t* value) { return ReadValue(handle, value); }
bool VFSVolume::ReadDouble(int16_t handle, double* value) { return ReadValue(handle, value); }
bool VFSVolume::WriteShort(int16_t handle, int16_t value) { return WriteValue(handle, value); }
bool VFSVolume::WriteLong(int16_t handle, int32_t value) { return WriteValue(handle, value); }
bool VFSVolume::WriteDouble(int16_t handle, double value) { return WriteValue(handle, value); }

}  // namespace kq
