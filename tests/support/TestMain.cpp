#include <gtest/gtest.h>

#include "app/Subsystems.h"
#include "support/AssertRecorder.h"

namespace {

class ClearAssertsEachTest : public testing::EmptyTestEventListener {
  void OnTestStart(const testing::TestInfo&) override { kq::test::Asserts().reports.clear(); }
};

}  // namespace

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  kq::InstallSubsystemsIntoKernel();
  kq::AssertDelegateSet(&kq::test::Asserts());
  testing::UnitTest::GetInstance()->listeners().Append(new ClearAssertsEachTest);
  return RUN_ALL_TESTS();
}
