// The folder item behind every FolderItem inside a virtual volume. An item is
// known by its name inside its parent folder (the root by itself), so it need
// not exist; each operation looks it up afresh.
#pragma once

#include <cstdint>

#include "files/FolderItemImp.h"
#include "files/VHFSItemRef.h"
#include "files/VirtualVolume.h"

namespace kq {

class FolderItemImpVirtual final : public FolderItemImp {
 public:
  // The root of the volume; any other reference is reported and leaves the
  // item without a location.
  FolderItemImpVirtual(VirtualVolumeObject* volumeObject, const VHFSItemRef& root);
  ~FolderItemImpVirtual() override;

  FolderItemImp* Assign(const FolderItemImp& other) override;
  FolderItemImp* Clone() const override;
  bool Exists() override;
  bool Directory() override;
  bool IsVirtual() const override;
  TULOstring Name() override;
  bool SetName(TULOstring name) override;
  TULOstring AbsolutePath() override;
  TULOstring Type() override;
  uint32_t MacType() override;
  bool SetMacType(uint32_t code) override;
  LocalTime Creation() override;
  bool SetCreation(const LocalTime& date) override;
  LocalTime Modification() override;
  bool SetModification(const LocalTime& date) override;
  int32_t DirID() override;
  uint64_t Length() override;
  bool SetLength(uint64_t length) override;
  RandomAccessMechanism* OpenStream(bool read, bool write) override;
  FolderItemImp* Parent() override;
  int32_t Count() override;
  FolderItemImp* Item(int32_t index, int32_t resolveFlags) override;
  FolderItemImp* Child(TULOstring name, int32_t resolveFlags) override;
  bool CreateAsFolder() override;
  RandomAccessMechanism* CreateFile(TULOstring typeName) override;
  bool Delete() override;
  bool MoveTo(FolderItemImp* destination) override;

  VirtualVolumeObject* VolumeObject() const { return mVolumeObject; }

 private:
  FolderItemImpVirtual(VirtualVolumeObject* volumeObject, TULOstring name, const VHFSItemRef& location, bool isRoot);
  VHFSVolume* Volume() const { return mVolumeObject ? mVolumeObject->volume : nullptr; }
  // The stored item, or a reference of type 0.
  VHFSItemRef Resolve();
  bool ResolveFile(VHFSItemRef* file);
  bool ResolveFolder(VHFSItemRef* folder);
  bool MayCreate();
  void NoteHostFailure();
  bool SetDate(bool creation, double date);

  VirtualVolumeObject* mVolumeObject;
  TULOstring mName = nullptr;
  VHFSItemRef mLocation;
  uint8_t mIsRoot = 0;
};

}  // namespace kq
