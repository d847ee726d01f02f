/*
 * Describes the pop-up menu, the combo box and the row-tag object to the runtime as tables of
 * events, properties, methods and hooks that point at native functions. Each definition is
 * requested through a function that hands BuildDefinitionOnce a cached pointer and a fill
 * function, and the fill function feeds the tables to the class builder. The combo box builds on
 * the pop-up menu's definition and shares its instance layout. Event tokens are read back from the
 * same event tables, so the hook functions request the definition before they index a table.
 */
#include <cstddef>

#include "controls/PopupMenu.h"
#include "kernel/objects/ClassDefBuilder.h"
#include "kernel/objects/ClassDefTables.h"
#include "kernel/objects/FieldAccessors.h"
#include "kernel/objects/ObjectClassDefinition.h"
#include "lang/Variant.h"
#include "ui/ControlClass.h"
#include "ui/DataBindingInterfaces.h"

namespace kq {
namespace {

// Expands to two initializers, the code address and the function's name as text, so each use fills
// two neighbouring fields of an entry.
#define KQ_ACCESSOR(function) CodeAddress(&function), #function
#define KQ_PROPERTY(name, type, getter, setter) \
  { 0, name, type, KQ_ACCESSOR(getter), KQ_ACCESSOR(setter), 0, 0 }
// The two null pointers stand where KQ_ACCESSOR would put the setter's address and name, which
// leaves the property without a setter.
#define KQ_GETTER(name, type, getter) \
  { 0, name, type, KQ_ACCESSOR(getter), nullptr, nullptr, 0, 0 }
// Records the offset of a PopupMenuObject field, so that shared accessors such as stringGetter and
// boolSetter can serve many properties.
#define KQ_FIELD(flags, name, type, getter, setter, field) \
  { flags, name, type, KQ_ACCESSOR(getter), KQ_ACCESSOR(setter), offsetof(PopupMenuObject, field), 0 }
// The second function stays empty here; RowTag is the one method that fills it in afterwards.
#define KQ_METHOD(name, result, parameters, count, function) \
  { name, result, parameters, count, {KQ_ACCESSOR(function), {}}, {}, 0, 0, 0 }

const ArrayTypeRecord kStringArrayType{kTypeArray, &kStringType, 1};

// The order is fixed by the event numbers the pane passes to PopupMenuEventHook: Change is 0,
// MouseDown 1, MouseUp 2, GotFocus 3 and LostFocus 4. The table is writable because its token
// fields are read after the build.
ClassEventEntry gPopupMenuEvents[] = {
    {0, "Change", nullptr, nullptr, nullptr, 0},
    {0, "MouseDown", "X As Integer, Y As Integer", "Boolean", nullptr, 0},
    {0, "MouseUp", "X As Integer, Y As Integer", "Boolean", nullptr, 0},
    {0, "GotFocus", nullptr, nullptr, nullptr, 0},
    {0, "LostFocus", nullptr, nullptr, nullptr, 0},
};

// Numbered separately from the pop-up menu's events: TextChanged is 0 and KeyDown is 1, as
// ComboBoxEventHook expects.
ClassEventEntry gComboBoxEvents[] = {
    {0, "TextChanged", nullptr, nullptr, nullptr, 0},
    {0, "KeyDown", "key as String", "Boolean", nullptr, 0},
};

// Text has only a getter here, since a pop-up menu shows the text of its selected row.
// InitialValue goes through the shared accessors straight to its field, where it waits until
// PopupMenuCreatePane turns it into rows.
const ClassPropertyEntry kPopupMenuProperties[] = {
    KQ_PROPERTY("TextFont", &kStringType, RuntimeComboBoxTextFontGetter, RuntimeComboBoxTextFontSetter),
    KQ_PROPERTY("TextSize", &kIntegerType, RuntimeComboBoxTextSizeGetter, RuntimeComboBoxTextSizeSetter),
    KQ_PROPERTY("Bold", &kBooleanType, RuntimeComboBoxBoldGetter, RuntimeComboBoxBoldSetter),
    KQ_PROPERTY("Italic", &kBooleanType, RuntimeComboBoxItalicGetter, RuntimeComboBoxItalicSetter),
    KQ_PROPERTY("Underline", &kBooleanType, RuntimeComboBoxUnderlineGetter, RuntimeComboBoxUnderlineSetter),
    KQ_GETTER("ListCount", &kIntegerType, RuntimeComboBoxCountGetter),
    KQ_PROPERTY("ListIndex", &kIntegerType, RuntimeComboBoxSelectionGetter, RuntimeComboBoxSelectionSetter),
    KQ_GETTER("Text", &kStringType, RuntimeComboBoxTextGetter),
    KQ_FIELD(0x80, "InitialValue", &kStringType, stringGetter, stringSetter, initialValue),
    KQ_PROPERTY("DataSource", &kStringType, PopupDataSourceGetter, PopupDataSourceSetter),
    KQ_FIELD(0, "DataField", &kStringType, stringGetter, PopupDataFieldSetter, dataField),
};

// Text is declared again, this time with a setter, because a combo box has an entry that can be
// written to. The field offsets are taken from PopupMenuObject, which is also the combo box's
// instance type.
const ClassPropertyEntry kComboBoxProperties[] = {
    KQ_FIELD(0, "AutoComplete", &kBooleanType, boolGetter, RuntimeComboBoxAutoCompleteSetter, autoComplete),
    KQ_PROPERTY("Text", &kStringType, RuntimeComboBoxTextGetter, RuntimeComboBoxTextSetter),
    KQ_FIELD(0x80, "UseFocusRing", &kBooleanType, boolGetter, boolSetter, useFocusRing),
    KQ_PROPERTY("SelStart", &kIntegerType, RuntimeComboBoxSelStartGetter, RuntimeComboBoxSelStartSetter),
    KQ_PROPERTY("SelLength", &kIntegerType, RuntimeComboBoxSelLengthGetter, RuntimeComboBoxSelLengthSetter),
};

// One hook serves both classes: PopupMenuCreatePane tests the control's class to decide whether
// the pane is editable.
const ClassHookEntry kPopupMenuHooks[] = {
    {"CreatePane", {KQ_ACCESSOR(PopupMenuCreatePane), {}}},
};

const ClassParameterEntry kTextParameters[] = {{"Text", &kStringType, 0, 0, 0, 0, {}}};
const ClassParameterEntry kItemsParameters[] = {{"items", &kStringArrayType, 0, 0, 0, 0, {}}};
// Shared by RemoveRow, List and RowTag, so a change here alters all three signatures.
const ClassParameterEntry kIndexParameters[] = {{"Index", &kIntegerType, 0, 0, 0, 0, {}}};
const ClassParameterEntry kInsertParameters[] = {{"row", &kIntegerType, 0, 0, 0, 0, {}},
                                                 {"str", &kStringType, 0, 0, 0, 0, {}}};
const ClassParameterEntry kPartNameParameters[] = {{"v", &kStringType, 0, 0, 0, 0, {}}};

// The interface- and class-typed entries are filled once the builder runs.
ClassParameterEntry gReceiverParameters[] = {{"receiver", nullptr, 0, 0, 0, 0, {}}};
ClassParameterEntry gListParameters[] = {{"data", nullptr, 0, 0, 0, 0, {}}};

// The parameter types are filled in before the method table is handed to the builder, as the
// entries start with a null type.
void FillPopupMenu(ObjectDefinition* definition) {
  for (ClassParameterEntry& parameter : gReceiverParameters) parameter.type = DataNotificationReceiverInterface();
  for (ClassParameterEntry& parameter : gListParameters) parameter.type = ListDataProviderInterface();
  // RowTag has two functions: reading it calls getPopupRowTag, and the second one, setPopupRowTag,
  // stores a tag. It is built apart because KQ_METHOD has room for only one.
  ClassMethodEntry rowTag = KQ_METHOD("RowTag", VariantClassDefinition(), kIndexParameters, 1, getPopupRowTag);
  rowTag.secondFunction = {KQ_ACCESSOR(setPopupRowTag), {}};
  // This array is local, unlike the parameter tables it points to, so nothing may keep a pointer
  // into it after the function returns.
  const ClassMethodEntry methods[] = {
      KQ_METHOD("DeleteAllRows", nullptr, nullptr, 0, RuntimeComboBoxEmpty),
      KQ_METHOD("AddRow", nullptr, kTextParameters, 1, RuntimeComboBoxAddRow),
      KQ_METHOD("AddRows", nullptr, kItemsParameters, 1, RuntimeComboBoxAddRows),
      KQ_METHOD("AddSeparator", nullptr, nullptr, 0, RuntimeComboBoxAddSeparator),
      KQ_METHOD("RemoveRow", nullptr, kIndexParameters, 1, RuntimeComboBoxRemoveRow),
      KQ_METHOD("List", &kStringType, kIndexParameters, 1, RuntimeComboBoxGetRow),
      KQ_METHOD("InsertRow", nullptr, kInsertParameters, 2, RuntimeComboBoxInsertRow),
      KQ_METHOD("getString", &kStringType, nullptr, 0, RuntimeComboBoxGetString),
      KQ_METHOD("addDataNotificationReceiver", nullptr, gReceiverParameters, 1, popupAddDNR),
      KQ_METHOD("removeDataNotificationReceiver", nullptr, gReceiverParameters, 1, popupRemoveDNR),
      KQ_METHOD("dataAvailable", &kBooleanType, nullptr, 0, popupDataAvailable),
      KQ_METHOD("BindList", nullptr, gListParameters, 1, popupBindList),
      rowTag,
      KQ_METHOD("getBoundPart", ObjectClassDefinition(), kPartNameParameters, 1, popupGetBoundPart),
  };
  definition->finalizer = FunctionRecordOf(KQ_ACCESSOR(popupMenuDestructor));
  ClassDefHooksFromTable(definition, kPopupMenuHooks, CountOf(kPopupMenuHooks));
  ClassDefEventsFromTable(definition, gPopupMenuEvents, CountOf(gPopupMenuEvents));
  ObjectDefinitionSetIvars(definition,
                           ClassDefPropertiesFromTable(kPopupMenuProperties, CountOf(kPopupMenuProperties)));
  ClassDefMethodsFromTable(definition, methods, CountOf(methods));
  // The interfaces are what other objects look methods up by, so a method they need must be in the
  // table above under the expected name.
  ObjectDefinitionAddInterface(definition, StringProviderInterface());
  ObjectDefinitionAddInterface(definition, DataNotifierInterface());
  ObjectDefinitionAddInterface(definition, DataAvailableProviderInterface());
  ObjectDefinitionAddInterface(definition, ListInterface());
  ObjectDefinitionAddInterface(definition, BindingPartInterface());
}

// Adds only what differs from a pop-up menu; the row methods, the pane hook and the finalizer are
// those of the parent class.
void FillComboBox(ObjectDefinition* definition) {
  ClassDefEventsFromTable(definition, gComboBoxEvents, CountOf(gComboBoxEvents));
  ObjectDefinitionSetIvars(definition, ClassDefPropertiesFromTable(kComboBoxProperties, CountOf(kComboBoxProperties)));
}

void FillPopupRowTag(ObjectDefinition* definition) {
  const ClassMethodEntry methods[] = {
      KQ_METHOD("getString", &kStringType, nullptr, 0, popupRowTagGetString),
      KQ_METHOD("addDataNotificationReceiver", nullptr, gReceiverParameters, 1, popupRowTagAddDNR),
      KQ_METHOD("removeDataNotificationReceiver", nullptr, gReceiverParameters, 1, popupRowTagRemoveDNR),
      KQ_METHOD("dataAvailable", &kBooleanType, nullptr, 0, popupRowTagDataAvailable),
      KQ_METHOD("dataChanged", nullptr, nullptr, 0, popupRowTagDataChanged),
  };
  // Filled here as well as in FillPopupMenu, because either definition may be built first; both
  // write the same value.
  for (ClassParameterEntry& parameter : gReceiverParameters) parameter.type = DataNotificationReceiverInterface();
  definition->finalizer = FunctionRecordOf(KQ_ACCESSOR(popupRowTagDestructor));
  ClassDefMethodsFromTable(definition, methods, CountOf(methods));
  ObjectDefinitionAddInterface(definition, StringProviderInterface());
  ObjectDefinitionAddInterface(definition, DataNotifierInterface());
  ObjectDefinitionAddInterface(definition, DataAvailableProviderInterface());
  // The row-tag object is a receiver as well as a notifier: popupGetBoundPart puts it in the
  // menu's receiver list, and dataChanged is how it hears of a change.
  ObjectDefinitionAddInterface(definition, DataNotificationReceiverInterface());
}

#undef KQ_METHOD
#undef KQ_FIELD
#undef KQ_GETTER
#undef KQ_PROPERTY
#undef KQ_ACCESSOR

// These stay null until the first request for each definition, so code should go through the
// functions below and not read them directly.
ObjectDefinition* gPopupMenuDefinition = nullptr;
ObjectDefinition* gComboBoxDefinition = nullptr;
ObjectDefinition* gPopupRowTagDefinition = nullptr;

}  // namespace

ObjectDefinition* PopupMenuClassDefinition() {
  return BuildDefinitionOnce(&gPopupMenuDefinition, "PopupMenu", RectControlClassDefinition(),
                             sizeof(PopupMenuObject), &FillPopupMenu);
}

// Asking for the parent definition as an argument makes sure that the pop-up menu's class exists
// first. The instance size is the same as the parent's, which lets AsPopupMenu and the shared
// functions work on both kinds of control.
ObjectDefinition* ComboBoxClassDefinition() {
  return BuildDefinitionOnce(&gComboBoxDefinition, "ComboBox", PopupMenuClassDefinition(), sizeof(PopupMenuObject),
                             &FillComboBox);
}

// Built with no parent class, and with its own smaller object type.
ObjectDefinition* PopupRowTagClassDefinition() {
  return BuildDefinitionOnce(&gPopupRowTagDefinition, "sys$popupRowTag", nullptr, sizeof(PopupRowTagObject),
                             &FillPopupRowTag);
}

// The definition is requested first so that the tokens are in place even if no control has been
// made yet. The index is not checked and must be 0 to 4.
const ObjectHook* PopupMenuEventHook(int32_t index) {
  PopupMenuClassDefinition();
  return gPopupMenuEvents[index].token;
}

// Works like PopupMenuEventHook but on the combo box's own table, where the index must be 0 or 1.
const ObjectHook* ComboBoxEventHook(int32_t index) {
  ComboBoxClassDefinition();
  return gComboBoxEvents[index].token;
}

}  // namespace kq
