// The floors above fill the registration points of the floors below at
// start-up: what a lower floor shows of a higher one comes from there.
#include <gtest/gtest.h>

#include "app/IntrinsicFunctionsTable.h"
#include "app/Startup.h"
#include "debugger/ApplicationLifePoint.h"
#include "graphics/Printing.h"
#include "kernel/registration/GlobalFunctionsPoint.h"
#include "media/MoviePlayer.h"
#include "support/ClassMembers.h"
#include "ui/WindowObject.h"
#include "unsupported/OLEObject.h"

namespace kq::test {
namespace {

TEST(Subsystems, ClassesOfHigherFloorsAreTypesInLowerFloorsClasses) {
  const InstanceVariable* controller = PropertyNamed(MoviePlayerClassDefinition(), "MovieController");
  ASSERT_NE(controller, nullptr);
  EXPECT_EQ(controller->type, OLEObjectClassDefinition());
  const ObjectMethod* pageSetup = MethodNamed(PrinterSetupClassDefinition(), "PageSetupDialog");
  ASSERT_NE(pageSetup, nullptr);
  ASSERT_EQ(pageSetup->entry.parameterCount, 1u);
  EXPECT_EQ(pageSetup->entry.parameters[0].type, WindowClassDefinition());
}

TEST(Subsystems, TheKernelAndTheDebuggerReachTheTopFloorsOwnCode) {
  EXPECT_EQ(gGlobalFunctionTable->table(), GlobalFunctionTable());
  EXPECT_EQ(gGlobalFunctionTable->count(), GlobalFunctionTableCount());
  EXPECT_EQ(gApplicationLife->start, &RuntimeInit);
  EXPECT_EQ(gApplicationLife->end, &RuntimeExit);
}

}  // namespace
}  // namespace kq::test
