/*
 * Looks up each script entry point in the export table by name and calls it through a bare
 * function pointer. Those that answer must return 0, and none may raise an exception or report an
 * assertion.
 */
#include "kernel/loader/ScriptEntryPoints.h"

#include <gtest/gtest.h>

#include "kernel/loader/RelocEntry.h"
#include "support/AssertRecorder.h"
#include "support/RaisedExceptions.h"

namespace kq {
namespace {

struct ScriptExport {
  const char* name;
  // Selects the function type for the call: a result is read only where one is promised.
  bool answers;  // compiled code takes a result from it
};

const ScriptExport kScriptExports[] = {
    {"RuntimeScriptExecute", false},
    {"RuntimeAddStringScriptParam", false},
    {"RuntimeAddIntegerScriptParam", false},
    {"RuntimeCompleteParamScriptExecute", false},
    {"RuntimeScriptFunction", true},
    {"RuntimeStartParamScript", true},
    {"RuntimeCompleteParamScriptFunction", true},
};

// Called by name, as the loader links compiled code to them.
TEST(ScriptEntryPoints, EachIsExportedAndDoesNothing) {
  test::RecordRaises raises;
  for (const ScriptExport& script : kScriptExports) {
    RelocEntry* entry = RelocEntryFindFirst(script.name);
    // Stops the test at a missing name, since the next step calls through the entry.
    ASSERT_NE(entry, nullptr) << script.name;
    if (script.answers) {
      EXPECT_EQ(reinterpret_cast<int32_t (*)()>(entry->code)(), 0) << script.name;
    } else {
      reinterpret_cast<void (*)()>(entry->code)();
    }
  }
  EXPECT_TRUE(test::RecordRaises::Take().empty());
  EXPECT_TRUE(test::Asserts().reports.empty());
}

}  // namespace
}  // namespace kq
