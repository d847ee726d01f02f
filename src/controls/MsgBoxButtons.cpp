/*
 * Decodes the number passed to MsgBox by masking out three independent fields and applying each to
 * the dialog. The low bits pick a row of a constant table, which supplies captions, visibility,
 * results and the default button; the icon field indexes a smaller table. Code 0x134 picks row 4,
 * Yes and No, with No as the default and the caution icon.
 */
#include "controls/MsgBoxButtons.h"

namespace kq {
namespace {

constexpr int32_t kNoButton = -1;
constexpr int32_t kNoIcon = -1;

struct Button {
  const char* caption;  // nil keeps the dialog's own caption
  int32_t result;
  bool shown;
};

// Every button has a result, even one that is not shown, so the three results are always set
// together.
struct ButtonSet {
  Button action, cancel, alternate;
  int32_t defaults[3];  // the default button for the default fields 0, 0x100 and 0x200
};

constexpr int32_t kAction = kMessageDialogActionButton;
constexpr int32_t kCancel = kMessageDialogCancelButton;
constexpr int32_t kAlternate = kMessageDialogAlternateButton;

// Indexed by the low four bits of the code.
constexpr ButtonSet kButtonSets[] = {
    {{nullptr, 1, true}, {nullptr, 2, false}, {nullptr, 5, false}, {kAction, kNoButton, kNoButton}},
    {{nullptr, 1, true}, {nullptr, 2, true}, {nullptr, 5, false}, {kAction, kCancel, kNoButton}},
    {{"Retry", 4, true}, {"Abort", 3, true}, {"Ignore", 5, true}, {kCancel, kAction, kAlternate}},
    {{"Yes", 6, true}, {"Cancel", 2, true}, {"No", 7, true}, {kAction, kAlternate, kCancel}},
    {{"Yes", 6, true}, {nullptr, 2, false}, {"No", 7, true}, {kAction, kAlternate, kNoButton}},
    {{"Retry", 4, true}, {"Cancel", 2, true}, {nullptr, 5, false}, {kAction, kCancel, kNoButton}},
};

// All bits of the field set, 0x300, means no default button. It would be index 3 in the defaults,
// one past their end, so it is handled apart.
constexpr int32_t kDefaultField = 0x300;
constexpr int32_t kIconField = 0x70;

// The old caption is released before it is replaced; nil leaves it alone.
void SetCaption(TULOstring* caption, const char* text) {
  if (!text) return;
  StringRelease(*caption);
  *caption = StringFromLiteral(text);
}

void ApplyButtonSet(MessageDialogObject* dialog, const ButtonSet& set, int32_t defaultField, int32_t* actionResult,
                    int32_t* cancelResult, int32_t* alternateResult) {
  SetCaption(&dialog->actionCaption, set.action.caption);
  SetCaption(&dialog->cancelCaption, set.cancel.caption);
  SetCaption(&dialog->alternateCaption, set.alternate.caption);
  dialog->hasCancelButton = set.cancel.shown;
  dialog->hasAlternateActionButton = set.alternate.shown;
  *actionResult = set.action.result;
  *cancelResult = set.cancel.result;
  *alternateResult = set.alternate.result;
  // The shift turns 0, 0x100 and 0x200 into 0, 1 and 2.
  if (defaultField != kDefaultField) dialog->defaultButton = set.defaults[defaultField >> 8];
}

// Fields beyond the listed icons leave the icon as it is.
void ApplyIcon(MessageDialogObject* dialog, int32_t iconField) {
  constexpr int32_t kIcons[] = {kNoIcon, kMessageDialogStop, kMessageDialogQuestion, kMessageDialogCaution,
                                kMessageDialogNote};
  const int32_t index = iconField >> 4;
  if (index < static_cast<int32_t>(sizeof kIcons / sizeof kIcons[0])) dialog->icon = kIcons[index];
}

}  // namespace

void MsgBoxConfigureButtons(MessageDialogObject* dialog, int32_t code, int32_t* actionResult, int32_t* cancelResult,
                            int32_t* alternateResult) {
  const int32_t defaultField = code & kDefaultField;
  // Done before the button set is looked up, so it also holds for codes whose low bits name no
  // set.
  if (defaultField == kDefaultField) dialog->defaultButton = kNoButton;
  const int32_t setIndex = code & 15;
  // Values 6 to 15 have no row: captions, visibility and results stay as the caller left them,
  // while the icon is still applied.
  if (setIndex < static_cast<int32_t>(sizeof kButtonSets / sizeof kButtonSets[0])) {
    ApplyButtonSet(dialog, kButtonSets[setIndex], defaultField, actionResult, cancelResult, alternateResult);
  }
  ApplyIcon(dialog, code & kIconField);
}

}  // namespace kq
