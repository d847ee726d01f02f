// File dates as Python's datetime.fromtimestamp(t, ZoneInfo(zone)) reads
// them and a wall-clock time as datetime(..., tzinfo=ZoneInfo(zone)) with
// fold 0 names its moment, in the hour a clock set back shows twice.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>

#include "files/Exports.h"
#include "files/FolderItem.h"
#include "lang/Date.h"
#include "support/ScopedTimeZone.h"
#include "support/TempFolder.h"

namespace kq {
namespace {

// Owns one reference, either to a FolderItem or to a date, and releases it at the end of the
// scope. It cannot be copied, as two holders would release the same reference.
struct Held {
  RuntimeObjectHeader* object;
  explicit Held(RuntimeObjectHeader* taken) : object(taken) {}
  explicit Held(DateObject* taken) : object(&taken->header) {}
  ~Held() {
    if (object) RuntimeUnlockObject(object);
  }
  Held(const Held&) = delete;
  Held& operator=(const Held&) = delete;
  // Undoes the conversion in the DateObject constructor. The cast holds only while header is the
  // first member of DateObject, and only for an object that is a date.
  DateObject* date() const { return reinterpret_cast<DateObject*>(object); }
};

// Sets the modification time in whole seconds and leaves the access time as it is. A failed ASSERT
// here ends only this helper, and the calling test goes on.
void Touch(const std::string& path, int64_t fileTime) {
  const timespec times[2] = {{0, UTIME_OMIT}, {static_cast<time_t>(fileTime), 0}};
  ASSERT_EQ(utimensat(AT_FDCWD, path.c_str(), times, 0), 0) << path;
}

// Gives -1 if the file cannot be read, which matches none of the times used here.
int64_t ModifiedAt(const std::string& path) {
  struct stat status {};
  return stat(path.c_str(), &status) == 0 ? status.st_mtime : -1;
}

TEST(FolderItemDatesTest, AFileDateKeepsItsMomentWhereTheClockRepeatsAnHour) {
  // The first two rows share their wall-clock seconds, and only the offset tells them apart. From
  // 1904 to 1970 there are 2082844800 seconds, so 1729989000 + 2082844800 + 7200 and 1729992600 +
  // 2082844800 + 3600 both give 3812841000. Lord Howe moves its clock by half an hour, which shows
  // any code that takes the change to be a full hour.
  const struct {
    const char* zone;
    int64_t fileTime;
    double wallSeconds;  // from 1904
    double hours;        // utcoffset()
  } cases[] = {
      {"Europe/Berlin", 1729989000, 3812841000.0, 2.0},        // 2024-10-27T02:30:00+02:00
      {"Europe/Berlin", 1729992600, 3812841000.0, 1.0},        // 2024-10-27T02:30:00+01:00
      {"Europe/Berlin", 1729990799, 3812842799.0, 2.0},        // 2024-10-27T02:59:59+02:00
      {"Europe/Berlin", 1729990800, 3812839200.0, 1.0},        // 2024-10-27T02:00:00+01:00
      {"Europe/Berlin", 1711848600, 3794700600.0, 2.0},        // 2024-03-31T03:30:00+02:00
      {"Europe/Berlin", 1729985400, 3812837400.0, 2.0},        // 2024-10-27T01:30:00+02:00
      {"Australia/Lord_Howe", 1712414700, 3795299100.0, 11.0},  // 2024-04-07T01:45:00+11:00
      {"Australia/Lord_Howe", 1712416500, 3795299100.0, 10.5},  // 2024-04-07T01:45:00+10:30
      {"Australia/Lord_Howe", 1712415599, 3795299999.0, 11.0},  // 2024-04-07T01:59:59+11:00
      {"Australia/Lord_Howe", 1712415600, 3795298200.0, 10.5},  // 2024-04-07T01:30:00+10:30
  };
  test::TempFolder temp;
  const std::string source = temp.Write("source", "x");
  const std::string copy = temp.Write("copy", "y");
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.zone) + " " + std::to_string(c.fileTime));
    // In place before the item and its date are made, as the conversion uses the zone in force at
    // that time.
    test::ScopedTimeZone inZone(c.zone);
    Touch(source, c.fileTime);
    Held item(NewFolderItemForPath(source.c_str()));
    Held date(folderGetModified(item.object, 0));
    ASSERT_NE(date.object, nullptr);
    EXPECT_EQ(dateTotalSecondsGetter(date.date(), 0), c.wallSeconds);
    EXPECT_EQ(dateGMTOffsetGetter(date.date(), 0), c.hours);
    // Written back to another file, as stat then tells.
    Held other(NewFolderItemForPath(copy.c_str()));
    // The date has to carry its offset along. From the wall-clock seconds alone, the second row
    // would be written back as 1729989000, an hour too early.
    folderSetModified(other.object, 0, date.date());
    EXPECT_EQ(ModifiedAt(copy), c.fileTime);
  }
}

