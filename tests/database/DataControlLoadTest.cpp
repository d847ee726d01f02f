// The DataControl over a large table whose engine can neither step back nor
// count: every step back opens the query again and walks to the row, and
// the rows are counted by one walk that is then remembered.
#include <gtest/gtest.h>

#include <algorithm>

#include "database/DataControlTestSupport.h"

namespace kq::test {
namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr int32_t kLoadRows = 1000;
#else
constexpr int32_t kLoadRows = 10000;
#endif
constexpr int32_t kStepsBack = 100;

int32_t Selects(const TableEngine& engine) {
  return static_cast<int32_t>(std::count(engine.log.begin(), engine.log.end(), "select"));
}

TEST_F(DataControlTest, LastThenAHundredStepsBackOverAnEngineThatCannotStepBack) {
  engine_.countsRows = false;
  engine_.rows.clear();
  for (int32_t i = 0; i < kLoadRows; ++i) engine_.rows.push_back({"n" + std::to_string(i), "0", "c"});
  Data();
  RuntimeObjectHeader* edit = Edit();
  OpenShown();
  EXPECT_EQ(DataControlRowCount(data_), kLoadRows);
  const int32_t selectsAfterCount = Selects(engine_);
  EXPECT_EQ(DataControlRowCount(data_), kLoadRows);
  EXPECT_EQ(Selects(engine_), selectsAfterCount) << "the count is remembered";
  DataControlMoveLast(data_);
  EXPECT_EQ(EditText(edit), "n" + std::to_string(kLoadRows - 1));
  for (int32_t i = 0; i < kStepsBack; ++i) DataControlMovePrev(data_);
  EXPECT_EQ(DataControlRow(data_), kLoadRows - kStepsBack);
  EXPECT_EQ(EditText(edit), "n" + std::to_string(kLoadRows - kStepsBack - 1));
  EXPECT_EQ(Selects(engine_), selectsAfterCount + kStepsBack) << "one query a step back, no count again";
  EXPECT_TRUE(Written().empty());
}

}  // namespace
}  // namespace kq::test
