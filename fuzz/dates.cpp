// Date parsing and the SQLDate and SQLDateTime setters over any text. What a
// setter accepts, its getter writes back in a form the setter takes again to
// the same moment; an ISO 8601 text read has every field in its range.
#include "FuzzInput.h"
#include "lang/Date.h"
#include "lang/DateCalendar.h"
#include "lang/DateISOText.h"

namespace {

using namespace kq;
using namespace kq::fuzz;

struct OwnedDate {
  DateObject* d = NewDate();
  OwnedDate() = default;
  OwnedDate(const OwnedDate&) = delete;
  OwnedDate& operator=(const OwnedDate&) = delete;
  ~OwnedDate() { Unlock(d); }
};

void CheckSQLDateTime(TULOstring text) {
  OwnedDate date;
  if (!DateSetSQLDateTime(date.d, text)) return;
  OwnedString written(DateToSQLDateTime(date.d));
  OwnedDate again;
  FUZZ_CHECK(DateSetSQLDateTime(again.d, written.s));
  OwnedString rewritten(DateToSQLDateTime(again.d));
  FUZZ_CHECK(written.Bytes() == rewritten.Bytes());
}

void CheckSQLDate(TULOstring text) {
  OwnedDate date;
  dateSQLDateSetter(date.d, 0, text);
  OwnedString written(dateSQLDateGetter(date.d, 0));
  OwnedDate again;
  dateSQLDateSetter(again.d, 0, written.s);
  OwnedString rewritten(dateSQLDateGetter(again.d, 0));
  FUZZ_CHECK(written.Bytes() == rewritten.Bytes());
}

void CheckISO(const std::string& text) {
  ISODateTime read{};
  if (!ReadISODateTime(text, &read)) return;
  FUZZ_CHECK(read.year >= 1 && read.month >= 1 && read.month <= 12 && read.day >= 1 &&
             read.day <= DaysInMonth(read.year, read.month - 1));
  FUZZ_CHECK(read.hour >= 0 && read.hour <= 23 && read.minute >= 0 && read.minute <= 59 && read.second >= 0 &&
             read.second <= 59);
  FUZZ_CHECK(read.offsetMinutes > -24 * 60 && read.offsetMinutes < 24 * 60);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  PrepareRuntime();
  FuzzInput input(data, size);
  OwnedString text(input.String());
  CheckSQLDateTime(text.s);
  CheckSQLDate(text.s);
  CheckISO(text.Bytes());
  DateObject* parsed = nullptr;
  if (parseDate(text.s, &parsed)) {
    OwnedString shown(dateStringGetter(parsed, int32_t(input.Below(8))));
    Unlock(parsed);
  }
  return 0;
}
