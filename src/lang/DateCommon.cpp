/*
 * Makes dates and converts them to and from local times, SQL text and separate fields. Each maker
 * starts from NewDate and fills the result through its back end or the shared setters.
 */
#include "kernel/exceptions/RuntimeAssert.h"
#include "lang/Date.h"

namespace kq {

DateObject* NewDate() {
  return reinterpret_cast<DateObject*>(ObjectDefinitionNewInstance(DateClassDefinition()));
}

DateObject* NewDateOfLocalTime(const LocalTime& local) {
  DateObject* date = NewDate();
  if (date && date->imp) date->imp->SetLocalTime(local);
  return date;
}

LocalTime DateLocalTime(DateObject* date) {
  return date && date->imp ? date->imp->GetLocalTime() : LocalTime{0.0, false};
}

TULOstring DateToSQLDateTime(DateObject* date) {
  if (!date) {
    ReportFailure("../Common/DateCommon", __LINE__, "date");
    return nullptr;
  }
  return dateSQLDateTimeGetter(date, 0);
}

DateObject* SQLDateTimeToDate(TULOstring text) {
  DateObject* date = NewDate();
  // True also comes back when there is no date or back end to set, so null can be returned without
  // a raise.
  if (DateSetSQLDateTime(date, text)) return date;
  // After a raise the compiled caller resumes in its handler and never takes the result.
  RuntimeUnlockObject(reinterpret_cast<RuntimeObjectHeader*>(date));
  return nullptr;
}

DateObject* NewDateFromFields(int32_t year, int32_t month, int32_t day, int32_t hour, int32_t minute,
                              int32_t second) {
  DateObject* date = NewDate();
  // One zero among the three leaves the whole date part as NewDate made it; 0, 0, 0, 9, 30, 0 sets
  // just the time.
  if (year != 0 && month != 0 && day != 0) {
    dateFieldSetter(date, kDateYear, year);
    dateFieldSetter(date, kDateMonth, month);
    dateFieldSetter(date, kDateDay, day);
  }
  dateFieldSetter(date, kDateHour, hour);
  dateFieldSetter(date, kDateMinute, minute);
  dateFieldSetter(date, kDateSecond, second);
  return date;
}

}  // namespace kq
