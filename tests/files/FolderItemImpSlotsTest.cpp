#include <gtest/gtest.h>

#include <cstring>

#include "files/FolderItemImp.h"

namespace kq {
namespace {

// The slot a virtual operation takes in the method table: a pointer to a
// virtual member holds 1 plus the slot's byte offset.
template <typename Member>
int SlotOf(Member member) {
  uintptr_t word;
  std::memcpy(&word, &member, sizeof word);
  return static_cast<int>((word - 1) / sizeof(void*));
}

// Other parts of the run-time call these operations by slot number.
TEST(FolderItemImpSlotsTest, OperationsKeepTheirSlots) {
  EXPECT_EQ(2, SlotOf(&FolderItemImp::Assign));
  EXPECT_EQ(4, SlotOf(&FolderItemImp::Exists));
  EXPECT_EQ(9, SlotOf(&FolderItemImp::Name));
  EXPECT_EQ(47, SlotOf(&FolderItemImp::OpenStream));
  EXPECT_EQ(49, SlotOf(&FolderItemImp::Parent));
  EXPECT_EQ(53, SlotOf(&FolderItemImp::Child));
  EXPECT_EQ(58, SlotOf(&FolderItemImp::CreateFile));
  EXPECT_EQ(74, SlotOf(&FolderItemImp::SaveStyledEditField));
}

TEST(FolderItemImpSlotsTest, BaseDefaults) {
  FolderItemImp item;
  EXPECT_FALSE(item.Exists());
  EXPECT_EQ(0x3F3F3F3Fu, item.MacType());
  EXPECT_EQ(&item, item.ResolveAlias(kResolveAliases));
  EXPECT_FALSE(item.DeleteTree());
  // Moving onto itself copies nothing, and the base cannot delete.
  EXPECT_FALSE(item.MoveTo(&item));
  EXPECT_TRUE(item.CopyTo(&item));
  EXPECT_EQ(-1, item.ReservedIndex());
}

}  // namespace
}  // namespace kq
