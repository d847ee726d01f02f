// Pop-up menus: the test plays the user from a GLib time-out that runs inside
// the pop-up's own main loop.
#include <string>
#include <vector>

#include "MenuTestSupport.h"
#include "support/AssertRecorder.h"
#include "ui/MenuDispatch.h"
#include "ui/PaneSlots.h"
#include "ui/Window.h"

namespace kq {
namespace {

using namespace test;

int32_t Action(RuntimeObjectHeader* item) {
  Calls().push_back("Action " + NameOf(item));
  return 1;
}

// What the user does once the menu shows: choose the first item, or close it.
struct User {
  GtkWidget* menu;
  bool choose;
  guint source = 0;
};

gboolean Play(gpointer data) {
  auto* user = static_cast<User*>(data);
  if (!gtk_widget_get_visible(user->menu)) return TRUE;
  user->source = 0;
  if (user->choose) {
    GList* items = gtk_container_get_children(GTK_CONTAINER(user->menu));
    gtk_menu_shell_activate_item(GTK_MENU_SHELL(user->menu), GTK_WIDGET(items->data), TRUE);
    g_list_free(items);
  } else {
    gtk_menu_popdown(GTK_MENU(user->menu));
  }
  return FALSE;
}

// Menu: Choice.
class MenuPopUpTest : public MenuTest {
 protected:
  void SetUp() override {
    MenuTest::SetUp();
    if (IsSkipped()) return;
    menu_.object = NewMenuItem("", "PopUp");
    choice_.object = NewMenuItem("Choice", "Choice");
    RuntimeMenuItemAppend(menu_.get(), choice_.get());
  }

  // The pop-up's answer; shown_ is false when the menu never showed: GTK
  // gives up a pop-up whose pointer grab fails, as it does while another
  // program on the display holds a grab. The menu is popped up again for a
  // minute, which a loaded machine may stretch such a grab to, before the
  // case fails.
  RuntimeObjectHeader* PopUpWhile(bool choose) {
    const gint64 deadline = g_get_monotonic_time() + 60 * G_USEC_PER_SEC;
    while (g_get_monotonic_time() < deadline) {
      User user{ModelOf(menu_.get())->SubmenuWidget(), choose};
      user.source = g_timeout_add(10, &Play, &user);
      RuntimeObjectHeader* result = RuntimeMenuItemPopUp(menu_.get(), 20, 20);
      EXPECT_FALSE(gtk_widget_get_visible(user.menu));
      shown_ = user.source == 0;
      if (shown_) return result;
      g_source_remove(user.source);
      g_usleep(50000);
    }
    return nullptr;
  }

  bool shown_ = false;
  OwnedObject menu_, choice_;
};

TEST_F(MenuPopUpTest, ClosingWithoutAChoiceAnswersNilAndKeepsTheFocus) {
  auto* window = new Window(nullptr, Rect{100, 100, 200, 300}, kFrameDocument, true, nullptr, true, true, 0, true);
  SetFocusPane(window);
  Pane* focus = GetFocusPane();
  RuntimeObjectHeader* answer = PopUpWhile(false);
  Pane* focusAfter = GetFocusPane();
  SetFocusPane(nullptr);
  delete window;
  ASSERT_TRUE(shown_) << "the display's pointer stayed grabbed";
  EXPECT_EQ(nullptr, answer);
  EXPECT_EQ(focus, focusAfter);
  EXPECT_TRUE(Calls().empty());
}

TEST_F(MenuPopUpTest, AChoiceNobodyHandlesIsTheAnswer) {
  OwnedObject chosen(PopUpWhile(true));
  ASSERT_TRUE(shown_) << "the display's pointer stayed grabbed";
  EXPECT_EQ(choice_.get(), chosen.get());
}

TEST_F(MenuPopUpTest, AChoiceThatIsDispatchedAnswersNil) {
  SetActionHandler(choice_.get(), reinterpret_cast<void*>(&Action));
  RuntimeObjectHeader* answer = PopUpWhile(true);
  ASSERT_TRUE(shown_) << "the display's pointer stayed grabbed";
  EXPECT_EQ(nullptr, answer);
  EXPECT_EQ(std::vector<std::string>{"Action Choice"}, Calls());
}

TEST_F(MenuPopUpTest, ANilItemIsReported) {
  EXPECT_EQ(nullptr, RuntimeMenuItemPopUp(nullptr, 0, 0));
  ASSERT_EQ(1u, Asserts().reports.size());
  EXPECT_EQ("mnuItem", Asserts().reports[0].condition);
}

}  // namespace
}  // namespace kq
