// The message dialog object: its buttons' roles and the icon's range; the
// alert window that the run-time draws, its layout read back and its pixels
// from the X server, answered by the user's keys and clicks, each run with a
// result of its own.
#include <climits>
#include <functional>
#include <string>

#include "ControlsTestSupport.h"
#include "controls/MessageDialog.h"
#include "controls/MessageDialogImp.h"
#include "graphics/DrawingTestSupport.h"
#include "support/AssertRecorder.h"
#include "ui/Screen.h"
#include "ui/WindowList.h"
#include "kernel/objects/FieldAccessors.h"
#include "kernel/objects/ObjectIsaChecked.h"
#include "kernel/strings/StringUTF8Text.h"
#include "support/PointerMove.h"
#include "support/RaisedExceptions.h"

namespace kq::test {
namespace {

// Checks the message dialog at two levels: the object with its button roles, captions and icon,
// and the alert window that a modal run draws. Since a run blocks until it is answered, a test
// first queues an answer with AnswerLater, which polls from a timer until ShownAlert finds the
// settled window, then acts on it with keys, clicks or a delete event. Run then turns the returned
// button object back into its role code. Anything wanted from the window is copied out inside the
// answer, because the alert is over when Run returns.
RuntimeObjectHeader* NewDialog() { return ObjectDefinitionNewInstance(MessageDialogClassDefinition()); }

MessageDialogObject* Fields(RuntimeObjectHeader* dialog) { return reinterpret_cast<MessageDialogObject*>(dialog); }

// The button of a role, without the reference the getter adds.
RuntimeObjectHeader* Button(RuntimeObjectHeader* dialog, int32_t code) {
  RuntimeObjectHeader* button = MDButtonGetter(dialog, code);
  // Gives the getter's reference straight back, so the pointer is good only while the dialog, or
  // someone else, still holds the button.
  RuntimeUnlockObject(button);
  return button;
}

// Indexes that tell the one Boolean getter and setter of a button which of its three properties is
// meant.
constexpr int32_t kVisible = 0, kDefault = 1, kCancel = 2;

std::string Caption(RuntimeObjectHeader* button) {
  TULOstring caption = MDBCaptionGetter(button, 0);
  // The text is copied before the getter's string is released; the order matters, as the string
  // may be gone afterwards.
  const std::string text = StringUTF8Text(caption);
  StringRelease(caption);
  return text;
}

void SetCaption(RuntimeObjectHeader* button, const char* text) {
  TULOstring caption = StringFromLiteral(text);
  MDBCaptionSetter(button, 0, caption);
  StringRelease(caption);
}

void SetMessage(RuntimeObjectHeader* dialog, const char* text) {
  TULOstring message = StringFromLiteral(text);
  // This setter finds the string field by its byte offset in the object, so the offset must name a
  // string field of MessageDialogObject.
  SSToStringSetter(dialog, offsetof(MessageDialogObject, message), message);
  StringRelease(message);
}

TEST(MessageDialogObject, StartsWithOnlyTheActionButtonAsDefaultAndCancelAsEscape) {
  RuntimeObjectHeader* dialog = NewDialog();
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(Fields(dialog)->icon, kMessageDialogNote);
  EXPECT_EQ(Fields(dialog)->layoutStyle, 1);
  EXPECT_EQ(Fields(dialog)->shownByMsgBox, 0);
  const struct {
    int32_t code;
    const char* className;
    bool visible, isDefault, isCancel;
  } buttons[] = {{kMessageDialogActionButton, "_ActionButton", true, true, false},
                 {kMessageDialogCancelButton, "_CancelButton", false, false, true},
                 {kMessageDialogAlternateButton, "_AlternateActionButton", false, false, false}};
  for (const auto& b : buttons) {
    RuntimeObjectHeader* button = Button(dialog, b.code);
    ASSERT_NE(button, nullptr) << b.className;
    EXPECT_EQ(TextOf(button->classPtr->name), b.className);
    EXPECT_TRUE(ObjectIsaChecked(button, MessageDialogButtonClassDefinition(), false)) << b.className;
    EXPECT_EQ(MDBBooleanGetter(button, kVisible), b.visible) << b.className;
    EXPECT_EQ(MDBBooleanGetter(button, kDefault), b.isDefault) << b.className;
    EXPECT_EQ(MDBBooleanGetter(button, kCancel), b.isCancel) << b.className;
    EXPECT_EQ(Caption(button), "") << b.className;
  }
  // The codes just outside the three roles and the two int32_t extremes give nil, so a caller may
  // pass an unchecked code but must check the answer.
  for (int32_t code : {-1, 3, INT_MIN, INT_MAX}) EXPECT_EQ(MDButtonGetter(dialog, code), nullptr) << code;
  EXPECT_EQ(MDButtonGetter(nullptr, kMessageDialogActionButton), nullptr);
  RuntimeUnlockObject(dialog);
}

TEST(MessageDialogObject, ClassesHaveTheirSizesAndSuperclass) {
  // The sizes are fixed numbers: adding, removing or widening a field in either object fails here
  // and needs a deliberate change.
  EXPECT_EQ(MessageDialogClassDefinition()->objectSize, 704u);
  EXPECT_EQ(MessageDialogButtonClassDefinition()->objectSize, 32u);
  for (ObjectDefinition* role :
       {ActionButtonClassDefinition(), CancelButtonClassDefinition(), AlternateActionButtonClassDefinition()}) {
    EXPECT_EQ(role->super, MessageDialogButtonClassDefinition());
    // The same 32 bytes as the superclass, so the role classes add no fields of their own.
    EXPECT_EQ(role->objectSize, 32u);
  }
}

TEST(MessageDialogObject, ButtonsSetVisibilityDefaultAndCancelRoles) {
  RuntimeObjectHeader* dialog = NewDialog();
  RuntimeObjectHeader* action = Button(dialog, kMessageDialogActionButton);
  RuntimeObjectHeader* cancel = Button(dialog, kMessageDialogCancelButton);
  RuntimeObjectHeader* alternate = Button(dialog, kMessageDialogAlternateButton);

  MDBBooleanSetter(action, kVisible, false);
  EXPECT_TRUE(MDBBooleanGetter(action, kVisible)) << "the action button is always shown";
  MDBBooleanSetter(cancel, kVisible, true);
  MDBBooleanSetter(alternate, kVisible, true);
  EXPECT_TRUE(Fields(dialog)->hasCancelButton);
  EXPECT_TRUE(Fields(dialog)->hasAlternateActionButton);

  // The default role is one code kept in the dialog, not a flag on each button. Giving it to the
  // cancel button therefore takes it from the action button without another call.
  MDBBooleanSetter(cancel, kDefault, true);
  EXPECT_EQ(Fields(dialog)->defaultButton, kMessageDialogCancelButton);
  EXPECT_FALSE(MDBBooleanGetter(action, kDefault));
  MDBBooleanSetter(action, kDefault, false);
  EXPECT_EQ(Fields(dialog)->defaultButton, kMessageDialogNoButton) << "false clears whichever button it is set on";
  EXPECT_FALSE(MDBBooleanGetter(cancel, kDefault));

  MDBBooleanSetter(alternate, kCancel, true);
  EXPECT_EQ(Fields(dialog)->cancelBehaviour, kMessageDialogAlternateButton);
  EXPECT_TRUE(MDBBooleanGetter(alternate, kCancel));
  // The cancel role follows the same rule: the action button does not hold it, yet setting it to
  // false there takes it from the alternate button.
  MDBBooleanSetter(action, kCancel, false);
  EXPECT_EQ(Fields(dialog)->cancelBehaviour, kMessageDialogNoButton);

  SetCaption(alternate, "Don't Save");
  EXPECT_EQ(Caption(alternate), "Don't Save");
  // The caption set through the button is stored in the dialog's own field, which is why a button
  // without a dialog has no caption to give.
  EXPECT_EQ(StringUTF8Text(Fields(dialog)->alternateCaption), "Don't Save");
  EXPECT_EQ(Caption(action), "");
  RuntimeUnlockObject(dialog);
}

TEST(MessageDialogObject, AButtonOutlivingItsDialogAnswersAsOneWithout) {
  RuntimeObjectHeader* dialog = NewDialog();
  // Calls the getter directly instead of Button, to keep the reference that lets the button live
  // on after the dialog is released.
  RuntimeObjectHeader* cancel = MDButtonGetter(dialog, kMessageDialogCancelButton);
  MDBBooleanSetter(cancel, kVisible, true);
  RuntimeUnlockObject(dialog);
  EXPECT_FALSE(MDBBooleanGetter(cancel, kVisible));
  EXPECT_FALSE(MDBBooleanGetter(cancel, kCancel));
  // With the dialog gone there is nowhere to store a role or a caption; both setters have to
  // return without effect, and the caption read next is still empty.
  MDBBooleanSetter(cancel, kDefault, true);
  SetCaption(cancel, "late");
  EXPECT_EQ(Caption(cancel), "");
  RuntimeUnlockObject(cancel);
  EXPECT_FALSE(MDBBooleanGetter(nullptr, kVisible));
  EXPECT_EQ(Caption(nullptr), "");
}

TEST(MessageDialogObject, IconOutsideItsRangeRaisesAndKeepsTheIcon) {
  RuntimeObjectHeader* dialog = NewDialog();
  RecordRaises raises;
  // The accepted range is -1 to 3, both ends included. The loop finishes on 3, the value that the
  // rejected icons below must leave in place.
  for (int32_t icon : {-1, 0, 1, 2, 3}) {
    MDIconSetter(dialog, offsetof(MessageDialogObject, icon), icon);
    EXPECT_EQ(Fields(dialog)->icon, icon);
  }
  EXPECT_TRUE(RecordRaises::Take().empty());
  for (int32_t icon : {4, -2, INT_MIN, INT_MAX}) {
    MDIconSetter(dialog, offsetof(MessageDialogObject, icon), icon);
    EXPECT_EQ(Fields(dialog)->icon, kMessageDialogQuestion) << icon;
    // Take hands over the raises recorded so far and empties the record, so each pass sees exactly
    // the one raise of its own setter call.
    const auto raised = RecordRaises::Take();
    ASSERT_EQ(raised.size(), 1u) << icon;
    EXPECT_EQ(raised[0].className, "OutOfBoundsException");
    EXPECT_EQ(raised[0].message, "The integer value " + std::to_string(icon) +
                                     " is not in the range of enumerated icons for the MessageDialog class.");
  }
  RuntimeUnlockObject(dialog);
}

// The drawn alert on the screen whose message is the text, nil while there is none.
MessageDialog::Imp* ShownAlert(const std::string& message) {
  for (uint32_t i = 0; i < WindowListCount(); ++i) {
    // The window list also holds windows of other kinds; the cast gives null for those and the
    // search moves on.
    auto* imp = dynamic_cast<MessageDialog::Imp*>(WindowListAt(i));
    // Tests run the same dialog several times with one message. An alert that is already closing
    // is passed over so that the next answer goes to the new window and not to the old one.
    if (!imp || imp->mClosing || StringUTF8Text(imp->mDialog->message) != message) continue;
    GdkWindow* shown = GTK_WIDGET(imp->GetGtkWindow())->window;
    // Until the server shows it, its pixels read back black, which no theme's background is.
    // The window manager may show it at another size first; the user answers it once it has settled.
    const GtkAllocation& content = imp->GetWidget()->allocation;
    const bool settled = content.width == imp->mWidth && content.height == imp->mHeight;
    // The pixel is read last, after the checks that the window exists, is viewable and has its
    // final size, because reading from a window that is not yet on the screen is of no use.
    if (shown && gdk_window_is_viewable(shown) && settled && PixelAt(shown, 1, 1) != kBlack) return imp;
  }
  return nullptr;
}

// The area's bytes, one string per row, for exact comparison.
std::vector<std::string> RawRows(GdkDrawable* drawable, int32_t left, int32_t top, int32_t width, int32_t height) {
  std::vector<std::string> rows;
  GdkPixbuf* area =
      gdk_pixbuf_get_from_drawable(nullptr, drawable, gdk_colormap_get_system(), left, top, 0, 0, width, height);
  // A failed read gives no rows at all, so callers must compare the row counts before they index
  // into the result.
  if (!area) return rows;
  const int channels = gdk_pixbuf_get_n_channels(area);
  for (int32_t y = 0; y < height; ++y) {
    // Rows are found by the rowstride, which can be larger than the width times the channels
    // because of padding: two pixels of three bytes take 6 bytes, but the next row may start at
    // byte 8.
    const guchar* row = gdk_pixbuf_get_pixels(area) + y * gdk_pixbuf_get_rowstride(area);
    std::string bytes;
    // Three bytes are taken per pixel whatever the channel count, so an alpha byte never enters
    // the comparison.
    for (int32_t x = 0; x < width; ++x) bytes.append(reinterpret_cast<const char*>(row + x * channels), 3);
    rows.push_back(bytes);
  }
  g_object_unref(area);
  return rows;
}

std::string WindowId(Window* window) { return std::to_string(GDK_WINDOW_XID(GTK_WIDGET(window->GetGtkWindow())->window)); }

void PressKeyIn(Window* alert, const std::string& key) {
  const std::string xid = WindowId(alert);
  // The --sync option makes xdotool wait until the window is active before it sends the key;
  // without it the key could arrive while another window has the focus.
  EXPECT_TRUE(Shell("xdotool windowactivate --sync " + xid + " key --window " + xid + " " + key)) << key;
}

void ClickOn(Window* alert, Pane* button) {
  gint x = 0, y = 0;
  // The origin is in screen coordinates while a button's bounds are in the content's, so the
  // content's top within the window is added below. A button from 100 to 169 is clicked (100 +
  // 169) / 2 = 134 pixels right of the origin.
  gdk_window_get_origin(GTK_WIDGET(alert->GetGtkWindow())->window, &x, &y);
  const Rect& b = button->mBounds;
  x += (b.left + b.right) / 2;
  y += WindowContentTop(alert) + (b.top + b.bottom) / 2;
  EXPECT_TRUE(Shell("xdotool windowactivate --sync " + WindowId(alert) + " " + PointerMove(x, y) + " click 1"));
}

void PressCloseBox(Window* alert) {
  GdkEvent* event = gdk_event_new(GDK_DELETE);
  // gdk_event_free drops a reference on the event's window, so the event must be given one of its
  // own; otherwise the window would lose a reference that belongs to GTK.
  event->any.window = GDK_WINDOW(g_object_ref(GTK_WIDGET(alert->GetGtkWindow())->window));
  gtk_main_do_event(event);
  gdk_event_free(event);
}

// What the user does to the alert of a message once it is on the screen.
struct Answer {
  std::string message;
  std::function<void(MessageDialog::Imp*)> act;
};

gboolean AnswerWhenShown(gpointer data) {
  auto* answer = static_cast<Answer*>(data);
  MessageDialog::Imp* alert = ShownAlert(answer->message);
  // TRUE keeps the timer going for another look; FALSE, after the act, removes it, so an answer is
  // given once.
  if (!alert) return TRUE;
  // The act may run a whole nested dialog before it returns. GLib does not dispatch a timeout
  // source again while its callback is running, so this answer is not given twice, and it is
  // deleted only when the act is over.
  answer->act(alert);
  delete answer;
  return FALSE;
}

void AnswerLater(const std::string& message, std::function<void(MessageDialog::Imp*)> act) {
  // Must be called before the run that it answers, since that run blocks. The timer looks every 20
  // milliseconds, and AnswerWhenShown deletes the Answer once it has been used.
  g_timeout_add(20, AnswerWhenShown, new Answer{message, std::move(act)});
}

std::function<void(MessageDialog::Imp*)> PressKey(const std::string& key) {
  // The key is captured by value because the lambda is called from the timer, long after the
  // caller's string may have gone.
  return [key](MessageDialog::Imp* alert) { PressKeyIn(alert, key); };
}

class MessageDialogRun : public StandardControlTest {
 protected:
  void SetUp() override {
    StandardControlTest::SetUp();
    // A skip in the base SetUp returns only from that function, so it is tested here before
    // anything is made for the dialog.
    if (IsSkipped()) return;
    dialog_ = Keep(NewDialog());
    SetMessage(dialog_, "Save changes?");
  }

