/*
 * Checks how key codes become keysyms and names, how modifiers are read, and how the keyboard
 * class is described. There are two sources of modifier state: the plain getter reads a stored
 * word, and the async getter looks at the keys recorded as held. Recording a press or release also
 * recomputes the word, so the two are tested together where keys are held. This state is shared by
 * the whole process, so tests that change it set it back. Held keys are recorded by hardware code
 * and therefore need a display with a keymap.
 */
#include <gdk/gdkkeysyms.h>
#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include <string>
#include <vector>

#include "kernel/application/CancelState.h"
#include "support/OwnedString.h"
#include "support/RaisedExceptions.h"
#include "ui/KeyState.h"
#include "ui/Keyboard.h"
#include "ui/Pane.h"

namespace kq {
namespace {

using test::BytesOf;
using test::OwnedString;

TEST(KeyboardTest, ClassicKeyCodesBecomeKeysyms) {
  const struct {
    uint32_t code, keysym;
  } cases[] = {
      // clang-format off
      {0x00, 'A'},            {0x06, 'Z'},            {0x12, '1'},           {0x16, '6'},         {0x18, 0xBB},
      {0x1B, 0xBD},           {0x27, '\''},           {0x32, '`'},           {0x24, GDK_Return},  {0x30, GDK_Tab},
      {0x35, GDK_Escape},     {0x37, GDK_Super_L},    {0x38, GDK_Shift_L},   {0x3C, GDK_Shift_R}, {0x3A, GDK_Alt_L},
      {0x3E, GDK_Control_R},  {0x4C, GDK_KP_Enter},   {0x52, GDK_KP_0},      {0x59, GDK_KP_7},    {0x5B, GDK_KP_8},
      {0x5C, GDK_KP_9},       {0x75, GDK_Delete},     {0x7A, GDK_F1},        {0x7E, GDK_Up},
      // Unlisted codes stand for themselves; from 128 on a code is a keysym.
      {0x0A, 0x0A},           {0x34, 0x34},           {0x5A, 0x5A},          {0x7F, 0x7F},        {0x80, 0x80},
      {GDK_Escape, GDK_Escape},
      // clang-format on
  };
  // Code 0x35 and GDK_Escape itself both end at GDK_Escape, so a caller may pass either a classic
  // code or a keysym.
  for (const auto& c : cases) EXPECT_EQ(c.keysym, ClassicKeyCodeToKeysym(c.code)) << std::hex << c.code;
}

// A code without a name gives "key" and the code as eight hex digits, so 0x51 becomes key00000051
// and -1, read as unsigned, keyFFFFFFFF. Code 0x00 is the letter A to the translation above but
// has no name here.
TEST(KeyboardTest, KeyNamesComeFromTheTable) {
  const struct {
    int32_t code;
    const char* name;
  } cases[] = {
      {0x24, "Enter"},       {0x34, "Enter"},       {0x4C, "Enter"},       {0x35, "Esc"},
      {0x71, "Pause/Break"}, {0x69, "PrintScreen"}, {0x7C, "Right"},       {0x4B, "KP/"},
      {0x51, "key00000051"}, {0x00, "key00000000"}, {0x80, "key00000080"}, {-1, "keyFFFFFFFF"},
  };
  for (const auto& c : cases) {
    OwnedString name(keyboardKeyName(nullptr, c.code));
    EXPECT_EQ(c.name, BytesOf(name.s)) << c.code;
  }
}

// The menu shortcut mask reads Control and the alternate one reads Shift. The word is widened with
// its sign: 0x8000 becomes 0xFFFF8000, which shares the top bit with the mask 0x80000000.
TEST(KeyboardTest, ModifierPropertiesReadTheLastEventsWord) {
  const struct {
    uint16_t word;
    int32_t mask;
    bool down;
  } cases[] = {
      {kModifierShift, kModifierShift, true},
      {kModifierShift | kModifierControl, kModifierCommand, false},
      {kModifierCommand, kModifierCommand, true},
      {kModifierAlt, kModifierAlt, true},
      {kModifierControl, kMenuShortcutMask, true},
      {kModifierShift, kMenuShortcutMask, false},
      {kModifierShift, kAlternateMenuShortcutMask, true},
      {kModifierControl, kAlternateMenuShortcutMask, false},
      {0x8000, static_cast<int32_t>(0x80000000), true},  // the word is signed
      {0, -3, false},
  };
  for (const auto& c : cases) {
    KeyStateSetModifiers(c.word);
    EXPECT_EQ(c.down, modifierKeyGetter(nullptr, c.mask)) << std::hex << c.word << " " << c.mask;
  }
  // The word outlives the test, so it is cleared for the next reader.
  KeyStateSetModifiers(0);
}

// The definition hands each property's mask to its getter.
TEST(KeyboardTest, ClassHasSixteenReadOnlyModifierProperties) {
  ObjectDefinition* definition = KeyboardDefinition();
  EXPECT_EQ("_Keyboard", BytesOf(definition->className));
  const struct {
    const char* name;
    const char* getter;
    int32_t mask;
  } expected[] = {
      {"ShiftKey", "modifierKeyGetter", 0x200},
      {"CommandKey", "modifierKeyGetter", 0x100},
      {"OSKey", "modifierKeyGetter", 0x100},
      {"ControlKey", "modifierKeyGetter", 0x1000},
      {"OptionKey", "modifierKeyGetter", 0x800},
      {"AltKey", "modifierKeyGetter", 0x800},
      {"AsyncShiftKey", "asyncModifierKeyGetter", 0x200},
      {"AsyncCommandKey", "asyncModifierKeyGetter", 0x100},
      {"AsyncOSKey", "asyncModifierKeyGetter", 0x100},
      {"AsyncControlKey", "asyncModifierKeyGetter", 0x1000},
      {"AsyncOptionKey", "asyncModifierKeyGetter", 0x800},
      {"AsyncAltKey", "asyncModifierKeyGetter", 0x800},
      {"MenuShortcutKey", "modifierKeyGetter", -1},
      {"AlternateMenuShortcutKey", "modifierKeyGetter", -2},
      {"AsyncMenuShortcutKey", "asyncModifierKeyGetter", -1},
      {"AsyncAlternateMenuShortcutKey", "asyncModifierKeyGetter", -2},
  };
  // The properties form a linked list, walked in step with the table, so their order is checked as
  // well as their contents.
  const InstanceVariable* property = definition->ivars;
  for (const auto& e : expected) {
    // Stops before a null entry is read if the list is shorter than the table; the null check
    // after the loop catches a longer one.
    ASSERT_NE(nullptr, property) << e.name;
    EXPECT_EQ(e.name, BytesOf(property->name));
    EXPECT_EQ(std::string(e.getter), property->getterName) << e.name;
    // The cast lets the shortcut masks compare as -1 and -2.
    EXPECT_EQ(e.mask, static_cast<int32_t>(property->parameter)) << e.name;
    EXPECT_EQ(1u, property->readOnly) << e.name;
    property = property->next;
  }
  EXPECT_EQ(nullptr, property);
  ASSERT_NE(nullptr, definition->methods);
  EXPECT_EQ("AsyncKeyDown", BytesOf(definition->methods->name));
  ASSERT_NE(nullptr, definition->methods->next);
  EXPECT_EQ("KeyName", BytesOf(definition->methods->next->name));
}

TEST(KeyboardTest, EveryCallMakesANewKeyboard) {
  RuntimeObjectHeader* first = getKeyboardObject();
  RuntimeObjectHeader* second = getKeyboardObject();
  ASSERT_NE(nullptr, first);
  // Both objects are alive here, so different addresses really mean two objects and not memory
  // used again.
  EXPECT_NE(first, second);
  EXPECT_EQ("_Keyboard", BytesOf(first->classPtr->name));
  EXPECT_EQ(1, first->refCount);
  RuntimeUnlockObject(first);
  RuntimeUnlockObject(second);
}

TEST(KeyboardTest, NegativeKeyCodeRaisesOutOfBounds) {
  // Has to be in place before the call, which still returns false after the raise.
  test::RecordRaises raises;
  EXPECT_FALSE(keyboardAsyncKeyDown(nullptr, -1));
  const auto raised = test::RecordRaises::Take();
  ASSERT_EQ(1u, raised.size());
  EXPECT_EQ("OutOfBoundsException", raised[0].className);
}

// Keys as the key snooper records them: by the hardware key code that the
// keymap gives for the keysym.
class HeldKeysTest : public testing::Test {
 protected:
  void SetUp() override {
    if (!gtk_init_check(nullptr, nullptr)) GTEST_SKIP() << "no display";
  }
  void TearDown() override {
    // Release leaves its code in mHeld, so a key may be released a second time here. This also
    // lets go of keys that a failed test left down.
    for (uint16_t keycode : mHeld) KeyStateRecordRelease(keycode);
    KeyStateSetModifiers(0);
  }

