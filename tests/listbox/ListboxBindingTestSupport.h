// A ListBox of a class whose cell handlers record what they get, in an open
// window, bound to the tests' list-data providers.
#pragma once

#include <string>
#include <vector>

#include "../controls/ControlsTestSupport.h"
#include "ListProviderTestSupport.h"
#include "graphics/Graphics.h"
#include "listbox/ListboxAccessors.h"
#include "listbox/ListboxClass.h"
#include "listbox/ListboxObject.h"
#include "listbox/RuntimeListbox.h"
#include "support/OwnedString.h"
#include "support/RaisedExceptions.h"

namespace kq::test {

inline std::string CellText(RuntimeObjectHeader* list, int32_t row, int32_t column) {
  OwnedString s(listGetCell(list, row, column));
  return TextOf(s.s);
}

// What the list's CellClick and CellAction handlers saw.
inline std::vector<std::string>& CellEvents() {
  static std::vector<std::string> events;
  return events;
}
inline int32_t TraceCellClick(RuntimeObjectHeader*, int32_t row, int32_t column, int32_t, int32_t) {
  CellEvents().push_back("CellClick " + std::to_string(row) + " " + std::to_string(column));
  return 0;
}
inline void TraceCellAction(RuntimeObjectHeader*, int32_t row, int32_t column) {
  CellEvents().push_back("CellAction " + std::to_string(row) + " " + std::to_string(column));
}

class ListboxBindingTest : public StandardControlTest {
 protected:
  void TearDown() override {
    for (RuntimeObjectHeader* provider : providers_) {
      // The window's close lets go of the list's provider before this.
      RuntimeUnlockObject(provider);
    }
    StandardControlTest::TearDown();
  }
  static RuntimeClass* ListClass() {
    static RuntimeClass* const c = NewSubclass(
        ListboxClassDefinition(), "TestBoundListbox",
        {{kRectControlEventCount + kListboxCellClick, reinterpret_cast<void*>(&TraceCellClick)},
         {kRectControlEventCount + kListboxCellAction, reinterpret_cast<void*>(&TraceCellAction)}});
    return c;
  }
  RuntimeObjectHeader* List(const char* name = "List", const Rect& bounds = MakeRect(10, 10, 190, 250)) {
    RuntimeObjectHeader* list = Add(ListClass(), name, bounds);
    // As a compiled application's list starts: rows as high as the font wants.
    listDefaultRowHeightSetter(list, 0, -1);
    return list;
  }
  static RuntimeListbox* PaneOf(RuntimeObjectHeader* list) {
    return static_cast<RuntimeListbox*>(AsControlObject(list)->pane);
  }
  // A provider of that many rows; released after the window.
  RuntimeObjectHeader* Provider(int32_t count) {
    providers_.push_back(NewListProvider(count));
    return providers_.back();
  }
  // An open window with a list of two columns bound to a provider of that many rows.
  RuntimeObjectHeader* OpenBound(int32_t count) {
    RuntimeObjectHeader* list = List();
    listColumnCountSetter(list, 0, 2);
    OpenShown();
    listBind(list, Provider(count));
    ProviderTrace();
    return list;
  }
  // Draws the list as its expose handler does, at once.
  static void DrawNow(RuntimeObjectHeader* list) {
    RuntimeListbox* pane = PaneOf(list);
    ASSERT_TRUE(pane->IsVisible());
    Graphics* graphics = pane->NewGraphics();
    pane->Draw(graphics);
    GraphicsDelete(graphics);
  }

  std::vector<RuntimeObjectHeader*> providers_;
};

}  // namespace kq::test
