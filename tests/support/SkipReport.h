// A case that steps aside must not pass in silence: the program says so in
// its exit status, and names the case and its reason in a log that the suite
// runner reads after the run.
#pragma once

namespace kq::test {

// The exit status of a program in which no case failed and at least one
// stepped aside; ctest shows its entry as skipped.
constexpr int kSteppedAsideStatus = 77;

// Appends the listener that notes each case stepping aside in the file named
// by KQRT_SKIP_LOG, when that is set, as "Suite.Case<TAB>reason" lines.
void ReportSkippedCases();

// RUN_ALL_TESTS's status, or kSteppedAsideStatus when it is 0 and a case
// stepped aside.
int StatusWithSkips(int runStatus);

}  // namespace kq::test
