// The Edit menu's Copy and Select All of the application's list pane, on the
// system clipboard.
#include "RuntimeListTestSupport.h"

namespace kq::test {
namespace {

class RuntimeListboxClipboardTest : public RuntimeListUserTest {
 protected:
  void SetUp() override {
    RuntimeListUserTest::SetUp();
    if (IsSkipped()) return;
    OpenList(5, [](ListboxObject* object) { object->selectionType = 1; });
  }
};

TEST_F(RuntimeListboxClipboardTest, CopyPutsTheSelectedRowsOnTheClipboardJoinedByLineEnds) {
  EXPECT_FALSE(list->CopySelectedRows());
  list->NuListboxSelectRange(1, 3);
  ASSERT_TRUE(list->CopySelectedRows());
  gchar* text = gtk_clipboard_wait_for_text(gtk_clipboard_get(GDK_SELECTION_CLIPBOARD));
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(std::string(text), "row 1\nrow 2\nrow 3");
  g_free(text);
}

TEST_F(RuntimeListboxClipboardTest, SelectAllTakesEveryRowOfAMultipleSelectionList) {
  list->SelectAllRows();
  EXPECT_EQ(list->NuListboxSelectedCount(), 5);
}

}  // namespace
}  // namespace kq::test
