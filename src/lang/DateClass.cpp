/*
 * Implements the Date accessors as thin wrappers over the back end that each object owns. ImpOf
 * folds a nil date and a missing back end into one null test, so getters fall back to zero or nil
 * and setters do nothing.
 */
#include "lang/Date.h"

namespace kq {
namespace {

DateImpUnix* ImpOf(DateObject* date) { return date ? date->imp : nullptr; }

}  // namespace

void AutoInitDate(DateObject* date) {
  if (date && !date->imp) date->imp = NewDateImp();
}

void DateFinalizer(DateObject* date) {
  if (!date) return;
  delete date->imp;
  date->imp = nullptr;
}

int32_t dateFieldGetter(DateObject* date, int32_t index) {
  DateImpUnix* imp = ImpOf(date);
  return imp ? imp->GetField(index) : 0;
}

void dateFieldSetter(DateObject* date, int32_t index, int32_t value) {
  if (DateImpUnix* imp = ImpOf(date)) imp->SetField(index, value);
}

double dateTotalSecondsGetter(DateObject* date, int32_t) {
  DateImpUnix* imp = ImpOf(date);
  return imp ? imp->GetTotalSeconds() : 0.0;
}

void dateTotalSecondsSetter(DateObject* date, int32_t, double seconds) {
  if (DateImpUnix* imp = ImpOf(date)) imp->SetTotalSeconds(seconds);
}

double dateGMTOffsetGetter(DateObject* date, int32_t) {
  DateImpUnix* imp = ImpOf(date);
  return imp ? imp->GMTOffset() : 0.0;
}

void dateGMTOffsetSetter(DateObject* date, int32_t, double hours) {
  DateImpUnix* imp = ImpOf(date);
  if (!imp) return;
  // The seconds move first, while GMTOffset still returns the old offset. Going from 1 to 3 hours
  // adds 7200 seconds.
  imp->SetTotalSeconds(imp->GetTotalSeconds() + (hours - imp->GMTOffset()) * 3600);
  imp->SetGMTOffset(hours);
}

TULOstring dateStringGetter(DateObject* date, int32_t index) {
  DateImpUnix* imp = ImpOf(date);
  return imp ? imp->Format(index) : nullptr;
}

}  // namespace kq
