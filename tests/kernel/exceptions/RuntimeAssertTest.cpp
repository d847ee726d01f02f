/*
 * Raises runtime errors on purpose and checks the two places they reach, the text on standard
 * error and the delegate installed at the time. A delegate that measures standard error shows that
 * the text is out before the delegate is asked. The dialog tests install a GUIAssert instead and
 * answer it from a timer, because the report does not return until the dialog is closed. The
 * delegate is one process-wide setting, so the fixture puts the shared recorder back after each
 * test.
 */
#include <gtest/gtest.h>
#include <gtk/gtk.h>
#include <sys/stat.h>

#include <string>

#include "kernel/exceptions/RuntimeAssert.h"
#include "support/AssertRecorder.h"

namespace kq {
namespace {

// Notes how much had reached standard error when the report arrived.
class StderrSizeAtReport final : public AssertDelegate {
 public:
  int Report(const char*, int, const char*, const char*) override {
    // Buffered text would not show in the file size yet, so it is pushed out before measuring.
    std::fflush(stderr);
    struct stat status;
    // While standard error is captured, descriptor 2 is a file, so its size is the number of bytes
    // written so far.
    sizeAtReport = fstat(2, &status) == 0 ? status.st_size : -1;
    return 1;
  }
  long long sizeAtReport = -1;
};

class RuntimeAssertTest : public testing::Test {
 protected:
  // The delegates the tests install are locals that no longer exist here, so leaving one in place
  // would leave a dangling pointer.
  void TearDown() override { AssertDelegateSet(&test::Asserts()); }
};

TEST_F(RuntimeAssertTest, ConsoleReportComesFirstAndExactly) {
  StderrSizeAtReport delegate;
  AssertDelegateSet(&delegate);
  testing::internal::CaptureStderr();
  RuntimeAssert(131, 4, "Universal/TULOstring", 725, "0", "details");
  const std::string written = testing::internal::GetCapturedStderr();
  EXPECT_EQ(written,
            "Runtime Error\nPlease report what caused this error along with the information below.\n"
            "Universal/TULOstring: 725\nFailure Condition: 0\ndetails\n");
  EXPECT_EQ(delegate.sizeAtReport, static_cast<long long>(written.size()));
  EXPECT_EQ(AssertDelegateGet(), &delegate);
}

TEST_F(RuntimeAssertTest, NilMessageAndLongTextAreSafe) {
  testing::internal::CaptureStderr();
  RuntimeAssert(131, 4, "a", 1, "c", nullptr);
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "Runtime Error\nPlease report what caused this error along with the information below.\na: 1\n"
            "Failure Condition: c\n");

  testing::internal::CaptureStderr();
  const std::string longCondition(3000, 'x');
  ReportFailure("a", 1, longCondition.c_str());
  const std::string cut = testing::internal::GetCapturedStderr();
  EXPECT_EQ(cut.size(), 1024u);  // the report buffer holds 1024 bytes with the NUL, then the line ends
  EXPECT_EQ(cut.back(), '\n');
  ASSERT_EQ(test::Asserts().reports.size(), 2u);
  EXPECT_EQ(test::Asserts().reports[1].condition, longCondition);  // the delegate gets the whole text
}

// Answers the dialog as a user would, once the main loop shows it.
gboolean PressButton(gpointer response) {
  for (GList* window = gtk_window_list_toplevels(); window; window = window->next) {
    if (GTK_IS_MESSAGE_DIALOG(window->data)) gtk_dialog_response(GTK_DIALOG(window->data), GPOINTER_TO_INT(response));
  }
  // FALSE removes the timer, so the button is pressed once.
  return FALSE;
}

void ReportThroughTheDialog(gint response) {
  GUIAssert dialog;
  AssertDelegateSet(&dialog);
  // The timer has to be queued first, since the next call blocks in the dialog's main loop.
  g_timeout_add(50, PressButton, GINT_TO_POINTER(response));
  RuntimeAssert(131, 4, "path", 7, "condition", "message");
}

TEST_F(RuntimeAssertTest, DialogOkReturnsToTheCaller) {
  if (!gtk_init_check(nullptr, nullptr)) GTEST_SKIP() << "no display";
  testing::internal::CaptureStderr();
  ReportThroughTheDialog(GTK_RESPONSE_OK);
  EXPECT_NE(testing::internal::GetCapturedStderr().find("Failure Condition: condition"), std::string::npos);
}

TEST_F(RuntimeAssertTest, DialogCancelEndsTheProcessWithStatusZero) {
  if (!gtk_init_check(nullptr, nullptr)) GTEST_SKIP() << "no display";
  // The threadsafe style runs the test program anew for the child instead of only forking, which
  // matters once GTK may have started threads.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(ReportThroughTheDialog(GTK_RESPONSE_CANCEL), testing::ExitedWithCode(0), "Failure Condition");
}

}  // namespace
}  // namespace kq
