/*
 * Checks that RuntimeNilObject raises exactly one NilObjectException and then returns to its
 * caller, with RecordRaises collecting the raise for inspection.
 */
#include "kernel/objects/RuntimeNilObject.h"

#include <gtest/gtest.h>

#include "support/RaisedExceptions.h"

namespace kq {
namespace {

TEST(RuntimeNilObject, RaisesNilObjectExceptionAndReturns) {
  test::RecordRaises raises;
  RuntimeNilObject();
  std::vector<test::RaisedException> raised = test::RecordRaises::Take();
  ASSERT_EQ(raised.size(), 1u);
  EXPECT_EQ(raised[0].className, "NilObjectException");
}

}  // namespace
}  // namespace kq
