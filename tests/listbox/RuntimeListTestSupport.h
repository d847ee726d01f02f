// The application's list pane under test: a ListBox instance of a class
// whose handlers record each event, its pane in a real window, and the
// user played by xdotool.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "../ui/WindowClassTestSupport.h"
#include "ListTestSupport.h"
#include "listbox/ListboxClass.h"
#include "listbox/RuntimeListbox.h"
#include "ui/ControlClass.h"

namespace kq::test {

// Builds a listbox class whose event handlers write to one shared log, and the fixture that puts
// an instance of it in a window. An event reaches a function in list_handlers, which records it
// first and then, for some events, calls the hook a test has set in Handlers(). Log and hooks are
// function statics that outlive a single test, so SetUp empties both. A test makes its list with
// MakeList or OpenList, acts on it, and takes the log with Events().
inline std::vector<std::string>& ListEvents() {
  static std::vector<std::string> events;
  return events;
}

// What a handler does besides recording; false leaves the event unhandled.
struct ListHandlers {
  std::function<bool()> mouseDown;
  std::function<void()> change;
  std::function<void(int32_t)> expandRow;
  std::function<void(int32_t)> collapseRow;
  std::function<bool(int32_t, int32_t)> cellClick;
};

inline ListHandlers& Handlers() {
  static ListHandlers handlers;
  return handlers;
}

inline void Record(const std::string& entry) { ListEvents().push_back(entry); }

namespace list_handlers {
inline void Change(RuntimeObjectHeader*) {
  Record("Change");
  if (Handlers().change) Handlers().change();
}
inline void DoubleClick(RuntimeObjectHeader*) { Record("DoubleClick"); }
inline void ExpandRow(RuntimeObjectHeader*, int32_t row) {
  Record("ExpandRow " + std::to_string(row));
  if (Handlers().expandRow) Handlers().expandRow(row);
}
inline void CollapseRow(RuntimeObjectHeader*, int32_t row) {
  Record("CollapseRow " + std::to_string(row));
  if (Handlers().collapseRow) Handlers().collapseRow(row);
}
inline void CellAction(RuntimeObjectHeader*, int32_t row, int32_t column) {
  Record("CellAction " + std::to_string(row) + " " + std::to_string(column));
}
inline int32_t CellClick(RuntimeObjectHeader*, int32_t row, int32_t column, int32_t, int32_t) {
  Record("CellClick " + std::to_string(row) + " " + std::to_string(column));
  // A hook that is not set counts as false: the result is 0x101 only when a hook exists and
  // returns true, otherwise 0x100.
  return Handlers().cellClick && Handlers().cellClick(row, column) ? 0x101 : 0x100;
}
inline int32_t MouseDown(RuntimeObjectHeader*, int32_t, int32_t) {
  Record("MouseDown");
  return Handlers().mouseDown && Handlers().mouseDown() ? 0x101 : 0x100;
}
inline void MouseDrag(RuntimeObjectHeader*, int32_t, int32_t) {
  // Drags in a row fold into one entry, as the number of motion events in a gesture is not fixed.
  // A press, three drags and a release log MouseDown, MouseDrag, MouseUp; a drag after some other
  // event is logged again.
  if (ListEvents().empty() || ListEvents().back() != "MouseDrag") Record("MouseDrag");
}
inline void MouseUp(RuntimeObjectHeader*, int32_t, int32_t) { Record("MouseUp"); }
inline int32_t KeyDown(RuntimeObjectHeader*, TULOstring key) {
  Record("KeyDown " + Text(key));
  return 0;
}
inline int32_t HeaderPressed(RuntimeObjectHeader*, int32_t column) {
  Record("HeaderPressed " + std::to_string(column));
  return 0;
}
}  // namespace list_handlers

inline RuntimeClass* TracedListboxClass() {
  static RuntimeClass* const c = [] {
    // Listbox events follow the kRectControlEventCount inherited ones in the handler table, so
    // their numbers are shifted by that count. kControlKeyDown is one of the inherited events and
    // goes in unshifted.
    auto row = [](ListboxEvent event) { return kRectControlEventCount + event; };
    using namespace list_handlers;
    std::map<int32_t, void*> handlers{
        {row(kListboxChange), reinterpret_cast<void*>(&Change)},
        {row(kListboxDoubleClick), reinterpret_cast<void*>(&DoubleClick)},
        {row(kListboxExpandRow), reinterpret_cast<void*>(&ExpandRow)},
        {row(kListboxCollapseRow), reinterpret_cast<void*>(&CollapseRow)},
        {row(kListboxCellAction), reinterpret_cast<void*>(&CellAction)},
        {row(kListboxCellClick), reinterpret_cast<void*>(&CellClick)},
        {row(kListboxMouseDown), reinterpret_cast<void*>(&MouseDown)},
        {row(kListboxMouseDrag), reinterpret_cast<void*>(&MouseDrag)},
        {row(kListboxMouseUp), reinterpret_cast<void*>(&MouseUp)},
        {row(kListboxHeaderPressed), reinterpret_cast<void*>(&HeaderPressed)},
        {kControlKeyDown, reinterpret_cast<void*>(&KeyDown)},
    };
    return NewSubclass(ListboxClassDefinition(), "TracedListbox", handlers);
  }();
  return c;
}

// A new instance with the row height a compiled application's design gives
// it: the font's.
inline RuntimeObjectHeader* NewListboxObject(RuntimeClass* c) {
  RuntimeObjectHeader* object = RuntimeNewObject(c);
  AsListbox(object)->defaultRowHeight = -1;
  return object;
}

class RuntimeListUserTest : public ListUserTest {
 protected:
  void SetUp() override {
    ListUserTest::SetUp();
    ListEvents().clear();
    Handlers() = ListHandlers{};
  }
  void TearDown() override {
    // Hooks may capture the test that set them, so they are dropped before the rest of the
    // teardown can fire one.
    Handlers() = ListHandlers{};
    ListUserTest::TearDown();
    // A test that has already unlocked its instance must set owner to null, or it would be
    // released a second time here.
    if (owner) RuntimeUnlockObject(owner);
    owner = nullptr;
  }

