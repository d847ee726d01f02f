/*
 * Checks the steps of a message box that need no dialog on the screen: cutting the text in two,
 * turning a button code into a dialog's settings, and turning the pressed button into a result.
 * The code goes to MsgBoxConfigureButtons, which fills the dialog and adjusts three result
 * numbers; MsgBoxResult later picks one of those. A dialog object has to be constructed before it
 * is configured and destroyed afterwards.
 */
#include <gtest/gtest.h>

#include "controls/MessageDialog.h"
#include "controls/MsgBox.h"
#include "controls/MsgBoxButtons.h"
#include "lang/StringTestSupport.h"

namespace kq::test {
namespace {

// The search skips the first byte, so "\n\nx" stays whole. The first empty line wins: "a\n\n\nb"
// splits after "a" and leaves "\nb".
TEST(StringMsgBoxTest, AnEmptyLineAfterTheFirstByteStartsTheExplanation) {
  const struct {
    std::string text, message, explanation;
  } cases[] = {
      {"Saved\n\nAll went well", "Saved", "All went well"},
      {"a\n\n\nb", "a", "\nb"},
      {"a\n\n", "a", ""},
      {"\n\nx", "\n\nx", ""},
      {"one\ntwo", "one\ntwo", ""},
      {"", "", ""},
  };
  for (const auto& c : cases) {
    Argument text(c.text, kEncodingUTF8);
    // Both outputs start with a value, so a case without an explanation also proves that the old
    // one is replaced.
    TULOstring message = MakeString("old");
    TULOstring explanation = MakeString("old");
    MsgBoxSplitText(text.s, &message, &explanation);
    EXPECT_EQ(Take(message).bytes, c.message) << c.text;
    const TextResult rest = Take(explanation);
    EXPECT_EQ(rest.bytes, c.explanation) << c.text;
    // An empty explanation has to be nil, not merely a string of length zero.
    EXPECT_EQ(rest.nil, c.explanation.empty()) << c.text;
  }
}

struct ButtonCase {
  int32_t code;
  std::string action, cancel, alternate;
  bool hasCancel, hasAlternate;
  // 1 is the action button, 0 cancel, 2 the alternate and -1 none. The code's 0x100 steps count
  // buttons in the order of the set: 0x002 starts with Abort, the cancel button, so it gives 0,
  // while 0x204 asks for a third button of two and gives -1.
  int32_t defaultButton;
  int32_t results[3];
};

TEST(StringMsgBoxTest, ButtonCodesChooseButtonsDefaultsAndResults) {
  const ButtonCase cases[] = {
      {0x000, "", "", "", false, false, 1, {1, 2, 5}},
      {0x100, "", "", "", false, false, -1, {1, 2, 5}},
      {0x001, "", "", "", true, false, 1, {1, 2, 5}},
      {0x101, "", "", "", true, false, 0, {1, 2, 5}},
      {0x002, "Retry", "Abort", "Ignore", true, true, 0, {4, 3, 5}},
      {0x102, "Retry", "Abort", "Ignore", true, true, 1, {4, 3, 5}},
      {0x202, "Retry", "Abort", "Ignore", true, true, 2, {4, 3, 5}},
      {0x003, "Yes", "Cancel", "No", true, true, 1, {6, 2, 7}},
      {0x103, "Yes", "Cancel", "No", true, true, 2, {6, 2, 7}},
      {0x203, "Yes", "Cancel", "No", true, true, 0, {6, 2, 7}},
      {0x004, "Yes", "", "No", false, true, 1, {6, 2, 7}},
      {0x204, "Yes", "", "No", false, true, -1, {6, 2, 7}},
      {0x005, "Retry", "Cancel", "", true, false, 1, {4, 2, 5}},
      {0x303, "Yes", "Cancel", "No", true, true, -1, {6, 2, 7}},
      {0x006, "", "", "", false, false, 1, {1, 2, 5}},
      {0x00F, "", "", "", false, false, 1, {1, 2, 5}},
  };
  for (const ButtonCase& c : cases) {
    MessageDialogObject dialog{};
    MessageDialogConstruct(&dialog);
    // Configuring changes only the results a set needs: 0x005 turns the first into 4 for Retry and
    // leaves 2 and 5. The unknown sets 0x006 and 0x00F leave all three.
    int32_t results[3] = {1, 2, 5};
    MsgBoxConfigureButtons(&dialog, c.code, &results[0], &results[1], &results[2]);
    EXPECT_EQ(BytesOf(dialog.actionCaption), c.action) << c.code;
    EXPECT_EQ(BytesOf(dialog.cancelCaption), c.cancel) << c.code;
    EXPECT_EQ(BytesOf(dialog.alternateCaption), c.alternate) << c.code;
    EXPECT_EQ(dialog.hasCancelButton != 0, c.hasCancel) << c.code;
    EXPECT_EQ(dialog.hasAlternateActionButton != 0, c.hasAlternate) << c.code;
    EXPECT_EQ(dialog.defaultButton, c.defaultButton) << c.code;
    for (int i = 0; i < 3; ++i) EXPECT_EQ(results[i], c.results[i]) << c.code << " result " << i;
    MessageDialogDestroy(&dialog);
  }
}

TEST(StringMsgBoxTest, IconField) {
  const struct {
    int32_t code, icon;
  } cases[] = {{0x00, -1}, {0x10, 2}, {0x20, 3}, {0x30, 1}, {0x40, 0}, {0x50, 3}, {0x70, 3}};
  for (const auto& c : cases) {
    MessageDialogObject dialog{};
    MessageDialogConstruct(&dialog);
    // Codes 0x50 and 0x70 still show this starting value afterwards, while 0x00 overwrites it with
    // -1.
    dialog.icon = 3;
    int32_t action = 1, cancel = 2, alternate = 5;
    MsgBoxConfigureButtons(&dialog, c.code, &action, &cancel, &alternate);
    EXPECT_EQ(dialog.icon, c.icon) << c.code;
    MessageDialogDestroy(&dialog);
  }
}

TEST(StringMsgBoxTest, PressedButtonGivesItsResult) {
  EXPECT_EQ(MsgBoxResult(kMessageDialogActionButton, 6, 2, 7), 6);
  EXPECT_EQ(MsgBoxResult(kMessageDialogCancelButton, 6, 2, 7), 2);
  EXPECT_EQ(MsgBoxResult(kMessageDialogAlternateButton, 6, 2, 7), 7);
  // A value that matches no button gives the action button's result.
  EXPECT_EQ(MsgBoxResult(-1, 6, 2, 7), 6);
}

}  // namespace
}  // namespace kq::test
