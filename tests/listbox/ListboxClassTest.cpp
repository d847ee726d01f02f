// The ListBox class: its definition's size and table order, the instance
// while it has no pane, the properties that wait for the pane, and the index
// checks of the accessors on a real list in an open window.
#include <climits>
#include <cstring>
#include <functional>

#include "../controls/ControlsTestSupport.h"
#include "graphics/Picture.h"
#include "kernel/objects/FieldAccessors.h"
#include "kernel/loader/RelocEntry.h"
#include "lang/Variant.h"
#include "listbox/CommonListboxHeader.h"
#include "listbox/ListCellEditor.h"
#include "listbox/ListColumnClass.h"
#include "listbox/ListboxAccessors.h"
#include "listbox/ListboxClass.h"
#include "listbox/ListboxObject.h"
#include "listbox/RuntimeListbox.h"
#include "support/OwnedString.h"
#include "support/RaisedExceptions.h"
#include "text/EditField.h"
#include "ui/DataBindingInterfaces.h"

namespace kq::test {
namespace {

// Covers the list class from its tables to its behaviour in a window. The first tests read the
// class definition and the export table and need no instance. A second group uses an instance
// without a pane, where settings are kept in the object itself. The rest open a window with
// ListboxTest, mostly on a list of three rows and three columns, and compare the accessors with
// the pane. There, rows can be added only once the window is open, whereas column settings may
// come earlier and are applied when the pane is made.
template <typename Item>
std::vector<std::string> Names(const Item* first) {
  std::vector<std::string> names;
  for (const Item* item = first; item; item = item->next) names.push_back(TextOf(item->name));
  return names;
}

// Walks the chain and compares names exactly, letter case included; a name that is not there gives
// nullptr.
const ObjectMethod* Method(const char* name) {
  for (const ObjectMethod* method = ListboxClassDefinition()->methods; method; method = method->next) {
    if (TextOf(method->name) == name) return method;
  }
  return nullptr;
}

// The same search over the properties, which hang in a chain of their own.
const InstanceVariable* Property(const char* name) {
  for (const InstanceVariable* ivar = ListboxClassDefinition()->ivars; ivar; ivar = ivar->next) {
    if (TextOf(ivar->name) == name) return ivar;
  }
  return nullptr;
}

// Holds the definition to its exact size and order. The names are compared as whole lists, so a
// new entry has to be added here at its exact place.
TEST(ListboxClass, KeepsItsSizeNameAndTableOrder) {
  ObjectDefinition* definition = ListboxClassDefinition();
  EXPECT_EQ(definition->objectSize, 488u);
  EXPECT_EQ(TextOf(definition->className), "Listbox");
  EXPECT_EQ(definition->super, RectControlClassDefinition());
  EXPECT_EQ(definition->classFlag, 1);
  // The class has the inherited events followed by 23 of its own.
  EXPECT_EQ(ObjectDefinitionConvert(definition)->events.count, static_cast<uint32_t>(kRectControlEventCount + 23));
  // The list's events are numbered after the inherited ones: the first gets kRectControlEventCount
  // + 0, the last + 22, which fits the 23 counted above.
  EXPECT_EQ(ListboxEventHook(kListboxChange)->eventNumber, kRectControlEventCount);
  EXPECT_EQ(ListboxEventHook(kListboxHeaderPressed)->eventNumber, kRectControlEventCount + 22);
  EXPECT_EQ(Names(definition->ivars),
            (std::vector<std::string>{
                "TextFont", "TextSize", "Bold", "Italic", "Underline", "ListCount", "ListIndex", "Text",
                "ColumnCount", "ColumnWidths", "Hierarchical", "LastIndex", "EnableDrag", "EnableDragReorder",
                "SelectionType", "SelCount", "InitialValue", "HasHeading", "UseFocusRing", "HeadingIndex",
                "ScrollPosition", "ScrollPositionX", "ScrollBarHorizontal", "ScrollBarVertical", "DataSource",
                "DataField", "GridLinesHorizontal", "GridLinesVertical", "DefaultRowHeight", "ActiveCell",
                "SortedColumn", "ColumnsResizable", "RequiresSelection", "AutoHideScrollbars", "_ScrollWidth",
                "_ScrollOffset"}));
  EXPECT_EQ(Names(definition->methods),
            (std::vector<std::string>{"DeleteAllRows",
                                      "AddRow",
                                      "InsertRow",
                                      "AddFolder",
                                      "InsertFolder",
                                      "RemoveRow",
                                      "List",
                                      "Cell",
                                      "CellBold",
                                      "CellItalic",
                                      "CellUnderline",
                                      "InvalidateCell",
                                      "RowPicture",
                                      "Selected",
                                      "Expanded",
                                      "Heading",
                                      "addListSelectionNotificationReceiver",
                                      "removeListSelectionNotificationReceiver",
                                      "BindList",
                                      "listDataInsertedRow",
                                      "listDataRemovedRow",
                                      "listDataReload",
                                      "CellCheck",
                                      "CellType",
                                      "ColumnType",
                                      "CellAlignment",
                                      "ColumnAlignment",
                                      "CellAlignmentOffset",
                                      "ColumnAlignmentOffset",
                                      "getBoundPart",
                                      "CellBorderTop",
                                      "CellBorderLeft",
                                      "CellBorderBottom",
                                      "CellBorderRight",
                                      "EditCell",
                                      "ColumnSortDirection",
                                      "Sort",
                                      "Column",
                                      "PressHeader",
                                      "CellTag",
                                      "RowFromXY",
                                      "ColumnFromXY",
                                      "_DebuggerListCellText",
                                      "_DebuggerListCellTag",
                                      "_DebuggerListRowTag"}));
  // Each interface added goes to the front of the definition's list.
  std::vector<ObjectDefinition*> interfaces;
  for (ObjectInterfaceNode* node = definition->interfaces; node; node = node->next) {
    // Reverses the chain, so that the comparison below reads in the order of adding.
    interfaces.insert(interfaces.begin(), node->interface);
  }
  EXPECT_EQ(interfaces, (std::vector<ObjectDefinition*>{ListSelectionNotifierInterface(),
                                                        ListDataNotificationReceiverInterface(),
                                                        BindingPartInterface(), ListInterface()}));
  // The next line reads through this pointer, so the test stops here if it is null.
  ASSERT_NE(definition->hookInstances, nullptr);
  EXPECT_EQ(TextOf(definition->hookInstances->name), "CreatePane");
  EXPECT_STREQ(definition->initializer.exportName, "listboxConstructor");
  EXPECT_STREQ(definition->finalizer.exportName, "listboxDestructor");
}

// An entry can stand in the table under the right name and still lead nowhere, so this looks at
// the function behind each method and at the accessors of four properties.
TEST(ListboxClass, EveryMethodAndTheOnceEmptyPropertyEntriesHaveTheirFunctions) {
  for (const ObjectMethod* method = ListboxClassDefinition()->methods; method; method = method->next) {
    EXPECT_NE(method->entry.function.toc, nullptr) << TextOf(method->name);
  }
  EXPECT_NE(Property("ActiveCell")->getter, nullptr);
  EXPECT_NE(Property("DataSource")->setter, nullptr);
  EXPECT_NE(Property("EnableDrag")->setter, nullptr);
  EXPECT_NE(Property("EnableDragReorder")->setter, nullptr);
}

// Where an entry takes or returns an object, its type must be the very definition of that class or
// interface, which is why pointers are compared.
TEST(ListboxClass, ClassTypedEntriesNameTheirClasses) {
  EXPECT_EQ(Property("ActiveCell")->type, EditFieldClassDefinition());
  EXPECT_EQ(Method("RowPicture")->entry.returnType, PictureClassDefinition());
  EXPECT_EQ(Method("CellTag")->entry.returnType, VariantClassDefinition());
  EXPECT_EQ(Method("addListSelectionNotificationReceiver")->entry.parameters[0].type,
            ListSelectionNotificationReceiverInterface());
  EXPECT_EQ(Method("BindList")->entry.parameters[0].type, ListDataProviderInterface());
  // The third parameter of InsertRow may be left out by the caller.
  EXPECT_EQ(Method("InsertRow")->entry.parameters[2].hasDefault, 1);
  // Cell can be read and assigned. The entry's second function is the assigning one.
  EXPECT_STREQ(Method("Cell")->entry.secondFunction.exportName, "listSetCell");
}

// Looks the accessors up by name. Many of them, such as ListGetRowTag or RuntimeListResort, do not
// appear in the class's method table, so the walk over the methods would not reach them.
TEST(ListboxClass, EveryAccessorIsInTheExportTable) {
  for (const char* name :
       {"ListboxCreatePane", "listboxConstructor", "listboxDestructor", "listTextFontGetter", "listTextFontSetter",
        "listTextSizeGetter", "listTextSizeSetter", "listBoldGetter", "listBoldSetter", "listItalicGetter",
        "listItalicSetter", "listUnderlineGetter", "listUnderlineSetter", "ListTextUnitGetter", "ListTextUnitSetter",
        "RuntimeListEmpty", "RuntimeListAddRow", "RuntimeListAddParent", "RuntimeListInsertRow",
        "RuntimeListInsertParent", "RuntimeRemoveRow", "listCountGetter", "listLastIndexGetter", "RuntimeGetRow",
        "RuntimeSetRow", "listTextGetter", "listTextSetter", "RuntimeListInitialValueSetter", "listGetRowPicture",
        "listSetRowPicture", "ListGetRowTag", "ListSetRowTag", "listGetExpanded", "listSetExpanded",
        "ListGetRowHeight", "RuntimeListResort", "listGetCell", "listSetCell", "listGetCellBold", "listSetCellBold",
        "listGetCellItalic", "listSetCellItalic", "listGetCellUnderline", "listSetCellUnderline",
        "listInvalidateCell", "listGetCellTag", "listSetCellTag", "ListGetCellHelpTag", "ListSetCellHelpTag",
        "listCellCheckGetter", "listCellCheckSetter", "ListCellStateGetter", "ListCellStateSetter",
        "listCellTypeGetter", "listCellTypeSetter", "listCellAlignmentGetter", "listCellAlignmentSetter",
        "listCellAlignmentOffsetGetter", "listCellAlignmentOffsetSetter", "listGetCellBorderTop",
        "listSetCellBorderTop", "listGetCellBorderLeft", "listSetCellBorderLeft", "listGetCellBorderBottom",
        "listSetCellBorderBottom", "listGetCellBorderRight", "listSetCellBorderRight", "listColumnCountGetter",
        "listColumnCountSetter", "listColumnWidthsGetter", "listColumnWidthsSetter", "listColumnTypeGetter",
        "listColumnTypeSetter", "listColumnAlignmentGetter", "listColumnAlignmentSetter",
        "listColumnAlignmentOffsetGetter", "listColumnAlignmentOffsetSetter", "listGetHeading", "listSetHeading",
        "listSortedColumnGetter", "listSortedColumnSetter", "listHeadingIndexSetter", "listColumnPressHeader",
        "listColumnSortDirectionGetter", "listColumnSortDirectionSetter", "listHasHeadingSetter",
        "listGetHeadingHeight", "ListGetHeaderHeight", "ListGetHeaderType", "ListSetHeaderType",
        "listSelectionGetter", "listSelectionSetter", "listSelCountGetter", "listGetSelected", "listSetSelected",
        "listSelectionTypeSetter", "listRequiresSelectionSetter", "listScrollPositionGetter",
        "listScrollPositionSetter", "listScrollPositionXGetter", "listScrollPositionXSetter", "listHScrollBarSetter",
        "listVScrollBarSetter", "listAutoHideScrollbarSetter", "listScrollbarWidthSetter",
        "listScrollbarOffsetSetter", "listboxUseFocusRingGetter", "listboxUseFocusRingSetter",
        "listHierarchicalSetter", "listHGridLinesSetter", "listVGridLinesSetter", "listDefaultRowHeightSetter",
        "ListBorderSetter", "listRowFromXY", "listColFromXY",
        "listEnableDragSetter", "ListEnableDragReorderSetter"}) {
    // The name is added to the message, since the loop gives the same failure line for all of
    // them.
    EXPECT_NE(RelocEntryFindFirst(name), nullptr) << name;
  }
}

// An instance of a compiled subclass, as the application makes it.
struct OwnedList {
  // Creation gives one reference, and the destructor returns it even when a test stops early at an
  // ASSERT.
  OwnedList() : list(RuntimeNewObject(ObjectDefinitionConvert(ListboxClassDefinition()))) {}
  ~OwnedList() { RuntimeUnlockObject(list); }
  // A copy would return the same reference a second time.
  OwnedList(const OwnedList&) = delete;
  OwnedList& operator=(const OwnedList&) = delete;
  RuntimeObjectHeader* list;
};

// Reads the starting values straight from the object and then through the accessors, which have to
// answer sensibly while there is no pane to ask.
TEST(ListboxInstance, StartsWithOneColumnNoLastIndexAndABorderAndAnswersWithoutAPane) {
  OwnedList owned;
  RuntimeObjectHeader* list = owned.list;
  ListboxObject* self = AsListbox(list);
  EXPECT_EQ(self->columnCount, 1);
  EXPECT_EQ(self->lastIndex, -1);
  EXPECT_EQ(self->border, 1);
  EXPECT_EQ(self->headingIndex, 0);
  EXPECT_EQ(listCountGetter(list, 0), 0);
  EXPECT_EQ(listSelectionGetter(list, 0), -1);
  EXPECT_EQ(listColumnSortDirectionGetter(list, 0), 1);
  EXPECT_EQ(listGetHeadingHeight(list), 0);
  // Without a pane a negative position reads back as 0, whereas the sorted column below is simply
  // kept.
  listScrollPositionSetter(list, 0, -5);
  EXPECT_EQ(listScrollPositionGetter(list, 0), 0);
  listSortedColumnSetter(list, 0, 2);
  EXPECT_EQ(listSortedColumnGetter(list, 0), 2);
  // The text is kept letter for letter, with its blank piece. Splitting it into columns is left to
  // the pane, as the test of blank pieces shows.
  OwnedString widths(StringFromLiteral("40, ,60"));
  listColumnWidthsSetter(list, 0, widths.s);
  OwnedString kept(listColumnWidthsGetter(list, 0));
  EXPECT_EQ(TextOf(kept.s), "40, ,60");
  RuntimeListAddRow(list, widths.s);
  // The call to add a row had no pane to add to, so the last index stays at -1.
  EXPECT_EQ(self->lastIndex, -1);
}

// Zero becomes 1 and anything above 64 becomes 64. Negative counts also end at 64 and not at 1: -3
// and INT_MIN both read back as 64.
TEST(ListboxInstance, ColumnCountKeepsOneToSixtyFour) {
  OwnedList owned;
  const struct {
    int32_t given;
    int32_t kept;
  } cases[] = {{0, 1}, {1, 1}, {3, 3}, {64, 64}, {65, 64}, {-3, 64}, {INT_MIN, 64}, {INT_MAX, 64}};
  for (const auto& c : cases) {
    listColumnCountSetter(owned.list, 0, c.given);
    EXPECT_EQ(listColumnCountGetter(owned.list, 0), c.kept) << c.given;
  }
}

// Alignment and offset of a column are held by the object until there is a pane, under the same
// index check: with three columns, 2 is the last one accepted.
TEST(ListboxInstance, ColumnSettingsWaitInTheInstanceForItsColumns) {
  OwnedList owned;
  RecordRaises raises;
  listColumnCountSetter(owned.list, 0, 3);
  listColumnAlignmentSetter(owned.list, 2, AlignRight);
  listColumnAlignmentOffsetSetter(owned.list, 2, -7);
  EXPECT_EQ(listColumnAlignmentGetter(owned.list, 2), AlignRight);
  EXPECT_EQ(listColumnAlignmentOffsetGetter(owned.list, 2), -7);
  EXPECT_TRUE(RecordRaises::Take().empty());
  listColumnAlignmentSetter(owned.list, 3, AlignRight);
  EXPECT_EQ(listColumnAlignmentGetter(owned.list, 3), 0);
  // One raise from the setter and one from the getter, which answers 0 for the refused column.
  EXPECT_EQ(RecordRaises::Take().size(), 2u);
}

// The string is released at the end of the function, so the list has to keep its own hold on the
// text.
void AddText(RuntimeObjectHeader* list, const char* text) {
  OwnedString s(StringFromLiteral(text));
  RuntimeListAddRow(list, s.s);
}

// Column -1 reads the whole row, as in the accessor itself.
std::string CellText(RuntimeObjectHeader* list, int32_t row, int32_t column) {
  OwnedString s(listGetCell(list, row, column));
  return TextOf(s.s);
}

// Which heading buttons show pressed, from column 0 on.
std::vector<int32_t> PressedHeadings(RuntimeListbox* pane) {
  std::vector<int32_t> pressed;
  CommonListboxHeader* entry = pane->ListHeaderChain();
  // The chain's first entry is stepped over and the walk ends at the filler, so the result has one
  // value for each real column. A list without a header gives an empty vector.
  for (entry = entry ? entry->mNext : nullptr; entry && !entry->mFiller; entry = entry->mNext) {
    pressed.push_back(entry->mButton->GetValue());
  }
  return pressed;
}

// Supplies lists of a subclass in the window of StandardControlTest, and a ready list of three by
// three, on which index 3 is the first one outside both rows and columns.
class ListboxTest : public StandardControlTest {
 protected:
  static RuntimeClass* ListClass() {
    // The static makes the subclass once, and later calls share it.
    static RuntimeClass* const c = NewSubclass(ListboxClassDefinition(), "TestListbox");
    return c;
  }
  RuntimeObjectHeader* List(const char* name = "List") {
    return Add(ListClass(), name, MakeRect(10, 10, 250, 150));
  }
  static RuntimeListbox* PaneOf(RuntimeObjectHeader* list) {
    return static_cast<RuntimeListbox*>(AsControlObject(list)->pane);
  }
  // A list of three columns and three rows in an open window.
  RuntimeObjectHeader* OpenThreeByThree() {
    RuntimeObjectHeader* list = List();
    // The column count can be set ahead of the window, but the rows have to wait until it is open,
    // because adding one needs the pane.
    listColumnCountSetter(list, 0, 3);
    OpenWindow();
    for (const char* text : {"a", "b", "c"}) AddText(list, text);
    return list;
  }
};

// Sets everything while there is no pane, opens the window and then reads each setting back from
// the list and its pane.
TEST_F(ListboxTest, PropertiesSetBeforeTheWindowOpensApplyWhenThePaneIsMade) {
  RuntimeObjectHeader* list = List();
  listColumnCountSetter(list, 0, 3);
  listHasHeadingSetter(list, 0, true);
  // Tabs separate cells; a carriage return, a line feed or both together end a row. Of the four
  // lines the first goes to the headings, because HasHeading is set, which leaves three rows.
  OwnedString initial(StringFromLiteral("Name\tSize\tKind\rone\t1\tx\ntwo\t2\ty\r\nthree\t3\tz"));
  RuntimeListInitialValueSetter(list, 0, initial.s);
  OwnedString widths(StringFromLiteral("50, 30%, *"));
  listColumnWidthsSetter(list, 0, widths.s);
  listHeadingIndexSetter(list, 0, 1);
  listColumnAlignmentSetter(list, 2, AlignRight);
  listColumnAlignmentOffsetSetter(list, 2, -4);
  listRequiresSelectionSetter(list, 0, true);
  // Written straight into the object, as it has to be there before the pane is made.
  AsListbox(list)->columnsResizable = 1;
  OpenWindow();
  RuntimeListbox* pane = PaneOf(list);
  ASSERT_NE(pane, nullptr);
  EXPECT_EQ(AsListbox(list)->paneCreated, 1);
  EXPECT_EQ(listCountGetter(list, 0), 3);
  EXPECT_EQ(CellText(list, 2, 0), "three");
  EXPECT_EQ(CellText(list, 1, 2), "y");
  OwnedString heading(listGetHeading(list, -1));
  // Heading -1 gives all headings at once, joined by tabs.
  EXPECT_EQ(TextOf(heading.s), "Name\tSize\tKind");
  OwnedString read(listColumnWidthsGetter(list, 0));
  EXPECT_EQ(TextOf(read.s), "50, 30%, *");
  EXPECT_EQ(pane->ListColumnWidth(0), 50);
  // Heading index 1 shows as the middle button pressed.
  EXPECT_EQ(PressedHeadings(pane), (std::vector<int32_t>{0, 1, 0}));
  EXPECT_EQ(listColumnAlignmentGetter(list, 2), AlignRight);
  EXPECT_EQ(listColumnAlignmentOffsetGetter(list, 2), -4);
  // No row was chosen, so RequiresSelection has picked the first one.
  EXPECT_EQ(listSelectionGetter(list, 0), 0);
  EXPECT_NE(listGetHeadingHeight(list), 0);
  EXPECT_TRUE(pane->mColumns[1].resizable);
}

// The heading index of a new list is 0, so its first button is pressed without any call.
TEST_F(ListboxTest, ANewListsHeadingZeroIsPressedAndColumnsResizableReachesThePaneOnlyAtCreation) {
  RuntimeObjectHeader* list = List();
  listColumnCountSetter(list, 0, 2);
  listHasHeadingSetter(list, 0, true);
  OpenWindow();
  RuntimeListbox* pane = PaneOf(list);
  EXPECT_EQ(PressedHeadings(pane), (std::vector<int32_t>{1, 0}));
  // boolSetter writes the field at the given offset and nothing else. The pane made earlier is not
  // told, so its columns stay fixed.
  boolSetter(list, offsetof(ListboxObject, columnsResizable), 1);
  EXPECT_EQ(AsListbox(list)->columnsResizable, 1);
  EXPECT_FALSE(pane->mColumns[0].resizable);
}

// A piece holding only a space is skipped and does not use up a column: 60, the third piece, goes
// to the second column. The third column is left without a piece and gets 1*. Reading the property
// back gives the list as the pane understood it, no longer the text that was set.
TEST_F(ListboxTest, BlankPiecesOfColumnWidthsNameNoColumn) {
  RuntimeObjectHeader* list = OpenThreeByThree();
  OwnedString widths(StringFromLiteral("40, ,60"));
  listColumnWidthsSetter(list, 0, widths.s);
  RuntimeListbox* pane = PaneOf(list);
  std::vector<std::string> expressions;
  for (int32_t column = 0; column < 3; ++column) {
    OwnedString expression(pane->ListColumnWidthExpression(column));
    expressions.push_back(TextOf(expression.s));
  }
  EXPECT_EQ(expressions, (std::vector<std::string>{"40", "60", "1*"}));
  OwnedString read(listColumnWidthsGetter(list, 0));
  EXPECT_EQ(TextOf(read.s), "40, 60, 1*");
}

TEST_F(ListboxTest, ClearingAStyleBitOfAMissingCellStillMakesItsRecord) {
  RuntimeObjectHeader* list = OpenThreeByThree();
  ListRowStore& store = PaneOf(list)->Store();
  // With false as its last argument CellAt only looks and makes nothing, so the test can tell
  // whether a record exists.
  ASSERT_EQ(store.CellAt(1, 2, false), nullptr);
  listSetCellBold(list, 1, 2, false);
  // Setting bold to false changes no style, yet the cell now has a record with all its style bits
  // clear.
  ASSERT_NE(store.CellAt(1, 2, false), nullptr);
  EXPECT_EQ(store.CellAt(1, 2, false)->styleBits, 0);
  EXPECT_FALSE(listGetCellBold(list, 1, 2));
  listSetCellItalic(list, 1, 2, true);
  listSetCellBold(list, 1, 2, true);
  // Bold and italic are separate bits of one value: both are set here, and clearing italic below
  // leaves bold standing.
  EXPECT_EQ(store.CellAt(1, 2, false)->styleBits, CellStyleBold | CellStyleItalic);
  listSetCellItalic(list, 1, 2, false);
  EXPECT_TRUE(listGetCellBold(list, 1, 2));
  EXPECT_FALSE(listGetCellItalic(list, 1, 2));
}

// Turning the property on selects row 0 when nothing is selected. A selection that exists is left
// alone, as the second half shows with row 2.
TEST_F(ListboxTest, RequiresSelectionSelectsTheFirstRowOfAListWithoutASelection) {
  RuntimeObjectHeader* list = OpenThreeByThree();
  EXPECT_EQ(listSelectionGetter(list, 0), -1);
  listRequiresSelectionSetter(list, 0, true);
  EXPECT_EQ(listSelectionGetter(list, 0), 0);
  EXPECT_EQ(listSelCountGetter(list, 0), 1);
  listSelectionSetter(list, 0, 2);
  listRequiresSelectionSetter(list, 0, true);
  EXPECT_EQ(listSelectionGetter(list, 0), 2);
}

// A position before the start becomes 0 and one past the end becomes the row count. With four rows
// the call asks for 4 + 10 = 14 and the row lands at 4.
TEST_F(ListboxTest, InsertRowClampsItsPositionAndLastIndexTellsWhereTheRowWent) {
  RuntimeObjectHeader* list = OpenThreeByThree();
  OwnedString first(StringFromLiteral("first")), last(StringFromLiteral("last"));
  RuntimeListInsertRow(list, -5, first.s, 0);
  EXPECT_EQ(listLastIndexGetter(list, 0), 0);
  EXPECT_EQ(CellText(list, 0, 0), "first");
  RuntimeListInsertParent(list, listCountGetter(list, 0) + 10, last.s, 2);
  EXPECT_EQ(listLastIndexGetter(list, 0), 4);
  EXPECT_EQ(CellText(list, 4, 0), "last");
  // The last argument of the insertion, 2, is the depth at which the row is kept.
  EXPECT_EQ(PaneOf(list)->Store().RowDepth(4), 2);
  AddText(list, "added");
  // Adding at the end moves the last index on to 5, the sixth row.
  EXPECT_EQ(listLastIndexGetter(list, 0), 5);
}

// The same limits as on a list without a pane. The count is read from the accessor and from the
// pane, which must agree after each change.
TEST_F(ListboxTest, ColumnCountClampsOnTheListItsPaneShows) {
  RuntimeObjectHeader* list = OpenThreeByThree();
  const struct {
    int32_t given;
    int32_t kept;
  } cases[] = {{0, 1}, {65, 64}, {-3, 64}, {5, 5}};
  for (const auto& c : cases) {
    listColumnCountSetter(list, 0, c.given);
    EXPECT_EQ(listColumnCountGetter(list, 0), c.kept) << c.given;
    EXPECT_EQ(PaneOf(list)->ListColumnCount(), c.kept) << c.given;
  }
}

// The indexes every accessor is tried with, by what they stand for on a
// list of three rows and three columns.
struct BadIndex {
  const char* name;
  int32_t value;
};
// ListCount and ColumnCount have the same value here; the two names only make a failure easier to
// read. No value lies within 0 to 2, so a call that removes rows finds none to remove.
constexpr BadIndex kIndexes[] = {{"-1", -1},   {"ListCount", 3}, {"ColumnCount", 3}, {"63", 63},
                                 {"64", 64},   {"255", 255},     {"256", 256},       {"INT_MIN", INT_MIN},
                                 {"INT_MAX", INT_MAX}};

// One accessor, tried with an index; raises tells whether the index is outside
// what the accessor accepts.
struct IndexCase {
  const char* accessor;
  std::function<void(RuntimeObjectHeader*, int32_t)> call;
  std::function<bool(int32_t)> raises;
};

// The fixed 3 is the row count of OpenThreeByThree, so the table must run on that list.
bool OutsideRows(int32_t i) { return i < 0 || i >= 3; }
// Cells may be addressed up to column 255, well beyond the three columns shown and the 64 a list
// can have.
bool OutsideCellColumns(int32_t i) { return i < 0 || i > 255; }

// Pairs each row accessor with a rule for when it must raise. Reading List or Cell also accepts
// -1, while Selected, ListIndex and ScrollPosition take any value without a raise.
std::vector<IndexCase> RowCases() {
  // Getters hand over a reference, so the calls in the table give back the string or object they
  // receive.
  auto release = [](TULOstring s) { StringRelease(s); };
  auto unlock = [](RuntimeObjectHeader* o) {
    if (o) RuntimeUnlockObject(o);
  };
  return {
      {"List", [=](RuntimeObjectHeader* l, int32_t i) { release(RuntimeGetRow(l, i)); },
       [](int32_t i) { return i < -1 || i >= 3; }},
      {"List=", [](RuntimeObjectHeader* l, int32_t i) { RuntimeSetRow(l, i, nullptr); }, OutsideRows},
      {"RemoveRow", [](RuntimeObjectHeader* l, int32_t i) { RuntimeRemoveRow(l, i); }, OutsideRows},
      {"RowPicture", [=](RuntimeObjectHeader* l, int32_t i) { unlock(listGetRowPicture(l, i)); }, OutsideRows},
      {"RowPicture=", [](RuntimeObjectHeader* l, int32_t i) { listSetRowPicture(l, i, nullptr); }, OutsideRows},
      {"RowTag", [=](RuntimeObjectHeader* l, int32_t i) { unlock(ListGetRowTag(l, i)); }, OutsideRows},
      {"RowTag=", [](RuntimeObjectHeader* l, int32_t i) { ListSetRowTag(l, i, nullptr); }, OutsideRows},
      {"Expanded", [](RuntimeObjectHeader* l, int32_t i) { listGetExpanded(l, i); }, OutsideRows},
      {"Expanded=", [](RuntimeObjectHeader* l, int32_t i) { listSetExpanded(l, i, true); }, OutsideRows},
      {"Selected", [](RuntimeObjectHeader* l, int32_t i) { listGetSelected(l, i); }, [](int32_t) { return false; }},
      {"Selected=", [](RuntimeObjectHeader* l, int32_t i) { listSetSelected(l, i, true); },
       [](int32_t) { return false; }},
      {"ListIndex=", [](RuntimeObjectHeader* l, int32_t i) { listSelectionSetter(l, 0, i); },
       [](int32_t) { return false; }},
      {"ScrollPosition=", [](RuntimeObjectHeader* l, int32_t i) { listScrollPositionSetter(l, 0, i); },
       [](int32_t) { return false; }},
      // The row form of the text setters may name rows past the end.
      {"Cell(row, 0)", [=](RuntimeObjectHeader* l, int32_t i) { release(listGetCell(l, i, 0)); },
       [](int32_t i) { return i < -1 || i >= 3; }},
      {"CellCheck(row, 0)", [](RuntimeObjectHeader* l, int32_t i) { listCellCheckGetter(l, i, 0); }, OutsideRows},
      {"CellBorderTop(row, 0)", [](RuntimeObjectHeader* l, int32_t i) { listGetCellBorderTop(l, i, 0); },
       OutsideRows},
  };
}

// The limits for columns differ from accessor to accessor, so each entry has its own rule. Those
// that go to a cell reach 255. Borders, headings and sort directions also accept 3, one past the
// last column. Column type, alignment and pressing a header stop at 2.
std::vector<IndexCase> ColumnCases() {
  auto release = [](TULOstring s) { StringRelease(s); };
  auto unlock = [](RuntimeObjectHeader* o) {
    if (o) RuntimeUnlockObject(o);
  };
  // The strict rule, for accessors that need a column the list really has.
  auto outsideColumns = [](int32_t i) { return i < 0 || i >= 3; };
  return {
      {"Cell", [=](RuntimeObjectHeader* l, int32_t i) { release(listGetCell(l, 0, i)); },
       [](int32_t i) { return i < -1 || i > 255; }},
      {"Cell=", [](RuntimeObjectHeader* l, int32_t i) { listSetCell(l, 0, i, nullptr); },
       [](int32_t i) { return i < -1 || i > 255; }},
      {"CellBold", [](RuntimeObjectHeader* l, int32_t i) { listGetCellBold(l, 0, i); }, OutsideCellColumns},
      {"CellItalic=", [](RuntimeObjectHeader* l, int32_t i) { listSetCellItalic(l, 0, i, true); },
       OutsideCellColumns},
      {"CellTag", [=](RuntimeObjectHeader* l, int32_t i) { unlock(listGetCellTag(l, 0, i)); }, OutsideCellColumns},
      {"CellTag=", [](RuntimeObjectHeader* l, int32_t i) { listSetCellTag(l, 0, i, nullptr); }, OutsideCellColumns},
      {"CellHelpTag=", [](RuntimeObjectHeader* l, int32_t i) { ListSetCellHelpTag(l, 0, i, nullptr); },
       OutsideCellColumns},
      {"CellCheck=", [](RuntimeObjectHeader* l, int32_t i) { listCellCheckSetter(l, 0, i, true); },
       OutsideCellColumns},
      {"CellState=", [](RuntimeObjectHeader* l, int32_t i) { ListCellStateSetter(l, 0, i, 2); }, OutsideCellColumns},
      {"CellType=", [](RuntimeObjectHeader* l, int32_t i) { listCellTypeSetter(l, 0, i, 2); }, OutsideCellColumns},
      {"CellAlignment=", [](RuntimeObjectHeader* l, int32_t i) { listCellAlignmentSetter(l, 0, i, 3); },
       OutsideCellColumns},
      {"CellAlignmentOffset", [](RuntimeObjectHeader* l, int32_t i) { listCellAlignmentOffsetGetter(l, 0, i); },
       OutsideCellColumns},
      {"CellBorderTop", [](RuntimeObjectHeader* l, int32_t i) { listGetCellBorderTop(l, 0, i); },
       [](int32_t i) { return i < 0 || i > 3; }},
      {"CellBorderRight=", [](RuntimeObjectHeader* l, int32_t i) { listSetCellBorderRight(l, 0, i, 3); },
       [](int32_t i) { return i < 0 || i > 3; }},
      {"ColumnType", [](RuntimeObjectHeader* l, int32_t i) { listColumnTypeGetter(l, i); }, outsideColumns},
      {"ColumnType=", [](RuntimeObjectHeader* l, int32_t i) { listColumnTypeSetter(l, i, 2); }, outsideColumns},
      {"ColumnAlignment=", [](RuntimeObjectHeader* l, int32_t i) { listColumnAlignmentSetter(l, i, 2); },
       outsideColumns},
      {"ColumnAlignmentOffset", [](RuntimeObjectHeader* l, int32_t i) { listColumnAlignmentOffsetGetter(l, i); },
       outsideColumns},
      {"Heading", [=](RuntimeObjectHeader* l, int32_t i) { release(listGetHeading(l, i)); },
       [](int32_t i) { return i < -1 || i > 3; }},
      {"Heading=", [](RuntimeObjectHeader* l, int32_t i) { listSetHeading(l, i, nullptr); },
       [](int32_t i) { return i < -1 || i > 3; }},
      {"ColumnSortDirection", [](RuntimeObjectHeader* l, int32_t i) { listColumnSortDirectionGetter(l, i); },
       [](int32_t i) { return i < 0 || i > 3; }},
      {"ColumnSortDirection=", [](RuntimeObjectHeader* l, int32_t i) { listColumnSortDirectionSetter(l, i, -1); },
       [](int32_t i) { return i < -1 || i > 3; }},
      {"PressHeader", [](RuntimeObjectHeader* l, int32_t i) { listColumnPressHeader(l, i); }, outsideColumns},
      {"HeadingIndex=", [](RuntimeObjectHeader* l, int32_t i) { listHeadingIndexSetter(l, 0, i); },
       [](int32_t i) { return i < -1 || i >= 3; }},
      {"HeaderType", [](RuntimeObjectHeader* l, int32_t i) { ListGetHeaderType(l, i); },
       [](int32_t i) { return i < 0 || i > 255; }},
      {"HeaderType=", [](RuntimeObjectHeader* l, int32_t i) { ListSetHeaderType(l, i, 1); },
       [](int32_t i) { return i < -1 || i > 255; }},
  };
}

// Tries each accessor with each index and looks at the raises after every single call, so one call
// cannot hide behind another.
void ExpectIndexChecks(RuntimeObjectHeader* list, const std::vector<IndexCase>& cases) {
  RecordRaises raises;
  for (const IndexCase& c : cases) {
    for (const BadIndex& index : kIndexes) {
      c.call(list, index.value);
      const std::vector<RaisedException> raised = RecordRaises::Take();
      const bool expected = c.raises(index.value);
      // An ASSERT, because the class name is read from the first raise next. It leaves this helper
      // at the first mismatch; the calling test goes on.
      ASSERT_EQ(raised.size(), expected ? 1u : 0u) << c.accessor << " with " << index.name;
      if (expected) {
        EXPECT_EQ(raised[0].className, "OutOfBoundsException") << c.accessor << " with " << index.name;
      }
    }
  }
}

TEST_F(ListboxTest, RowIndexesOutsideTheRowsRaiseAndChangeNothing) {
  RuntimeObjectHeader* list = OpenThreeByThree();
  ExpectIndexChecks(list, RowCases());
  // RemoveRow was among the calls, so the count shows that refused indexes removed nothing.
  EXPECT_EQ(listCountGetter(list, 0), 3);
}

TEST_F(ListboxTest, ColumnIndexesOutsideTheirRangeRaiseAndChangeNothing) {
  RuntimeObjectHeader* list = OpenThreeByThree();
  // The heading and header accessors in the table are tried on a list that has its header showing.
  listHasHeadingSetter(list, 0, true);
  ExpectIndexChecks(list, ColumnCases());
  EXPECT_EQ(listColumnCountGetter(list, 0), 3);
}

// A sort direction can be set one past the last column as long as the column is below 64. With 3
// columns, column 3 is accepted; with 64 columns, column 64 is refused.
TEST_F(ListboxTest, SortDirectionsStopAtTheSixtyFourthColumn) {
  RuntimeObjectHeader* list = OpenThreeByThree();
  RecordRaises raises;
  listColumnSortDirectionSetter(list, 3, -1);
  EXPECT_EQ(listColumnSortDirectionGetter(list, 3), -1);
  listColumnCountSetter(list, 0, 64);
  listColumnSortDirectionSetter(list, 63, -1);
  EXPECT_EQ(listColumnSortDirectionGetter(list, 63), -1);
  EXPECT_TRUE(RecordRaises::Take().empty());
  listColumnSortDirectionSetter(list, 64, -1);
  // The refused column reads as 1, the same default that a new list gives. Setter and getter raise
  // once each.
  EXPECT_EQ(listColumnSortDirectionGetter(list, 64), 1);
  EXPECT_EQ(RecordRaises::Take().size(), 2u);
  // Column -1 sets the direction of all columns, which the 64th then shows.
  listColumnSortDirectionSetter(list, -1, 0);
  EXPECT_EQ(listColumnSortDirectionGetter(list, 63), 0);
}

// Follows tags, check states, types and borders into the cell's record, and counts the references
// on the tag from its setting to the removal of its row.
TEST_F(ListboxTest, CellSettingsLiveInTheCellRecordAndTagsAreHeld) {
  RuntimeObjectHeader* list = OpenThreeByThree();
  RuntimeObjectHeader* tag = Keep(RuntimeNewObject(ObjectDefinitionConvert(VariantClassDefinition())));
  const int32_t before = tag->refCount;
  // Column 200 is far outside the three columns shown but inside the range that cells accept.
  listSetCellTag(list, 2, 200, tag);
  EXPECT_EQ(tag->refCount, before + 1);
  RuntimeObjectHeader* read = listGetCellTag(list, 2, 200);
  EXPECT_EQ(read, tag);
  // The getter added a reference for its caller. Without this the count at the end would be one
  // too high.
  RuntimeUnlockObject(read);
  listCellCheckSetter(list, 1, 1, true);
  EXPECT_TRUE(listCellCheckGetter(list, 1, 1));
  ListCellStateSetter(list, 1, 1, CheckIndeterminate);
  // The third state reads as true through the plain check getter; only ListCellStateGetter tells
  // it from a checked box.
  EXPECT_TRUE(listCellCheckGetter(list, 1, 1));
  EXPECT_EQ(ListCellStateGetter(list, 1, 1), CheckIndeterminate);
  listCellTypeSetter(list, 0, 2, TypeCheckbox);
  EXPECT_EQ(listCellTypeGetter(list, 0, 2), TypeCheckbox);
  listSetCellBorderBottom(list, 0, 0, BorderThickSolid);
  EXPECT_EQ(listGetCellBorderBottom(list, 0, 0), BorderThickSolid);
  RuntimeRemoveRow(list, 2);
  // Removing the row frees its cells, and with them the list's hold on the tag.
  EXPECT_EQ(tag->refCount, before);
}

// Turning the heading on makes the header and turning it off takes it away, which the height and
// the pane's chain both show.
TEST_F(ListboxTest, TheHeaderComesAndGoesWithHasHeadingAndShowsTheSortedColumn) {
  RuntimeObjectHeader* list = OpenThreeByThree();
  EXPECT_EQ(listGetHeadingHeight(list), 0);
  EXPECT_EQ(PaneOf(list)->ListHeaderChain(), nullptr);
  // Set while there is no header. The list keeps the column, and the header made next shows its
  // third button pressed.
  listSortedColumnSetter(list, 0, 2);
  listHasHeadingSetter(list, 0, true);
  EXPECT_GT(listGetHeadingHeight(list), 0);
  EXPECT_EQ(PressedHeadings(PaneOf(list)), (std::vector<int32_t>{0, 0, 1}));
  EXPECT_EQ(listSortedColumnGetter(list, 0), 2);
  listHasHeadingSetter(list, 0, false);
  EXPECT_EQ(listGetHeadingHeight(list), 0);
  EXPECT_EQ(PaneOf(list)->ListHeaderChain(), nullptr);
  EXPECT_EQ(AsListbox(list)->hasHeading, 0);
}

// Cell editing, ListColumn objects and the debugger's reads.

TEST(ListColumnClass, KeepsItsSizeTablesAndPlaceInTheListboxClass) {
  // Checks the class of the column objects, then the methods of the list class that deal in them
  // and the ones the debugger calls.
  ObjectDefinition* definition = ListColumnClassDefinition();
  EXPECT_EQ(definition->objectSize, 60u);
  EXPECT_EQ(TextOf(definition->className), "ListColumn");
  EXPECT_EQ(definition->super, nullptr);
  EXPECT_STREQ(definition->initializer.exportName, "RuntimeListColumnConstructor");
  EXPECT_STREQ(definition->finalizer.exportName, "RuntimeListColumnDestructor");
  std::vector<std::string> names;
  std::vector<uint32_t> selectors;
  for (const InstanceVariable* ivar = definition->ivars; ivar; ivar = ivar->next) {
    names.push_back(TextOf(ivar->name));
    selectors.push_back(ivar->parameter);
  }
  EXPECT_EQ(names, (std::vector<std::string>{"UserResizable", "WidthExpression", "MinWidthExpression",
                                             "MaxWidthExpression", "WidthActual", "MinWidthActual",
                                             "MaxWidthActual"}));
  // The number tells properties of one kind apart: 0 for the width, 1 for the minimum, 2 for the
  // maximum, first for the three expressions and again for the three pixel widths. UserResizable
  // has no such family and keeps 0.
  EXPECT_EQ(selectors, (std::vector<uint32_t>{0, 0, 1, 2, 0, 1, 2}));
  EXPECT_EQ(Method("Column")->entry.returnType, definition);
  // Column can be assigned as well as read, through its second function.
  EXPECT_STREQ(Method("Column")->entry.secondFunction.exportName, "listColumnSetter");
  EXPECT_STREQ(Method("EditCell")->entry.function.exportName, "listEditCell");
  EXPECT_STREQ(Method("_DebuggerListCellText")->entry.function.exportName, "DebuggerCellTextGetter");
  EXPECT_STREQ(Method("_DebuggerListCellTag")->entry.function.exportName, "DebuggerCellTagGetter");
  EXPECT_STREQ(Method("_DebuggerListRowTag")->entry.function.exportName, "DebuggerRowTagGetter");
  EXPECT_NE(Property("ActiveCell")->getter, nullptr);
  for (const char* name : {"listEditCell", "listActiveCellGetter", "listColumnGetter", "listColumnSetter",
                           "DebuggerCellTextGetter", "DebuggerCellTagGetter", "DebuggerRowTagGetter",
                           "RuntimeListColumnConstructor", "RuntimeListColumnDestructor",
                           "listColUserResizableGetter", "listColUserResizableSetter",
                           "listColWidthExpressionGetter", "listColWidthExpressionSetter",
                           "listColWidthActualGetter", "listColWidthActualSetter"}) {
    EXPECT_NE(RelocEntryFindFirst(name), nullptr) << name;
  }
}

// A ListColumn as the application makes one with New.
struct OwnedColumn {
  // One constructor makes a column that belongs to no list, the other takes over a reference that
  // a getter returned. Either way the destructor gives it back once.
  OwnedColumn() : object(ObjectDefinitionNewInstance(ListColumnClassDefinition())) {}
  explicit OwnedColumn(RuntimeObjectHeader* taken) : object(taken) {}
  ~OwnedColumn() { RuntimeUnlockObject(object); }
  OwnedColumn(const OwnedColumn&) = delete;
  OwnedColumn& operator=(const OwnedColumn&) = delete;
  // The selector picks width, minimum or maximum; the returned string is released after its text
  // is copied.
  std::string Expression(int32_t selector) const {
    OwnedString s(listColWidthExpressionGetter(object, selector));
    return TextOf(s.s);
  }
  // It can be const because the change happens in the object pointed to, not in this holder.
  void SetExpression(int32_t selector, const char* text) const {
    OwnedString s(StringFromLiteral(text));
    listColWidthExpressionSetter(object, selector, s.s);
  }
  RuntimeObjectHeader* object;
};

// Without a pane there is nothing to pass a setting on to, so a column object answers from its own
// fields. This is tried without a list and then with a list that has no pane.
TEST(ListColumnObject, ANewColumnOrOneOfAListWithoutItsPaneKeepsOnlyItsCopies) {
  OwnedColumn column;
  // A column made by itself names no column yet.
  EXPECT_EQ(AsListColumn(column.object)->column, -1);
  column.SetExpression(kListColumnWidth, "40%");
  listColWidthActualSetter(column.object, kListColumnMaxWidth, 90);
  listColUserResizableSetter(column.object, 0, true);
  EXPECT_EQ(column.Expression(kListColumnWidth), "40%");
  EXPECT_EQ(column.Expression(kListColumnMinWidth), "0");
  EXPECT_EQ(listColWidthActualGetter(column.object, kListColumnMaxWidth), 90);
  EXPECT_TRUE(listColUserResizableGetter(column.object, 0));
  OwnedList owned;
  // The plain assignment that follows adds no reference, so one is added here for the column's
  // field. The list's holder is destroyed before the column, and the list has to last until then.
  RuntimeLockObject(owned.list);
  AsListColumn(column.object)->list = owned.list;
  AsListColumn(column.object)->column = 2;
  column.SetExpression(kListColumnWidth, "70");
  EXPECT_EQ(column.Expression(kListColumnWidth), "70");
  // The list's own widths are still unset: the change stayed inside the column object.
  EXPECT_EQ(listColumnWidthsGetter(owned.list, 0), nullptr);
}

// The object for column -1 stands for all columns at once. Reading it gives defaults and not the
// widths of any one column. Assigning it unchanged writes those defaults to all three.
TEST_F(ListboxTest, ColumnMinusOneReadsDefaultsAndAssigningItBackAppliesToEveryColumn) {
  RuntimeObjectHeader* list = OpenThreeByThree();
  RuntimeListbox* pane = PaneOf(list);
  RecordRaises raises;
  OwnedColumn every(listColumnGetter(list, -1));
  ASSERT_NE(every.object, nullptr);
  EXPECT_EQ(every.Expression(kListColumnWidth), "0");
  EXPECT_EQ(every.Expression(kListColumnMinWidth), "0");
  EXPECT_EQ(every.Expression(kListColumnMaxWidth), "-1");
  EXPECT_EQ(listColWidthActualGetter(every.object, kListColumnWidth), 0);
  EXPECT_EQ(listColWidthActualGetter(every.object, kListColumnMinWidth), 0);
  EXPECT_EQ(listColWidthActualGetter(every.object, kListColumnMaxWidth), -1);
  listColumnSetter(list, -1, every.object);
  for (int32_t column = 0; column < 3; ++column) {
    EXPECT_EQ(pane->ListColumnWidth(column), 0) << column;
    EXPECT_EQ(pane->ListColumnMaxWidth(column), -1) << column;
    OwnedString expression(pane->ListColumnWidthExpression(column));
    EXPECT_EQ(TextOf(expression.s), "0") << column;
  }
  EXPECT_TRUE(RecordRaises::Take().empty());
}

// A column object taken from a list with a pane works on that pane: its setters change the real
// column at once, and its getters agree with it.
TEST_F(ListboxTest, AListColumnReadsAndChangesItsColumnOnThePane) {
  RuntimeObjectHeader* list = OpenThreeByThree();
  RuntimeListbox* pane = PaneOf(list);
  OwnedString widths(StringFromLiteral("50, 60, *"));
  listColumnWidthsSetter(list, 0, widths.s);
  OwnedColumn second(listColumnGetter(list, 1));
  EXPECT_EQ(second.Expression(kListColumnWidth), "60");
  EXPECT_EQ(listColWidthActualGetter(second.object, kListColumnWidth), 60);
  listColWidthActualSetter(second.object, kListColumnWidth, 80);
  EXPECT_EQ(pane->ListColumnWidth(1), 80);
  second.SetExpression(kListColumnWidth, "25");
  // The new expression replaces the 80 pixels just set, and the distance between the column's
  // edges follows.
  EXPECT_EQ(pane->ListColumnWidth(1), 25);
  EXPECT_EQ(pane->ListColumnRight(1) - pane->ListColumnLeft(1), 25);
  listColUserResizableSetter(second.object, 0, true);
  EXPECT_EQ(pane->mColumns[1].resizable, 1);
  EXPECT_EQ(pane->mColumns[0].resizable, 0);
  // Another ListColumn's settings applied to the first column: its
  // expressions, then its pixel width as last set through it.
  listColumnSetter(list, 0, second.object);
  // Column 0 first takes the expression 25 and then the pixel width 80, which wins because it is
  // applied last.
  EXPECT_EQ(pane->ListColumnWidth(0), 80);
  EXPECT_EQ(pane->mColumns[0].resizable, 1);
}

// Columns up to the column count are accepted, the 64th never: the list keeps 64 column records.
TEST_F(ListboxTest, ColumnAndEditCellStopAtTheColumnCountAndTheSixtyFourthColumn) {
  // Runs getter, setter and EditCell over the edges of the range. With three columns, 3 is still
  // accepted and 4 is refused. With 64 columns, 63 is the last one accepted.
  RuntimeObjectHeader* list = OpenThreeByThree();
  const struct {
    int32_t columns;
    int32_t column;
    bool raises;
  } cases[] = {{3, -1, false}, {3, 3, false}, {3, 4, true}, {3, -2, true},
               {64, 63, false}, {64, 64, true}, {64, INT_MIN, true}, {64, INT_MAX, true}};
  RecordRaises raises;
  for (const auto& c : cases) {
    listColumnCountSetter(list, 0, c.columns);
    OwnedColumn column(listColumnGetter(list, c.column));
    EXPECT_EQ(column.object == nullptr, c.raises) << c.columns << " columns, column " << c.column;
    // A fresh column object is assigned, so the setter's index check is tried even where the
    // getter returned nothing.
    OwnedColumn made;
    listColumnSetter(list, c.column, made.object);
    // Two raises where the index is refused: one from the getter, one from the setter.
    EXPECT_EQ(RecordRaises::Take().size(), c.raises ? 2u : 0u) << c.columns << " columns, column " << c.column;
    // Negative columns end here. -1 means all columns to Column, but EditCell needs one real cell.
    if (c.column < 0) continue;
    listEditCell(list, 1, c.column);
    EXPECT_EQ(RecordRaises::Take().size(), c.raises ? 1u : 0u) << "EditCell " << c.column;
    EXPECT_EQ(PaneOf(list)->CellEditor()->Edits(1, c.column), !c.raises) << "EditCell " << c.column;
    listEditCell(list, 1, -1);  // ends nothing: the index is refused first
    EXPECT_EQ(RecordRaises::Take().size(), 1u);
    // Ends the edit, so that the next case changes the column count with no editor open.
    PaneOf(list)->EndCellEdit();
  }
  // A ListColumn whose list lost columns raises where its column is gone.
  listColumnCountSetter(list, 0, 64);
  OwnedColumn last(listColumnGetter(list, 63));
  listColumnCountSetter(list, 0, 3);
  // The object still names column 63 while the list is down to three columns. Reading gives 0 and
  // a raise, not the width of another column.
  EXPECT_EQ(listColWidthActualGetter(last.object, kListColumnWidth), 0);
  EXPECT_EQ(RecordRaises::Take().size(), 1u);
}

// Editing needs a row that exists. A refused row starts no edit, so the active cell stays nil; an
// accepted one gives the text field that is being edited.
TEST_F(ListboxTest, EditCellTakesRowsOfTheListOnlyAndActiveCellIsNilWithoutAnEdit) {
  RuntimeObjectHeader* list = OpenThreeByThree();
  RecordRaises raises;
  EXPECT_EQ(listActiveCellGetter(list, 0), nullptr);
  for (int32_t row : {-1, 3, INT_MIN}) {
    listEditCell(list, row, 0);
    EXPECT_EQ(RecordRaises::Take().size(), 1u) << row;
    EXPECT_EQ(listActiveCellGetter(list, 0), nullptr) << row;
  }
  listEditCell(list, 2, 1);
  RuntimeObjectHeader* active = listActiveCellGetter(list, 0);
  ASSERT_NE(active, nullptr);
  EXPECT_EQ(active->classPtr, ObjectDefinitionConvert(TextFieldClassDefinition()));
  EXPECT_EQ(AsControlObject(active)->visible, 1);
  // The object handed out is tied to the editor's own pane, so changes made through it reach the
  // field on the screen.
  EXPECT_EQ(AsControlObject(active)->pane, PaneOf(list)->CellEditor()->Pane());
  // Starting the edit has also selected the row.
  EXPECT_EQ(listSelectionGetter(list, 0), 2);
  // The getter returned a reference that belongs to the caller.
  RuntimeUnlockObject(active);
  PaneOf(list)->EndCellEdit();
  EXPECT_EQ(listActiveCellGetter(list, 0), nullptr);
}

// The editor's field sits inside the list when the window goes. Both have to be taken down, and
// the list must not keep a pointer to its pane.
TEST_F(ListboxTest, ClosingTheWindowWhileACellIsEditedLeavesNoFreedPaneBehind) {
  RuntimeObjectHeader* list = OpenThreeByThree();
  listEditCell(list, 1, 1);
  ASSERT_TRUE(PaneOf(list)->CellEditor()->Editing());
  RuntimeCloseWindow(window_);
  EXPECT_EQ(AsControlObject(list)->pane, nullptr);
}

// The window that the next handler is to close; nullptr while nothing is armed, in which case the
// handlers do nothing.
RuntimeObjectHeader* gClosingWindow = nullptr;

void CloseTheArmedWindow() {
  RuntimeObjectHeader* window = gClosingWindow;
  // Disarmed before the close, because closing may fire handlers again and those must not close
  // the same window a second time.
  gClosingWindow = nullptr;
  if (window) RuntimeCloseWindow(window);
}
// This and the next two functions wrap the same step in the different signatures that the events
// call for.
void CloserChange(RuntimeObjectHeader*) { CloseTheArmedWindow(); }
int32_t CloserRowEvent(RuntimeObjectHeader*, int32_t) {
  CloseTheArmedWindow();
  return 0;
}
// Closes the window from inside a sort, while rows are being compared. The result is written
// before the close.
int32_t CloserCompareRows(RuntimeObjectHeader*, int32_t, int32_t, int32_t, int32_t* result) {
  *result = 0;
  CloseTheArmedWindow();
  return 1;
}

// Builds the subclass once. A handler is stored as a plain pointer, so its parameters have to
// match the event it is entered for; nothing checks this at compile time.
RuntimeClass* ClosingListClass() {
  static RuntimeClass* const c = [] {
    // Moves the list's own event number behind the inherited ones, as the class numbers them.
    auto row = [](ListboxEvent event) { return kRectControlEventCount + event; };
    return NewSubclass(ListboxClassDefinition(), "ClosingListbox",
                       {{row(kListboxChange), reinterpret_cast<void*>(&CloserChange)},
                        {row(kListboxExpandRow), reinterpret_cast<void*>(&CloserRowEvent)},
                        {row(kListboxCollapseRow), reinterpret_cast<void*>(&CloserRowEvent)},
                        {row(kListboxSortColumn), reinterpret_cast<void*>(&CloserRowEvent)},
                        {row(kListboxHeaderPressed), reinterpret_cast<void*>(&CloserRowEvent)},
                        {row(kListboxCompareRows), reinterpret_cast<void*>(&CloserCompareRows)}});
  }();
  return c;
}

// A hierarchical list of a collapsed folder, an expanded folder and a row,
// the row selected; each case arms the window to close in the first handler
// its accessor fires.
TEST_F(ListboxTest, AnAccessorWhoseHandlerClosesTheWindowLeavesNoFreedPaneBehind) {
  using Act = std::function<void(RuntimeObjectHeader*)>;
  // Each action fires at least one handler of ClosingListClass. The rows fit the actions: row 0
  // can be expanded, row 1 collapsed, and removing or deselecting row 2 changes the selection.
  const struct Case {
    const char* what;
    Act act;
  } cases[] = {
      {"expand", [](RuntimeObjectHeader* list) { listSetExpanded(list, 0, true); }},
      {"collapse", [](RuntimeObjectHeader* list) { listSetExpanded(list, 1, false); }},
      {"sort", [](RuntimeObjectHeader* list) { RuntimeListResort(list); }},
      {"heading index", [](RuntimeObjectHeader* list) { listHeadingIndexSetter(list, 0, 1); }},
      {"press header", [](RuntimeObjectHeader* list) { listColumnPressHeader(list, 1); }},
      {"list index", [](RuntimeObjectHeader* list) { listSelectionSetter(list, 0, 0); }},
      {"selected", [](RuntimeObjectHeader* list) { listSetSelected(list, 0, true); }},
      {"remove row", [](RuntimeObjectHeader* list) { RuntimeRemoveRow(list, 2); }},
      {"delete all rows", [](RuntimeObjectHeader* list) { RuntimeListEmpty(list); }},
  };
  for (const Case& c : cases) {
    RuntimeObjectHeader* list = Add(ClosingListClass(), "Closer", MakeRect(10, 10, 250, 150));
    listColumnCountSetter(list, 0, 2);
    listHierarchicalSetter(list, 0, true);
    listHasHeadingSetter(list, 0, true);
    OpenWindow();
    for (const char* text : {"f", "g"}) {
      OwnedString s(StringFromLiteral(text));
      RuntimeListAddParent(list, s.s);
    }
    // Expanded before the plain row is added, so that the rows stand as 0 collapsed, 1 expanded
    // and 2 selected.
    listSetExpanded(list, 1, true);
    AddText(list, "a");
    listSelectionSetter(list, 0, 2);
    // Armed after all the preparation, since expanding and selecting above fire the same handlers
    // and would close the window too soon.
    gClosingWindow = window_;
    c.act(list);
    // The accessor has returned although its pane went away in the middle of the call, and the
    // list no longer points to one.
    EXPECT_EQ(AsControlObject(list)->pane, nullptr) << c.what;
    // The window is closed by now, so the fixture starts over before the next case adds its list.
    Restart();
  }
}

// The debugger passes one number for row and column: the low 24 bits are the row, the high 8 bits
// the column.
TEST_F(ListboxTest, TheDebuggersIndexCarriesTheRowLowAndTheColumnHigh) {
  RuntimeObjectHeader* list = OpenThreeByThree();
  // Brings the list to six rows, so that row 5 is the last and row 6 the first one outside.
  for (const char* text : {"d", "e", "f"}) AddText(list, text);
  OwnedString text(StringFromLiteral("row 5, column 2"));
  listSetCell(list, 5, 2, text.s);
  RuntimeObjectHeader* tag = ObjectDefinitionNewInstance(ListColumnClassDefinition());
  listSetCellTag(list, 5, 2, tag);
  ListSetRowTag(list, 5, tag);
  RecordRaises raises;
  // The shift is done before the or: 2 * 16777216 + 5 = 33554437.
  const int32_t encoded = 2 << 24 | 5;
  OwnedString read(DebuggerCellTextGetter(list, encoded));
  EXPECT_EQ(TextOf(read.s), "row 5, column 2");
  RuntimeObjectHeader* cellTag = DebuggerCellTagGetter(list, encoded);
  // Takes the same number but uses the row part alone.
  RuntimeObjectHeader* rowTag = DebuggerRowTagGetter(list, encoded);
  EXPECT_EQ(cellTag, tag);
  EXPECT_EQ(rowTag, tag);
  RuntimeUnlockObject(cellTag);
  RuntimeUnlockObject(rowTag);
  EXPECT_TRUE(RecordRaises::Take().empty());
  // Columns up to 255 are accepted even where no cell exists, and read as empty without a raise.
  // What raises is a row outside the list. The values are unsigned because the larger ones do not
  // fit a signed number; the cast hands over the same bits.
  const struct {
    const char* name;
    uint32_t encoded;
    bool raises;
  } bad[] = {{"negative", 0x80000005u, false},     // column 128: a cell no one made
             {"0xFFFFFFFF", 0xFFFFFFFFu, true},    // row 16777215
             {"column count", 3u << 24 | 5, false},
             {"column 255", 255u << 24 | 1, false},
             {"row past the list", 2u << 24 | 6, true}};
  for (const auto& c : bad) {
    OwnedString cell(DebuggerCellTextGetter(list, static_cast<int32_t>(c.encoded)));
    EXPECT_EQ(TextOf(cell.s), "") << c.name;
    EXPECT_EQ(DebuggerCellTagGetter(list, static_cast<int32_t>(c.encoded)), nullptr) << c.name;
    // Two raises, one for the text and one for the tag.
    EXPECT_EQ(RecordRaises::Take().size(), c.raises ? 2u : 0u) << c.name;
  }
  // All bits are set in -1, so the row is 16777215 and is refused.
  EXPECT_EQ(DebuggerRowTagGetter(list, -1), nullptr);
  EXPECT_EQ(RecordRaises::Take().size(), 1u);
  // Returns the reference from creation; the cell and the row keep theirs.
  RuntimeUnlockObject(tag);
}

}  // namespace
}  // namespace kq::test
