// The Mask of an edit field: the walk of a text against a mask and the plan of
// one masked edit, as pure code over UTF-8 bytes. The router applies a plan to
// its pane; the fuzzer and the table tests drive the same code without one.
#pragma once

#include <cstdint>
#include <string>

namespace kq {

// The characters that the mask's ",", ".", "/" and ":" stand for.
struct MaskSeparators {
  uint32_t thousands = ',';
  uint32_t decimal = '.';
  uint32_t date = '/';
  uint32_t time = ':';
};

// The current locale's separators, read once per edit (the first character of each).
MaskSeparators CurrentMaskSeparators();

// The outcome of walking a text against a mask. The accepted text is always
// well-formed UTF-8: an ill-formed byte of the text or the mask is kept as
// U+FFFD, so that accepted text walks again to the same answer.
struct MaskWalk {
  bool accepted = false;
  bool tildeReached = false;     // the walk met "~": the mask is unusable
  std::string text;              // the accepted characters, each as converted
  int32_t textCharacters = 0;
  std::string trailingLiterals;  // after a whole acceptance: the literals up to the next placeholder
  int32_t trailingCharacters = 0;
};

MaskWalk WalkMask(const std::string& mask, const std::string& text, const MaskSeparators& separators);

// One user edit as the pane reports it: delete deleteCount characters from
// start, then insert insertText at insertPosition (at start when the pane has
// no selection). Positions count characters and are clamped to the text.
struct MaskEditRequest {
  std::string oldText;
  int32_t start = 0;
  int32_t deleteCount = 0;
  int32_t insertPosition = 0;
  std::string insertText;
  bool keepSelection = false;
  bool paneHasSelection = false;
};

struct MaskEditPlan {
  bool tildeReached = false;   // raise instead of doing anything else
  std::string candidate;       // the text the edit would have produced
  std::string newText;         // what the field holds afterwards
  bool setPane = false;        // newText differs from the old text, byte for byte
  int32_t selStart = 0;
  int32_t selLength = 0;
  bool refused = false;
  int32_t refusedPosition = 0; // 1-based: accepted characters + 1
};

MaskEditPlan PlanMaskedEdit(const std::string& mask, const MaskEditRequest& request,
                            const MaskSeparators& separators);

// The message of the exception that a tilde in a mask raises.
inline constexpr char kMaskTildeMessage[] = "Invalid Mask.  The tilde character (~) is reserved for future use.";

}  // namespace kq
