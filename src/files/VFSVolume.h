// A virtual-volume container: one host file divided into self-describing
// blocks, chained into numbered files, with the block map that says which
// file owns which block. Callers read, write and seek inside a file through
// small integer handles; names and folders belong to the layer above.
//
// Everything read back from the host file is checked before use: a block is
// at least 32 bytes long and lies inside the host file, a chain moves on only
// to a block start the map knows, and no walk takes more steps than there can
// be blocks. A damaged chain ends where the damage is, and its reads fail.
#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "files/RandomAccessMechanism.h"
#include "files/VFSBlockMap.h"

namespace kq {

constexpr uint32_t kVolumeMagic = 0x56465376;       // "VFSv"
constexpr int32_t kVolumeVersion = 3;
constexpr uint32_t kBlockStartTag = 0x426C6B53;     // "BlkS"
constexpr uint32_t kBlockEndTag = 0x426C6B45;       // "BlkE"
constexpr uint32_t kVolumeFileID = 1;               // the file holding the counter and the map
constexpr double kBlockHeaderSize = 28;
constexpr double kBlockOverhead = 32;               // header and end tag
constexpr double kFirstBlockPosition = 8;

struct VFSBlockHeader {
  uint32_t tag;
  uint32_t fileID;  // 0 in an open file's copy marks the handle broken
  uint32_t sequence;
  double mBlockLength;
  double next;  // host position of the next block, 0 for the last
};

struct VFSFileInfo {
  VFSBlockHeader mBlockHeader;
  double position;         // within the file
  double mBlockStart;      // host position of the current block
  double mPosWithinBlock;  // kBlockHeaderSize at the start of a block's data
  double firstBlock;       // host position of the file's first block
};

// Blocks of a file's chain that a walk or a write has passed, of one length
// and one after another in the host file: where the first lies, and the file
// positions their data covers.
struct VFSChainLink {
  double blockStart;
  double dataStart;
  double dataEnd;
  uint32_t blocks;
};

class VFSVolume {
 public:
  // A new volume written from scratch over the mechanism, which must already
  // swap integers; nil without a mechanism. Check IsOpen for the writes.
  static VFSVolume* Create(RandomAccessMechanism* diskFile, bool ownsDiskFile);
  // Opens the volume in the mechanism; check IsOpen afterwards.
  VFSVolume(RandomAccessMechanism* diskFile, bool ownsDiskFile);
  VFSVolume(const VFSVolume&) = delete;
  VFSVolume& operator=(const VFSVolume&) = delete;
  // Writes the block map and closes the host mechanism.
  virtual ~VFSVolume();

  bool IsOpen() const { return mOpen != 0; }
  int32_t Version() const { return mVersion; }
  // Every file holds at least one block, so this bounds the number of files.
  uint32_t BlockCount() const { return mBlockMap.Count(); }
  // No file holds more bytes than this.
  double HostLength() const { return mHostLength; }
  // Why the host mechanism last failed, 0 when it told no reason.
  int32_t HostError() const { return mDiskFile ? mDiskFile->lastErrorCode : 0; }

  // The new file's id, 0 on failure.
  uint32_t NewFile();
  // Refused while a handle on the file is open.
  bool DeleteFile(uint32_t fileID);
  // A handle, -1 on failure.
  int16_t OpenFile(uint32_t fileID);
  void CloseFile(int16_t handle);

  bool Seek(int16_t handle, double position);
  // ioBytes comes back as the number of bytes read; reading past the end of
  // the chain fails with the bytes read so far.
  bool ReadBytes(int16_t handle, uint32_t* ioBytes, void* outBuffer);
  bool WriteBytes(int16_t handle, const void* buffer, uint32_t count);
  // Values inside file data: big-endian from version 3 on, host order before.
  bool ReadShort(int16_t handle, int16_t* value);
  bool ReadLong(int16_t handle, int32_t* value);
  bool ReadDouble(int16_t handle, double* value);
  bool WriteShort(int16_t handle, int16_t value);
  bool WriteLong(int16_t handle, int32_t value);
  bool WriteDouble(int16_t handle, double value);

