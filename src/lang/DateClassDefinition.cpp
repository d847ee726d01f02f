/*
 * Describes the Date class to the runtime: its properties, its comparison operator and the
 * functions that set up and tear down an instance. Many properties share one accessor and differ
 * only in a stored index, which the runtime hands back as the accessor's parameter word. The
 * definition is built on the first request and then reused.
 */
#include "kernel/objects/ClassDefBuilder.h"
#include "kernel/objects/ClassDefTables.h"
#include "lang/Date.h"
#include "kernel/objects/IntrinsicTypeRecords.h"

namespace kq {
namespace {

// Year and Month, for example, both call dateFieldGetter and dateFieldSetter, and only the index
// tells the accessor which field is meant. The index must therefore be one that the back end's
// GetField and SetField know.
ClassPropertyEntry SettableField(const char* name, DateField index) {
  return {0, name, &kIntegerType, CodeAddress(&dateFieldGetter), "dateFieldGetter", CodeAddress(&dateFieldSetter),
          "dateFieldSetter", static_cast<uint32_t>(index), 0};
}

// The null setter makes the property read-only: these values follow from the date's other fields.
ClassPropertyEntry DerivedField(const char* name, DateField index) {
  return {0, name, &kIntegerType, CodeAddress(&dateFieldGetter), "dateFieldGetter", nullptr, nullptr,
          static_cast<uint32_t>(index), 0};
}

ClassPropertyEntry TextForm(const char* name, DateFormat index) {
  return {0, name, &kStringType, CodeAddress(&dateStringGetter), "dateStringGetter", nullptr, nullptr,
          static_cast<uint32_t>(index), 0};
}

// The last four properties have accessors of their own, which ignore the parameter word, so it is
// 0.
const ClassPropertyEntry kDateProperties[] = {
    SettableField("Year", kDateYear),
    SettableField("Month", kDateMonth),
    SettableField("Day", kDateDay),
    SettableField("Hour", kDateHour),
    SettableField("Minute", kDateMinute),
    SettableField("Second", kDateSecond),
    DerivedField("DayOfWeek", kDateDayOfWeek),
    DerivedField("DayOfYear", kDateDayOfYear),
    DerivedField("WeekOfYear", kDateWeekOfYear),
    TextForm("ShortDate", kDateShortDate),
    TextForm("LongDate", kDateLongDate),
    TextForm("AbbreviatedDate", kDateAbbreviatedDate),
    TextForm("ShortTime", kDateShortTime),
    TextForm("LongTime", kDateLongTime),
    {0, "TotalSeconds", &kDoubleType, CodeAddress(&dateTotalSecondsGetter), "dateTotalSecondsGetter",
     CodeAddress(&dateTotalSecondsSetter), "dateTotalSecondsSetter", 0, 0},
    {0, "SQLDate", &kStringType, CodeAddress(&dateSQLDateGetter), "dateSQLDateGetter",
     CodeAddress(&dateSQLDateSetter), "dateSQLDateSetter", 0, 0},
    {0, "SQLDateTime", &kStringType, CodeAddress(&dateSQLDateTimeGetter), "dateSQLDateTimeGetter",
     CodeAddress(&dateSQLDateTimeSetter), "dateSQLDateTimeSetter", 0, 0},
    {0, "GMTOffset", &kDoubleType, CodeAddress(&dateGMTOffsetGetter), "dateGMTOffsetGetter",
     CodeAddress(&dateGMTOffsetSetter), "dateGMTOffsetSetter", 0, 0},
};

ObjectDefinition* BuildDateClass() {
  // The build uses this pointer for its own type. Calling DateClassDefinition from here would
  // re-enter the static initialization that is still running.
  ObjectDefinition* definition = NewBuiltDefinition("Date", nullptr, sizeof(DateObject));
  // The operand is a Date, known only now that the class exists.
  static const ClassParameterEntry compareParameters[] = {{"other", definition, 0, 0, 0, 0, {}}};
  // Static like the parameters it points to, so both tables outlive this call.
  static const ClassMethodEntry methods[] = {
      {"Operator_Compare", &kIntegerType, compareParameters, 1, {CodeAddress(&DateCompare), "DateCompare", {}}, {},
       0, 0, 0},
  };
  definition->initializer = FunctionRecordOf(CodeAddress(&AutoInitDate), "AutoInitDate");
  definition->finalizer = FunctionRecordOf(CodeAddress(&DateFinalizer), "DateFinalizer");
  ObjectDefinitionSetIvars(definition, ClassDefPropertiesFromTable(kDateProperties, CountOf(kDateProperties)));
  ClassDefMethodsFromTable(definition, methods, CountOf(methods));
  return definition;
}

}  // namespace

ObjectDefinition* DateClassDefinition() {
  static ObjectDefinition* const definition = BuildDateClass();
  return definition;
}

}  // namespace kq
