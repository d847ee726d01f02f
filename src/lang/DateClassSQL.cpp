#include <cstdlib>
#include <string>

#include "kernel/exceptions/ExceptionClasses.h"
#include "kernel/exceptions/ExceptionRaise.h"
#include "kernel/strings/StringUTF8Text.h"
#include "lang/Date.h"
#include "lang/Fields.h"
#include "lang/NumberText.h"

namespace kq {
namespace {

// value laid out by a format pattern such as "00".
std::string Formatted(int32_t value, const char* pattern) {
  TULOstring format = StringFromLiteral(pattern);
  TULOstring text = FormatNumber(value, format);
  std::string result = StringUTF8Text(text);
  StringRelease(text);
  StringRelease(format);
  return result;
}

// A year before 1 keeps its sign, so that the text reads back as the same year.
constexpr const char* kYearPattern = "0000;-0000";

std::string SQLDateText(DateImpUnix* imp) {
  return Formatted(imp->GetField(kDateYear), kYearPattern) + "-" + Formatted(imp->GetField(kDateMonth), "00") + "-" +
         Formatted(imp->GetField(kDateDay), "00");
}

std::string SQLTimeText(DateImpUnix* imp) {
  return Formatted(imp->GetField(kDateHour), "00") + ":" + Formatted(imp->GetField(kDateMinute), "00") + ":" +
         Formatted(imp->GetField(kDateSecond), "00");
}

int32_t FieldCount(TULOstring text, const char* separator) {
  TULOstring s = StringFromLiteral(separator);
  const int32_t count = StringCountFields(text, s);
  StringRelease(s);
  return count;
}

// Field n (1-based), with one reference for the caller.
TULOstring Field(TULOstring text, const char* separator, int32_t n) {
  TULOstring s = StringFromLiteral(separator);
  TULOstring field = StringNthField(text, s, n);
  StringRelease(s);
  return field;
}

constexpr int32_t kSQLFieldCount = 3;
using SQLFields = std::string[kSQLFieldCount];

// False, reading nothing, unless the text has exactly three fields.
bool ReadSQLFields(TULOstring text, const char* separator, SQLFields& fields) {
  if (FieldCount(text, separator) != kSQLFieldCount) return false;
  for (int32_t i = 0; i < kSQLFieldCount; ++i) {
    TULOstring field = Field(text, separator, i + 1);
    fields[i] = StringUTF8Text(field);
    StringRelease(field);
  }
  return true;
}

// The date fields at "-". A year before 1 is written with a leading "-",
// which belongs to the year and is not a separator.
bool ReadSQLDateFields(TULOstring text, SQLFields& fields) {
  TULOstring utf8 = StringToUTF8(text);
  const bool negativeYear = StringLength(utf8) > 0 && StringBytes(&utf8)[0] == '-';
  TULOstring unsignedText = negativeYear ? StringMidFrom(utf8, 1) : StringShare(utf8);
  const bool wellFormed = ReadSQLFields(unsignedText, "-", fields);
  StringRelease(unsignedText);
  StringRelease(utf8);
  if (wellFormed && negativeYear) fields[0].insert(0, "-");
  return wellFormed;
}

// The decimal number the text starts with; 0 when it starts with none.
int32_t DecimalValue(const std::string& text) {
  return static_cast<int32_t>(std::strtol(text.c_str(), nullptr, 10));
}

void RaiseUnsupportedFormat() { RaiseNewExceptionOfDefinition(UnsupportedFormatExceptionClassDefinition()); }

}  // namespace

TULOstring dateSQLDateGetter(DateObject* date, int32_t) {
  if (!date || !date->imp) return nullptr;
  return StringFromLiteral(SQLDateText(date->imp).c_str());
}

TULOstring dateSQLDateTimeGetter(DateObject* date, int32_t) {
  if (!date || !date->imp) return nullptr;
  return StringFromLiteral((SQLDateText(date->imp) + " " + SQLTimeText(date->imp)).c_str());
}

void dateSQLDateSetter(DateObject* date, int32_t, TULOstring text) {
  if (!date || !date->imp) return;
  SQLFields fields;
  if (!ReadSQLDateFields(text, fields)) {
    RaiseUnsupportedFormat();
    return;
  }
  date->imp->SetField(kDateYear, DecimalValue(fields[0]));
  date->imp->SetField(kDateMonth, DecimalValue(fields[1]));
  // Whatever follows the day, such as a time of day, is ignored.
  date->imp->SetField(kDateDay, DecimalValue(fields[2].substr(0, 2)));
}

bool DateSetSQLDateTime(DateObject* date, TULOstring text) {
  if (!date || !date->imp) return true;
  TULOstring datePart = Field(text, " ", 1);
  TULOstring timePart = Field(text, " ", 2);
  SQLFields day;
  SQLFields time;
  const bool wellFormed = ReadSQLDateFields(datePart, day) && ReadSQLFields(timePart, ":", time);
  StringRelease(datePart);
  StringRelease(timePart);
  if (!wellFormed) {
    RaiseUnsupportedFormat();
    return false;
  }
  const int32_t values[] = {DecimalValue(day[0]),  DecimalValue(day[1]),  DecimalValue(day[2]),
                            DecimalValue(time[0]), DecimalValue(time[1]), DecimalValue(time[2])};
  for (int32_t field = kDateYear; field <= kDateSecond; ++field) date->imp->SetField(field, values[field]);
  return true;
}

void dateSQLDateTimeSetter(DateObject* date, int32_t, TULOstring text) { DateSetSQLDateTime(date, text); }

}  // namespace kq