  // Runs the dialog and answers which role the returned button has.
  int32_t Run(RuntimeObjectHeader* dialog, RuntimeObjectHeader* parent = nullptr) {
    RuntimeObjectHeader* pressed =
        parent ? MessageDialogShowModalWithin(dialog, parent) : MessageDialogShowModal(dialog);
    int32_t code = kMessageDialogNoButton;
    for (int32_t role : {kMessageDialogActionButton, kMessageDialogCancelButton, kMessageDialogAlternateButton}) {
      // The run returns one of the dialog's own button objects, so identity decides the role. Nil
      // matches nothing and leaves kMessageDialogNoButton.
      if (pressed && pressed == Button(dialog, role)) code = role;
    }
    // The run's reference is released only after the comparisons, which need the pointer to be
    // still that of the pressed button.
    RuntimeUnlockObject(pressed);
    return code;
  }

  void ShowCancelAndAlternate() {
    MDBBooleanSetter(Button(dialog_, kMessageDialogCancelButton), kVisible, true);
    MDBBooleanSetter(Button(dialog_, kMessageDialogAlternateButton), kVisible, true);
    SetCaption(Button(dialog_, kMessageDialogAlternateButton), "Don't Save");
  }

  RuntimeObjectHeader* dialog_ = nullptr;
};

// What the window's layout was while it was shown.
struct SeenLayout {
  int32_t width = 0, height = 0, contentWidth = 0, contentHeight = 0;
  Rect message{}, explanation{}, action{}, cancel{}, alternate{};
  bool hasCancel = false, hasAlternate = false, actionIsDefault = false;
  int32_t requestedButtonHeight = 0;
};

// Copies values and no pointers, since the expectations are checked after the run. A button that
// is not shown has a null pointer in the window; its flag stays false and its rectangle stays
// zero.
SeenLayout LayoutOf(MessageDialog::Imp* alert) {
  SeenLayout seen;
  seen.width = alert->mWidth;
  seen.height = alert->mHeight;
  seen.contentWidth = alert->GetWidget()->allocation.width;
  seen.contentHeight = alert->GetWidget()->allocation.height;
  seen.message = alert->mMessageRect;
  seen.explanation = alert->mExplanationRect;
  seen.action = alert->mActionButton->mBounds;
  seen.hasCancel = alert->mCancelButton != nullptr;
  seen.hasAlternate = alert->mAlternateButton != nullptr;
  if (seen.hasCancel) seen.cancel = alert->mCancelButton->mBounds;
  if (seen.hasAlternate) seen.alternate = alert->mAlternateButton->mBounds;
  seen.actionIsDefault = alert->GetDefaultButton() == alert->mActionButton;
  GtkRequisition requested;
  // The natural height of a button depends on the theme and font, so the tests compare with what
  // GTK asks for instead of a fixed number.
  gtk_widget_size_request(alert->mActionButton->GetWidget(), &requested);
  seen.requestedButtonHeight = requested.height;
  return seen;
}

int32_t Width(const Rect& r) { return r.right - r.left; }

TEST_F(MessageDialogRun, AMessageAloneShowsOneCentredOKButtonThatReturnAnswers) {
  SetMessage(dialog_, "x");
  SeenLayout seen;
  AnswerLater("x", [&seen](MessageDialog::Imp* alert) {
    seen = LayoutOf(alert);
    PressKeyIn(alert, "Return");
  });
  EXPECT_EQ(Run(dialog_), kMessageDialogActionButton);
  EXPECT_FALSE(seen.hasCancel);
  EXPECT_FALSE(seen.hasAlternate);
  EXPECT_TRUE(seen.actionIsDefault);
  EXPECT_GE(seen.width, 32 + 36 + 69);
  EXPECT_EQ(seen.contentWidth, seen.width);
  EXPECT_EQ(seen.contentHeight, seen.height);
  // With 32 as the least text height, the window is 32 + 68 = 100 high and the button's top is at
  // 100 - 41 = 59.
  EXPECT_EQ(seen.height, 32 + 68) << "a one-line message is shorter than the least text height";
  EXPECT_EQ(Width(seen.action), 69);
  // Both halves are rounded down on their own, so the expression must stay in this form: for a
  // width of 137 it gives 68 - 34 = 34.
  EXPECT_EQ(seen.action.left, seen.width / 2 - 69 / 2);
  EXPECT_EQ(seen.action.top, seen.height - 41);
  EXPECT_EQ(seen.action.bottom, seen.action.top + seen.requestedButtonHeight);
  EXPECT_EQ(seen.message.left, 58);
  EXPECT_EQ(seen.message.top, 12);
  EXPECT_EQ(seen.message.right, seen.width - 10);
  EXPECT_EQ(seen.explanation.top, seen.message.bottom + 8);
  EXPECT_EQ(seen.explanation.bottom, seen.explanation.top) << "no explanation, no room for one";
  EXPECT_EQ(StringUTF8Text(Fields(dialog_)->actionCaption), "OK");
}

TEST_F(MessageDialogRun, ThreeButtonsRunActionAlternateCancelEightPixelsApartAndCentred) {
  ShowCancelAndAlternate();
  SeenLayout seen;
  AnswerLater("Save changes?", [&seen](MessageDialog::Imp* alert) {
    seen = LayoutOf(alert);
    // A new dialog's cancel role is on the cancel button, so Escape is enough to return it here.
    PressKeyIn(alert, "Escape");
  });
  EXPECT_EQ(Run(dialog_), kMessageDialogCancelButton);
  ASSERT_TRUE(seen.hasCancel && seen.hasAlternate);
  EXPECT_EQ(seen.alternate.left, seen.action.right + 8);
  EXPECT_EQ(seen.cancel.left, seen.alternate.right + 8);
  for (const Rect& button : {seen.action, seen.alternate, seen.cancel}) {
    EXPECT_GE(Width(button), 69);
    EXPECT_EQ(button.top, seen.height - 41);
    EXPECT_EQ(button.bottom, button.top + seen.requestedButtonHeight);
  }
  // The row is centred as a whole. Three buttons of 69 make 3 * 69 + 2 * 8 = 223; in a window 300
  // wide the first starts at 150 - 111 = 39. The window may not be narrower than 223 + 32 + 36 =
  // 291.
  const int32_t total = seen.cancel.right - seen.action.left;
  EXPECT_EQ(seen.action.left, seen.width / 2 - total / 2);
  EXPECT_GE(seen.width, total + 32 + 36);
}

TEST_F(MessageDialogRun, ALongMessageWrapsInEightTenthsOfTheScreenAndTheExplanationFollows) {
  std::string longText;
  // Sixty sentences of 45 characters make 2700, meant to be far wider than the limit so that the
  // text has to wrap.
  for (int i = 0; i < 60; ++i) longText += "The quick brown fox jumps over the lazy dog. ";
  SetMessage(dialog_, longText.c_str());
  TULOstring explanation = StringFromLiteral("Nothing was saved.");
  SSToStringSetter(dialog_, offsetof(MessageDialogObject, explanation), explanation);
  StringRelease(explanation);
  SeenLayout seen;
  AnswerLater(longText, [&seen](MessageDialog::Imp* alert) {
    seen = LayoutOf(alert);
    PressKeyIn(alert, "Return");
  });
  EXPECT_EQ(Run(dialog_), kMessageDialogActionButton);
  RuntimeObjectHeader* screen = getScreen(0);
  // The product is cut down to a whole pixel, not rounded: a screen 1366 wide gives 1092.8 and so
  // a limit of 1092.
  const int32_t limit = static_cast<int32_t>(0.8 * screenWidthGetter(screen, 0));
  RuntimeUnlockObject(screen);
  EXPECT_EQ(seen.width, limit);
  const int32_t messageHeight = seen.message.bottom - seen.message.top;
  const int32_t explanationHeight = seen.explanation.bottom - seen.explanation.top;
  EXPECT_GT(messageHeight, 2 * explanationHeight) << "the message wraps to several lines";
  EXPECT_GT(explanationHeight, 0);
  EXPECT_EQ(seen.explanation.top, seen.message.bottom + 8);
  // An explanation adds its height and the gap of 8: a message of 100 and an explanation of 17
  // make 100 + 8 + 17 + 68 = 193.
  EXPECT_EQ(seen.height, messageHeight + 8 + explanationHeight + 68);
}

// The icon and the texts are drawn by the window itself: what the X server
// shows of them equals the same drawing made off the screen over the
// window's background.
TEST_F(MessageDialogRun, TheIconAndTextsOnTheScreenAreThoseTheWindowDraws) {
  TULOstring explanation = StringFromLiteral("Your changes will be lost.");
  SSToStringSetter(dialog_, offsetof(MessageDialogObject, explanation), explanation);
  StringRelease(explanation);
  MDIconSetter(dialog_, offsetof(MessageDialogObject, icon), kMessageDialogCaution);
  std::vector<std::string> onScreen, drawn;
  int32_t iconPixelsUnlikeBackground = 0;
  AnswerLater("Save changes?", [&](MessageDialog::Imp* alert) {
    GdkWindow* shown = GTK_WIDGET(alert->GetGtkWindow())->window;
    // Pending redraws are carried out and the display is left to settle first, so that the pixels
    // read below are those of the finished drawing.
    gdk_window_process_all_updates();
    SettleDisplay();
    const int32_t top = WindowContentTop(alert);
    const int32_t width = alert->mWidth;
    // The compared area stops at the top of the buttons, which are GTK widgets and not part of the
    // window's own drawing.
    const int32_t height = alert->mActionButton->mBounds.top;
    // A point of the content left of and above the icon at 10,12 and the message at 58,12, so its
    // colour is the plain background.
    const uint32_t background = PixelAt(shown, 1, top + 1);
    auto* surface = new DrawablePane(RectOf(0, 0, width, height), 24);
    Graphics* graphics = surface->NewGraphics();
    // The background goes down first and the colour is then set back to black for the texts; in
    // any other order the fill would cover the drawing or the texts would vanish in it.
    graphics->SetForeColor(RGBColorFromRGB(background));
    graphics->PaintRect(RectOf(0, 0, width, height));
    graphics->SetForeColor(kBlackColor);
    graphics->DrawIcon(kIconCaution, 10, 12, 32, 32);
    graphics->SetTextStyle(alert->mMessageStyle);
    graphics->DrawTextInBox(alert->mDialog->message, alert->mMessageRect, kAlignLeft);
    graphics->SetTextStyle(alert->mExplanationStyle);
    graphics->DrawTextInBox(alert->mDialog->explanation, alert->mExplanationRect, kAlignLeft);
    onScreen = RawRows(shown, 0, top, width, height);
    drawn = RawRows(surface->GetPixmap(), 0, 0, width, height);
    for (int32_t y = 12; y < 44; ++y) {
      // Counts over the icon's own 32 by 32 pixels, 10 to 41 across and 12 to 43 down. Without
      // this count the comparison would also pass if the icon were absent from both drawings.
      for (int32_t x = 10; x < 42; ++x) iconPixelsUnlikeBackground += PixelAt(shown, x, top + y) != background;
    }
    GraphicsDelete(graphics);
    DrawableUnlock(surface);
    // The key comes last because it ends the run, and everything above still reads the alert.
    PressKeyIn(alert, "Return");
  });
  EXPECT_EQ(Run(dialog_), kMessageDialogActionButton);
  EXPECT_GT(iconPixelsUnlikeBackground, 100) << "the caution icon is drawn";
  ASSERT_EQ(onScreen.size(), drawn.size());
  for (size_t row = 0; row < drawn.size(); ++row) EXPECT_EQ(onScreen[row], drawn[row]) << "row " << row;
}

TEST_F(MessageDialogRun, EachButtonClickedReturnsItsOwnObject) {
  ShowCancelAndAlternate();
  // Pointers to members, because the window does not exist yet when its answer is queued and each
  // run shows a new one; the lambda applies the pointer to the alert it is given.
  PushButton* MessageDialog::Imp::*const buttons[] = {&MessageDialog::Imp::mAlternateButton,
                                                      &MessageDialog::Imp::mActionButton,
                                                      &MessageDialog::Imp::mCancelButton};
  const int32_t codes[] = {kMessageDialogAlternateButton, kMessageDialogActionButton, kMessageDialogCancelButton};
  for (int i = 0; i < 3; ++i) {
    AnswerLater("Save changes?", [button = buttons[i]](MessageDialog::Imp* alert) { ClickOn(alert, alert->*button); });
    EXPECT_EQ(Run(dialog_), codes[i]) << i;
  }
}

TEST_F(MessageDialogRun, ButtonsWithoutCaptionsShowAndKeepTheDefaultOnes) {
  MDBBooleanSetter(Button(dialog_, kMessageDialogCancelButton), kVisible, true);
  MDBBooleanSetter(Button(dialog_, kMessageDialogAlternateButton), kVisible, true);
  // Moves the default role to the alternate button, so Return gives a result other than the action
  // button's.
  MDBBooleanSetter(Button(dialog_, kMessageDialogAlternateButton), kDefault, true);
  std::string captions;
  AnswerLater("Save changes?", [&captions](MessageDialog::Imp* alert) {
    for (PushButton* button : {alert->mActionButton, alert->mAlternateButton, alert->mCancelButton}) {
      captions += std::string(gtk_label_get_text(GTK_LABEL(gtk_bin_get_child(GTK_BIN(button->GetWidget()))))) + ";";
    }
    PressKeyIn(alert, "Return");
  });
  EXPECT_EQ(Run(dialog_), kMessageDialogAlternateButton);
  EXPECT_EQ(captions, "OK;Alternate Action;Cancel;");
  // After the run the object itself holds the captions that were shown, so a default caption is
  // written back and does not live only in the window.
  EXPECT_EQ(Caption(Button(dialog_, kMessageDialogActionButton)), "OK");
  EXPECT_EQ(Caption(Button(dialog_, kMessageDialogCancelButton)), "Cancel");
  EXPECT_EQ(Caption(Button(dialog_, kMessageDialogAlternateButton)), "Alternate Action");
}

TEST_F(MessageDialogRun, ReturnPressesTheDefaultButtonWhereverTheFocusIs) {
  ShowCancelAndAlternate();
  for (int32_t role : {kMessageDialogCancelButton, kMessageDialogAlternateButton, kMessageDialogActionButton}) {
    // Setting the role on one button takes it from the previous one, so the same dialog can run
    // again without a reset.
    MDBBooleanSetter(Button(dialog_, role), kDefault, true);
    AnswerLater("Save changes?", PressKey("Return"));
    EXPECT_EQ(Run(dialog_), role);
  }
}

TEST_F(MessageDialogRun, EscapePressesTheButtonWithTheCancelRole) {
  ShowCancelAndAlternate();
  for (int32_t role : {kMessageDialogCancelButton, kMessageDialogAlternateButton, kMessageDialogActionButton}) {
    MDBBooleanSetter(Button(dialog_, role), kCancel, true);
    AnswerLater("Save changes?", PressKey("Escape"));
    EXPECT_EQ(Run(dialog_), role);
  }
}

TEST_F(MessageDialogRun, WithoutACancelRoleEscapeDoesNothing) {
  MDBBooleanSetter(Button(dialog_, kMessageDialogCancelButton), kVisible, true);
  MDBBooleanSetter(Button(dialog_, kMessageDialogCancelButton), kCancel, false);
  AnswerLater("Save changes?", [](MessageDialog::Imp* alert) {
    PressKeyIn(alert, "Escape");
    // Return is queued only after Escape was sent. Getting the action button's result therefore
    // shows that the alert was still open and that Escape had ended nothing.
    AnswerLater("Save changes?", PressKey("Return"));
  });
  EXPECT_EQ(Run(dialog_), kMessageDialogActionButton);
}

TEST_F(MessageDialogRun, InvalidRoleCodesAreReportedAndTheDialogStillRuns) {
  // The codes are written straight into the fields, because the buttons' setters can store only
  // the roles of real buttons.
  Fields(dialog_)->defaultButton = 3;
  Fields(dialog_)->cancelBehaviour = -2;
  // A click names its button directly and so does not depend on either of the two invalid roles.
  AnswerLater("Save changes?", [](MessageDialog::Imp* alert) { ClickOn(alert, alert->mActionButton); });
  EXPECT_EQ(Run(dialog_), kMessageDialogActionButton);
  ASSERT_EQ(Asserts().reports.size(), 2u);
  EXPECT_EQ(Asserts().reports[0].message,
            "The MessageDialog's default button behavior was assigned to an invalid button index");
  EXPECT_EQ(Asserts().reports[1].message,
            "The MessageDialog's cancel button behavior was assigned to an invalid button index");
}

TEST_F(MessageDialogRun, TheCloseBoxReturnsTheCancelButtonEvenWhenItIsHidden) {
  // The cancel button is hidden in a new dialog and has no widget in the alert, yet the run still
  // returns its object.
  AnswerLater("Save changes?", PressCloseBox);
  EXPECT_EQ(Run(dialog_), kMessageDialogCancelButton);
}

TEST_F(MessageDialogRun, ShownWithinAWindowItStaysAboveIt) {
  OpenShown();
  GtkWindow* parent = nullptr;
  int32_t frameType = 0;
  AnswerLater("Save changes?", [&](MessageDialog::Imp* alert) {
    // Read while the alert is up, since the window that has this parent is closed when Run
    // returns.
    parent = gtk_window_get_transient_for(alert->GetGtkWindow());
    frameType = alert->mFrameType;
    PressKeyIn(alert, "Return");
  });
  EXPECT_EQ(Run(dialog_, window_), kMessageDialogActionButton);
  EXPECT_EQ(parent, View()->GetGtkWindow());
  EXPECT_EQ(frameType, 10);
  // The dialog keeps no pointer to the parent's pane after the run, so the parent may close before
  // the dialog is shown again.
  EXPECT_EQ(Fields(dialog_)->parentPane, nullptr);
}

// An alert that a timer shows while another waits: each run returns the
// button pressed in it, not the last one pressed anywhere.
TEST_F(MessageDialogRun, AnAlertShownDuringAnotherKeepsEachRunsResult) {
  ShowCancelAndAlternate();
  MDBBooleanSetter(Button(dialog_, kMessageDialogAlternateButton), kDefault, true);
  RuntimeObjectHeader* inner = Keep(NewDialog());
  SetMessage(inner, "Disk almost full");
  MDBBooleanSetter(Button(inner, kMessageDialogCancelButton), kVisible, true);
  int32_t innerResult = kMessageDialogNoButton;
  auto showInner = [this, inner, &innerResult](MessageDialog::Imp*) {
    // The inner answer is queued before the inner run blocks, and the outer one only after it has
    // ended, so Return cannot reach the outer alert early. The results differ on purpose: Escape
    // gives cancel inside and Return gives alternate outside, so one result shared by both runs
    // would show up as cancel twice.
    AnswerLater("Disk almost full", PressKey("Escape"));
    innerResult = Run(inner);
    AnswerLater("Save changes?", PressKey("Return"));
  };
  AnswerLater("Save changes?", showInner);
  EXPECT_EQ(Run(dialog_), kMessageDialogAlternateButton);
  EXPECT_EQ(innerResult, kMessageDialogCancelButton);
}

}  // namespace
}  // namespace kq::test
