// Masked edits: random masks (every placeholder, case switches, escapes,
// separators, the reserved tilde, literals and ill-formed bytes) over random
// texts, edits and locale separators. Only a mask holding a tilde may stop
// the walk, accepted text walks the mask again as accepted, and the plan's
// selection stays inside its text.
#include "FuzzInput.h"
#include "kernel/strings/Unicode.h"
#include "text/EditMask.h"

namespace {

using namespace kq;
using namespace kq::fuzz;

const char* const kMaskPieces[] = {"#", "9", "?", "A", "a", "&", "C", ",", ".", "/", ":", ">", "<", "\\",
                                   "~", "(", ")", "-", " ", "x", "X", "\xC3\xA9", "\xE2\x82\xAC", "\xC3"};
// Some letters change their UTF-8 length with their case: U+017F takes two bytes, its capital S
// one. A lone C3 followed by a lone A9 joins into one character.
const char* const kTextPieces[] = {"0", "5", "9", "a", "Z", "x", "X", " ", ",", ".", "/", ":", "(", ")",
                                   "-", "#", "\t", "\x7F", "\xC3\xA9", "\xC3\x89", "\xC5\xBF", "\xE2\x84\xAA",
                                   "\xC4\xB1", "\xE2\x82\xAC", "\xF0\x9F\x98\x80", "\xC3", "\xA9"};
// The four picks are independent, so two roles can share a character, and a separator can equal a
// placeholder such as '#'.
const uint32_t kSeparators[] = {',', '.', '/', ':', ' ', 0xA0, 0x202F, '\'', '#', 'x'};

std::string Pieces(FuzzInput& in, const char* const* pieces, uint32_t count, uint32_t most) {
  std::string text;
  for (uint32_t n = in.Below(most); n > 0; --n) text += pieces[in.Below(count)];
  return text;
}

// A text of at most 23 one-character pieces ends before 40; the INT32 limits test the planner's
// sums for overflow.
int32_t Position(FuzzInput& in) {
  const int32_t choices[] = {-1, 0, 1, 2, 3, 5, 8, 13, 40, INT32_MAX, INT32_MIN};
  return in.Pick(choices);
}

// Counted as the run-time's decoder counts them: each ill-formed byte is one.
int32_t Characters(const std::string& text) {
  const uint8_t* cursor = reinterpret_cast<const uint8_t*>(text.data());
  const uint8_t* end = cursor + text.size();
  int32_t count = 0;
  for (; cursor < end; ++count) UTF8NextChar(&cursor, end);
  return count;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzInput in(data, size);
  const std::string mask = Pieces(in, kMaskPieces, sizeof kMaskPieces / sizeof *kMaskPieces, 24);
  MaskSeparators separators;
  separators.thousands = in.Pick(kSeparators);
  separators.decimal = in.Pick(kSeparators);
  separators.date = in.Pick(kSeparators);
  separators.time = in.Pick(kSeparators);
  const bool hasTilde = mask.find('~') != std::string::npos;

  MaskEditRequest request;
  request.oldText = Pieces(in, kTextPieces, sizeof kTextPieces / sizeof *kTextPieces, 24);
  request.start = Position(in);
  request.deleteCount = in.Flag() ? Position(in) : 0;
  request.insertPosition = Position(in);
  request.insertText = Pieces(in, kTextPieces, sizeof kTextPieces / sizeof *kTextPieces, 4);
  request.keepSelection = in.Flag();
  request.paneHasSelection = in.Flag();

  const MaskWalk walk = WalkMask(mask, request.oldText, separators);
  FUZZ_CHECK(!walk.tildeReached || hasTilde);
  if (!walk.tildeReached) {
    // Whether or not the old text was accepted, the text this walk returned must pass a second
    // walk unchanged.
    const MaskWalk again = WalkMask(mask, walk.text, separators);
    FUZZ_CHECK(again.accepted && again.text == walk.text);
    FUZZ_CHECK(again.textCharacters == walk.textCharacters);
  }

  const MaskEditPlan plan = PlanMaskedEdit(mask, request, separators);
  FUZZ_CHECK(!plan.tildeReached || hasTilde);
  if (plan.tildeReached) return 0;
  // This comes before any look at plan.refused: a refused edit must also leave a text that the
  // mask accepts.
  FUZZ_CHECK(WalkMask(mask, plan.newText, separators).accepted);
  // Selections count characters, not bytes: a new text of U+00E9 and U+20AC has five bytes but
  // length 2, so start 1 with length 1 fits and start 2 with length 1 does not.
  const int32_t length = Characters(plan.newText);
  FUZZ_CHECK(plan.selStart >= 0 && plan.selLength >= 0 && plan.selStart + plan.selLength <= length);
  FUZZ_CHECK(plan.setPane == (plan.newText != request.oldText));
  // The refused position counts from 1 within the candidate, not the new text. With three
  // characters 1 to 3 are valid; an empty candidate has no valid position, so it cannot be
  // refused.
  FUZZ_CHECK(!plan.refused || (plan.refusedPosition >= 1 && plan.refusedPosition <= Characters(plan.candidate)));
  return 0;
}
