// The drawn alert window: its layout, measured in the system font, its
// drawing and the presses of its buttons.
#include "controls/MessageDialogImp.h"

#include <algorithm>

#include "graphics/Graphics.h"
#include "kernel/exceptions/RuntimeAssert.h"
#include "lang/StringFunctions.h"
#include "ui/Screen.h"

namespace kq {
namespace {

// Must equal kTextLeft plus kTextRightMargin, 58 + 10 = 68. The text is measured at the window's
// width less this and drawn between those two margins. If the sums differed, the lines would wrap
// differently from the measured height.
constexpr int32_t kMargins = 32 + 36;  // left and right of the text, the icon's column among them
constexpr int32_t kTextLeft = 32 + 10 + 16;
constexpr int32_t kTextTop = 12;
constexpr int32_t kTextRightMargin = 10;
constexpr int32_t kGap = 8;
constexpr int32_t kMinimumTextHeight = 32;
// With a text height of 32 the window is 100 high: the text ends at 44 and the buttons begin at
// 100 - 41 = 59, which leaves 15 pixels between them.
constexpr int32_t kTextToBottom = 68;  // the button row and the margins around it
constexpr int32_t kButtonPadding = 28;
// Captions up to 41 pixels wide get this width, since 41 + 28 = 69.
constexpr int32_t kMinimumButtonWidth = 69;
constexpr int32_t kButtonTopFromBottom = 41;
constexpr int32_t kButtonBottomFromBottom = 12;
constexpr int32_t kCentredPlacement = 5;
constexpr int32_t kFrameWithinParent = 10;
constexpr int32_t kFrameAlert = 3;

// The style holds a string made here, which the window's destructor releases.
TextStyle StyleNamed(const char* font) { return TextStyle{StringFromLiteral(font), 0, 0, 0, 0, 0.0f}; }

int32_t WidthOf(Graphics* graphics, TULOstring text) { return static_cast<int32_t>(graphics->StringWidth(text)); }

// An empty text takes no room, though the font would give it a line.
int32_t WrappedHeight(Graphics* graphics, TULOstring text, int32_t width) {
  return StringLength(text) > 0 ? graphics->StringHeight(text, width) : 0;
}

// Without a screen the width is 0. CandidateWidth then also gives 0, and the button row alone
// decides how wide the window is.
int32_t ScreenWidth() {
  RuntimeObjectHeader* screen = getScreen(0);
  if (!screen) return 0;
  const int32_t width = screenWidthGetter(screen, 0);
  RuntimeUnlockObject(screen);
  return width;
}

// A window at most eight tenths of the screen wide, for the longer text.
int32_t CandidateWidth(Graphics* graphics, const MessageDialogObject* dialog) {
  // Both texts are measured in the style the caller has set. On a screen 1000 pixels wide, a text
  // of 300 gives 368, while one of 900 gives 968, is cut to 800 and later wraps at 732.
  const int32_t textWidth = std::max(WidthOf(graphics, dialog->message), WidthOf(graphics, dialog->explanation));
  const int32_t candidate = textWidth + kMargins;
  const double limit = 0.8 * ScreenWidth();
  return candidate > limit ? static_cast<int32_t>(limit) : candidate;
}

// The captions are strings of the row's own, which the constructor releases after the buttons are
// made.
struct ButtonRow {
  TULOstring captions[3];  // by code: cancel, action, alternate; nil when not shown
  int32_t widths[3];
  int32_t total;
};

void MeasureButtons(Graphics* graphics, const MessageDialogObject* dialog, ButtonRow* row) {
  const TULOstring captions[3] = {dialog->cancelCaption, dialog->actionCaption, dialog->alternateCaption};
  row->total = 0;
  for (int32_t code = 0; code < 3; ++code) {
    row->captions[code] = nullptr;
    row->widths[code] = 0;
    if (!MessageDialogShowsButton(dialog, code)) continue;
    // The converted caption is both measured here and put on the button, so the width fits the
    // text that is handed over.
    row->captions[code] = CaptionWithConvertedAmpersands(captions[code]);
    row->widths[code] = std::max(WidthOf(graphics, row->captions[code]) + kButtonPadding, kMinimumButtonWidth);
    // The action button comes first in the row and brings no gap; the others each bring the gap
    // before them. Two buttons of 69 make 69 + 69 + 8 = 146.
    row->total += row->widths[code] + (code == kMessageDialogActionButton ? 0 : kGap);
  }
}

Rect ButtonRect(int32_t left, int32_t width, int32_t windowHeight) {
  Rect rect;
  SetRect(&rect, static_cast<int16_t>(left), static_cast<int16_t>(windowHeight - kButtonTopFromBottom),
          static_cast<int16_t>(left + width), static_cast<int16_t>(windowHeight - kButtonBottomFromBottom));
  return rect;
}

// Draw leaves out the icon for kMessageDialogNoIcon before calling this, so the default stands for
// the question icon and for codes not listed.
int32_t DrawnIconKind(int32_t icon) {
  switch (icon) {
    case kMessageDialogNote: return kIconNote;
    case kMessageDialogCaution: return kIconCaution;
    case kMessageDialogStop: return kIconStop;
    default: return kIconQuestion;
  }
}

// Gives a role to the button with this code. No button is a valid choice and does nothing; a code
// outside the range is reported and ignored. A valid code whose button is not shown finds nil and
// is passed over silently.
void ApplyRole(int32_t code, PushButton* const* buttons, const char* message, void (*apply)(PushButton*)) {
  if (code == kMessageDialogNoButton) return;
  if (code < kMessageDialogNoButton || code > kMessageDialogAlternateButton) {
    ReportFailure("../Common/MessageDialog", __LINE__, "false", message);
    return;
  }
  if (buttons[code]) apply(buttons[code]);
}

// A placeholder size: measuring the texts needs a Graphics, which needs the window to exist first.
Rect OneByOne() {
  Rect rect;
  SetRect(&rect, 0, 0, 1, 1);
  return rect;
}

}  // namespace

// The steps depend on each other: the texts and captions give the width, the width gives the
// wrapped heights, and those give the window's height, from whose bottom edge the buttons are
// placed.
MessageDialog::Imp::Imp(MessageDialogObject* dialog)
    : Window(dialog->title, OneByOne(), dialog->parentPane ? kFrameWithinParent : kFrameAlert, true, nullptr, false,
             false, 0, false),
      mDialog(dialog),
      mMessageStyle(StyleNamed("System")),
      mExplanationStyle(StyleNamed("SmallSystem")),
      mButtonStyle(StyleNamed("System")) {
  if (dialog->parentPane) {
    gtk_window_set_transient_for(GetGtkWindow(), static_cast<Window*>(dialog->parentPane)->GetGtkWindow());
  }
  Graphics* graphics = NewGraphicsGTK(this);
  graphics->SetTextStyle(mMessageStyle);
  const int32_t candidate = CandidateWidth(graphics, dialog);
  // Must come before the buttons are measured, so that default captions count in the widths and
  // reach the buttons.
  MessageDialogFillEmptyCaptions(dialog);
  ButtonRow row;
  MeasureButtons(graphics, dialog, &row);
  // The button row may push the window past the eight tenths limit, which holds for the texts
  // only.
  const int32_t width = std::max(row.total + kMargins, candidate);
  const int32_t textWidth = width - kMargins;
  const int32_t messageHeight = WrappedHeight(graphics, dialog->message, textWidth);
  // Each text is measured in the style that Draw uses for it, so the style changes between the two
  // heights.
  graphics->SetTextStyle(mExplanationStyle);
  const int32_t explanationHeight = WrappedHeight(graphics, dialog->explanation, textWidth);
  GraphicsDelete(graphics);
  // A message of 18 and an explanation of 30 make 18 + 8 + 30 = 56 and a window 124 high. A
  // message of 18 alone is raised to 32, the icon's height.
  const int32_t textHeight =
      std::max(explanationHeight > 0 ? messageHeight + kGap + explanationHeight : messageHeight, kMinimumTextHeight);
  const int32_t height = textHeight + kTextToBottom;

  Rect placed;
  SetRect(&placed, 0, 0, static_cast<int16_t>(width), static_cast<int16_t>(height));
  WindowPlaceOnScreen(&placed, kCentredPlacement, mFrameType);
  Move(placed.left, placed.top, false);
  Resize(width, height, false);
  // The first button realizes the window: it must be of its size by then, or
  // it starts at the buttons' own size and the size it takes later is lost.
  gtk_window_resize(GetGtkWindow(), width, height + WindowContentTop(this));

  SetRect(&mMessageRect, kTextLeft, kTextTop, static_cast<int16_t>(width - kTextRightMargin),
          static_cast<int16_t>(messageHeight + kTextTop));
  // Without an explanation this box has no height.
  SetRect(&mExplanationRect, kTextLeft, static_cast<int16_t>(mMessageRect.bottom + kGap),
          static_cast<int16_t>(width - kTextRightMargin),
          static_cast<int16_t>(mMessageRect.bottom + kGap + explanationHeight));

  // The row: action, then alternate, then cancel, eight pixels apart.
  Rect rects[3];
  // In a window 300 wide, two buttons of 69 start at 150 - 73 = 77. The action button spans 77 to
  // 146, and cancel begins after the gap at 154.
  const int32_t start = width / 2 - row.total / 2;
  rects[kMessageDialogActionButton] = ButtonRect(start, row.widths[kMessageDialogActionButton], height);
  int32_t next = rects[kMessageDialogActionButton].right + kGap;
  if (row.captions[kMessageDialogAlternateButton]) {
    rects[kMessageDialogAlternateButton] = ButtonRect(next, row.widths[kMessageDialogAlternateButton], height);
    next = rects[kMessageDialogAlternateButton].right + kGap;
  }
  // Worked out even when cancel is not shown; its width is then 0 and no button is made from it.
  rects[kMessageDialogCancelButton] = ButtonRect(next, row.widths[kMessageDialogCancelButton], height);

  // The theme decides how tall a button is.
  mActionButton = PushButtonNew(this, mButtonStyle, this, 0, rects[kMessageDialogActionButton],
                                row.captions[kMessageDialogActionButton]);
  GtkWidget* widget = mActionButton->GetWidget();
  gtk_widget_realize(widget);
  GtkRequisition requested;
  gtk_widget_size_request(widget, &requested);
  // The height the action button asks for is given to the whole row. The tops stay and the bottoms
  // move, so the other two are created with their final height and only the action button needs
  // new bounds.
  for (Rect& rect : rects) rect.bottom = static_cast<int16_t>(rect.top + requested.height);
  mActionButton->SetBounds(rects[kMessageDialogActionButton], false);
  if (row.captions[kMessageDialogAlternateButton]) {
    mAlternateButton = PushButtonNew(this, mButtonStyle, this, 0, rects[kMessageDialogAlternateButton],
                                     row.captions[kMessageDialogAlternateButton]);
  }
  if (row.captions[kMessageDialogCancelButton]) {
    mCancelButton = PushButtonNew(this, mButtonStyle, this, 0, rects[kMessageDialogCancelButton],
                                  row.captions[kMessageDialogCancelButton]);
  }
  for (TULOstring caption : row.captions) StringRelease(caption);

  // Ordered by button code, as ApplyRole indexes it.
  PushButton* const buttons[3] = {mCancelButton, mActionButton, mAlternateButton};
  ApplyRole(dialog->defaultButton, buttons,
            "The MessageDialog's default button behavior was assigned to an invalid button index",
            [](PushButton* button) {
              button->SetDefault(true);
              PaneTakeFocus(button);
            });
  ApplyRole(dialog->cancelBehaviour, buttons,
            "The MessageDialog's cancel button behavior was assigned to an invalid button index",
            [](PushButton* button) { button->SetCancel(true); });
  // Activation gives the focus back to the pane that had it last.
  if (dialog->defaultButton >= 0 && dialog->defaultButton <= 2 && buttons[dialog->defaultButton]) {
    // The same button that took the focus above, so activation does not move it elsewhere. The
    // range test comes first because the code for no button is negative and would index before the
    // array.
    mFocusPane = buttons[dialog->defaultButton];
  }
}

MessageDialog::Imp::~Imp() {
  StringRelease(mMessageStyle.fontName);
  StringRelease(mExplanationStyle.fontName);
  StringRelease(mButtonStyle.fontName);
}

// The texts and the icon are read from the dialog at each draw, so the dialog must outlive the
// window. The boxes keep the sizes measured in the constructor.
void MessageDialog::Imp::Draw(Graphics* graphics) {
  Window::Draw(graphics);
  if (mDialog->icon != kMessageDialogNoIcon) {
    graphics->DrawIcon(DrawnIconKind(mDialog->icon), mIconLeft, mIconTop, mIconSize, mIconSize);
  }
  graphics->SetTextStyle(mMessageStyle);
  graphics->DrawTextInBox(mDialog->message, mMessageRect, kAlignLeft);
  graphics->SetTextStyle(mExplanationStyle);
  graphics->DrawTextInBox(mDialog->explanation, mExplanationRect, kAlignLeft);
}

bool MessageDialog::Imp::CloseRequest() {
  // Set before hiding: hiding ends the modal run, after which the caller reads the result.
  mResult = kMessageDialogCancelButton;
  WindowHide(this);
  return true;
}

// Buttons are told apart by pointer. A pane that is none of the three leaves the result as it was
// but still hides the window.
void MessageDialog::Imp::ButtonPressed(SubPane* button) {
  if (button == mActionButton) mResult = kMessageDialogActionButton;
  if (button == mCancelButton) mResult = kMessageDialogCancelButton;
  if (button == mAlternateButton) mResult = kMessageDialogAlternateButton;
  WindowHide(this);
}

}  // namespace kq