  // A list of that many rows named "row N", before the window opens.
  RuntimeListbox* MakeList(int32_t rows, const std::function<void(ListboxObject*)>& configure = {},
                           RuntimeClass* traced = TracedListboxClass()) {
    owner = NewListboxObject(traced);
    // Runs before the pane is constructed, because a new pane takes settings such as its grid
    // lines from the instance.
    if (configure) configure(AsListbox(owner));
    list = new RuntimeListbox(owner, window, -1, MakeRect(10, 10, 312, 210), nullptr);
    list->mDrawFocusRing = 0;
    for (int32_t i = 0; i < rows; ++i) AddRow("row " + std::to_string(i));
    return list;
  }
  RuntimeListbox* OpenList(int32_t rows, const std::function<void(ListboxObject*)>& configure = {}) {
    MakeList(rows, configure);
    Open();
    // Drops whatever opening the window logged, so a test sees just the events of its own actions.
    ListEvents().clear();
    return list;
  }
  int32_t AddRow(const std::string& text, bool folder = false) {
    OwnedString s(MakeString(text));
    return list->Store().AddRow(s.s, folder);
  }
  std::string RowText(int32_t row) { return Taken(list->Store().CellRangeText(row, 0, true)); }

  Rect Cell(int32_t row, int32_t column) { return list->ListboxCellRect(row, column); }
  int32_t RowY(int32_t row) {
    // The middle of the row keeps a click away from its neighbours: a cell from 40 to 58 gives 49.
    const Rect cell = Cell(row, 0);
    return (cell.top + cell.bottom) / 2;
  }
  std::vector<std::string> Events() {
    std::vector<std::string> taken;
    // The swap empties the log as it is read, so a second call returns just what was recorded
    // since the first.
    taken.swap(ListEvents());
    return taken;
  }

  RuntimeObjectHeader* owner = nullptr;
  RuntimeListbox* list = nullptr;
};

}  // namespace kq::test
