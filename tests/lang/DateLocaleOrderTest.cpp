// ShortDate and ParseDate in the locale's own date order, as Python's
// date.strftime("%x") writes and datetime.strptime(text, "%x") reads them,
// and ISO 8601 dates in every locale, as datetime.fromisoformat reads them.
#include <gtest/gtest.h>
#include <locale.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "lang/DateImp.h"
#include "lang/DateLocalOrder.h"
#include "support/OwnedString.h"
#include "support/TempFolder.h"

namespace kq {
namespace {

using test::BytesOf;
using test::MakeString;
using test::OwnedString;

// A refused format must leave the given order untouched, so the rows that are not usable expect
// the starting text "unchanged" and a separator of 0. Among them, "%d%m%Y" has nothing between its
// parts, "%m/%d" lacks the year, "%d/%d/%Y" names the day twice and "%d/%m/%" ends in a bare
// percent sign. In "%Y. %m. %d." the separator is the dot, although a space follows it.
TEST(DateLocaleOrderTest, OrderOfADateFormat) {
  const struct {
    const char* format;
    bool usable;
    char separator;
  } cases[] = {
      {"%m/%d/%Y", true, '/'}, {"%d.%m.%Y", true, '.'}, {"%d/%m/%y", true, '/'}, {"%Y-%m-%d", true, '-'},
      {"%Y. %m. %d.", true, '.'}, {"%e/%m/%Y", false, 0}, {"%d%m%Y", false, 0}, {"%m/%d", false, 0},
      {"%d/%d/%Y", false, 0}, {"%x", false, 0}, {"%d/%m/%", false, 0}, {"", false, 0},
  };
  for (const auto& c : cases) {
    DateOrder order{"unchanged", 0};
    EXPECT_EQ(DateOrderOfFormat(c.format, &order), c.usable) << c.format;
    EXPECT_EQ(order.format, c.usable ? c.format : "unchanged") << c.format;
    EXPECT_EQ(order.separator, c.separator) << c.format;
  }
  // Without a format the answer is false and nothing is written through the second pointer, which
  // is null here too.
  EXPECT_FALSE(DateOrderOfFormat(nullptr, nullptr));
}

struct Day {
  int32_t year, month, day, hour, minute, second;
};

// Years are padded to four digits, so the year 812 would read "0812-03-05 00:00:00"; the expected
// texts in the tables rely on this fixed shape.
std::string TextOf(const Day& d) {
  char text[64];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", d.year, d.month, d.day, d.hour, d.minute,
                d.second);
  return text;
}

// What the date reads as, or "none" when the text is refused.
std::string Parsed(const char* text) {
  std::unique_ptr<DateImpUnix> date(NewDateImp());
  OwnedString s(MakeString(text));
  if (!date->Parse(s.s)) return "none";
  const Day d{date->GetField(kDateYear), date->GetField(kDateMonth), date->GetField(kDateDay),
              date->GetField(kDateHour), date->GetField(kDateMinute), date->GetField(kDateSecond)};
  return TextOf(d);
}

std::string ShortDateOf(const Day& d) {
  std::unique_ptr<DateImpUnix> date(NewDateImp());
  const int32_t values[] = {d.year, d.month, d.day, d.hour, d.minute, d.second};
  // The field constants double as indexes into values, so they must count from 0 in the order of
  // Day's members, year first and second last.
  for (int32_t field = kDateYear; field <= kDateSecond; ++field) date->SetField(field, values[field]);
  OwnedString text(date->Format(kDateShortDate));
  return BytesOf(text.s);
}

TEST(DateLocaleOrderTest, ISODatesReadInAnyLocale) {
  const struct {
    const char* text;
    const char* read;
    double hours;  // the offset the text gives, or NAN
  } cases[] = {
      {"2024-03-07", "2024-03-07 00:00:00", NAN},
      {"2024-03-07T09:05:00", "2024-03-07 09:05:00", NAN},
      {"2024-03-07 09:05", "2024-03-07 09:05:00", NAN},
      {"2024-03-07T09:05:07.250", "2024-03-07 09:05:07", NAN},
      {"2024-03-07T09:05:00+01:00", "2024-03-07 09:05:00", 1},
      {"2024-03-07T09:05:00-05:30", "2024-03-07 09:05:00", -5.5},
      {"2024-03-07T09:05:00Z", "2024-03-07 09:05:00", 0},
      {"2024-02-29", "2024-02-29 00:00:00", NAN},
      {"2024-02-30", "none", NAN},
      {"2023-02-29", "none", NAN},
      {"2024-13-01", "none", NAN},
      {"2024-03-07T24:00", "none", NAN},
      {"2024-03-07T09:60", "none", NAN},
      {"2024-03-07T", "none", NAN},
      {"2024-03-07 09:05 tomorrow", "none", NAN},
      {"2024-3-7", "none", NAN},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Parsed(c.text), c.read) << c.text;
    // NAN marks a text without an offset. It compares unequal to everything, itself included, so
    // such rows must leave before the comparison below.
    if (std::isnan(c.hours)) continue;
    std::unique_ptr<DateImpUnix> date(NewDateImp());
    OwnedString s(MakeString(c.text));
    ASSERT_TRUE(date->Parse(s.s)) << c.text;
    EXPECT_EQ(date->GMTOffset(), c.hours) << c.text;
  }
}

