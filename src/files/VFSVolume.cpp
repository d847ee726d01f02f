#include "files/VFSVolume.h"

#include <cmath>
#include <cstring>

#include "files/MechanismNumbers.h"
#include "kernel/exceptions/RuntimeAssert.h"
#include "kernel/strings/ByteOrder.h"

namespace kq {
namespace {

constexpr double kFirstBlockLength = 40;  // header, counter, map size, end tag
constexpr double kMapSizePosition = 4;    // within the volume's own file
constexpr int kMapWriteAttempts = 100;

}  // namespace

VFSVolume* VFSVolume::Create(RandomAccessMechanism* diskFile, bool ownsDiskFile) {
  if (!diskFile) {
    ReportFailure(__FILE_NAME__, __LINE__, "diskFile");
    return nullptr;
  }
  return new VFSVolume(diskFile, ownsDiskFile, CreateTag{});
}

VFSVolume::VFSVolume(RandomAccessMechanism* diskFile, bool ownsDiskFile, CreateTag)
    : mDiskFile(diskFile), mOwnsDiskFile(ownsDiskFile) {
  mOpen = WriteInitialLayout();
  mMapReady = 1;
}

VFSVolume::VFSVolume(RandomAccessMechanism* diskFile, bool ownsDiskFile)
    : mDiskFile(diskFile), mOwnsDiskFile(ownsDiskFile) {
  if (!diskFile) {
    ReportFailure(__FILE_NAME__, __LINE__, "diskFile");
    return;
  }
  mOpen = OpenExisting();
}

VFSVolume::~VFSVolume() {
  if (mOpen) WriteBlockMap();
  ReleaseDiskFile();
  for (VFSFileInfo* finfo : mOpenFiles) delete finfo;
}

void VFSVolume::ReleaseDiskFile() {
  if (!mDiskFile) return;
  mDiskFile->Close();
  if (mOwnsDiskFile) delete mDiskFile;
  mDiskFile = nullptr;
}

bool VFSVolume::WriteInitialLayout() {
  RandomAccessMechanism& disk = *mDiskFile;
  if (!disk.SetLength(0) || !disk.SetPosition(0)) return false;
  if (!MechanismWriteLong(disk, static_cast<int32_t>(kVolumeMagic)) || !MechanismWriteLong(disk, kVolumeVersion))
    return false;
  mHostLength = kFirstBlockPosition + kFirstBlockLength;
  if (!WriteHeader(kFirstBlockPosition, {kBlockStartTag, kVolumeFileID, 0, kFirstBlockLength, 0})) return false;
  mCounterPosition = kFirstBlockPosition + kBlockHeaderSize;
  return disk.SetPosition(static_cast<int64_t>(mCounterPosition)) && MechanismWriteLong(disk, 2) &&
         MechanismWriteLong(disk, 0) && MechanismWriteLong(disk, static_cast<int32_t>(kBlockEndTag));
}

bool VFSVolume::OpenExisting() {
  RandomAccessMechanism& disk = *mDiskFile;
  int32_t magic = 0;
  int32_t version = 0;
  bool known = disk.SetPosition(0) && MechanismReadLong(disk, &magic) && MechanismReadLong(disk, &version) &&
               static_cast<uint32_t>(magic) == kVolumeMagic && version <= kVolumeVersion;
  if (!known) {
    if (mOwnsDiskFile) ReleaseDiskFile();
    return false;
  }
  disk.swapDoubles = version != 1;
  mVersion = version;
  mHostLength = static_cast<double>(disk.Length());
  VFSBlockHeader first;
  if (!ReadHeader(kFirstBlockPosition, &first) || first.fileID != kVolumeFileID || first.mBlockLength < 36)
    return false;
  mCounterPosition = kFirstBlockPosition + kBlockHeaderSize;
  mOpen = 1;
  // A host file cut short is refused rather than read as the smaller volume
  // that its first blocks make; a volume whose last appended block was not
  // yet in the stored map (a process killed mid-write) still opens.
  if (LoadBlockMap()) {
    if (LastMappedBlockIsCutOff()) return false;
    mMapStored = 1;
  } else {
    if (MapChainIsCutOff()) return false;
    RebuildBlockMap();
    WriteBlockMap();
  }
  mMapReady = 1;
  return true;
}

bool VFSVolume::LastMappedBlockIsCutOff() {
  return mBlockMap.Count() > 0 && IsCutOff(mBlockMap.LastPosition());
}

// The blocks of the map's own file are chained before the map is known: a
// link to a block the host file no longer holds whole means the file was cut.
bool VFSVolume::MapChainIsCutOff() {
  VFSBlockHeader header;
  double position = kFirstBlockPosition;
  for (uint64_t steps = MaxChainSteps(); steps > 0 && ReadHeader(position, &header); --steps) {
    if (header.fileID != kVolumeFileID || !(header.next > 0)) return false;
    if (IsCutOff(header.next)) return true;
    position = header.next;
  }
  return false;
}

bool VFSVolume::LoadBlockMap() {
  int16_t handle = OpenFile(kVolumeFileID);
  if (handle < 0) return false;
  uint8_t sizeBytes[4];
  uint32_t got = sizeof sizeBytes;
  bool loaded = false;
  if (Seek(handle, kMapSizePosition) && ReadBytes(handle, &got, sizeBytes)) {
    uint32_t size = ReadUInt32BE(sizeBytes);
    // The map can be no larger than the host file that holds it.
    if (size >= kBlockMapHeaderSize && size <= mHostLength) {
      std::vector<uint8_t> bytes(size);
      got = size;
      loaded = ReadBytes(handle, &got, bytes.data()) && mBlockMap.Load(bytes.data(), size);
    }
  }
  CloseFile(handle);
  return loaded;
}

void VFSVolume::RebuildBlockMap() {
  mBlockMap.Load(nullptr, 0);
  VFSBlockHeader header;
  for (double position = kFirstBlockPosition; ReadHeader(position, &header); position += header.mBlockLength) {
    // Free blocks are found for reuse under sequence 0 only; a used block keeps
    // its own sequence, so that each file's first block is its only block of 0.
    uint32_t sequence = header.fileID == 0 ? 0 : header.sequence;
    mBlockMap.Add({static_cast<uint32_t>(position), header.fileID, sequence});
  }
}

bool VFSVolume::WriteBlockMap() {
  if (!mOpen) return false;
  // Nothing to store, which also lets a volume on a host file that takes no
  // writes flush and close once it is open.
  if (mMapStored) return true;
  // Storing the map can grow it (the map's own file needs blocks): each later
  // attempt writes the size and header, then only the entries from the first
  // one added or changed since the attempt before.
  size_t from = 0;
  mBlockMap.TakeFirstChanged();
  for (int attempt = 0; attempt < kMapWriteAttempts; ++attempt) {
    const std::vector<uint8_t> bytes = mBlockMap.Serialize(from);
    uint8_t lead[4 + kBlockMapHeaderSize];
    StoreSwappedUInt32(lead, kBlockMapHeaderSize + mBlockMap.Count() * kBlockMapEntrySize);
    std::memcpy(lead + 4, bytes.data(), kBlockMapHeaderSize);
    const double entriesAt = kMapSizePosition + sizeof lead + static_cast<double>(from) * kBlockMapEntrySize;
    int16_t handle = OpenFile(kVolumeFileID);
    if (handle < 0) return false;
    bool stored = Seek(handle, kMapSizePosition) && WriteBytes(handle, lead, sizeof lead) &&
                  (bytes.size() == kBlockMapHeaderSize ||
                   (Seek(handle, entriesAt) && WriteBytes(handle, bytes.data() + kBlockMapHeaderSize,
                                                          static_cast<uint32_t>(bytes.size() - kBlockMapHeaderSize))));
    CloseFile(handle);
    if (!stored) return false;
    from = mBlockMap.TakeFirstChanged();
    if (from == mBlockMap.Count()) {
      mMapStored = 1;
      return true;
    }
  }
  return false;
}

bool VFSVolume::ForgetStoredMap() {
  if (!mMapStored) return true;
  RandomAccessMechanism& disk = *mDiskFile;
  if (!disk.SetPosition(static_cast<int64_t>(mCounterPosition + kMapSizePosition)) || !MechanismWriteLong(disk, 0))
    return false;
  mMapStored = 0;
  return true;
}

bool VFSVolume::Flush() {
  if (!mOpen) return false;
  bool written = WriteBlockMap();
  mDiskFile->Flush();
  return written;
}

uint32_t VFSVolume::NewFile() {
  if (!mOpen) return 0;
  RandomAccessMechanism& disk = *mDiskFile;
  int32_t counter = 0;
  if (!disk.SetPosition(static_cast<int64_t>(mCounterPosition)) || !MechanismReadLong(disk, &counter)) return 0;
  uint32_t fileID = static_cast<uint32_t>(counter);
  // A damaged counter must not hand out a reserved or living id.
  if (fileID <= kVolumeFileID || mBlockMap.FindFirstBlock(fileID)) return 0;
  if (!disk.SetPosition(static_cast<int64_t>(mCounterPosition)) || !MechanismWriteLong(disk, counter + 1))
    return 0;
  double blockLength = 0;
  double position = AllocateBlock(&blockLength);
  if (position < 0 || !WriteHeader(position, {kBlockStartTag, fileID, 0, blockLength, 0})) return 0;
  mBlockMap.Update(static_cast<uint32_t>(position), fileID, 0);
  return fileID;
}

}  // namespace kq
