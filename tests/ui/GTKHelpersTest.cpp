// The GTK helper functions: the system font setting, symbol lookup, key
// translation and composing, mnemonics, fonts and pixel alpha.
#include <gdk/gdkkeysyms.h>
#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include <string>
#include <vector>

#include "support/OwnedString.h"
#include "ui/GTKHelpers.h"
#include "ui/GTKHelpersFonts.h"
#include "graphics/PicturePixbufGTK.h"
#include "ui/GTKHelpersGDK.h"
#include "ui/GTKHelpersKeys.h"
#include "graphics/GtkSymbolLookupHiding.h"

namespace kq::test {
namespace {

// The name ends at the first space, and the size is read from what follows it. "Cantarell 12"
// gives 12, but in "DejaVu Serif 12" the next word is no number, so the size falls back to 10. An
// empty or null setting gives Sans at 10.
TEST(GTKHelpers, TheFontSettingGivesTheSystemFontAndItsSize) {
  struct Case {
    const char* setting;
    const char* name;
    int32_t size;
  };
  const Case cases[] = {
      {"DejaVu Serif 12", "DejaVu", 10},  // the first word only
      {"Cantarell 12", "Cantarell", 12},
      {"Cantarell", "Cantarell", 10},
      {"", "Sans", 10},
      {nullptr, "Sans", 10},
  };
  for (const Case& c : cases) {
    // The parsed name and size stay in shared state after the call, which is why later tests that
    // depend on the system font parse a setting of their own first.
    ParseSystemFontSetting(c.setting);
    EXPECT_EQ(BytesOf(SystemFontName()), c.name) << (c.setting ? c.setting : "unset");
    EXPECT_EQ(DefaultFontSize(), c.size) << (c.setting ? c.setting : "unset");
  }
}

TEST(GTKHelpers, MissingLibrariesAndSymbolsLookUpAsNil) {
  EXPECT_EQ(GtkSymbolLookup(0, "gtk_no_such_function_at_all"), nullptr);
  // The same name is found under library 0 in the next line, so nil here comes from the library
  // number and not from the symbol.
  EXPECT_EQ(GtkSymbolLookup(2, "gtk_status_icon_new"), nullptr);
  EXPECT_NE(GtkSymbolLookup(0, "gtk_status_icon_new"), nullptr);
}

// GtkFunctionTable takes this function as a template argument and keeps what it returns, so the
// lookup needs a named function with an address.
void* LookUpStatusIconNew() { return GtkSymbolLookup(0, "gtk_status_icon_new"); }

TEST(GTKHelpers, AHiddenNameAndTheTablesMadeOfItComeBackWhenTheLastHidingEnds) {
  // Fills the table before anything is hidden. The null after hiding then shows that the kept
  // value was dropped, not merely that it was first looked up while hidden.
  ASSERT_NE(GtkFunctionTable<&LookUpStatusIconNew>(), nullptr);
  {
    ScopedGtkSymbolHiding outer{"gtk_status_icon_new"};
    EXPECT_EQ(GtkFunctionTable<&LookUpStatusIconNew>(), nullptr);
    { ScopedGtkSymbolHiding inner{"gtk_status_icon_new"}; }
    // The inner hiding of the same name has ended by now, but the outer one is still in force.
    // Hidings nest, and only the end of the last one brings the name back.
    EXPECT_EQ(GtkSymbolLookup(0, "gtk_status_icon_new"), nullptr);
    EXPECT_EQ(GtkFunctionTable<&LookUpStatusIconNew>(), nullptr);
  }
  EXPECT_NE(GtkSymbolLookup(0, "gtk_status_icon_new"), nullptr);
  EXPECT_NE(GtkFunctionTable<&LookUpStatusIconNew>(), nullptr);
  GtkSymbolLookupReveal("gtk_status_icon_new");  // not hidden: nothing to undo
  EXPECT_NE(GtkSymbolLookup(0, "gtk_status_icon_new"), nullptr);
}

// The function keys and cursor keys get codes outside their printed meaning, while keypad digits
// and plain letters give the character itself.
TEST(GTKHelpers, KeysymsTranslateThroughTheTable) {
  struct Case {
    guint keysym;
    uint32_t character;
  };
  const Case cases[] = {{GDK_KP_5, '5'}, {GDK_F1, 0xBE}, {GDK_Home, 1}, {GDK_KP_Enter, 3}, {GDK_Delete, 127},
                        {GDK_Left, 28}, {GDK_KP_Separator, '|'}, {'a', 'a'}};
  for (const Case& c : cases) EXPECT_EQ(KeysymToCharacter(c.keysym), c.character) << std::hex << c.keysym;
}

TEST(GTKHelpers, KeysymsPastLatin1GiveTheirCharacterAndFunctionKeysTheirLowBits) {
  struct Case {
    guint keysym;
    uint32_t character;
  };
  // A keysym of 0x1000000 plus a code point gives the code point, so 0x1000416 becomes 0x416.
  // Function keys keep their low byte: F1 is 0xFFBE and gives 0xBE, and ISO_Next_Group is 0xFE08
  // and gives 0x08.
  const Case cases[] = {
      {GDK_EuroSign, 0x20AC},   {GDK_Cyrillic_ya, 0x44F}, {GDK_Greek_alpha, 0x3B1}, {GDK_hebrew_aleph, 0x5D0},
      {GDK_Korean_Won, 0x20A9}, {0x1000416, 0x416},       {0x10020AC, 0x20AC},      // named by code point
      {GDK_eacute, 0xE9},       {GDK_F1, 0xBE},           {GDK_KP_Tab, 0x89},       {GDK_Escape, 0x1B},
      {GDK_ISO_Next_Group, 0x08},  // no character of its own
  };
  for (const Case& c : cases) EXPECT_EQ(KeysymToCharacter(c.keysym), c.character) << std::hex << c.keysym;
}

GdkEventKey Key(guint keyval) {
  // Fields other than type and keyval stay zero, so the event carries no modifiers and no window.
  GdkEventKey event = {};
  event.type = GDK_KEY_PRESS;
  event.keyval = keyval;
  return event;
}

// Sends one key press to the composer. The pending sequence is kept between calls, so the order of
// calls matters, and 0 means that no character came out yet.
uint32_t Type(guint keyval) {
  const GdkEventKey event = Key(keyval);
  return ComposeKeySequence(&event);
}

TEST(GTKHelpers, DeadKeysAndMultiKeyCompose) {
  EXPECT_EQ(Type(GDK_dead_grave), 0u);
  EXPECT_EQ(Type('A'), 0xC0u);
  EXPECT_EQ(Type(GDK_Multi_key), 0u);
  EXPECT_EQ(Type('='), 0u);
  EXPECT_EQ(Type('e'), 0x20ACu);
  // A key that stands for no character gives 0 outside a sequence as well.
  EXPECT_EQ(Type(GDK_Caps_Lock), 0u);
}

// Sequences whose last key gives the character: a dead key twice gives the
// spacing accent, dead keys also take keypad digits and reach the Pinyin
// vowels, Multi_key reaches Latin letters beyond Latin Extended-A.
TEST(GTKHelpers, ComposeSequencesTypeTheirCharacters) {
  struct Case {
    std::vector<guint> keys;
    uint32_t character;
  };
  const Case cases[] = {
      {{GDK_dead_acute, GDK_dead_acute}, 0xB4},
      {{GDK_dead_diaeresis, GDK_dead_diaeresis}, 0xA8},
      {{GDK_dead_circumflex, GDK_KP_2}, 0xB2},
      {{GDK_dead_caron, 'a'}, 0x1CE},
      {{GDK_dead_macron, GDK_udiaeresis}, 0x1D6},
      {{GDK_dead_acute, 'v'}, 0x1D8},
      {{GDK_dead_ogonek, 'a'}, 0x105},
      {{GDK_Multi_key, 'c', 'a'}, 0x1CE},
      {{GDK_Multi_key, '/', 'b'}, 0x180},
      {{GDK_Multi_key, 'v', 'k'}, 0x1E9},
      {{GDK_Multi_key, '-', '-', ' '}, 0xAD},
      {{GDK_Multi_key, 'C', '='}, 0x20AC},
  };
  for (const Case& c : cases) {
    // Each key but the last must give 0 while the sequence is pending. The last key completes it
    // and clears the state, so the next case starts afresh.
    for (size_t i = 0; i + 1 < c.keys.size(); ++i) EXPECT_EQ(Type(c.keys[i]), 0u) << std::hex << c.character;
    EXPECT_EQ(Type(c.keys.back()), c.character) << std::hex << c.character;
  }
}

TEST(GTKHelpers, ADeadKeySequenceWithoutMatchIsDropped) {
  EXPECT_EQ(Type(GDK_dead_grave), 0u);
  EXPECT_EQ(Type('Q'), 0u);  // no row: beeps
  // The failed pair uses up both keys. A plain 'b' afterwards shows that the dead grave is no
  // longer pending.
  EXPECT_EQ(Type('b'), uint32_t('b'));
}

// The bits add up: Shift 0x200 with Control 0x1000 gives 0x1200, and Control with Mod1, 0x800,
// gives 0x1800. Caps Lock contributes nothing.
TEST(GTKHelpers, EventStatesGiveTheModifierWord) {
  EXPECT_EQ(ModifiersFromEventState(GDK_SHIFT_MASK), 0x200);
  EXPECT_EQ(ModifiersFromEventState(GDK_SHIFT_MASK | GDK_CONTROL_MASK), 0x1200);
  EXPECT_EQ(ModifiersFromEventState(GDK_CONTROL_MASK | GDK_MOD1_MASK), 0x1800);
  EXPECT_EQ(ModifiersFromEventState(GDK_LOCK_MASK), 0);
}

TEST(GTKHelpers, MnemonicsBecomeUnderscores) {
  struct Case {
    const char* caption;
    const char* gtk;
  };
  // GTK reads a single underscore as the mnemonic mark, so a literal one is doubled. Ampersands
  // pair from the left: in "&&&x" the first two become "&" and the third becomes "_", giving
  // "&_x".
  const Case cases[] = {{"&Open", "_Open"}, {"Save && Quit", "Save & Quit"}, {"snake_case", "snake__case"},
                        {"&&&x", "&_x"}, {"", ""}};
  for (const Case& c : cases) {
    OwnedString caption(MakeString(c.caption));
    TULOstring converted = MnemonicTextToGTK(caption.s);
    EXPECT_EQ(BytesOf(converted), c.gtk) << c.caption;
    StringRelease(converted);
  }
}

TEST(GTKHelpers, FontSizesStepByTwo) {
  // Sets the size that the last case relies on: 0.5 gives this 10, while 1 steps straight down to
  // -1 with no lower limit at zero.
  ParseSystemFontSetting("Sans 10");
  EXPECT_EQ(FontSizeStep(12, false), 14);
  EXPECT_EQ(FontSizeStep(12, true), 10);
  EXPECT_EQ(FontSizeStep(1, true), -1);
  EXPECT_EQ(FontSizeStep(0.5, true), 10);
}

TEST(GTKHelpers, SystemNamesResolveBothWays) {
  ParseSystemFontSetting("Sans 10");
  OwnedString system(MakeString("system")), sans(MakeString("Sans")), serif(MakeString("Serif"));
  struct Case {
    TULOstring name;
    bool towardsActual;
    const char* expected;
  };
  // Towards the actual font, "system" in any of the tested spellings and nil give the parsed name;
  // the other way, that name turns into "System". Serif passes through unchanged in both
  // directions.
  const Case cases[] = {{system.s, true, "Sans"}, {nullptr, true, "Sans"}, {serif.s, true, "Serif"},
                        {sans.s, false, "System"}, {serif.s, false, "Serif"}};
  for (const Case& c : cases) {
    TULOstring resolved = ResolveSystemFontName(c.name, c.towardsActual);
    EXPECT_EQ(BytesOf(resolved), c.expected);
    // The result is released even when it equals the input, since the call hands out a reference
    // in both cases.
    StringRelease(resolved);
  }
}

class GTKHelpersWithDisplay : public testing::Test {
 protected:
  void SetUp() override {
    if (!gtk_init_check(nullptr, nullptr)) GTEST_SKIP() << "no display";
  }
};

TEST_F(GTKHelpersWithDisplay, TextStylesBecomePangoDescriptions) {
  ParseSystemFontSetting("DejaVu 10");
  OwnedString system(MakeString("System"));
  TextStyle style = {system.s, 1, 1, 0, 0, 0};
  PangoFontDescription* description = FontDescriptionFromTextStyle(style);
  // The style's size is 0, so the 10 points parsed above are used. Pango counts in units of
  // 1/PANGO_SCALE of a point.
  EXPECT_EQ(pango_font_description_get_size(description), 10 * PANGO_SCALE);
  EXPECT_EQ(pango_font_description_get_weight(description), PANGO_WEIGHT_BOLD);
  EXPECT_EQ(pango_font_description_get_style(description), PANGO_STYLE_ITALIC);
  pango_font_description_free(description);
  style.size = 1;
  style.unit = 3;  // inches
  description = FontDescriptionFromTextStyle(style);
  // One inch is 72 points.
  EXPECT_EQ(pango_font_description_get_size(description), 72 * PANGO_SCALE);
  pango_font_description_free(description);
}

TEST_F(GTKHelpersWithDisplay, WhiteAndMasksSetAlpha) {
  GdkPixbuf* pixbuf = gdk_pixbuf_new(GDK_COLORSPACE_RGB, TRUE, 8, 2, 1);
  gdk_pixbuf_fill(pixbuf, 0xFFFFFFFF);
  // Each pixel takes four bytes, so index 3 is the first pixel's alpha and index 7 the second's.
  // The pointer stays usable because both functions under test change the pixels in place.
  guchar* pixels = gdk_pixbuf_get_pixels(pixbuf);
  pixels[4] = 0;  // the second pixel is not white
  PixbufWhiteToTransparent(pixbuf);
  EXPECT_EQ(pixels[3], 0);
  EXPECT_EQ(pixels[7], 255);
  GdkPixbuf* mask = gdk_pixbuf_new(GDK_COLORSPACE_RGB, FALSE, 8, 1, 1);
  // The mask has no alpha channel, so the last byte of the fill colour is ignored and its pixel is
  // 0x40 in red, green and blue.
  gdk_pixbuf_fill(mask, 0x40404000);
  PixbufApplyMask(pixbuf, mask);
  // The mask sets the alpha outright: the 0 left by the white test becomes 255 - 64 = 191. The
  // mask is one pixel wide, so the second pixel keeps its 255.
  EXPECT_EQ(pixels[3], 255 - 0x40);
  EXPECT_EQ(pixels[7], 255);  // outside the mask
  g_object_unref(mask);
  g_object_unref(pixbuf);
}

}  // namespace
}  // namespace kq::test
