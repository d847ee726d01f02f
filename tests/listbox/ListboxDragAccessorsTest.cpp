// EnableDrag and EnableDragReorder: kept in the instance without a pane and
// handed to the pane once there is one.
#include <gtest/gtest.h>

#include "RuntimeListTestSupport.h"
#include "listbox/ListboxAccessors.h"

namespace kq::test {
namespace {

// Runs each drag setter through three steps on one instance: set with no pane attached, cleared
// with the pane attached, then set again. The table pairs a setter with its instance field and
// pane flag through member pointers, so one loop body covers both properties.
class ListboxDragAccessorsTest : public RuntimeListUserTest {
 protected:
  void SetUp() override {
    // Goes past RuntimeListUserTest::SetUp, so the event log has to be emptied here.
    ListPaneTest::SetUp();
    ListEvents().clear();
  }
};

TEST_F(ListboxDragAccessorsTest, TheSettersKeepTheFieldAndTellThePane) {
  using Setter = void (*)(RuntimeObjectHeader*, int32_t, bool);
  struct Case {
    Setter setter;
    uint8_t ListboxObject::*field;
    uint8_t NuListbox::*flag;
  } const cases[] = {
      {&listEnableDragSetter, &ListboxObject::enableDrag, &NuListbox::mEnableDrag},
      {&ListEnableDragReorderSetter, &ListboxObject::enableDragReorder, &NuListbox::mEnableDragReorder},
  };
  for (const Case& c : cases) {
    MakeList(2);
    ListboxObject* self = AsListbox(owner);
    c.setter(owner, 0, true);
    EXPECT_EQ(self->*c.field, 1);
    EXPECT_EQ(list->*c.flag, 0) << "no pane yet";
    self->control.pane = list;
    c.setter(owner, 0, false);
    EXPECT_EQ(self->*c.field, 0);
    EXPECT_EQ(list->*c.flag, 0);
    c.setter(owner, 0, true);
    EXPECT_EQ(self->*c.field, 1);
    EXPECT_EQ(list->*c.flag, 1);
    self->control.pane = nullptr;
    list->Close();
    RuntimeUnlockObject(owner);
    // TearDown unlocks an owner that is not null, so without this the last instance would be
    // unlocked twice.
    owner = nullptr;
  }
}

}  // namespace
}  // namespace kq::test
