// Keys that the X server delivers to a shown window: the keysym of the key's
// keycode becomes the character of KeyDown and KeyUp. A keycode that the
// keyboard leaves unused is given each keysym in turn.
#include <functional>
#include <vector>

#include "PaneTestSupport.h"
// Xlib's macros would clash with GoogleTest's names, so it comes after.
#include <gdk/gdkkeysyms.h>
#include <gdk/gdkx.h>

namespace kq::test {
namespace {

class KeyRecordingWindow : public Window {
 public:
  KeyRecordingWindow()
      : Window(nullptr, MakeRect(60, 300, 260, 400), kFrameDocument, true, nullptr, true, true, 0, true) {}
  bool KeyDown(uint32_t character, int32_t, uint16_t) override {
    down.push_back(character);
    return true;
  }
  bool KeyUp(uint32_t character) override {
    up.push_back(character);
    return true;
  }
  std::vector<uint32_t> down;
  std::vector<uint32_t> up;
};

Display* XDisplay() { return GDK_DISPLAY_XDISPLAY(gdk_display_get_default()); }

// A keycode without any keysym, or 0 when the keyboard uses them all.
KeyCode UnusedKeycode() {
  int first = 0;
  int last = 0;
  XDisplayKeycodes(XDisplay(), &first, &last);
  int perCode = 0;
  KeySym* map = XGetKeyboardMapping(XDisplay(), static_cast<KeyCode>(first), last - first + 1, &perCode);
  KeyCode unused = 0;
  for (int code = last; code >= first && !unused; --code) {
    bool empty = true;
    for (int i = 0; i < perCode; ++i) empty = empty && map[(code - first) * perCode + i] == NoSymbol;
    if (empty) unused = static_cast<KeyCode>(code);
  }
  XFree(map);
  return unused;
}

bool KeymapHas(guint keysym) {
  GdkKeymapKey* keys = nullptr;
  gint count = 0;
  const bool found = gdk_keymap_get_entries_for_keyval(gdk_keymap_get_default(), keysym, &keys, &count);
  g_free(keys);
  return found;
}

void MapKeycode(KeyCode code, KeySym keysym) {
  XChangeKeyboardMapping(XDisplay(), code, 1, &keysym, 1);
  XSync(XDisplay(), False);
}

class KeysFromTheServer : public GtkPaneTest {
 protected:
  void SetUp() override {
    GtkPaneTest::SetUp();
    if (IsSkipped()) return;
    code = UnusedKeycode();
    ASSERT_NE(0, code) << "no free keycode";
    window = new KeyRecordingWindow();
    WindowShow(window);
    ASSERT_TRUE(RunMainLoopUntil([this] {
      GdkWindow* shown = GTK_WIDGET(window->GetGtkWindow())->window;
      return shown && gdk_window_is_viewable(shown);
    }));
  }
  void TearDown() override {
    if (code) MapKeycode(code, NoSymbol);
    GtkPaneTest::TearDown();
  }

  // Presses and releases the key that carries the keysym.
  void Type(guint keysym) {
    MapKeycode(code, keysym);
    ASSERT_TRUE(RunMainLoopUntil([keysym] { return KeymapHas(keysym); })) << std::hex << keysym;
    GdkWindow* target = GTK_WIDGET(window->GetGtkWindow())->window;
    const size_t before = window->up.size();
    ASSERT_TRUE(gdk_test_simulate_key(target, -1, -1, keysym, GdkModifierType(0), GDK_KEY_PRESS));
    ASSERT_TRUE(gdk_test_simulate_key(target, -1, -1, keysym, GdkModifierType(0), GDK_KEY_RELEASE));
    ASSERT_TRUE(RunMainLoopUntil([&] { return window->up.size() > before; })) << std::hex << keysym;
  }

  KeyCode code = 0;
  KeyRecordingWindow* window = nullptr;
};

TEST_F(KeysFromTheServer, KeysGiveTheirCharacterAndFunctionKeysTheirLowBits) {
  struct Case {
    guint keysym;
    uint32_t character;
  };
  const Case cases[] = {
      {GDK_EuroSign, 0x20AC},  {GDK_Cyrillic_ya, 0x44F}, {GDK_Greek_alpha, 0x3B1},
      {0x1000416, 0x416},       // a keysym that names its Unicode code point
      {GDK_eacute, 0xE9},      {GDK_F1, 0xBE},           {GDK_KP_Tab, 0x89},
  };
  for (const Case& c : cases) {
    window->down.clear();
    window->up.clear();
    Type(c.keysym);
    EXPECT_EQ(window->down, std::vector<uint32_t>{c.character}) << std::hex << c.keysym;
    EXPECT_EQ(window->up, std::vector<uint32_t>{c.character}) << std::hex << c.keysym;
  }
}

}  // namespace
}  // namespace kq::test
