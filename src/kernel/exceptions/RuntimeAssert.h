// Internal consistency checks: a failed check is reported, never fatal.
#pragma once

namespace kq {

// Receiver of assertion reports. Not a run-time object, so a C++ class is fine.
class AssertDelegate {
 public:
  virtual int Report(const char* sourcePath, int line, const char* condition, const char* message) = 0;

 protected:
  ~AssertDelegate() = default;
};

// Writes the report to standard error.
class ConsoleAssert final : public AssertDelegate {
 public:
  int Report(const char* sourcePath, int line, const char* condition, const char* message) override;
};

// Shows a modal dialog; Cancel ends the process with status 0.
class GUIAssert final : public AssertDelegate {
 public:
  int Report(const char* sourcePath, int line, const char* condition, const char* message) override;
};

// tag1 and tag2 are kept for callers that pass them; they carry no meaning.
void RuntimeAssert(int tag1, int tag2, const char* sourcePath, int line, const char* condition,
                   const char* message);

void AssertDelegateSet(AssertDelegate* delegate);
AssertDelegate* AssertDelegateGet();

// The usual form of a report: RuntimeAssert with the tags almost every caller passes.
inline void ReportFailure(const char* sourcePath, int line, const char* condition,
                          const char* message = nullptr) {
  RuntimeAssert(131, 4, sourcePath, line, condition, message);
}

}  // namespace kq