// Locales the machine lacks are made once, into a folder that LOCPATH names
// and the children inherit.
class Locales {
 public:
  explicit Locales(std::initializer_list<const char*> names) {
    // The variable marks a process whose parent has already prepared the locales. A child inherits
    // it together with LOCPATH, so it returns here with made still true and no folder of its own,
    // and does not run localedef again.
    if (std::getenv("KQRT_TEST_LOCALES")) return;
    for (const char* name : names) {
      const std::string full = std::string(name) + ".UTF-8";
      // newlocale serves as a probe: it returns null when the locale cannot be loaded and leaves
      // the current locale of the process alone.
      if (locale_t present = newlocale(LC_TIME_MASK, full.c_str(), nullptr)) {
        freelocale(present);
        continue;
      }
      if (!mFolder) mFolder = std::make_unique<test::TempFolder>();
      const std::string command =
          "localedef -i " + std::string(name) + " -f UTF-8 " + mFolder->path + "/" + full + " >/dev/null 2>&1";
      made = made && std::system(command.c_str()) == 0;
    }
    if (mFolder) setenv("LOCPATH", mFolder->path.c_str(), 1);
    setenv("KQRT_TEST_LOCALES", "1", 1);
  }
  ~Locales() {
    // The body of the destructor runs before mFolder is destroyed, so LOCPATH stops naming the
    // folder first.
    if (mFolder) unsetenv("LOCPATH");
    unsetenv("KQRT_TEST_LOCALES");
  }
  bool made = true;

 private:
  std::unique_ptr<test::TempFolder> mFolder;
};

struct LocaleCase {
  const char* locale;
  // ShortDate of 2024-03-07, 2026-12-16 and 812-03-05: Python's strftime("%x").
  const char* shortDates[3];
  // Texts with what they read as: Python's strptime(text, "%x"), or fromisoformat.
  struct {
    const char* text;
    const char* read;
  } parsed[4];
};

// The local order is read once per process, so each locale runs in a child
// process started afresh.
[[noreturn]] void ExitWithLocale(const LocaleCase& c) {
  // LC_ALL outranks the other locale variables, and it has to be set before the first ShortDateOf
  // or Parsed call fixes the order for this process.
  setenv("LC_ALL", (std::string(c.locale) + ".UTF-8").c_str(), 1);
  bool all = true;
  // The year 812 tells the two kinds of year apart: a format with the full year writes 812 without
  // padding, one with two digits writes 12.
  const Day days[] = {{2024, 3, 7, 0, 0, 0}, {2026, 12, 16, 0, 0, 0}, {812, 3, 5, 0, 0, 0}};
  for (int i = 0; i < 3; ++i) {
    const std::string written = ShortDateOf(days[i]);
    if (written == c.shortDates[i]) continue;
    std::fprintf(stderr, "%s: ShortDate %s is %s\n", c.locale, c.shortDates[i], written.c_str());
    all = false;
  }
  for (const auto& p : c.parsed) {
    const std::string read = Parsed(p.text);
    if (read == p.read) continue;
    std::fprintf(stderr, "%s: %s reads as %s\n", c.locale, p.text, read.c_str());
    all = false;
  }
  // _Exit runs no destructors or exit handlers and need not flush streams, so the messages are
  // pushed out first.
  std::fflush(stderr);
  std::_Exit(all ? 0 : 1);
}

TEST(DateLocaleOrderTest, ShortDateAndParseDateFollowTheLocale) {
  // The threadsafe style starts the test binary again for each exit test; a plain fork would hand
  // the child whatever order this process had already read.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const LocaleCase cases[] = {
      {"en_US",
       {"03/07/2024", "12/16/2026", "03/05/812"},
       {{"03/07/2024", "2024-03-07 00:00:00"},
        {"3/7/2024", "2024-03-07 00:00:00"},
        {"2024-03-07", "2024-03-07 00:00:00"},
        {"2024-03-07T09:05:00", "2024-03-07 09:05:00"}}},
      {"en_GB",
       {"07/03/24", "16/12/26", "05/03/12"},
       {{"07/03/24", "2024-03-07 00:00:00"},
        {"16/12/26", "2026-12-16 00:00:00"},
        {"2024-03-07", "2024-03-07 00:00:00"},
        {"2024-03-07 09:05", "2024-03-07 09:05:00"}}},
      {"de_DE",
       {"07.03.2024", "16.12.2026", "05.03.812"},
       {{"07.03.2024", "2024-03-07 00:00:00"},
        {"16.12.2026", "2026-12-16 00:00:00"},
        {"2024-03-07", "2024-03-07 00:00:00"},
        {"2024-03-07T09:05:00", "2024-03-07 09:05:00"}}},
      {"fr_FR",
       {"07/03/2024", "16/12/2026", "05/03/812"},
       {{"07/03/2024", "2024-03-07 00:00:00"},
        {"3/7/2024", "2024-07-03 00:00:00"},
        {"2024-03-07", "2024-03-07 00:00:00"},
        {"2024-03-07T09:05:00", "2024-03-07 09:05:00"}}},
  };
  Locales locales({"en_US", "en_GB", "de_DE", "fr_FR"});
  ASSERT_TRUE(locales.made) << "localedef could not make the locales";
  // The empty pattern accepts any output, so the exit code alone decides.
  for (const LocaleCase& c : cases) EXPECT_EXIT(ExitWithLocale(c), testing::ExitedWithCode(0), "") << c.locale;
}

}  // namespace
}  // namespace kq
