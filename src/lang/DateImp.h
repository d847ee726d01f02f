// The calendar back end of the Date class: a broken-down local date and time
// with its own calendar arithmetic, seconds counted from 1 January 1904, and
// localized text forms.
#pragma once

#include <time.h>

#include <cstdint>

#include "kernel/strings/StringRecord.h"
#include "lang/DateLocalZone.h"

namespace kq {

// Field indexes of SetField and GetField; the derived values can only be read.
enum DateField : int32_t {
  kDateYear = 0,
  kDateMonth = 1,  // 1 to 12
  kDateDay = 2,
  kDateHour = 3,
  kDateMinute = 4,
  kDateSecond = 5,
  kDateDayOfWeek = 6,  // 1 = Sunday
  kDateDayOfYear = 7,  // 1 = 1 January
  kDateWeekOfYear = 8,
};

// Text forms of Format.
enum DateFormat : int32_t {
  kDateShortDate = 0,
  kDateLongDate = 1,
  kDateAbbreviatedDate = 2,
  kDateShortTime = 3,
  kDateLongTime = 4,
};

class DateImp {
 public:
  // Brings year, month and day into range, only when a field was set since.
  virtual void Normalize() = 0;
  // Loads the current local time unless the date already holds one.
  virtual void Init() = 0;
  virtual void SetField(int32_t index, int32_t value) = 0;
  virtual int32_t GetField(int32_t index) = 0;
  // A new string in the system text encoding.
  virtual TULOstring Format(int32_t index) = 0;
  virtual double GetTotalSeconds() = 0;
  virtual void SetTotalSeconds(double seconds) = 0;
  // True when the text was read as a date, which then replaces this one.
  virtual bool Parse(TULOstring) { return false; }
  // Declared after the operations so that they keep the first slots.
  virtual ~DateImp() = default;
};

class DateImpUnix final : public DateImp {
 public:
  void Normalize() override;
  void Init() override;
  void SetField(int32_t index, int32_t value) override;
  int32_t GetField(int32_t index) override;
  TULOstring Format(int32_t index) override;
  double GetTotalSeconds() override;
  void SetTotalSeconds(double seconds) override;
  bool Parse(TULOstring text) override;

  // Hours east of UTC, with their fraction: until one is set, the local
  // zone's offset in effect at the date's own moment.
  double GMTOffset();
  void SetGMTOffset(double hours) {
    mGMTOffset = hours;
    mOffsetIsLocal = 0;
  }

  // The wall-clock time of a moment of the system (a file's date, Now),
  // which keeps that moment where the clock shows the same times twice.
  void SetLocalTime(const LocalTime& local);
  LocalTime GetLocalTime();
  // The system's moment the date names: by the local zone's rules until an
  // offset is set, then by that offset. False beyond what the system converts.
  bool SystemTime(int64_t* systemTime);
  // Whether the date names the later of two moments its wall-clock time shows.
  bool NamesLaterMoment() const { return mLater != 0 && mOffsetIsLocal != 0; }

 private:
  double mGMTOffset = 0;  // the offset set, or the local one when the date was made
  uint8_t mValid = 0;
  uint8_t mChanged = 0;
  uint8_t mOffsetIsLocal = 1;
  uint8_t mLater = 0;  // set only from a moment of the system; any field set clears it
  tm mTime{};  // tm_year holds the full year, not years since 1900
};

// A new back end holding the current local date and time; the caller deletes it.
DateImpUnix* NewDateImp();

}  // namespace kq
