/*
 * Sends each failed check to two receivers in turn: standard error, then a replaceable delegate
 * that defaults to the dialog.
 */
#include "kernel/exceptions/RuntimeAssert.h"

#include <cstdio>
#include <cstring>

namespace kq {
namespace {

AssertDelegate* gGUIDelegate = nullptr;

ConsoleAssert& ConsoleDelegate() {
  static ConsoleAssert console;
  return console;
}

AssertDelegate* GUIDelegate() {
  // Null stands for no delegate chosen, so passing null to AssertDelegateSet brings the dialog
  // back at the next use.
  if (!gGUIDelegate) {
    static GUIAssert gui;
    gGUIDelegate = &gui;
  }
  return gGUIDelegate;
}

}  // namespace

int ConsoleAssert::Report(const char* sourcePath, int line, const char* condition, const char* message) {
  char text[1024];
  // A report longer than 1023 characters is cut but still terminated.
  std::snprintf(text, sizeof text,
                "Runtime Error\nPlease report what caused this error along with the information below.\n"
                "%s: %d\nFailure Condition: %s\n%s",
                sourcePath ? sourcePath : "", line, condition ? condition : "", message ? message : "");
  std::fputs(text, stderr);
  // The next report, or whatever else goes to standard error, starts on a line
  // of its own.
  const size_t length = std::strlen(text);
  if (length == 0 || text[length - 1] != '\n') std::fputc('\n', stderr);
  std::fflush(stderr);
  return 1;
}

void RuntimeAssert(int, int, const char* sourcePath, int line, const char* condition, const char* message) {
  // The text is written and flushed first, because Cancel in the dialog ends the process.
  ConsoleDelegate().Report(sourcePath, line, condition, message);
  GUIDelegate()->Report(sourcePath, line, condition, message);
}

// Only the pointer is kept, so the delegate must outlive its use here.
void AssertDelegateSet(AssertDelegate* delegate) { gGUIDelegate = delegate; }

AssertDelegate* AssertDelegateGet() { return GUIDelegate(); }

}  // namespace kq