  // Uses the default keymap and takes the first key listed for the keysym, or 0 when there is
  // none. GDK allocates the array on success, so it is freed here.
  uint16_t KeycodeOf(uint32_t keysym) {
    GdkKeymapKey* keys = nullptr;
    gint count = 0;
    if (!gdk_keymap_get_entries_for_keyval(nullptr, keysym, &keys, &count)) return 0;
    const auto keycode = static_cast<uint16_t>(keys[0].keycode);
    g_free(keys);
    return keycode;
  }

  void Press(uint32_t keysym) {
    const uint16_t keycode = KeycodeOf(keysym);
    // The assertion leaves Press only, not the calling test; it keeps code 0 from being recorded
    // as a held key.
    ASSERT_NE(0, keycode) << "keysym " << std::hex << keysym << " is not in the keymap";
    KeyStateRecordPress(keycode);
    mHeld.push_back(keycode);
  }

  void Release(uint32_t keysym) { KeyStateRecordRelease(KeycodeOf(keysym)); }

  std::vector<uint16_t> mHeld;
};

TEST_F(HeldKeysTest, RightShiftAloneCountsAsShift) {
  Press(GDK_Shift_R);
  EXPECT_TRUE(asyncModifierKeyGetter(nullptr, kModifierShift));
  // The alternate shortcut follows Shift, so the right Shift key has to satisfy this mask too.
  EXPECT_TRUE(asyncModifierKeyGetter(nullptr, kAlternateMenuShortcutMask));
  EXPECT_FALSE(asyncModifierKeyGetter(nullptr, kModifierControl));
  EXPECT_TRUE(modifierKeyGetter(nullptr, kModifierShift));  // the press recomputed the word
  Release(GDK_Shift_R);
  EXPECT_FALSE(asyncModifierKeyGetter(nullptr, kModifierShift));
  EXPECT_FALSE(modifierKeyGetter(nullptr, kModifierShift));
}

TEST_F(HeldKeysTest, EachModifierHasItsKeys) {
  const struct {
    uint32_t keysym;
    int32_t mask;
    uint16_t word;  // recomputed from the held keys; the Super keys add nothing
  } cases[] = {
      {GDK_Shift_L, kModifierShift, kModifierShift},
      {GDK_Control_L, kModifierControl, kModifierControl},
      {GDK_Control_R, kMenuShortcutMask, kModifierControl},
      {GDK_Alt_L, kModifierAlt, kModifierAlt},
      {GDK_Super_L, kModifierCommand, 0},
  };
  for (const auto& c : cases) {
    // One key is held at a time and released before the next case, so the word shows that key's
    // contribution alone. Super answers the Command mask from the held keys while the word stays
    // 0.
    Press(c.keysym);
    EXPECT_TRUE(asyncModifierKeyGetter(nullptr, c.mask)) << std::hex << c.keysym;
    // No key stands behind the bit 0x40, so it must read as up even while a modifier is held.
    EXPECT_FALSE(asyncModifierKeyGetter(nullptr, 0x40)) << std::hex << c.keysym;
    EXPECT_EQ(c.word, KeyStateModifiers()) << std::hex << c.keysym;
    Release(c.keysym);
    EXPECT_FALSE(asyncModifierKeyGetter(nullptr, c.mask)) << std::hex << c.keysym;
  }
}

TEST_F(HeldKeysTest, LetterKeyIsDownWhateverItsCase) {
  Press(GDK_a);
  EXPECT_TRUE(keyboardAsyncKeyDown(nullptr, 0x00));  // the classic code of A
  EXPECT_TRUE(KeyStateKeysymIsDown(GDK_A));
  EXPECT_TRUE(KeyStateKeysymIsDown(GDK_a));
  EXPECT_FALSE(keyboardAsyncKeyDown(nullptr, 0x01));
  // Releasing by the capital letter undoes a press made by the small one, because both keysyms
  // lead to the same hardware key.
  Release(GDK_A);
  EXPECT_FALSE(keyboardAsyncKeyDown(nullptr, 0x00));
}

TEST_F(HeldKeysTest, EscapeHeldCancels) {
  // Checked before the press as well, so the later true can only come from the held Escape key.
  EXPECT_FALSE(PollUserCancelKey());
  Press(GDK_Escape);
  EXPECT_TRUE(PollUserCancelKey());
  EXPECT_TRUE(ProcessEventAndCheckCancel());
  Release(GDK_Escape);
  EXPECT_FALSE(PollUserCancelKey());
}

}  // namespace
}  // namespace kq
