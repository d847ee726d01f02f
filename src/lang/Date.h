// The Date class: a calendar date and time of day with a time-zone offset,
// kept by a calendar back end that the object owns. Fields set one by one are
// brought into range at the next read, so Day 0 or Month 13 roll over.
#pragma once

#include <cstddef>
#include <cstdint>

#include "kernel/objects/ClassDefinition.h"
#include "kernel/objects/RuntimeObject.h"
#include "kernel/strings/StringRecord.h"
#include "lang/DateImp.h"

namespace kq {

struct DateObject {
  RuntimeObjectHeader header;
  DateImpUnix* imp;  // nil only before construction
};
static_assert(sizeof(DateObject) == 28 && offsetof(DateObject, imp) == 24, "Date object");

ObjectDefinition* DateClassDefinition();

// Exported. Nil dates and dates without a back end read as 0, 0.0 or "" and
// ignore what is set. The property accessors take the property's parameter
// word: the field index for the fields and text forms, unused by the others.
void AutoInitDate(DateObject* date);
void DateFinalizer(DateObject* date);
int32_t dateFieldGetter(DateObject* date, int32_t index);
void dateFieldSetter(DateObject* date, int32_t index, int32_t value);
double dateTotalSecondsGetter(DateObject* date, int32_t param);
void dateTotalSecondsSetter(DateObject* date, int32_t param, double seconds);
double dateGMTOffsetGetter(DateObject* date, int32_t param);
// The wall-clock fields move with the offset.
void dateGMTOffsetSetter(DateObject* date, int32_t param, double hours);
TULOstring dateStringGetter(DateObject* date, int32_t index);
TULOstring dateSQLDateGetter(DateObject* date, int32_t param);
TULOstring dateSQLDateTimeGetter(DateObject* date, int32_t param);
// Malformed text raises UnsupportedFormatException and sets nothing.
void dateSQLDateSetter(DateObject* date, int32_t param, TULOstring text);
void dateSQLDateTimeSetter(DateObject* date, int32_t param, TULOstring text);
// -1, 0 or 1 by TotalSeconds; nil sorts first.
int32_t DateCompare(DateObject* a, DateObject* b);
// On success *output is released and replaced by a new Date; on failure it stays.
bool parseDate(TULOstring text, DateObject** output);

// For the database and variant layers.
// A new Date holding the current local time, with one reference for the caller.
DateObject* NewDate();
// A new Date of a moment of the system, with one reference for the caller.
DateObject* NewDateOfLocalTime(const LocalTime& local);
// The wall-clock time the date names, with the moment it keeps; nil reads as 0.
LocalTime DateLocalTime(DateObject* date);
// False when the text was malformed and UnsupportedFormatException was raised.
bool DateSetSQLDateTime(DateObject* date, TULOstring text);
TULOstring DateToSQLDateTime(DateObject* date);
// Nil, after raising UnsupportedFormatException, for malformed text.
DateObject* SQLDateTimeToDate(TULOstring text);
// The date part stays today's unless year, month and day are all non-zero.
DateObject* NewDateFromFields(int32_t year, int32_t month, int32_t day, int32_t hour, int32_t minute,
                              int32_t second);

}  // namespace kq
