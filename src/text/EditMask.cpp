/*
 * Walks a text against a mask and turns one user edit into a plan holding the new text, the
 * selection and any refusal. PlanMaskedEdit applies the deletion and then the insertion to a
 * candidate text, has WalkMask run a MaskWalker over it, and derives the plan from the outcome.
 * Texts are UTF-8 bytes while positions and counts are in characters, so small helpers convert
 * between the two. A caller must look at tildeReached first, because the plan is then left without
 * a new text.
 */
#include "text/EditMask.h"

#include <algorithm>
#include <vector>

#include "kernel/strings/Unicode.h"

namespace kq {
namespace {

// Any value but kNone also loosens the walk: mismatched literals, any character at 'A' and text
// beyond the mask's end are then accepted.
enum class CaseSwitch { kNone, kUpper, kLower };

std::vector<uint32_t> Characters(const std::string& text) {
  std::vector<uint32_t> characters;
  const uint8_t* cursor = reinterpret_cast<const uint8_t*>(text.data());
  const uint8_t* end = cursor + text.size();
  while (cursor < end) characters.push_back(UTF8NextChar(&cursor, end));
  return characters;
}

int32_t CharacterCount(const std::string& text) { return int32_t(Characters(text).size()); }

void AppendCharacter(std::string* text, uint32_t code) {
  uint8_t bytes[5];
  text->append(reinterpret_cast<const char*>(bytes), size_t(UTF8EncodeChar(code, bytes)));
}

// The byte offset of character index (clamped to the text).
size_t ByteOffset(const std::string& text, int32_t index) {
  const uint8_t* start = reinterpret_cast<const uint8_t*>(text.data());
  const uint8_t* cursor = start;
  UTF8AdvanceChars(&cursor, start + text.size(), index);
  return size_t(cursor - start);
}

bool IsDigit(uint32_t c) { return c >= '0' && c <= '9'; }
// ASCII letters only, so an accented letter does not satisfy '?'.
bool IsLetter(uint32_t c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
bool IsControl(uint32_t c) { return c < 0x20 || c == 0x7F; }

uint32_t CaseMapped(uint32_t c, CaseSwitch caseSwitch) {
  switch (caseSwitch) {
    case CaseSwitch::kUpper:
      return UnicodeToUpper(c);
    case CaseSwitch::kLower:
      return UnicodeToLower(c);
    default:
      return c;
  }
}

// A character keeps its class under a case switch: a mapping that would turn
// a non-ASCII character into an ASCII letter (long s, dotless i, the Kelvin
// sign) or that is not stable is not applied, so that accepted text walks the
// mask again the same way.
uint32_t Converted(uint32_t c, CaseSwitch caseSwitch) {
  const uint32_t mapped = CaseMapped(c, caseSwitch);
  const bool sameClass = (c < 0x80) == (mapped < 0x80);
  return sameClass && CaseMapped(mapped, caseSwitch) == mapped ? mapped : c;
}

// What a separator mask character stands for, or 0 when it is none.
uint32_t SeparatorFor(uint32_t maskCharacter, const MaskSeparators& separators) {
  switch (maskCharacter) {
    case ',':
      return separators.thousands;
    case '.':
      return separators.decimal;
    case '/':
      return separators.date;
    case ':':
      return separators.time;
    default:
      return 0;
  }
}

bool EndsTrailingLiterals(uint32_t c) {
  switch (c) {
    // The backslash is not listed because it introduces a literal, which CollectTrailingLiterals
    // unescapes.
    case '#': case '&': case '9': case '<': case '>': case '?': case 'A': case 'C': case 'a': case '~':
      return true;
    default:
      return false;
  }
}

enum class Step { kAccept, kSkip, kRefuse, kNextMaskCharacter };

// Serves one walk only: the mask index, case switch and result carry over from character to
// character and are not reset.
class MaskWalker {
 public:
  MaskWalker(const std::string& mask, const MaskSeparators& separators)
      : mMask(Characters(mask)), mSeparators(separators) {}

  MaskWalk Walk(const std::string& text) {
    for (uint32_t original : Characters(text)) {
      // A refusal returns the characters accepted so far: mask "##" with text "1x" leaves "1" and
      // accepted false.
      if (!TakeCharacter(original)) return mWalk;
    }
    // Running out of text is enough for acceptance, even with placeholders left, so "1" passes the
    // mask "##" while the user is still typing.
    mWalk.accepted = true;
    CollectTrailingLiterals();
    return mWalk;
  }

 private:
  // Tries mask characters from the mask index on until one accepts or refuses.
  bool TakeCharacter(uint32_t original) {
    for (;;) {
      // Converted afresh on each pass, because Test may just have changed the case: with mask ">?"
      // a 'b' first meets '>', then becomes 'B' and is taken by '?'.
      const uint32_t c = Converted(original, mCase);
      if (mIndex >= mMask.size()) {
        // Without a case switch the mask's length limits the text; with one, further characters
        // are kept.
        if (mCase == CaseSwitch::kNone) return false;
        Keep(c);
        return true;
      }
      uint32_t kept = 0;
      switch (Test(c, &kept)) {
        case Step::kAccept:
          Keep(kept);
          return true;
        case Step::kSkip:
        case Step::kNextMaskCharacter:
          // Test has already moved the index on, so the same character meets the next mask
          // character and the loop comes to an end.
          continue;
        case Step::kRefuse:
          return false;
      }
    }
  }

  void Keep(uint32_t c) {
    AppendCharacter(&mWalk.text, c);
    ++mWalk.textCharacters;
  }

  // Tests c against the mask character at the index, moving the index on
  // except where the walk ends; *kept is the character to keep on acceptance.
  Step Test(uint32_t c, uint32_t* kept) {
    const uint32_t m = mMask[mIndex];
    const bool switched = mCase != CaseSwitch::kNone;
    *kept = c;
    switch (m) {
      case '#':
        return Advance(IsDigit(c) ? Step::kAccept : Step::kRefuse, 1);
      case '9':
        // An optional digit gives up its place when the character does not fit: with mask "9-" the
        // text "-" skips '9' and matches the literal.
        return Advance(IsDigit(c) ? Step::kAccept : Step::kSkip, 1);
      case '?':
        return Advance(IsLetter(c) ? Step::kAccept : Step::kRefuse, 1);
      case 'A':
        return Advance(IsLetter(c) || IsDigit(c) || switched ? Step::kAccept : Step::kRefuse, 1);
      case 'a':
        return Advance(IsLetter(c) || IsDigit(c) ? Step::kAccept : Step::kSkip, 1);
      case '&':
      case 'C':
        return Advance(IsControl(c) ? Step::kSkip : Step::kAccept, 1);
      case '>':
        mCase = CaseSwitch::kUpper;
        return Advance(Step::kNextMaskCharacter, 1);
      case '<':
        mCase = CaseSwitch::kLower;
        return Advance(Step::kNextMaskCharacter, 1);
      case '~':
        mWalk.tildeReached = true;
        // The flag sets this apart from an ordinary refusal. It is raised only when a character of
        // the text gets as far as the tilde.
        return Step::kRefuse;
      case '\\':
        if (mIndex + 1 >= mMask.size()) return Step::kRefuse;
        // Width 2 passes the backslash and the escaped character together. No separator lookup is
        // made, so an escaped comma means a comma in every locale.
        return Literal(mMask[mIndex + 1], c, switched, 2, kept);
      default: {
        const uint32_t separator = SeparatorFor(m, mSeparators);
        return Literal(separator ? separator : m, c, switched, 1, kept);
      }
    }
  }

  // A literal keeps itself when it matches; under a case switch a mismatch
  // is accepted too, keeping the text's character.
  Step Literal(uint32_t literal, uint32_t c, bool switched, size_t width, uint32_t* kept) {
    if (c == literal) {
      *kept = literal;
      return Advance(Step::kAccept, width);
    }
    return Advance(switched ? Step::kAccept : Step::kRefuse, width);
  }

  Step Advance(Step step, size_t width) {
    if (step != Step::kRefuse) mIndex += width;
    return step;
  }

  void CollectTrailingLiterals() {
    // With default separators, mask "##/##" and text "12" leave the index at '/', which is
    // collected before '#' ends the loop.
    while (mIndex < mMask.size() && !EndsTrailingLiterals(mMask[mIndex])) {
      uint32_t literal = mMask[mIndex];
      if (literal == '\\') {
        if (mIndex + 1 >= mMask.size()) return;
        literal = mMask[++mIndex];
      } else if (const uint32_t separator = SeparatorFor(literal, mSeparators)) {
        literal = separator;
      }
      AppendCharacter(&mWalk.trailingLiterals, literal);
      ++mWalk.trailingCharacters;
      ++mIndex;
    }
  }

  const std::vector<uint32_t> mMask;
  const MaskSeparators mSeparators;
  size_t mIndex = 0;
  CaseSwitch mCase = CaseSwitch::kNone;
  MaskWalk mWalk;
};

std::string Left(const std::string& text, int32_t count) { return text.substr(0, ByteOffset(text, count)); }
std::string From(const std::string& text, int32_t index) { return text.substr(ByteOffset(text, index)); }

}  // namespace

MaskWalk WalkMask(const std::string& mask, const std::string& text, const MaskSeparators& separators) {
  return MaskWalker(mask, separators).Walk(text);
}

MaskEditPlan PlanMaskedEdit(const std::string& mask, const MaskEditRequest& request,
                            const MaskSeparators& separators) {
  MaskEditPlan plan;
  plan.candidate = request.oldText;
  int32_t position = std::clamp(request.insertPosition, 0, CharacterCount(plan.candidate));
  if (request.deleteCount != 0) {
    const int32_t length = CharacterCount(plan.candidate);
    const int32_t start = std::clamp(request.start, 0, length);
    // start is clamped before this, so the upper bound cannot be negative: start 3 and count 5 in
    // a text of 5 delete 2 characters.
    const int32_t count = std::clamp(request.deleteCount, 0, length - start);
    plan.candidate = Left(plan.candidate, start) + From(plan.candidate, start + count);
    if (!request.paneHasSelection) position = start;
    // A position kept from a selection was measured in the old text and may lie beyond the
    // shortened one.
    position = std::min(position, CharacterCount(plan.candidate));
  }
  if (!request.insertText.empty()) {
    plan.candidate = Left(plan.candidate, position) + request.insertText + From(plan.candidate, position);
  }
  const MaskWalk walk = WalkMask(mask, plan.candidate, separators);
  if (walk.tildeReached) {
    plan.tildeReached = true;
    return plan;
  }
  plan.newText = walk.text;
  int32_t inserted = CharacterCount(request.insertText);
  // A pure deletion gets no trailing literals; otherwise deleting the '/' of "12/" under "##/##"
  // would put it straight back.
  if (walk.accepted && (request.deleteCount < 1 || !request.insertText.empty())) {
    plan.newText += walk.trailingLiterals;
    inserted += walk.trailingCharacters;
  }
  const int32_t length = CharacterCount(plan.newText);
  if (request.keepSelection) {
    plan.selStart = std::min(position, length);
    plan.selLength = std::min(inserted, length - plan.selStart);
  } else {
    // The added literals count as inserted, so the caret lands after them: typing '2' after "1"
    // under "##/##" gives "12/" and 1 + 2 = 3.
    plan.selStart = std::min(position + inserted, length);
  }
  plan.setPane = plan.newText != request.oldText;
  plan.refused = !walk.accepted;
  // Typing '3' after "12" under "##" keeps two characters and reports position 3.
  plan.refusedPosition = walk.textCharacters + 1;
  return plan;
}

}  // namespace kq
