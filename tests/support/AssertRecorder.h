// Replaces the dialog that reports failed checks, so no test ever waits, and
// keeps the reports for tests that expect one.
#pragma once

#include <string>
#include <vector>

#include "kernel/exceptions/RuntimeAssert.h"

namespace kq::test {

struct AssertReport {
  std::string sourcePath;
  int line;
  std::string condition;
  std::string message;
};

class AssertRecorder final : public AssertDelegate {
 public:
  int Report(const char* sourcePath, int line, const char* condition, const char* message) override;
  std::vector<AssertReport> reports;
};

// The recorder installed for every test; cleared before each test.
AssertRecorder& Asserts();

}  // namespace kq::test
