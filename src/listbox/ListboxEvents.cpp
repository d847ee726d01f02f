// The ListBox class's own event rows. The pane caches each handler by the
// hook that building the class gives the row.
#include "kernel/objects/ClassDefTables.h"
#include "listbox/ListboxClass.h"
#include "listbox/ListboxObject.h"

namespace kq {
namespace {

// Holds the table of the class's events and hands out the hook of each one. ListboxAddEvents
// passes the table to the definition being built, which gives the rows their hooks, so the table
// cannot be const. ListboxEventHook then uses the ListboxEvent value directly as the row number.
constexpr const char* kCellParameters = "row As Integer, column As Integer";
constexpr const char* kPointParameters = "x As Integer, y As Integer";

// Rows must keep the order of ListboxEvent: SortColumn is row 6 because kListboxSortColumn is 6. A
// new event needs a row and an enum value at the same place. An extra row alone does not compile,
// but a missing one leaves an empty row at the end.
ClassEventEntry gListboxEvents[kListboxEventCount] = {
    {0, "Change", nullptr, nullptr, nullptr, 0},
    {0, "DoubleClick", nullptr, nullptr, nullptr, 0},
    {0x20, "EnableMenuItems", nullptr, nullptr, nullptr, 0},
    {0, "ExpandRow", "row As Integer", nullptr, nullptr, 0},
    {0, "CollapseRow", "row As Integer", nullptr, nullptr, 0},
    {0, "DragRow", "drag As DragItem, row As Integer", "Boolean", nullptr, 0},
    {0, "SortColumn", "column As Integer", "Boolean", nullptr, 0},
    {0, "CellAction", kCellParameters, nullptr, nullptr, 0},
    {0, "GotFocus", nullptr, nullptr, nullptr, 0},
    {0, "LostFocus", nullptr, nullptr, nullptr, 0},
    {0, "CellBackgroundPaint", "g As Graphics, row As Integer, column As Integer", "Boolean", nullptr, 0},
    {0, "CellTextPaint", "g As Graphics, row As Integer, column As Integer, x as Integer, y as Integer", "Boolean",
     nullptr, 0},
    {0, "CellClick", "row as Integer, column as Integer, x as Integer, y as Integer", "Boolean", nullptr, 0},
    {0, "CellKeyDown", "row as Integer, column as Integer, key as String", "Boolean", nullptr, 0},
    {0, "CellTextChange", "row as Integer, column as Integer", nullptr, nullptr, 0},
    {0, "CellGotFocus", "row as Integer, column as Integer", nullptr, nullptr, 0},
    {0, "CellLostFocus", "row as Integer, column as Integer", nullptr, nullptr, 0},
    {0, "MouseDown", "x As Integer, y As Integer", "Boolean", nullptr, 0},
    {0, "MouseDrag", kPointParameters, nullptr, nullptr, 0},
    {0, "MouseUp", kPointParameters, nullptr, nullptr, 0},
    {0, "CompareRows", "row1 as Integer, row2 as Integer, column as Integer, ByRef result as Integer", "Boolean",
     nullptr, 0},
    {0, "DragReorderRows", "newPosition as Integer, parentRow as Integer", "Boolean", nullptr, 0},
    {0, "HeaderPressed", "column as Integer", "Boolean", nullptr, 0},
};

}  // namespace

void ListboxAddEvents(ObjectDefinition* definition) {
  ClassDefEventsFromTable(definition, gListboxEvents, kListboxEventCount);
}

const ObjectHook* ListboxEventHook(ListboxEvent event) {
  // Called for its effect, not its result: the class has to be built before the row's token can be
  // read.
  ListboxClassDefinition();
  return gListboxEvents[event].token;
}

}  // namespace kq
