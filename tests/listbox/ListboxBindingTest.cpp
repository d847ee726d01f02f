// A list bound to data: to a DataControl by its DataSource, to a list-data
// provider whose row objects give the rows (BindList and the provider's
// notifications), and the bound parts that the binding services take from
// the list by name.
#include <climits>
#include <cstring>
#include <functional>
#include <map>

#include "ListboxBindingTestSupport.h"
#include "kernel/loader/RelocEntry.h"
#include "kernel/objects/ClassDefTables.h"
#include "listbox/ListboxAccessors.h"
#include "listbox/ListboxBoundParts.h"
#include "listbox/ListboxClass.h"
#include "listbox/ListboxObject.h"
#include "listbox/RuntimeListbox.h"
#include "support/OwnedString.h"
#include "support/RaisedExceptions.h"
#include "ui/ActionInterfaces.h"

namespace kq::test {
namespace {

// Exercises a list whose rows or texts come from elsewhere. The first tests need no window: they
// walk the definitions of the bound parts and look their functions up by export name, with the
// helpers turning linked chains into vectors that compare in one step. The fixture tests then bind
// a list to a provider or a data control and compare what it shows with what it asked for.
// ProviderTrace() and RecordRaises::Take() hand over their entries and start afresh, so a bare
// call drops what came before, while WindowTrace() has to be cleared by hand.
std::vector<std::string> MethodNames(const ObjectDefinition* definition) {
  std::vector<std::string> names;
  for (const ObjectMethod* method = definition->methods; method; method = method->next) {
    names.push_back(TextOf(method->name));
  }
  return names;
}

// In the order they were added.
std::vector<ObjectDefinition*> InterfacesOf(const ObjectDefinition* definition) {
  std::vector<ObjectDefinition*> interfaces;
  for (ObjectInterfaceNode* node = definition->interfaces; node; node = node->next) {
    // The chain holds the newest interface first, so putting each node in front turns it round: a
    // chain of C, B, A comes out as A, B, C.
    interfaces.insert(interfaces.begin(), node->interface);
  }
  return interfaces;
}

// Pins the layout of the three part classes. Methods and interfaces are compared as ordered lists,
// so an entry that moves fails as surely as one that is gone.
TEST(ListboxBoundParts, ClassesKeepTheirSizesTablesAndInterfaces) {
  struct Expected {
    ObjectDefinition* definition;
    const char* name;
    uint32_t size;
    const char* finalizer;
    std::vector<std::string> methods;
    std::vector<ObjectDefinition*> interfaces;
  };
  const Expected classes[] = {
      {ListSelectionProviderClassDefinition(),
       "listSelectionProvider",
       32,
       "listSelectionProviderDestructor",
       {"addDataNotificationReceiver", "removeDataNotificationReceiver", "getBoolean", "setBoolean",
        "selectionChanging", "selectionChanged"},
       {BooleanProviderInterface(), DataNotifierInterface(), ListSelectionNotificationReceiverInterface()}},
      {ListboxActionClassDefinition(),
       "Sys$ListboxAction",
       32,
       "listboxActionDestructor",
       {"addActionNotificationReceiver", "removeActionNotificationReceiver"},
       {ActionSourceInterface()}},
      {ListColumnValueProviderClassDefinition(),
       "listColumnValueProvider",
       36,
       "listColumnValueProviderDestructor",
       {"getString", "setString", "addDataNotificationReceiver", "removeDataNotificationReceiver",
        "selectionChanging", "selectionChanged", "dataAvailable"},
       {ListSelectionNotificationReceiverInterface(), StringProviderInterface(), StringInterfaceInterface(),
        DataNotifierInterface(), DataAvailableProviderInterface()}},
  };
  for (const Expected& expected : classes) {
    ObjectDefinition* definition = expected.definition;
    EXPECT_EQ(TextOf(definition->className), expected.name);
    EXPECT_EQ(definition->objectSize, expected.size) << expected.name;
    EXPECT_EQ(definition->super, nullptr) << expected.name;
    // Compares the characters of the export name; two equal names at different addresses still
    // match.
    EXPECT_STREQ(definition->finalizer.exportName, expected.finalizer);
    EXPECT_EQ(MethodNames(definition), expected.methods);
    EXPECT_EQ(InterfacesOf(definition), expected.interfaces) << expected.name;
  }
  // The action class is left out because its two methods take action receivers, whose names do not
  // contain the text searched for below.
  for (ObjectDefinition* definition : {ListSelectionProviderClassDefinition(), ListColumnValueProviderClassDefinition()}) {
    for (const ObjectMethod* method = definition->methods; method; method = method->next) {
      // The substring picks both the add and the remove method and passes over the others, such as
      // getBoolean or selectionChanging.
      if (TextOf(method->name).find("DataNotificationReceiver") == std::string::npos) continue;
      // Stops the test here if the count is wrong, since the next line reads the first parameter.
      ASSERT_EQ(method->entry.parameterCount, 1u);
      EXPECT_EQ(method->entry.parameters[0].type, DataNotificationReceiverInterface());
    }
  }
}

TEST(ListboxBoundParts, TheListsBindingEntriesHaveTheirFunctionsAndEveryFunctionIsExported) {
  std::map<std::string, std::string> methods;
  for (const ObjectMethod* method = ListboxClassDefinition()->methods; method; method = method->next) {
    // Entries without an export name stay out of the map, because a std::string cannot be made
    // from a null pointer. Looking such a name up below then gives an empty string, which fails
    // the comparison with a readable message.
    if (method->entry.function.exportName) methods[TextOf(method->name)] = method->entry.function.exportName;
  }
  EXPECT_EQ(methods["addListSelectionNotificationReceiver"], "listAddLSNR");
  EXPECT_EQ(methods["removeListSelectionNotificationReceiver"], "listRemoveLSNR");
  EXPECT_EQ(methods["BindList"], "listBind");
  EXPECT_EQ(methods["listDataInsertedRow"], "listListDataInsertedRow");
  EXPECT_EQ(methods["listDataRemovedRow"], "listListDataRemovedRow");
  EXPECT_EQ(methods["listDataReload"], "listListDataReload");
  EXPECT_EQ(methods["getBoundPart"], "listGetBoundPart");
  for (const ObjectMethod* method : {ListSelectionProviderClassDefinition()->methods,
                                     ListboxActionClassDefinition()->methods,
                                     ListColumnValueProviderClassDefinition()->methods}) {
    // The loop variable is a copy of the chain's first pointer, so stepping it along leaves the
    // definition as it was.
    for (; method; method = method->next) {
      EXPECT_NE(RelocEntryFindFirst(method->entry.function.exportName), nullptr) << method->entry.function.exportName;
    }
  }
  // Property accessors and destructors do not stand in the method chain, so their names are looked
  // up directly in the export table.
  for (const char* name :
       {"ListboxDataSourceGetter", "ListboxDataSourceSetter", "ListboxDataFieldSetter", "listBind",
        "listListDataInsertedRow", "listListDataRemovedRow", "listListDataReload", "listAddLSNR", "listRemoveLSNR",
        "listGetBoundPart", "listSelectionProviderDestructor", "listboxActionDestructor",
        "listColumnValueProviderDestructor"}) {
    EXPECT_NE(RelocEntryFindFirst(name), nullptr) << name;
  }
}

// The tail is what follows the underscore in a name such as columnValueProvider_2. Reading stops
// at the first character that is no digit, so 3x gives 3 and x3 gives 0. A sign counts only with
// digits after it: +7 gives 7, a lone minus gives 0. Values beyond 32 bits stop at the nearer end,
// so 2147483648 gives INT_MAX.
TEST(ListboxBoundParts, AColumnTailReadsAsItsLeadingIntegerHeldToThirtyTwoBits) {
  const struct {
    const char* tail;
    int32_t column;
  } cases[] = {{"", 0},         {"-1", -1},          {"64", 64},           {"3x", 3},
               {"x3", 0},       {"+7", 7},           {"-", 0},             {"99999999999", INT_MAX},
               {"2147483647", INT_MAX}, {"2147483648", INT_MAX}, {"-2147483648", INT_MIN},
               {"-99999999999", INT_MIN}};
  for (const auto& c : cases) EXPECT_EQ(ListBoundPartColumn(c.tail, std::strlen(c.tail)), c.column) << c.tail;
}

// Follows one binding from start to end: the calls it makes on the provider, the rows it shows,
// and what is left once nullptr is bound.
TEST_F(ListboxBindingTest, BindListTakesItsRowsFromTheProviderUntilUnbound) {
  RecordRaises raises;
  RuntimeObjectHeader* list = List();
  // One column more than the two fields the provider's rows have, which sets up the read beyond
  // the fields further down.
  listColumnCountSetter(list, 0, 3);
  OpenWindow();
  RuntimeObjectHeader* provider = Provider(4);
  listBind(list, provider);
  // Binding registers the list as a receiver first and then asks for the count once. No row is
  // fetched yet.
  EXPECT_EQ(ProviderTrace(), (std::vector<std::string>{"add receiver", "GetCount"}));
  EXPECT_EQ(AsListbox(list)->boundData, provider);
  EXPECT_EQ(listCountGetter(list, 0), 4);
  EXPECT_EQ(CellText(list, 1, 0), "r2 f1");
  EXPECT_EQ(CellText(list, 1, 1), "r2 f2");
  // Column -1 stands for the whole row, its fields joined by tabs.
  EXPECT_EQ(CellText(list, 3, -1), "r4 f1\tr4 f2");
  // The provider counts rows from 1, so list row 1 is asked for as GetRow 2. Reading two cells of
  // that row asks twice: the list does not keep a row between reads.
  EXPECT_EQ(ProviderTrace(), (std::vector<std::string>{"GetRow 2", "GetRow 2", "GetRow 4"}));
  OwnedString first(RuntimeGetRow(list, 0));
  EXPECT_EQ(TextOf(first.s), "r1 f1");
  listSelectionSetter(list, 0, 2);
  OwnedString selected(listTextGetter(list, 0));
  EXPECT_EQ(TextOf(selected.s), "r3 f1");
  // Shows that the reads so far raised nothing, and empties the record before the read that does
  // raise.
  EXPECT_TRUE(RecordRaises::Take().empty());
  // The third column has no field in these rows.
  EXPECT_EQ(CellText(list, 1, 2), "");
  // A field the row does not have gives empty text and one raise.
  EXPECT_EQ(RecordRaises::Take().size(), 1u);
  // Drops the GetRow calls made since the last look, so that the next comparison sees the
  // unbinding alone.
  ProviderTrace();
  // Binding nullptr unbinds: the list takes itself off the provider's receivers, forgets the
  // provider and loses both its rows and its selection.
  listBind(list, nullptr);
  EXPECT_EQ(ProviderTrace(), (std::vector<std::string>{"remove receiver"}));
  EXPECT_EQ(AsListbox(list)->boundData, nullptr);
  EXPECT_EQ(listCountGetter(list, 0), 0);
  EXPECT_EQ(listSelectionGetter(list, 0), -1);
}

// The list's own end must unregister it. Otherwise the provider, which the fixture holds until
// TearDown, would keep a receiver that is gone.
TEST_F(ListboxBindingTest, AListBoundWithoutAPaneLeavesItsProviderWhenItGoes) {
  // Made directly and not through List(), so no window holds it and it gets no pane. The reference
  // taken here is the one that RuntimeUnlockObject gives back below.
  RuntimeObjectHeader* list = RuntimeNewObject(ListClass());
  RuntimeObjectHeader* provider = Provider(2);
  listBind(list, provider);
  EXPECT_EQ(AsListbox(list)->boundData, provider);
  ProviderTrace();
  RuntimeUnlockObject(list);
  EXPECT_EQ(ProviderTrace(), (std::vector<std::string>{"remove receiver"}));
}

// Guards the order of references when old and new provider are the same object. Were the list to
// let go of the old one before holding the new one, the provider would be freed in the middle of
// the call.
TEST_F(ListboxBindingTest, BindingTheBoundProviderAgainKeepsItWhenTheListAloneHoldsIt) {
  RuntimeObjectHeader* list = List();
  OpenWindow();
  // Taken from NewListProvider and not from Provider(), because the fixture would otherwise hold a
  // reference of its own and the case would prove nothing.
  RuntimeObjectHeader* provider = NewListProvider(3);
  listBind(list, provider);
  RuntimeUnlockObject(provider);
  ProviderTrace();
  listBind(list, AsListbox(list)->boundData);
  // The same provider still goes through a full unbind and bind: one removal, one registration,
  // one new count.
  EXPECT_EQ(ProviderTrace(), (std::vector<std::string>{"remove receiver", "add receiver", "GetCount"}));
  EXPECT_EQ(AsListbox(list)->boundData, provider);
  EXPECT_EQ(listCountGetter(list, 0), 3);
  EXPECT_EQ(CellText(list, 2, 1), "r3 f2");
}

// Emptying a bound list must also drop the selected row, or the text getter would go on asking the
// provider for a row the list no longer has.
TEST_F(ListboxBindingTest, DeleteAllRowsOnABoundListTakesItsSelectionToo) {
  RuntimeObjectHeader* list = OpenBound(4);
  listSelectionSetter(list, 0, 2);
  RuntimeListEmpty(list);
  EXPECT_EQ(listCountGetter(list, 0), 0);
  EXPECT_EQ(listSelectionGetter(list, 0), -1);
  ProviderTrace();
  OwnedString text(listTextGetter(list, 0));
  EXPECT_EQ(TextOf(text.s), "");
  // With no selection the text is empty without a single call on the provider.
  EXPECT_TRUE(ProviderTrace().empty());
}

// Runs counts through both ways a list learns them: a reload of a bound list and a fresh binding.
// Zero and negative counts give no rows; INT_MAX is taken as it is.
TEST_F(ListboxBindingTest, OnlyAPositiveCountMakesRowsAndReloadAsksForItAgain) {
  RuntimeObjectHeader* list = OpenBound(3);
  struct Case {
    int32_t count;
    int32_t rows;
  };
  // The cases run on the same list, so the last one also shows the count falling from INT_MAX to
  // 2.
  for (const Case& c : {Case{7, 7}, Case{-1, 0}, Case{INT_MIN, 0}, Case{0, 0}, Case{INT_MAX, INT_MAX}, Case{2, 2}}) {
    // Changing the setting tells the list nothing; the reload on the next line makes it ask again.
    Provided().count = c.count;
    listListDataReload(list);
    EXPECT_EQ(listCountGetter(list, 0), c.rows) << c.count;
    EXPECT_EQ(PaneOf(list)->NuListboxRowCount(), c.rows) << c.count;
    // A full list takes no further row.
    if (c.count == INT_MAX) listListDataInsertedRow(list, 0);
    // INT_MAX + 1 does not fit in 32 bits, so the insertion at row 0 has to leave the count alone.
    // For the other cases nothing happened in between and the check simply repeats.
    EXPECT_EQ(PaneOf(list)->NuListboxRowCount(), c.rows) << c.count;
  }
  for (int32_t count : {-5, 0}) {
    RuntimeObjectHeader* provider = Provider(count);
    listBind(list, provider);
    EXPECT_EQ(listCountGetter(list, 0), 0) << count;
  }
}

// Sends the same notifications to a list with stored rows and to a bound one. The first must
// ignore them all; the second acts on them within its range.
TEST_F(ListboxBindingTest, ListDataNotificationsActOnlyOnABoundListAndInsideItsRows) {
  RecordRaises raises;
  RuntimeObjectHeader* unbound = List("Unbound", MakeRect(10, 10, 90, 100));
  RuntimeObjectHeader* bound = List("Bound", MakeRect(100, 10, 190, 100));
  OpenWindow();
  for (const char* text : {"a", "b", "c"}) {
    OwnedString s(StringFromLiteral(text));
    RuntimeListAddRow(unbound, s.s);
  }
  listBind(bound, Provider(3));
  struct Case {
    const char* what;
    std::function<void(RuntimeObjectHeader*)> call;
    int32_t boundRows;  // the bound list's count afterwards; its raises when unchanged
    bool raises;
  };
  // The cases build on one another, so their order matters: the bound list goes from 3 to 4 and 5
  // rows, stays at 5 through the refused removals and returns to 3. An insertion may name 0 up to
  // the count, a removal 0 up to the count less one. With 5 rows, removing 5 is refused and
  // removing 4 is accepted.
  const Case cases[] = {
      {"insert -1", [](RuntimeObjectHeader* l) { listListDataInsertedRow(l, -1); }, 3, true},
      {"insert count + 1", [](RuntimeObjectHeader* l) { listListDataInsertedRow(l, 4); }, 3, true},
      {"insert count", [](RuntimeObjectHeader* l) { listListDataInsertedRow(l, 3); }, 4, false},
      {"insert 0", [](RuntimeObjectHeader* l) { listListDataInsertedRow(l, 0); }, 5, false},
      {"remove -1", [](RuntimeObjectHeader* l) { listListDataRemovedRow(l, -1); }, 5, true},
      {"remove count", [](RuntimeObjectHeader* l) { listListDataRemovedRow(l, 5); }, 5, true},
      {"remove count + 1", [](RuntimeObjectHeader* l) { listListDataRemovedRow(l, 6); }, 5, true},
      {"remove INT_MIN", [](RuntimeObjectHeader* l) { listListDataRemovedRow(l, INT_MIN); }, 5, true},
      {"remove count - 1", [](RuntimeObjectHeader* l) { listListDataRemovedRow(l, 4); }, 4, false},
      {"remove 0", [](RuntimeObjectHeader* l) { listListDataRemovedRow(l, 0); }, 3, false},
      {"reload", [](RuntimeObjectHeader* l) { listListDataReload(l); }, 3, false},
  };
  for (const Case& c : cases) {
    c.call(unbound);
    // Even indexes out of range raise nothing here, so being unbound settles the matter before the
    // index counts.
    EXPECT_TRUE(RecordRaises::Take().empty()) << c.what;
    EXPECT_EQ(listCountGetter(unbound, 0), 3) << c.what;
    c.call(bound);
    EXPECT_EQ(RecordRaises::Take().size(), c.raises ? 1u : 0u) << c.what;
    EXPECT_EQ(listCountGetter(bound, 0), c.boundRows) << c.what;
  }
  // The last stored row still has its text, so the removals and the reload left the unbound list's
  // own rows in place.
  EXPECT_EQ(CellText(unbound, 2, 0), "c");
}

// Swaps one fault at a time into the provider and then draws, reads one cell and reads one whole
// row. Each step must come back with the text and the number of raises in the table.
TEST_F(ListboxBindingTest, FaultyProvidersLeaveEmptyRowsAndTheListDrawable) {
  RecordRaises raises;
  RuntimeObjectHeader* list = OpenBound(3);
  struct Case {
    const char* what;
    std::function<void(ProviderSettings&)> fault;
    const char* cell;        // row 0, column 0
    size_t cellRaises;       // reading it
    const char* row;         // row 1, every field
    size_t drawRaises;       // drawing the three rows
  };
  // The expected text of a row whose provider claims INT_MAX fields: the list stops at
  // kListCellColumnLimit. The string is built once and outlives the table, which keeps a pointer
  // into it.
  const std::string manyFields = [] {
    std::string text = "r2 f1";
    for (int32_t field = 2; field <= kListCellColumnLimit; ++field) text += "\tr2 f" + std::to_string(field);
    return text;
  }();
  // A field that cannot be had costs one raise when its cell is read, as with nil rows. A raise
  // inside the provider comes on top, which makes 2. Drawing counts the provider's raises alone,
  // one for each of the three rows, which makes 3. Nil strings are no error: two empty fields
  // joined by a tab.
  const Case cases[] = {
      {"tuples", [](ProviderSettings&) {}, "r1 f1", 0, "r2 f1\tr2 f2", 0},
      {"nil rows", [](ProviderSettings& p) { p.rows = RowKind::Nil; }, "", 1, "", 0},
      {"rows without tupleInterface", [](ProviderSettings& p) { p.rows = RowKind::WithoutInterface; }, "", 1, "",
       0},
      {"rows without getIndString", [](ProviderSettings& p) { p.rows = RowKind::WithoutFieldText; }, "", 1, "", 0},
      {"huge FieldCount", [](ProviderSettings& p) { p.fieldCount = INT_MAX; }, "r1 f1", 0, manyFields.c_str(), 0},
      {"negative FieldCount", [](ProviderSettings& p) { p.fieldCount = INT_MIN; }, "", 1, "", 0},
      {"nil strings", [](ProviderSettings& p) { p.nilStrings = true; }, "", 0, "\t", 0},
      {"GetRow raising", [](ProviderSettings& p) { p.raiseInGetRow = true; }, "", 2, "", 3},
      {"FieldCount raising", [](ProviderSettings& p) { p.raiseInFieldCount = true; }, "", 2, "", 3},
  };
  // Counted once the list is bound and before the first case, so a row object or string object
  // that a case fails to give back shows up as a higher number.
  const uint32_t live = RuntimeLiveObjectCount();
  for (const Case& c : cases) {
    // Puts the provider back in order first, so that a case sees its own fault and not the one
    // before it.
    Provided().rows = RowKind::Tuple;
    Provided().fieldCount = 2;
    Provided().nilStrings = Provided().raiseInGetRow = Provided().raiseInFieldCount = false;
    c.fault(Provided());
    ProviderTrace();
    RecordRaises::Take();
    DrawNow(list);
    EXPECT_EQ(RecordRaises::Take().size(), c.drawRaises) << c.what;
    const std::vector<std::string> asked = ProviderTrace();
    // The third row was asked for, so a fault in the first row did not cut the drawing short.
    EXPECT_NE(std::find(asked.begin(), asked.end(), "GetRow 3"), asked.end()) << c.what << " " << testing::PrintToString(asked);
    EXPECT_EQ(CellText(list, 0, 0), c.cell) << c.what;
    EXPECT_EQ(RecordRaises::Take().size(), c.cellRaises) << c.what;
    EXPECT_EQ(CellText(list, 1, -1), c.row) << c.what;
    // The raises of the whole-row read are dropped uncounted, so they cannot spill into the next
    // case.
    RecordRaises::Take();
    EXPECT_EQ(RuntimeLiveObjectCount(), live) << c.what;
  }
}

// Settings for single cells have nowhere to go on a bound list. They are ignored without a raise,
// and reading them back gives the defaults.
TEST_F(ListboxBindingTest, ABoundListKeepsNoCellsAndItsRowsCannotBeRemovedButAreStillChecked) {
  RecordRaises raises;
  RuntimeObjectHeader* list = OpenBound(4);
  RuntimeObjectHeader* tag = Keep(NewReceiver(1));
  listSetCellTag(list, 1, 0, tag);
  EXPECT_EQ(listGetCellTag(list, 1, 0), nullptr);
  listCellCheckSetter(list, 1, 0, true);
  EXPECT_FALSE(listCellCheckGetter(list, 1, 0));
  OwnedString text(StringFromLiteral("new"));
  RuntimeListAddRow(list, text.s);
  listSetCell(list, 1, 0, text.s);
  EXPECT_TRUE(RecordRaises::Take().empty());
  // Row 0 exists, so the call passes the index check and then does nothing.
  RuntimeRemoveRow(list, 0);
  EXPECT_TRUE(RecordRaises::Take().empty());
  // The rows are 0 to 3, so 4 is refused with a raise although nothing could be removed anyway.
  RuntimeRemoveRow(list, 4);
  EXPECT_EQ(RecordRaises::Take().size(), 1u);
  EXPECT_EQ(listCountGetter(list, 0), 4);
  EXPECT_EQ(CellText(list, 1, 0), "r2 f1");
}

// Follows the registration with the data control through changes of source and field. An add is
// preceded by a remove whenever the list is still registered, so the control never has it twice.
TEST_F(ListboxBindingTest, DataSourceBindsToTheNamedDataControlWithPartTwoAndOnlyOnce) {
  DataSourceInstall(&kFakeServices);
  RuntimeObjectHeader* data = Add(ObjectDefinitionConvert(FakeDataControlClass()), "Records", MakeRect(0, 0, 1, 1));
  // An ordinary control whose name can be found but which is no data control; naming it as the
  // source must bind nothing.
  Control("Impostor", MakeRect(0, 0, 1, 1));
  RuntimeObjectHeader* list = List();
  // Written in capitals while the control is named Records, which shows that letter case does not
  // matter.
  OwnedString records(StringFromLiteral("RECORDS"));
  OwnedString impostor(StringFromLiteral("Impostor"));
  OwnedString field(StringFromLiteral("Name"));
  OwnedString empty(StringFromLiteral(""));
  // Set before the window opens. The trace below shows the registration taking place during
  // opening, ahead of the Open events.
  ListboxDataSourceSetter(list, 0, records.s);
  OpenShown();
  EXPECT_EQ(WindowTrace(), (std::vector<std::string>{"add Records List 2", "reload Records", "Open Impostor",
                                                     "Open window"}));
  struct Case {
    std::function<void()> change;
    std::vector<std::string> trace;
  };
  // These steps share one list and depend on their order. Setting the same field twice binds anew
  // both times. Moving to the impostor only removes, and a field change after that does nothing.
  // Once the data control is forgotten, clearing the source has no registration left to remove.
  const Case cases[] = {
      {[&] { ListboxDataFieldSetter(list, 0, field.s); },
       {"remove Records List 2", "add Records List 2", "reload Records"}},
      {[&] { ListboxDataFieldSetter(list, 0, field.s); },
       {"remove Records List 2", "add Records List 2", "reload Records"}},
      {[&] { ListboxDataSourceSetter(list, 0, impostor.s); }, {"remove Records List 2"}},
      {[&] { ListboxDataFieldSetter(list, 0, field.s); }, {}},
      {[&] { ListboxDataSourceSetter(list, 0, records.s); }, {"add Records List 2", "reload Records"}},
      {[&] { DataSourceForget(data); }, {}},
      {[&] { ListboxDataSourceSetter(list, 0, empty.s); }, {}},
  };
  for (const Case& c : cases) {
    WindowTrace().clear();
    c.change();
    EXPECT_EQ(WindowTrace(), c.trace);
  }
  OwnedString source(ListboxDataSourceGetter(list, 0));
  EXPECT_EQ(TextOf(source.s), "");
  // The field name outlives the source: clearing one does not clear the other.
  EXPECT_EQ(TextOf(AsListbox(list)->dataField), "Name");
}

TEST_F(ListboxBindingTest, BoundPartsAreHandedOutByNameInAnyLetterCase) {
  RuntimeObjectHeader* list = List();
  OpenWindow();
  struct Case {
    const char* name;
    ObjectDefinition* definition;  // nil: no part
    int32_t value;                 // which focus change, or the column
  };
  // The names are matched whole except for the column after the underscore. A trailing space or an
  // absent underscore gives no part, while columnValueProvider_ with nothing behind it gives
  // column 0.
  const Case cases[] = {
      {"gotFocusAction", ListboxActionClassDefinition(), 1},
      {"LOSTFOCUSACTION", ListboxActionClassDefinition(), 0},
      {"GetSelectionProvider", ListSelectionProviderClassDefinition(), 0},
      {"columnvalueprovider_2", ListColumnValueProviderClassDefinition(), 2},
      {"columnValueProvider_", ListColumnValueProviderClassDefinition(), 0},
      {"columnValueProvider_-1", ListColumnValueProviderClassDefinition(), -1},
      {"columnValueProvider_64", ListColumnValueProviderClassDefinition(), 64},
      {"columnValueProvider_3x", ListColumnValueProviderClassDefinition(), 3},
      {"columnValueProvider_99999999999", ListColumnValueProviderClassDefinition(), INT_MAX},
      {"columnValueProvider", nullptr, 0},
      {"columnValueProvider2", nullptr, 0},
      {"gotFocusAction ", nullptr, 0},
      {"", nullptr, 0},
  };
  for (const Case& c : cases) {
    OwnedString name(StringFromLiteral(c.name));
    RuntimeObjectHeader* part = listGetBoundPart(list, name.s);
    if (!c.definition) {
      EXPECT_EQ(part, nullptr) << c.name;
      continue;
    }
    ASSERT_NE(part, nullptr) << c.name;
    Keep(part);
    EXPECT_EQ(part->classPtr, ObjectDefinitionConvert(c.definition)) << c.name;
    // The list is read through ListboxActionObject whatever the part's class, so this check relies
    // on the field lying at the same place in all three objects.
    EXPECT_EQ(reinterpret_cast<ListboxActionObject*>(part)->list, list) << c.name;
    if (c.definition == ListboxActionClassDefinition()) {
      EXPECT_EQ(reinterpret_cast<ListboxActionObject*>(part)->which, c.value) << c.name;
    } else if (c.definition == ListColumnValueProviderClassDefinition()) {
      EXPECT_EQ(reinterpret_cast<ListColumnValueProviderObject*>(part)->column, c.value) << c.name;
    }
  }
}

// Fetches one part that tells whether there is a selection and one that gives column 1 of the
// selected row, then changes the selection and watches both.
TEST_F(ListboxBindingTest, SelectionPartsFollowTheSelectionAndTellTheirReceivers) {
  RuntimeObjectHeader* list = List();
  listColumnCountSetter(list, 0, 2);
  OpenWindow();
  for (const char* text : {"a\tA", "b\tB", "c\tC"}) {
    OwnedString row(StringFromLiteral(""));
    RuntimeListAddRow(list, row.s);
    OwnedString line(StringFromLiteral(text));
    // Column -1 splits the text at its tabs, so the line fills both cells of the row just added.
    listSetCell(list, listLastIndexGetter(list, 0), -1, line.s);
  }
  OwnedString selectionName(StringFromLiteral("getSelectionProvider"));
  OwnedString columnName(StringFromLiteral("columnValueProvider_1"));
  RuntimeObjectHeader* selection = Keep(listGetBoundPart(list, selectionName.s));
  RuntimeObjectHeader* column = Keep(listGetBoundPart(list, columnName.s));
  listSelectionAddDataNotificationReceiver(selection, Keep(NewReceiver(1)));
  RuntimeObjectHeader* second = Keep(NewReceiver(2));
  lcvpAddDataNotificationReceiver(column, Keep(NewReceiver(3)));
  lcvpAddDataNotificationReceiver(column, second);
  EXPECT_FALSE(listSelectionGetBoolean(selection));
  EXPECT_FALSE(lcvpDataAvailable(column));
  OwnedString none(lcvpGetString(column));
  EXPECT_EQ(TextOf(none.s), "");
  WindowTrace().clear();
  listSelectionSetter(list, 0, 1);
  // The column part was fetched last and its receivers hear first, 3 before 2 as they were added;
  // the selection part's receiver 1 follows.
  EXPECT_EQ(WindowTrace(), (std::vector<std::string>{"dataChanged 3", "dataChanged 2", "dataChanged 1"}));
  EXPECT_TRUE(listSelectionGetBoolean(selection));
  EXPECT_TRUE(lcvpDataAvailable(column));
  OwnedString value(lcvpGetString(column));
  EXPECT_EQ(TextOf(value.s), "B");
  OwnedString changed(StringFromLiteral("Bee"));
  // Writes through to the list: the text lands in column 1 of the selected row.
  lcvpSetString(column, changed.s);
  EXPECT_EQ(CellText(list, 1, 1), "Bee");
  listSelectionSetBoolean(selection, false);
  // Setting the value to false does not take the selection away.
  EXPECT_TRUE(listSelectionGetBoolean(selection));
  lcvpRemoveDataNotificationReceiver(column, second);
  // The second removal finds nothing to remove and must do no harm to receiver 3, which is still
  // told below.
  lcvpRemoveDataNotificationReceiver(column, second);
  WindowTrace().clear();
  listSelectionSetter(list, 0, -1);
  EXPECT_EQ(WindowTrace(), (std::vector<std::string>{"dataChanged 3", "dataChanged 1"}));
  EXPECT_FALSE(listSelectionGetBoolean(selection));
}

// The two actions look alike but feed separate chains in the list: adding or removing through one
// must leave the other as it is.
TEST_F(ListboxBindingTest, FocusActionsSubscribeToTheListsFocusReceivers) {
  RuntimeObjectHeader* list = List();
  OpenWindow();
  OwnedString gotName(StringFromLiteral("gotFocusAction"));
  OwnedString lostName(StringFromLiteral("lostFocusAction"));
  RuntimeObjectHeader* got = Keep(listGetBoundPart(list, gotName.s));
  RuntimeObjectHeader* lost = Keep(listGetBoundPart(list, lostName.s));
  RuntimeObjectHeader* receiver = Keep(NewReceiver(1));
  lbaAddActionNotificationReceiver(got, receiver);
  ASSERT_NE(AsListbox(list)->gotFocusReceivers, nullptr);
  EXPECT_EQ(AsListbox(list)->gotFocusReceivers->object, receiver);
  EXPECT_EQ(AsListbox(list)->lostFocusReceivers, nullptr);
  lbaAddActionNotificationReceiver(lost, receiver);
  lbaRemoveActionNotificationReceiver(got, receiver);
  EXPECT_EQ(AsListbox(list)->gotFocusReceivers, nullptr);
  ASSERT_NE(AsListbox(list)->lostFocusReceivers, nullptr);
  // Not an action of the list: nothing happens.
  lbaAddActionNotificationReceiver(receiver, receiver);
  lbaAddActionNotificationReceiver(nullptr, receiver);
}

}  // namespace
}  // namespace kq::test
