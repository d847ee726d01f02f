// The other classes without a Linux implementation: what they keep, what they
// raise, and the neutral answers of the rest.
#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <string>
#include <vector>

#include "kernel/objects/FieldAccessors.h"
#include "lang/SystemModule.h"
#include "lang/Variant.h"
#include "support/OwnedString.h"
#include "InertTestSupport.h"
#include "support/RaisedExceptions.h"
#include "ui/WindowObject.h"
#include "unsupported/DatabaseConnectionDialog.h"
#include "unsupported/DockItem.h"
#include "unsupported/KeyChain.h"
#include "unsupported/MDIWindow.h"
#include "unsupported/NotePlayer.h"
#include "unsupported/QuickTime.h"
#include "unsupported/QuickTimeInstallStatus.h"
#include "unsupported/RegistryItem.h"
#include "unsupported/ResourceFork.h"
#include "unsupported/Speech.h"

namespace kq::test {
namespace {

// Three path strings, a nil path and a copy make five constructor calls, each of which must raise
// once. The item stays usable afterwards, and its getters still answer.
TEST_F(InertObjects, RegistryItemConstructorsRaiseForAnyPath) {
  // Must be in place before the first constructor call, so that Take can hand over what they
  // raised.
  RecordRaises raises;
  RuntimeObjectHeader* item = New(RegistryItemClassDefinition());
  // A well-formed path, an empty one and one of two backslashes: the content of the path makes no
  // difference.
  for (const char* path : {"HKEY_CURRENT_USER\\Software", "", "\\\\"}) {
    OwnedString text(MakeString(path));
    RegistryItemPathCtor(item, text.s, true);
  }
  RegistryItemPathCtor(item, nullptr, false);
  RegistryItemCopyCtor(item, item);
  const std::vector<RaisedException> raised = RecordRaises::Take();
  ASSERT_EQ(raised.size(), 5u);
  for (const RaisedException& r : raised) EXPECT_EQ(r.className, "RegistryAccessErrorException");
  // The neutral answer of these three is -1, so it can't be mistaken for a count of zero.
  EXPECT_EQ(RegistryItemKeyCountGetter(item, 0), -1);
  EXPECT_EQ(RegistryItemFolderCountGetter(item, 0), -1);
  EXPECT_EQ(RegistryItemKeyTypeGetter(item, 0), -1);
}

TEST_F(InertObjects, NewMDIWindowHasItsDefaults) {
  RuntimeObjectHeader* window = New(MDIWindowClassDefinition());
  const int32_t positions[] = {kMDIWindowLeft, kMDIWindowTop, kMDIWindowWidth, kMDIWindowHeight};
  for (int32_t position : positions) EXPECT_EQ(MDIWindowPosGetter(window, position), 0) << position;
  // The size limits are 16-bit fields, read by offset through the short accessors.
  EXPECT_EQ(shortGetter(window, offsetof(MDIWindowObject, minWidth)), 64);
  EXPECT_EQ(shortGetter(window, offsetof(MDIWindowObject, minHeight)), 64);
  EXPECT_EQ(shortGetter(window, offsetof(MDIWindowObject, maxWidth)), 32000);
  EXPECT_EQ(shortGetter(window, offsetof(MDIWindowObject, maxHeight)), 32000);
  EXPECT_TRUE(MDIWindowVisibleGetter(window, 0));
  EXPECT_EQ(MDIWindowHandleGetter(window, 0), 0);
}

// Moving keeps the size, sizing keeps the place; values are 16-bit as stored.
TEST_F(InertObjects, MDIWindowBoundsMoveAndSize) {
  // One position to set, then all four bounds expected after it. The steps run on one window and
  // build on each other, so their order matters.
  struct Step {
    int32_t position, value;
    int32_t left, top, width, height;
  };
  // In the last step the bottom edge would be 32767 + 50 = 32817, which wraps to -32719 in 16
  // bits. The height read back is then -32719 - 32767 = -65486, which is -65536 + 50. In the step
  // before it, the right edge is -32768 + 100 = -32668, which fits, so the width stays 100.
  const Step steps[] = {
      {kMDIWindowLeft, 10, 10, 0, 0, 0},          {kMDIWindowWidth, 100, 10, 0, 100, 0},
      {kMDIWindowTop, 20, 10, 20, 100, 0},        {kMDIWindowHeight, 50, 10, 20, 100, 50},
      {kMDIWindowLeft, -32768, -32768, 20, 100, 50}, {kMDIWindowTop, 32767, -32768, 32767, 100, -65536 + 50},
  };
  RuntimeObjectHeader* window = New(MDIWindowClassDefinition());
  for (const Step& s : steps) {
    MDIWindowPosSetter(window, s.position, s.value);
    // All four are read after each step, so a setter that disturbs another bound is caught at
    // once.
    EXPECT_EQ(MDIWindowPosGetter(window, kMDIWindowLeft), s.left) << s.position << "=" << s.value;
    EXPECT_EQ(MDIWindowPosGetter(window, kMDIWindowTop), s.top) << s.position << "=" << s.value;
    EXPECT_EQ(MDIWindowPosGetter(window, kMDIWindowWidth), s.width) << s.position << "=" << s.value;
    EXPECT_EQ(MDIWindowPosGetter(window, kMDIWindowHeight), s.height) << s.position << "=" << s.value;
  }
  // Both ends of the 16-bit range are kept as given, without clamping.
  for (int32_t limit : {-32768, 32767}) {
    shortSetter(window, offsetof(MDIWindowObject, maxWidth), limit);
    EXPECT_EQ(shortGetter(window, offsetof(MDIWindowObject, maxWidth)), limit);
  }
  MDIWindowVisibleSetter(window, 0, false);
  EXPECT_FALSE(MDIWindowVisibleGetter(window, 0));
}

TEST_F(InertObjects, NotePlayersAreCountedAndKeepTheirInstrument) {
  // Players made elsewhere may already be counted, so the test compares with this number and not
  // with zero.
  const int32_t before = NotePlayerCount();
  RuntimeObjectHeader* player = New(NotePlayerClassDefinition());
  EXPECT_EQ(NotePlayerCount(), before + 1);
  notePlayerInstrumentSetter(player, 0, 41);
  EXPECT_EQ(intGetter(player, offsetof(NotePlayerObject, instrument)), 41);
  notePlayerPlayNote(player, 60, 127);
  // Made directly and not through New, so the test holds the reference and can drop it below to
  // see the count fall while the first player is still counted.
  RuntimeObjectHeader* second = ObjectDefinitionNewInstance(NotePlayerClassDefinition());
  EXPECT_EQ(NotePlayerCount(), before + 2);
  RuntimeUnlockObject(second);
  EXPECT_EQ(NotePlayerCount(), before + 1);
}

TEST(QuickTime, IsNeitherInstalledNorAvailable) {
  EXPECT_FALSE(QTInstalledGetter(nullptr, 0));
  EXPECT_EQ(QTStubInitialize(), 0);
  EXPECT_FALSE(QTStubIsAvailable());
  EXPECT_FALSE(QTStubIsAvailableForward());
  EXPECT_EQ(QTStubExportPicture(nullptr, nullptr, 0), 0);
  EXPECT_EQ(QTStubMovieListFind(nullptr), nullptr);
}

TEST_F(InertObjects, KeyChainsResourceForksAndDialogsAnswerNothing) {
  RuntimeObjectHeader* keyChain = New(KeyChainClassDefinition());
  RuntimeObjectHeader* item = New(KeyChainItemClassDefinition());
  OwnedString password(MakeString("secret"));
  KeyChainAddPassword(keyChain, item, password.s);
  EXPECT_EQ(KeyChainFindPassword(keyChain, item), nullptr);
  KeyChainItemAttributeSetter(item, 0, password.s);
  EXPECT_EQ(KeyChainItemAttributeGetter(item, 0), nullptr);
  // The getter hands over a reference that the test unlocks below. It must not be nil, because the
  // calls that follow need a fork to work on.
  RuntimeObjectHeader* fork = appResourceForkGetter(nullptr, 0);
  ASSERT_NE(fork, nullptr);
  OwnedString type(MakeString("PICT"));
  // The same type and number are asked for next, which shows that the fork keeps nothing.
  resourceForkAddResource(fork, password.s, type.s, 128, password.s);
  EXPECT_EQ(resourceForkResourceCount(fork, type.s), 0);
  EXPECT_EQ(resourceForkGetResource(fork, type.s, 128), nullptr);
  EXPECT_FALSE(resourceForkGetLocked(fork, type.s, 128));
  RuntimeUnlockObject(fork);
  void* dialog = TULODBConnectionDialogCreate(password.s);
  EXPECT_EQ(dialog, nullptr);
  // Show gets the nil dialog that Create answered, and must cope with it.
  EXPECT_EQ(TULODBConnectionDialogShow(dialog), 0);
}

TEST(DockItem, IsTheClassOfEveryWindowsDockItemProperty) {
  for (const ObjectDefinition* window : {WindowClassDefinition(), ContainerControlClassDefinition()}) {
    // The instance variables form a linked list that ends in null. The walk stops at the first one
    // named DockItem, so null here means that the class lacks the property.
    const InstanceVariable* property = window->ivars;
    while (property && std::strcmp(StringCStringConst(&property->name), "DockItem") != 0) property = property->next;
    ASSERT_NE(property, nullptr) << BytesOf(window->className);
    // Compared by address: the property must refer to the very definition that
    // DockItemClassDefinition returns.
    EXPECT_EQ(property->type, DockItemClassDefinition()) << BytesOf(window->className);
  }
}

// There is no result to check, so the test passes if nil, an integer and a string all come back
// without a crash.
TEST(Speech, SpeaksNothingWhateverTheValue) {
  OwnedString text(MakeString("hello"));
  RuntimeObjectHeader* values[] = {nullptr, Int32ToVariant(3), StringToVariant(text.s)};
  for (RuntimeObjectHeader* value : values) {
    RuntimeSpeak(value);
    // The test unlocks the Variants it made; the nil entry takes the same path.
    RuntimeUnlockObject(value);
  }
}

}  // namespace
}  // namespace kq::test