  bool WriteBlockMap();
  bool Flush();

 private:
  struct CreateTag {};
  VFSVolume(RandomAccessMechanism* diskFile, bool ownsDiskFile, CreateTag);

  bool WriteInitialLayout();
  bool OpenExisting();
  void ReleaseDiskFile();
  bool LoadBlockMap();
  void RebuildBlockMap();
  // Clears the stored map's size before the first change of the blocks since
  // the map was stored: a writer killed before it stores the map again leaves
  // a volume whose map is rebuilt from the blocks, not one whose map misses
  // what was written after it. False when the host file fails.
  bool ForgetStoredMap();

  bool ReadHeader(double position, VFSBlockHeader* outHeader);
  // The header's fields as they are, checked for nothing.
  bool ReadHeaderAsStored(double position, VFSBlockHeader* outHeader);
  bool IsCutOff(double position);
  bool MapChainIsCutOff();
  bool LastMappedBlockIsCutOff();
  bool WriteHeader(double position, const VFSBlockHeader& header);
  bool HeaderFits(double position, const VFSBlockHeader& header) const;
  bool FindFirstBlock(uint32_t fileID, double* position, VFSBlockHeader* header);
  bool IsBlockStart(double position) const;
  uint64_t MaxChainSteps() const;

  VFSFileInfo* Info(int16_t handle) const;
  bool Reload(VFSFileInfo* finfo);
  bool MoveToNextBlock(VFSFileInfo* finfo);
  void RememberBlock(const VFSFileInfo& finfo);
  // Extends the file's known chain, when it ends where dataStart is, by
  // blocks of one length that follow each other in the host file from
  // blockStart on.
  void RememberBlocks(uint32_t fileID, const VFSChainLink& blocks);
  bool JumpTowards(VFSFileInfo* finfo, double position);
  bool AppendBlockToChain(VFSFileInfo* finfo);
  // Whether the chain's next block would be a free one rather than a new one.
  bool CanReuseBlock();
  // Writes bytes from the cursor, in the last block of its chain, on into new
  // blocks appended to the host file in one write, then links them: a writer
  // stopped midway leaves the chain as it was. The count written, at least
  // one block's worth; 0, linking nothing, when the new blocks would pass
  // the map's reach or the host file fails.
  uint32_t AppendRun(VFSFileInfo* finfo, const uint8_t* bytes, uint32_t count);
  void CheckCursor(const VFSFileInfo* finfo) const;
  double AllocateBlock(double* blockLength);
  double ReuseFreeBlock(double* blockLength);
  double AppendBlock(double* blockLength);

  template <typename T>
  bool ReadValue(int16_t handle, T* value);
  template <typename T>
  bool WriteValue(int16_t handle, T value);

  uint8_t mOpen = 0;
  RandomAccessMechanism* mDiskFile;
  uint8_t mOwnsDiskFile;
  double mCounterPosition = -1.0;
  double mMinReusableLength = 256.0;
  double mNewBlockLength = 1024.0;  // appended blocks have their data zeroed
  double mMaxReusableLength = 16384.0;
  std::vector<VFSFileInfo*> mOpenFiles;  // a handle is an index; an empty slot is nil
  BlockMap mBlockMap;
  int32_t mVersion = kVolumeVersion;
  double mHostLength = 0;   // only this volume changes it
  uint8_t mMapReady = 0;    // chains are checked against the map once it is loaded
  uint8_t mMapStored = 0;   // the host file holds the map as it is
  // The blocks walked or written so far of each file, in chain order. Chains
  // only grow while their file lives, so a seek can jump to a block it has seen.
  std::unordered_map<uint32_t, std::vector<VFSChainLink>> mChains;
};

}  // namespace kq
