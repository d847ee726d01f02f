#include "support/SkipReport.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace kq::test {
namespace {

// The reason is the message given to GTEST_SKIP, on one line.
std::string SkipReason(const testing::TestResult& result) {
  for (int i = 0; i < result.total_part_count(); ++i) {
    const testing::TestPartResult& part = result.GetTestPartResult(i);
    if (!part.skipped()) continue;
    std::string reason = part.message();
    for (char& c : reason) {
      if (c == '\n' || c == '\t') c = ' ';
    }
    return reason;
  }
  return "";
}

class SkipLog : public testing::EmptyTestEventListener {
  void OnTestEnd(const testing::TestInfo& info) override {
    if (!info.result()->Skipped()) return;
    const char* path = std::getenv("KQRT_SKIP_LOG");
    if (!path || !*path) return;
    // Appended line by line: programs that run beside each other share the log.
    FILE* log = std::fopen(path, "a");
    if (!log) return;
    std::fprintf(log, "%s.%s\t%s\n", info.test_suite_name(), info.name(), SkipReason(*info.result()).c_str());
    std::fclose(log);
  }
};

}  // namespace

void ReportSkippedCases() { testing::UnitTest::GetInstance()->listeners().Append(new SkipLog); }

int StatusWithSkips(int runStatus) {
  if (runStatus != 0) return runStatus;
  return testing::UnitTest::GetInstance()->skipped_test_count() > 0 ? kSteppedAsideStatus : 0;
}

}  // namespace kq::test
