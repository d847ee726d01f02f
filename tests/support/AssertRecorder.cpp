/*
 * Stores failed checks in one process-wide recorder, created on first use.
 */
#include "support/AssertRecorder.h"

namespace kq::test {

int AssertRecorder::Report(const char* sourcePath, int line, const char* condition, const char* message) {
  // Null texts become empty, since std::string can't be built from null.
  reports.push_back({sourcePath ? sourcePath : "", line, condition ? condition : "", message ? message : ""});
  return 1;
}

AssertRecorder& Asserts() {
  static AssertRecorder recorder;
  return recorder;
}

}  // namespace kq::test
