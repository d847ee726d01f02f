/* Reads dates typed as a user of the current locale types them, and writes
   each back as ShortDate and as SQLDate: a date round-tripped through its own
   short form must stay the same date. */
#include "kqrt.h"

int LibcPrintf(const char* format, ...) KQ_LIBRARY_FUNCTION("libc.so.6", "printf");

uint8_t parseDate(KQString* text, KQObject** output);
KQString* dateStringGetter(KQObject* date, int32_t index);
KQString* dateSQLDateGetter(KQObject* date, int32_t param);

enum { kShortDate = 0 };

static void ReadAndWriteBack(const char* typed);

void Main(void) {
  ReadAndWriteBack("16.12.2026");
  ReadAndWriteBack("07.03.2024");
  ReadAndWriteBack("3/7/2024");
}

static void ReadAndWriteBack(const char* typed) {
  KQString* text = StringFromCString(typed);
  KQObject* date = 0;
  if (parseDate(text, &date)) {
    KQString* shortDate = dateStringGetter(date, kShortDate);
    KQString* sqlDate = dateSQLDateGetter(date, 0);
    LibcPrintf("%s: %s, short %s\n", typed, StringToCString(sqlDate), StringToCString(shortDate));
    RuntimeUnlockString(sqlDate);
    RuntimeUnlockString(shortDate);
    RuntimeUnlockObject(date);
  } else {
    LibcPrintf("%s: no date\n", typed);
  }
  RuntimeUnlockString(text);
}
