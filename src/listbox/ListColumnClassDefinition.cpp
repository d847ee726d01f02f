// The "ListColumn" class's table: seven properties whose accessors share
// three pairs of functions, told apart by the entry's selector word.
#include "kernel/objects/ClassDefBuilder.h"
#include "kernel/objects/ClassDefTables.h"
#include "listbox/ListColumnClass.h"

namespace kq {
namespace {

// Expands to two initializers, the address and the function's name as text, so the argument must
// be a bare function name.
#define KQ_ACCESSOR(function) CodeAddress(&function), #function
// The initializers are positional and must follow the field order of ClassPropertyEntry.
#define KQ_SELECTED(name, type, getter, setter, selector) \
  { 0, name, type, KQ_ACCESSOR(getter), KQ_ACCESSOR(setter), selector, 0 }

// The expression and pixel properties of one setting carry the same selector, which indexes both
// arrays of copies in the object. Accessors of different signatures sit in the same fields, so
// each declared type must be matched to its functions by hand. UserResizable's accessors ignore
// their selector.
const ClassPropertyEntry kListColumnProperties[] = {
    KQ_SELECTED("UserResizable", &kBooleanType, listColUserResizableGetter, listColUserResizableSetter, 0),
    KQ_SELECTED("WidthExpression", &kStringType, listColWidthExpressionGetter, listColWidthExpressionSetter,
                kListColumnWidth),
    KQ_SELECTED("MinWidthExpression", &kStringType, listColWidthExpressionGetter, listColWidthExpressionSetter,
                kListColumnMinWidth),
    KQ_SELECTED("MaxWidthExpression", &kStringType, listColWidthExpressionGetter, listColWidthExpressionSetter,
                kListColumnMaxWidth),
    KQ_SELECTED("WidthActual", &kIntegerType, listColWidthActualGetter, listColWidthActualSetter, kListColumnWidth),
    KQ_SELECTED("MinWidthActual", &kIntegerType, listColWidthActualGetter, listColWidthActualSetter,
                kListColumnMinWidth),
    KQ_SELECTED("MaxWidthActual", &kIntegerType, listColWidthActualGetter, listColWidthActualSetter,
                kListColumnMaxWidth),
};

void FillListColumn(ObjectDefinition* definition) {
  // The constructor sets up the copies for column -1; the finalizer releases the expressions and
  // unlocks the list, which the object holds.
  definition->initializer = FunctionRecordOf(KQ_ACCESSOR(RuntimeListColumnConstructor));
  definition->finalizer = FunctionRecordOf(KQ_ACCESSOR(RuntimeListColumnDestructor));
  // The count is taken from the array, so a new property needs only a new row there.
  ObjectDefinitionSetIvars(definition,
                           ClassDefPropertiesFromTable(kListColumnProperties, CountOf(kListColumnProperties)));
}

#undef KQ_SELECTED
#undef KQ_ACCESSOR

// Lives outside the function so that the definition can be kept between calls.
ObjectDefinition* gListColumnDefinition = nullptr;

}  // namespace

ObjectDefinition* ListColumnClassDefinition() {
  // The instance size includes the object header, which is the first member of the struct.
  return BuildDefinitionOnce(&gListColumnDefinition, "ListColumn", nullptr, sizeof(ListColumnObject),
                             &FillListColumn);
}

}  // namespace kq
