// The "Listbox" class's tables, in the order compiled applications number
// them. Entries whose accessors the list does not offer yet keep their place
// without a function, so that every later entry keeps its number.
#include <cstddef>

#include "graphics/Picture.h"
#include "kernel/objects/ClassDefBuilder.h"
#include "kernel/objects/ClassDefTables.h"
#include "kernel/objects/FieldAccessors.h"
#include "kernel/objects/ObjectClassDefinition.h"
#include "lang/Variant.h"
#include "listbox/ListColumnClass.h"
#include "listbox/ListboxAccessors.h"
#include "listbox/ListboxClass.h"
#include "listbox/ListboxObject.h"
#include "text/EditField.h"
#include "ui/ControlClass.h"
#include "ui/DataBindingInterfaces.h"

namespace kq {
namespace {

// Gives two values, the function's address and its name as text, which fill two neighbouring
// fields in the tables below.
#define KQ_ACCESSOR(function) CodeAddress(&function), #function
// Fills the same two fields as KQ_ACCESSOR with nulls, so an entry without a setter keeps its
// later fields in their places.
#define KQ_NO_ACCESSOR nullptr, nullptr
// For properties whose accessors work from the list alone. The first 0 after the setter is the
// field offset, which KQ_FIELD fills in and which these entries leave unused.
#define KQ_PROPERTY(flags, name, type, getter, setter) \
  { flags, name, type, KQ_ACCESSOR(getter), KQ_ACCESSOR(setter), 0, 0 }
// A property without a setter: the null pair stands where the setter's address and name would be.
#define KQ_GETTER(flags, name, type, getter) \
  { flags, name, type, KQ_ACCESSOR(getter), KQ_NO_ACCESSOR, 0, 0 }
// Passes on where the value lies in ListboxObject. That lets one getter such as boolGetter or
// intGetter serve many properties, while the setter is mostly the list's own, because a change may
// have to reach the pane as well. The getter has to suit the field's type; the macro does not
// check it.
#define KQ_FIELD(flags, name, type, getter, setter, field) \
  { flags, name, type, KQ_ACCESSOR(getter), KQ_ACCESSOR(setter), offsetof(ListboxObject, field), 0 }
#define KQ_FIELD_GETTER(flags, name, type, getter, field) \
  { flags, name, type, KQ_ACCESSOR(getter), KQ_NO_ACCESSOR, offsetof(ListboxObject, field), 0 }

// ActiveCell's type goes in when the class is built.
ClassPropertyEntry gListboxProperties[] = {
    KQ_PROPERTY(0, "TextFont", &kStringType, listTextFontGetter, listTextFontSetter),
    KQ_PROPERTY(0, "TextSize", &kIntegerType, listTextSizeGetter, listTextSizeSetter),
    KQ_PROPERTY(0, "Bold", &kBooleanType, listBoldGetter, listBoldSetter),
    KQ_PROPERTY(0, "Italic", &kBooleanType, listItalicGetter, listItalicSetter),
    KQ_PROPERTY(0, "Underline", &kBooleanType, listUnderlineGetter, listUnderlineSetter),
    KQ_GETTER(0, "ListCount", &kIntegerType, listCountGetter),
    KQ_PROPERTY(0, "ListIndex", &kIntegerType, listSelectionGetter, listSelectionSetter),
    KQ_PROPERTY(0, "Text", &kStringType, listTextGetter, listTextSetter),
    KQ_PROPERTY(0, "ColumnCount", &kIntegerType, listColumnCountGetter, listColumnCountSetter),
    KQ_PROPERTY(0, "ColumnWidths", &kStringType, listColumnWidthsGetter, listColumnWidthsSetter),
    KQ_FIELD(0, "Hierarchical", &kBooleanType, boolGetter, listHierarchicalSetter, hierarchical),
    KQ_GETTER(0, "LastIndex", &kIntegerType, listLastIndexGetter),
    KQ_FIELD(0, "EnableDrag", &kBooleanType, boolGetter, listEnableDragSetter, enableDrag),
    KQ_FIELD(0, "EnableDragReorder", &kBooleanType, boolGetter, ListEnableDragReorderSetter, enableDragReorder),
    KQ_FIELD(0, "SelectionType", &kIntegerType, intGetter, listSelectionTypeSetter, selectionType),
    KQ_GETTER(0x1, "SelCount", &kIntegerType, listSelCountGetter),
    KQ_FIELD(0x80, "InitialValue", &kStringType, stringGetter, RuntimeListInitialValueSetter, initialValue),
    KQ_FIELD(0, "HasHeading", &kBooleanType, boolGetter, listHasHeadingSetter, hasHeading),
    KQ_PROPERTY(0, "UseFocusRing", &kBooleanType, listboxUseFocusRingGetter, listboxUseFocusRingSetter),
    KQ_PROPERTY(0, "HeadingIndex", &kIntegerType, listSortedColumnGetter, listHeadingIndexSetter),
    KQ_PROPERTY(0, "ScrollPosition", &kIntegerType, listScrollPositionGetter, listScrollPositionSetter),
    KQ_PROPERTY(0, "ScrollPositionX", &kIntegerType, listScrollPositionXGetter, listScrollPositionXSetter),
    KQ_FIELD(0, "ScrollBarHorizontal", &kBooleanType, boolGetter, listHScrollBarSetter, scrollBarHorizontal),
    KQ_FIELD(0, "ScrollBarVertical", &kBooleanType, boolGetter, listVScrollBarSetter, scrollBarVertical),
    KQ_PROPERTY(0, "DataSource", &kStringType, ListboxDataSourceGetter, ListboxDataSourceSetter),
    KQ_FIELD(0, "DataField", &kStringType, stringGetter, ListboxDataFieldSetter, dataField),
    KQ_FIELD(0, "GridLinesHorizontal", &kIntegerType, intGetter, listHGridLinesSetter, gridLinesHorizontal),
    KQ_FIELD(0, "GridLinesVertical", &kIntegerType, intGetter, listVGridLinesSetter, gridLinesVertical),
    KQ_FIELD(0, "DefaultRowHeight", &kIntegerType, intGetter, listDefaultRowHeightSetter, defaultRowHeight),
    {0x1, "ActiveCell", nullptr, KQ_ACCESSOR(listActiveCellGetter), KQ_NO_ACCESSOR, 0, 0},
    KQ_PROPERTY(0x1, "SortedColumn", &kIntegerType, listSortedColumnGetter, listSortedColumnSetter),
    KQ_FIELD(0x2, "ColumnsResizable", &kBooleanType, boolGetter, boolSetter, columnsResizable),
    KQ_FIELD(0, "RequiresSelection", &kBooleanType, boolGetter, listRequiresSelectionSetter, requiresSelection),
    KQ_FIELD(0, "AutoHideScrollbars", &kBooleanType, boolGetter, listAutoHideScrollbarSetter, autoHideScrollbars),
    KQ_FIELD(0, "_ScrollWidth", &kIntegerType, intGetter, listScrollbarWidthSetter, scrollWidth),
    KQ_FIELD(0, "_ScrollOffset", &kIntegerType, intGetter, listScrollbarOffsetSetter, scrollOffset),
};

#undef KQ_FIELD_GETTER
#undef KQ_FIELD
#undef KQ_GETTER
#undef KQ_PROPERTY

// Ties the hook's name to the function that makes the list's pane. The second function record of
// the entry stays empty.
const ClassHookEntry kListboxHooks[] = {
    {"CreatePane", {KQ_ACCESSOR(ListboxCreatePane), {}}},
};

// Parameter entries in this table form differ only in name and type; the remaining fields are zero
// or empty.
#define KQ_INTEGER(name) \
  { name, &kIntegerType, 0, 0, 0, 0, {} }
#define KQ_STRING(name) \
  { name, &kStringType, 0, 0, 0, 0, {} }

// Used by both AddRow and AddFolder, so a change to this entry reaches both.
const ClassParameterEntry kTextParameters[] = {KQ_STRING("Text")};
// Shared by InsertRow and InsertFolder. The last entry is written out because one of its fields is
// 1, where KQ_INTEGER would put 0.
const ClassParameterEntry kInsertParameters[] = {
    KQ_INTEGER("row"), KQ_STRING("text"), {"_indent", &kIntegerType, 0, 1, 0, 0, {}}};
// Serves row methods such as RemoveRow and List and column methods such as Heading and ColumnType
// alike, so the same name appears for both kinds of index.
const ClassParameterEntry kIndexParameters[] = {KQ_INTEGER("Index")};
// The order is row, then column, and the accessors in the cell file take their arguments in that
// order after the list. Swapping the entries would exchange the two for each method that uses this
// table.
const ClassParameterEntry kCellParameters[] = {KQ_INTEGER("row"), KQ_INTEGER("column")};
// Shared by Selected, Expanded, the two row notices and PressHeader; a change here reaches them
// all.
const ClassParameterEntry kRowParameters[] = {KQ_INTEGER("v")};
const ClassParameterEntry kPartNameParameters[] = {KQ_STRING("Str")};
const ClassParameterEntry kPointParameters[] = {KQ_INTEGER("X"), KQ_INTEGER("Y")};
const ClassParameterEntry kEncodedIndexParameters[] = {KQ_INTEGER("encodedIndex")};

#undef KQ_STRING
#undef KQ_INTEGER

// The interface-typed entries are filled once the builder runs.
ClassParameterEntry gReceiverParameters[] = {{"receiver", nullptr, 0, 0, 0, 0, {}}};
// Not const, because the type is an interface that exists only after a call at run time;
// FillListbox puts it in before the method table refers to it.
ClassParameterEntry gProviderParameters[] = {{"data", nullptr, 0, 0, 0, 0, {}}};

// The count is taken from the parameter array itself, so it cannot drift from the table. This
// needs a real array, which is why methods without parameters use KQ_ACTION.
#define KQ_METHOD(name, result, parameters, function) \
  { name, result, parameters, CountOf(parameters), {KQ_ACCESSOR(function), {}}, {}, 0, 0, 0 }
// For methods that can stand on the left of an assignment: the first record holds the getter, the
// second the setter. The parameters listed are those of the getter; the setter takes the assigned
// value after them. Cell, for example, lists row and column, and listSetCell receives row, column
// and the text.
#define KQ_ASSIGNABLE(name, result, parameters, getter, setter)                                           \
  {                                                                                                        \
    name, result, parameters, CountOf(parameters), {KQ_ACCESSOR(getter), {}}, {KQ_ACCESSOR(setter), {}}, 0, \
        0, 0                                                                                               \
  }
// Has neither a result nor parameters, so the count is written as 0.
#define KQ_ACTION(name, function) \
  { name, nullptr, nullptr, 0, {KQ_ACCESSOR(function), {}}, {}, 0, 0, 0 }
#define KQ_WITHOUT_FUNCTION(name, result, parameters) \
  { name, result, parameters, CountOf(parameters), {}, {}, 0, 0, 0 }

// Callback that BuildDefinitionOnce runs to fill the definition. The types known only at run time
// go into the tables first, because the calls further down read those tables. A method or property
// may not be moved or taken out of its table, since compiled applications use its position as its
// number; a new one belongs at the end.
void FillListbox(ObjectDefinition* definition) {
  // Gives addListSelectionNotificationReceiver and its remove counterpart their parameter type;
  // they share this one table.
  for (ClassParameterEntry& parameter : gReceiverParameters) {
    parameter.type = ListSelectionNotificationReceiverInterface();
  }
  // Same step for BindList, whose argument is a list data provider.
  for (ClassParameterEntry& parameter : gProviderParameters) parameter.type = ListDataProviderInterface();
  // The entry is found by its name, so this text has to match the one in the table. The write is
  // also the reason the property table is not const.
  SetPropertyType(gListboxProperties, "ActiveCell", EditFieldClassDefinition());
  // Class definitions come from calls and not from fixed addresses, so they are fetched here
  // before the method table uses them.
  const void* picture = PictureClassDefinition();
  // Used as the result type of CellTag and of the two debugger methods that return a tag, so they
  // share one definition.
  const void* variant = VariantClassDefinition();
  // A local table, unlike the properties, because several entries hold definitions that are known
  // only when this runs. Its parameter tables are static and outlive it. getBoundPart declares the
  // general object class as its result, since listGetBoundPart returns parts of three different
  // classes depending on the name.
  const ClassMethodEntry methods[] = {
      KQ_ACTION("DeleteAllRows", RuntimeListEmpty),
      KQ_METHOD("AddRow", nullptr, kTextParameters, RuntimeListAddRow),
      KQ_METHOD("InsertRow", nullptr, kInsertParameters, RuntimeListInsertRow),
      KQ_METHOD("AddFolder", nullptr, kTextParameters, RuntimeListAddParent),
      KQ_METHOD("InsertFolder", nullptr, kInsertParameters, RuntimeListInsertParent),
      KQ_METHOD("RemoveRow", nullptr, kIndexParameters, RuntimeRemoveRow),
      KQ_ASSIGNABLE("List", &kStringType, kIndexParameters, RuntimeGetRow, RuntimeSetRow),
      KQ_ASSIGNABLE("Cell", &kStringType, kCellParameters, listGetCell, listSetCell),
      KQ_ASSIGNABLE("CellBold", &kBooleanType, kCellParameters, listGetCellBold, listSetCellBold),
      KQ_ASSIGNABLE("CellItalic", &kBooleanType, kCellParameters, listGetCellItalic, listSetCellItalic),
      KQ_ASSIGNABLE("CellUnderline", &kBooleanType, kCellParameters, listGetCellUnderline, listSetCellUnderline),
      KQ_METHOD("InvalidateCell", nullptr, kCellParameters, listInvalidateCell),
      KQ_ASSIGNABLE("RowPicture", picture, kIndexParameters, listGetRowPicture, listSetRowPicture),
      KQ_ASSIGNABLE("Selected", &kBooleanType, kRowParameters, listGetSelected, listSetSelected),
      KQ_ASSIGNABLE("Expanded", &kBooleanType, kRowParameters, listGetExpanded, listSetExpanded),
      KQ_ASSIGNABLE("Heading", &kStringType, kIndexParameters, listGetHeading, listSetHeading),
      KQ_METHOD("addListSelectionNotificationReceiver", nullptr, gReceiverParameters, listAddLSNR),
      KQ_METHOD("removeListSelectionNotificationReceiver", nullptr, gReceiverParameters, listRemoveLSNR),
      KQ_METHOD("BindList", nullptr, gProviderParameters, listBind),
      KQ_METHOD("listDataInsertedRow", nullptr, kRowParameters, listListDataInsertedRow),
      KQ_METHOD("listDataRemovedRow", nullptr, kRowParameters, listListDataRemovedRow),
      KQ_ACTION("listDataReload", listListDataReload),
      KQ_ASSIGNABLE("CellCheck", &kBooleanType, kCellParameters, listCellCheckGetter, listCellCheckSetter),
      KQ_ASSIGNABLE("CellType", &kIntegerType, kCellParameters, listCellTypeGetter, listCellTypeSetter),
      KQ_ASSIGNABLE("ColumnType", &kIntegerType, kIndexParameters, listColumnTypeGetter, listColumnTypeSetter),
      KQ_ASSIGNABLE("CellAlignment", &kIntegerType, kCellParameters, listCellAlignmentGetter,
                    listCellAlignmentSetter),
      KQ_ASSIGNABLE("ColumnAlignment", &kIntegerType, kIndexParameters, listColumnAlignmentGetter,
                    listColumnAlignmentSetter),
      KQ_ASSIGNABLE("CellAlignmentOffset", &kIntegerType, kCellParameters, listCellAlignmentOffsetGetter,
                    listCellAlignmentOffsetSetter),
      KQ_ASSIGNABLE("ColumnAlignmentOffset", &kIntegerType, kIndexParameters, listColumnAlignmentOffsetGetter,
                    listColumnAlignmentOffsetSetter),
      KQ_METHOD("getBoundPart", ObjectClassDefinition(), kPartNameParameters, listGetBoundPart),
      KQ_ASSIGNABLE("CellBorderTop", &kIntegerType, kCellParameters, listGetCellBorderTop, listSetCellBorderTop),
      KQ_ASSIGNABLE("CellBorderLeft", &kIntegerType, kCellParameters, listGetCellBorderLeft, listSetCellBorderLeft),
      KQ_ASSIGNABLE("CellBorderBottom", &kIntegerType, kCellParameters, listGetCellBorderBottom,
                    listSetCellBorderBottom),
      KQ_ASSIGNABLE("CellBorderRight", &kIntegerType, kCellParameters, listGetCellBorderRight,
                    listSetCellBorderRight),
      KQ_METHOD("EditCell", nullptr, kCellParameters, listEditCell),
      KQ_ASSIGNABLE("ColumnSortDirection", &kIntegerType, kIndexParameters, listColumnSortDirectionGetter,
                    listColumnSortDirectionSetter),
      KQ_ACTION("Sort", RuntimeListResort),
      KQ_ASSIGNABLE("Column", ListColumnClassDefinition(), kIndexParameters, listColumnGetter, listColumnSetter),
      KQ_METHOD("PressHeader", nullptr, kRowParameters, listColumnPressHeader),
      KQ_ASSIGNABLE("CellTag", variant, kCellParameters, listGetCellTag, listSetCellTag),
      KQ_METHOD("RowFromXY", &kIntegerType, kPointParameters, listRowFromXY),
      KQ_METHOD("ColumnFromXY", &kIntegerType, kPointParameters, listColFromXY),
      KQ_METHOD("_DebuggerListCellText", &kStringType, kEncodedIndexParameters, DebuggerCellTextGetter),
      KQ_METHOD("_DebuggerListCellTag", variant, kEncodedIndexParameters, DebuggerCellTagGetter),
      KQ_METHOD("_DebuggerListRowTag", variant, kEncodedIndexParameters, DebuggerRowTagGetter),
  };
  // The constructor and destructor run for the list's own part of an instance; the parent class
  // passed in ListboxClassDefinition is described by its own definition.
  definition->initializer = FunctionRecordOf(KQ_ACCESSOR(listboxConstructor));
  definition->finalizer = FunctionRecordOf(KQ_ACCESSOR(listboxDestructor));
  ClassDefHooksFromTable(definition, kListboxHooks, CountOf(kListboxHooks));
  // The events are added by a function of their own, so they do not appear in any table here.
  ListboxAddEvents(definition);
  // Has to come after SetPropertyType above: the table is read here, and ActiveCell's type would
  // still be null otherwise.
  ObjectDefinitionSetIvars(definition, ClassDefPropertiesFromTable(gListboxProperties, CountOf(gListboxProperties)));
  // The table ends with this function, so its entries have to be taken over during the call.
  // CountOf follows the array, so an added entry needs no number changed.
  ClassDefMethodsFromTable(definition, methods, CountOf(methods));
  // The list stands on both sides of notification: it tells receivers about its selection, and it
  // takes row changes from the provider given to BindList. The binding part interface goes with
  // getBoundPart, through which the data-binding services reach the parts.
  ObjectDefinitionAddInterface(definition, ListSelectionNotifierInterface());
  ObjectDefinitionAddInterface(definition, ListDataNotificationReceiverInterface());
  ObjectDefinitionAddInterface(definition, BindingPartInterface());
  ObjectDefinitionAddInterface(definition, ListInterface());
}

#undef KQ_WITHOUT_FUNCTION
#undef KQ_ACTION
#undef KQ_ASSIGNABLE
#undef KQ_METHOD
#undef KQ_NO_ACCESSOR
#undef KQ_ACCESSOR

// Null until the first request; BuildDefinitionOnce keeps the finished definition here for later
// calls.
ObjectDefinition* gListboxDefinition = nullptr;

}  // namespace

// The first call builds the class through FillListbox, later ones return the same definition. The
// parent is an argument, so its definition is fetched before the list's own is built. The size is
// that of the whole ListboxObject, the same struct from which KQ_FIELD takes its offsets, so a
// field added there is covered by both without a change here.
ObjectDefinition* ListboxClassDefinition() {
  return BuildDefinitionOnce(&gListboxDefinition, "Listbox", RectControlClassDefinition(), sizeof(ListboxObject),
                             &FillListbox);
}

}  // namespace kq