// Two files of the repeated hour an hour apart compare by their moments.
TEST(FolderItemDatesTest, DatesOfTheRepeatedHourCompareByTheirMoments) {
  test::ScopedTimeZone berlin("Europe/Berlin");
  test::TempFolder temp;
  const std::string first = temp.Write("first", "x");
  const std::string second = temp.Write("second", "y");
  Touch(first, 1729989000);   // 02:30 summer time
  Touch(second, 1729992600);  // 02:30 winter time
  Held firstItem(NewFolderItemForPath(first.c_str()));
  Held secondItem(NewFolderItemForPath(second.c_str()));
  Held earlier(folderGetModified(firstItem.object, 0));
  Held later(folderGetModified(secondItem.object, 0));
  // Both dates read 02:30, so comparing what the clock shows would give 0. The moments lie 3600
  // seconds apart.
  EXPECT_EQ(DateCompare(earlier.date(), later.date()), -1);
  EXPECT_EQ(DateCompare(later.date(), earlier.date()), 1);
  EXPECT_EQ(DateCompare(later.date(), later.date()), 0);
  // 02:59 summer time came before 02:10 winter time.
  Touch(first, 1729990740);
  // This is 660 seconds after the other file, although its clock reads 49 minutes less.
  Touch(second, 1729991400);
  Held lastSummer(folderGetModified(firstItem.object, 0));
  Held firstWinter(folderGetModified(secondItem.object, 0));
  EXPECT_EQ(DateCompare(lastSummer.date(), firstWinter.date()), -1);
}

// A time the application sets names the first of its moments, and a time
// the clock skips reads with the offset before the change.
TEST(FolderItemDatesTest, AWallClockTimeSetInTheRepeatedHourTakesTheFirstMoment) {
  const struct {
    const char* zone;
    // Year, month, day, hour, minute and second. The position in the array is the field number
    // that dateFieldSetter takes.
    int32_t fields[6];
    int64_t fileTime;  // timestamp()
    double hours;      // utcoffset()
  } cases[] = {
      {"Europe/Berlin", {2024, 10, 27, 2, 30, 0}, 1729989000, 2.0},
      {"Europe/Berlin", {2024, 10, 27, 1, 59, 59}, 1729987199, 2.0},
      {"Europe/Berlin", {2024, 10, 27, 3, 0, 0}, 1729994400, 1.0},
      {"Europe/Berlin", {2024, 3, 31, 2, 30, 0}, 1711848600, 1.0},
      {"Europe/Berlin", {2024, 3, 31, 3, 30, 0}, 1711848600, 2.0},
      {"Australia/Lord_Howe", {2024, 4, 7, 1, 45, 0}, 1712414700, 11.0},
      {"Australia/Lord_Howe", {2024, 4, 7, 2, 0, 0}, 1712417400, 10.5},
      {"Australia/Lord_Howe", {2024, 10, 6, 2, 15, 0}, 1728143100, 10.5},
  };
  // In the table below the skipped 02:30 of 31 March is read at +1, which is 01:30 UTC. The
  // existing 03:30 at +2 is the same moment, so both rows expect 1711848600 and differ only in the
  // offset.
  test::TempFolder temp;
  const std::string path = temp.Write("dated", "x");
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.zone) + " " + std::to_string(c.fileTime));
    test::ScopedTimeZone inZone(c.zone);
    Held date(NewDate());
    // Between the calls the date mixes fields already set with those from NewDate. The offset
    // checked next must belong to the complete date and not to one of these steps.
    for (int32_t field = 0; field < 6; ++field) dateFieldSetter(date.date(), field, c.fields[field]);
    EXPECT_EQ(dateGMTOffsetGetter(date.date(), 0), c.hours);
    Held item(NewFolderItemForPath(path.c_str()));
    // The file time shows which moment was chosen, as the displayed fields are the same for both.
    folderSetModified(item.object, 0, date.date());
    EXPECT_EQ(ModifiedAt(path), c.fileTime);
  }
}

}  // namespace
}  // namespace kq
