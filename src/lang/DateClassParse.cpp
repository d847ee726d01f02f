/*
 * Parses text into a fresh date and puts it in the caller's variable, unlocking the old one only
 * on success.
 */
#include "lang/Date.h"

namespace kq {

bool parseDate(TULOstring text, DateObject** output) {
  DateObject* date = NewDate();
  if (!date || !date->imp || !date->imp->Parse(text)) {
    RuntimeUnlockObject(reinterpret_cast<RuntimeObjectHeader*>(date));
    return false;
  }
  RuntimeUnlockObject(reinterpret_cast<RuntimeObjectHeader*>(*output));
  *output = date;
  return true;
}

}  // namespace kq
