/*
 * Checks the mask code without any widget, at two levels. WalkMask runs a text through a mask and
 * tells how much of it fits and which literals would follow; PlanMaskedEdit uses the same masks to
 * turn one edit into a new text, a selection or a refusal. The walk and plan tests pass in the
 * default separators and so do not depend on the locale. The separator tests read the process's
 * LC_MONETARY instead, which the German fixture changes and then puts back.
 */
#include "text/EditMask.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>

#include <clocale>
#include <cstdlib>
#include <string>

namespace kq::test {
namespace {

// Default separators: "," for thousands, "." for decimals, "/" for dates and ":" for times.
const MaskSeparators kPlain;

// The kept text is what the walk let through, after any change of case, up to the first character
// refused. For an accepted text that is all of it.
struct WalkCase {
  const char* mask;
  const char* text;
  bool accepted;
  const char* kept;
};

// N is deduced from the table. No row may have a text that reaches a tilde in its mask, since that
// is expected not to happen for each one.
template <size_t N>
void ExpectWalks(const WalkCase (&cases)[N]) {
  for (const WalkCase& c : cases) {
    const MaskWalk walk = WalkMask(c.mask, c.text, kPlain);
    EXPECT_EQ(walk.accepted, c.accepted) << c.mask << " / " << c.text;
    EXPECT_EQ(walk.text, c.kept) << c.mask << " / " << c.text;
    EXPECT_FALSE(walk.tildeReached);
  }
}

TEST(EditMaskWalk, AcceptsRefusesAndSkipsByPlaceholder) {
  // A text shorter than its mask is accepted, because the user may still be typing; one that is
  // too long is refused at the first extra character. Literals have to be present in the text:
  // "(###)" refuses "12" but takes "(12". A backslash makes the next mask character a literal, so
  // "\##" wants a "#" and then a digit.
  const WalkCase cases[] = {
      {"###", "12", true, "12"},
      {"###", "12x", false, "12"},
      {"#9#", "12", true, "12"},
      {"#9#", "1a", false, "1"},
      {"#9#", "123", true, "123"},
      {"???", "aZ", true, "aZ"},
      {"???", "a1", false, "a"},
      {"AAA", "a1", true, "a1"},
      {"AAA", "a-", false, "a"},
      {"a#", "-1", false, ""},
      {"a#", "1", true, "1"},
      {"a?", "-x", false, ""},
      {"aa#", "5", true, "5"},
      {"&#", "\t1", false, ""},
      {"C#", "\x7F" "1", false, ""},
      {"&&", "\xC3\xA9!", true, "\xC3\xA9!"},
      {"\\##", "#1", true, "#1"},
      {"\\##", "11", false, ""},
      {"##\\", "12", true, "12"},
      {"#\\", "1x", false, "1"},
      {"(###)", "(12", true, "(12"},
      {"(###)", "12", false, ""},
      {"#", "12", false, "1"},
      {"", "x", false, ""},
      {"", "", true, ""},
      {"\xE2\x82\xAC#", "\xE2\x82\xAC" "5", true, "\xE2\x82\xAC" "5"},
  };
  ExpectWalks(cases);
}

TEST(EditMaskWalk, CaseSwitchesConvertAndRelaxTheTests) {
  const WalkCase cases[] = {
      {">???", "ab", true, "AB"},
      {">???", "abcd", true, "ABCD"},
      {">", "any length \xC3\xA9", true, "ANY LENGTH \xC3\x89"},
      {"<??", "AB", true, "ab"},
      {">?<?", "aB", true, "Ab"},
      {">A", "-", true, "-"},
      {"A", "-", false, ""},
      {">x#", "y1", true, "Y1"},
      {"x#", "y1", false, ""},
      {">,", "x", true, "X"},
      {">#", "x", false, ""},
      {">?", "1", false, ""},
      // A long s, dotless i or Kelvin sign would become an ASCII letter: it stays itself.
      {">&&&", "\xC5\xBF\xC4\xB1\xE2\x84\xAA", true, "\xC5\xBF\xC4\xB1\xE2\x84\xAA"},
      {">?", "\xC5\xBF", false, ""},
  };
  ExpectWalks(cases);
}

TEST(EditMaskWalk, TrailingLiteralsStopAtPlaceholdersSwitchesTildeAndAFinalBackslash) {
  // Trailing literals are those between the end of the text and the next placeholder. After "(555"
  // they are ") ", but after "(5" there are none, as another digit comes next. Quoted characters
  // count as literals, so "#\#\9x#" gives "#9x" after "1".
  const struct Case {
    const char* mask;
    const char* text;
    const char* trailing;
  } cases[] = {
      {"(###) ###-####", "", "("},
      {"(###) ###-####", "(555", ") "},
      {"(###) ###-####", "(5", ""},
      {"##/##", "12", "/"},
      {"#,#.#:#", "1", ","},
      {"#\\#\\9x#", "1", "#9x"},
      {"#x\\", "1", "x"},
      {"#x>#", "1", "x"},
      {"#x~", "1", "x"},
  };
  for (const Case& c : cases) {
    const MaskWalk walk = WalkMask(c.mask, c.text, kPlain);
    EXPECT_TRUE(walk.accepted) << c.mask;
    EXPECT_EQ(walk.trailingLiterals, c.trailing) << c.mask;
  }
}

TEST(EditMaskWalk, TildeIsReportedOnlyWhenTheWalkReachesIt) {
  // It takes a character to reach the tilde: "#~" is fine with "1" and reports it only for the "2"
  // that follows.
  EXPECT_TRUE(WalkMask("#~", "12", kPlain).tildeReached);
  EXPECT_TRUE(WalkMask("~", "x", kPlain).tildeReached);
  EXPECT_FALSE(WalkMask("#~", "1", kPlain).tildeReached);
  EXPECT_FALSE(WalkMask("~", "", kPlain).tildeReached);
}

TEST(EditMaskWalk, IllFormedBytesAreKeptAsReplacementCharacters) {
  // C3 opens a two-byte character that "a" cannot finish, so it becomes U+FFFD and the "a" is read
  // on its own. The mask is treated alike: its stray A9 matches a replacement character in the
  // text.
  const MaskWalk walk = WalkMask("&&", "\xC3" "a", kPlain);
  EXPECT_TRUE(walk.accepted);
  EXPECT_EQ(walk.text, "\xEF\xBF\xBD" "a");
  EXPECT_TRUE(WalkMask("\xA9", "\xEF\xBF\xBD", kPlain).accepted);
}

// One character typed at the caret, with nothing deleted and nothing selected.
MaskEditRequest Typed(const std::string& old, int32_t caret, const std::string& character) {
  MaskEditRequest request;
  request.oldText = old;
  request.start = caret;
  request.insertPosition = caret;
  request.insertText = character;
  return request;
}

TEST(EditMaskPlan, PhoneMaskFillsInItsLiterals) {
  const std::string mask = "(###) ###-####";
  // A request with nothing in it is what setting a mask on an empty field amounts to.
  MaskEditRequest newMask;
  MaskEditPlan plan = PlanMaskedEdit(mask, newMask, kPlain);
  EXPECT_EQ(plan.newText, "(");
  EXPECT_TRUE(plan.setPane);
  EXPECT_EQ(plan.selStart, 1);
  EXPECT_EQ(plan.selLength, 0);
  for (const char* expected : {"(5", "(55", "(555) "}) {
    // Each plan's text and caret feed the next request, as in a real field. The third digit closes
    // the group and brings ") " with it.
    plan = PlanMaskedEdit(mask, Typed(plan.newText, plan.selStart, "5"), kPlain);
    EXPECT_EQ(plan.newText, expected);
    EXPECT_FALSE(plan.refused);
  }
  EXPECT_EQ(plan.selStart, 6);
  // Without the opening "(" in the text the digit does not fit. The literal is not supplied after
  // the fact, and the refusal is at position 1.
  plan = PlanMaskedEdit(mask, Typed("", 0, "5"), kPlain);
  EXPECT_TRUE(plan.refused);
  EXPECT_EQ(plan.refusedPosition, 1);
  EXPECT_EQ(plan.candidate, "5");
}

TEST(EditMaskPlan, RefusedCharacterAtTheEndChangesNothingAndReportsItsPosition) {
  // The part that fits, "12", is the old text, so the pane need not be touched. The candidate is
  // the text the edit would have made.
  const MaskEditPlan plan = PlanMaskedEdit("###", Typed("12", 2, "x"), kPlain);
  EXPECT_TRUE(plan.refused);
  EXPECT_FALSE(plan.setPane);
  EXPECT_EQ(plan.candidate, "12x");
  EXPECT_EQ(plan.refusedPosition, 3);
}

TEST(EditMaskPlan, RefusedCharacterInsideKeepsTheTextUpToIt) {
  // The edit would give "1x23". The walk stops at the "x", and the "23" behind it is dropped too.
  const MaskEditPlan plan = PlanMaskedEdit("####", Typed("123", 1, "x"), kPlain);
  EXPECT_TRUE(plan.refused);
  EXPECT_EQ(plan.newText, "1");
  EXPECT_EQ(plan.refusedPosition, 2);
  EXPECT_EQ(plan.selStart, 1);
}

TEST(EditMaskPlan, NewMaskOnExistingTextKeepsTheFittingPart) {
  MaskEditRequest request;
  request.oldText = "12ab";
  const MaskEditPlan plan = PlanMaskedEdit("###", request, kPlain);
  EXPECT_EQ(plan.newText, "12");
  EXPECT_TRUE(plan.refused);
  EXPECT_EQ(plan.candidate, "12ab");
  EXPECT_EQ(plan.refusedPosition, 3);
}

// Typing "A" over "a" with an upper-case mask gives the same bytes, but an
// "A" typed where the mask keeps case must reach the pane.
TEST(EditMaskPlan, ComparesTheOldTextByBytesNotIgnoringCase) {
  MaskEditRequest request = Typed("a", 0, "A");
  request.deleteCount = 1;
  request.paneHasSelection = true;
  const MaskEditPlan plan = PlanMaskedEdit("?", request, kPlain);
  EXPECT_FALSE(plan.refused);
  EXPECT_EQ(plan.newText, "A");
  EXPECT_TRUE(plan.setPane);
}

TEST(EditMaskPlan, BackspaceAndDeleteDoNotAddTrailingLiterals) {
  MaskEditRequest backspace;
  // Deleting the space leaves "(555)", after which the mask would put the space straight back.
  // Backspace could then never get past a literal, so a pure deletion adds none.
  backspace.oldText = "(555) ";
  backspace.start = 5;
  backspace.deleteCount = 1;
  backspace.insertPosition = 5;
  const MaskEditPlan plan = PlanMaskedEdit("(###) ###-####", backspace, kPlain);
  EXPECT_EQ(plan.newText, "(555)");
  EXPECT_EQ(plan.selStart, 5);
  EXPECT_FALSE(plan.refused);
}

TEST(EditMaskPlan, KeepSelectionSelectsWhatWasInserted) {
  MaskEditRequest request = Typed("(5", 2, "5");
  request.keepSelection = true;
  const MaskEditPlan plan = PlanMaskedEdit("(##)", request, kPlain);
  EXPECT_EQ(plan.newText, "(55)");
  // The selection covers the typed "5" and the ")" that the mask added behind it.
  EXPECT_EQ(plan.selStart, 2);
  EXPECT_EQ(plan.selLength, 2);
}

TEST(EditMaskPlan, PositionsOutsideTheTextAreClamped) {
  // The old text has three characters, so 4 is the furthest the caret can get. The extreme values
  // would overflow if position and count were added without clamping them first.
  for (const int32_t position : {-1, 3, 4, 1000, INT32_MAX, INT32_MIN}) {
    MaskEditRequest request = Typed("123", position, "4");
    request.deleteCount = position;
    const MaskEditPlan plan = PlanMaskedEdit("####", request, kPlain);
    EXPECT_LE(plan.selStart, 4) << position;
    EXPECT_GE(plan.selStart, 0) << position;
    EXPECT_GE(plan.selLength, 0) << position;
  }
}

TEST(EditMaskPlan, TildeStopsThePlan) {
  const MaskEditPlan plan = PlanMaskedEdit("#~", Typed("1", 1, "2"), kPlain);
  EXPECT_TRUE(plan.tildeReached);
  EXPECT_FALSE(plan.setPane);
}

// The German locale writes thousands with "." and decimals with ",": the
// mask's separators follow it. The locale is built for the test, because the
// machine need not have it installed.
class EditMaskGermanLocale : public testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/kqrt-locale-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    folder_ = pattern;
    const std::string command = "localedef -i de_DE -f UTF-8 " + folder_ + "/de_DE.UTF-8 >/dev/null 2>&1";
    const int status = std::system(command.c_str());
    // localedef answers 1 for warnings about the sources; the locale is still written.
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) <= 1) << command;
    struct stat info {};
    ASSERT_EQ(stat((folder_ + "/de_DE.UTF-8/LC_MONETARY").c_str(), &info), 0);
    // Kept as a string, because a later setlocale call may overwrite what the returned pointer
    // refers to.
    previous_ = std::setlocale(LC_MONETARY, nullptr);
    // Has to come before setlocale, which looks for the new locale in this folder.
    setenv("LOCPATH", folder_.c_str(), 1);
    ASSERT_NE(std::setlocale(LC_MONETARY, "de_DE.UTF-8"), nullptr);
  }
  void TearDown() override {
    std::setlocale(LC_MONETARY, previous_.c_str());
    unsetenv("LOCPATH");
    std::system(("rm -rf " + folder_).c_str());
  }

 private:
  std::string folder_;
  std::string previous_;
};

TEST_F(EditMaskGermanLocale, SeparatorsComeFromTheLocale) {
  const MaskSeparators german = CurrentMaskSeparators();
  EXPECT_EQ(german.thousands, uint32_t('.'));
  EXPECT_EQ(german.decimal, uint32_t(','));
  EXPECT_EQ(german.date, uint32_t('/'));
  EXPECT_EQ(german.time, uint32_t(':'));
  // A mask is always written with "," and "."; the locale decides which characters they stand for
  // in the text.
  EXPECT_TRUE(WalkMask("#,###.##", "1.234,56", german).accepted);
  EXPECT_FALSE(WalkMask("#,###.##", "1,234.56", german).accepted);
  EXPECT_EQ(WalkMask("#,###", "1", german).trailingLiterals, ".");
}

TEST(EditMaskSeparators, PlainLocaleGivesTheDefaults) {
  // Holds only while LC_MONETARY is the "C" locale that a program starts with, so the German
  // fixture has to restore it.
  const MaskSeparators c = CurrentMaskSeparators();
  EXPECT_EQ(c.thousands, uint32_t(','));
  EXPECT_EQ(c.decimal, uint32_t('.'));
}

}  // namespace
}  // namespace kq::test
