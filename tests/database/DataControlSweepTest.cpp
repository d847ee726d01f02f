// A bounded sweep of the DataControl's methods and setters in a random but
// repeatable order against a live table, bound controls joining and leaving
// on the way: nothing may crash (the sanitizer build reports any touch of
// freed memory), and the row stays inside the table.
#include <gtest/gtest.h>

#include <random>

#include "database/DataControlTestSupport.h"

namespace kq::test {
namespace {

constexpr int kSteps = 400;

TEST_F(DataControlTest, RandomMethodsSettersAndBindingsKeepTheRowInsideTheTable) {
  Data();
  RuntimeObjectHeader* edit = Edit();
  RuntimeObjectHeader* check = Check();
  Label();
  OpenShown();
  std::mt19937 random(20261214);
  const std::vector<std::function<void()>> steps = {
      [&] { DataControlMoveNext(data_); },
      [&] { DataControlMovePrev(data_); },
      [&] { DataControlMoveFirst(data_); },
      [&] { DataControlMoveLast(data_); },
      [&] { DataControlMoveTo(data_, static_cast<int32_t>(random() % 7) - 2); },
      [&] { DataControlAddNewRecord(data_); },
      [&] { DataControlDeleteRecord(data_); },
      [&] { DataControlUpdateRecord(data_); },
      [&] { DataControlNewRecord(data_); },
      [&] { DataControlRunQuery(data_); },
      [&] { DataControlReadOnlySetter(data_, 0, random() % 2); },
      [&] { DataControlAlignSetter(data_, 0, static_cast<int32_t>(random() % 9) - 3); },
      [&] { DataControlSizeSetter(data_, 0, static_cast<int32_t>(random() % 40) - 10); },
      [&] { SetText(&DataControlCaptionSetter, std::string(random() % 3000, 'c')); },
      [&] { SetText(&DataControlQuerySetter, random() % 4 ? "select * from people" : ""); },
      [&] { SetText(&DataControlTableNameSetter, random() % 4 ? "people" : "nowhere"); },
      [&] { Type(edit, "typed " + std::to_string(random() % 5)); },
      [&] { checkBoxValueSetter(check, 0, random() % 2); },
      [&] {
        OwnedString source(StringFromLiteral(random() % 2 ? "Data" : ""));
        EditDataSourceSetter(edit, 0, source.s);
      },
      [&] { engine_.failWith = random() % 3 == 0 ? 19 : 0; },
      [&] { engine_.rows.push_back({"r" + std::to_string(random() % 100), "1", "Oslo"}); },
      [&] { DataSourceReloadBoundControls(data_); },
  };
  for (int step = 0; step < kSteps; ++step) {
    const size_t which = random() % steps.size();
    steps[which]();
    const int32_t row = DataControlRow(data_);
    ASSERT_GE(row, 0) << "step " << step << " did " << which;
    ASSERT_LE(row, std::max(DataControlRowCount(data_), 1)) << "step " << step << " did " << which;
  }
}

}  // namespace
}  // namespace kq::test
