// The line-end search over text that arrives in pieces: what each search
// answers, and where the next one starts, so that no byte is looked at twice.
#include <gtest/gtest.h>

#include <string>

#include "kernel/strings/LineFeedSearch.h"

namespace kq::test {
namespace {

constexpr size_t npos = std::string::npos;

TEST(LineFeedSearch, EachSearchResumesWhereTheLastStopped) {
  struct Step {
    const char* arrives;  // appended before the search
    size_t consumed;      // taken from the front after it
    size_t found;
    size_t nextStart;
  };
  const Step steps[] = {
      {"", 0, npos, 0},
      {"abc", 0, npos, 3},
      {"def", 0, npos, 6},
      {"g\nh", 8, 7, 0},  // the line and its feed consumed: "h" not yet searched
      {"", 0, npos, 1},
      {"ij\r\nk\n", 5, 4, 0},
      {"", 0, 1, 1},  // "k\n": the next line was already there
      {"", 0, 1, 1},  // found again until it is consumed
      {"", 2, 1, 0},
      {"uvw", 2, npos, 1},  // a counted read takes less than was searched
      {"\n", 2, 1, 0},
  };
  std::string text;
  LineFeedSearch search;
  for (const Step& step : steps) {
    SCOPED_TRACE(testing::Message() << "after [" << text << "] + [" << step.arrives << "]");
    text += step.arrives;
    EXPECT_EQ(step.found, search.Find(text));
    text.erase(0, step.consumed);
    search.Consumed(step.consumed);
    EXPECT_EQ(step.nextStart, search.ScanStart());
  }
}

TEST(LineFeedSearch, ALongLineArrivingInPiecesIsScannedOnce) {
  // Each search starts at the end of what the one before had seen.
  std::string text;
  LineFeedSearch search;
  for (int piece = 0; piece < 64; ++piece) {
    EXPECT_EQ(text.size(), search.ScanStart());
    text.append(4096, 'x');
    ASSERT_EQ(npos, search.Find(text));
  }
  text += '\n';
  EXPECT_EQ(64u * 4096u, search.Find(text));
}

}  // namespace
}  // namespace kq::test
