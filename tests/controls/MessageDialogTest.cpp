// The message dialog object: its buttons' roles, the icon's range, and runs
// answered by the user, each with a result of its own.
#include <climits>
#include <functional>
#include <string>

#include "ControlsTestSupport.h"
#include "controls/MessageDialog.h"
#include "kernel/objects/FieldAccessors.h"
#include "kernel/objects/ObjectIsaChecked.h"
#include "kernel/strings/StringUTF8Text.h"
#include "support/RaisedExceptions.h"

namespace kq::test {
namespace {

RuntimeObjectHeader* NewDialog() { return ObjectDefinitionNewInstance(MessageDialogClassDefinition()); }

MessageDialogObject* Fields(RuntimeObjectHeader* dialog) { return reinterpret_cast<MessageDialogObject*>(dialog); }

// The button of a role, without the reference the getter adds.
RuntimeObjectHeader* Button(RuntimeObjectHeader* dialog, int32_t code) {
  RuntimeObjectHeader* button = MDButtonGetter(dialog, code);
  RuntimeUnlockObject(button);
  return button;
}

constexpr int32_t kVisible = 0, kDefault = 1, kCancel = 2;

std::string Caption(RuntimeObjectHeader* button) {
  TULOstring caption = MDBCaptionGetter(button, 0);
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
  for (int32_t code : {-1, 3, INT_MIN, INT_MAX}) EXPECT_EQ(MDButtonGetter(dialog, code), nullptr) << code;
  EXPECT_EQ(MDButtonGetter(nullptr, kMessageDialogActionButton), nullptr);
  RuntimeUnlockObject(dialog);
}

TEST(MessageDialogObject, ClassesHaveTheirSizesAndSuperclass) {
  EXPECT_EQ(MessageDialogClassDefinition()->objectSize, 704u);
  EXPECT_EQ(MessageDialogButtonClassDefinition()->objectSize, 32u);
  for (ObjectDefinition* role :
       {ActionButtonClassDefinition(), CancelButtonClassDefinition(), AlternateActionButtonClassDefinition()}) {
    EXPECT_EQ(role->super, MessageDialogButtonClassDefinition());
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

  MDBBooleanSetter(cancel, kDefault, true);
  EXPECT_EQ(Fields(dialog)->defaultButton, kMessageDialogCancelButton);
  EXPECT_FALSE(MDBBooleanGetter(action, kDefault));
  MDBBooleanSetter(action, kDefault, false);
  EXPECT_EQ(Fields(dialog)->defaultButton, kMessageDialogNoButton) << "false clears whichever button it is set on";
  EXPECT_FALSE(MDBBooleanGetter(cancel, kDefault));

  MDBBooleanSetter(alternate, kCancel, true);
  EXPECT_EQ(Fields(dialog)->cancelBehaviour, kMessageDialogAlternateButton);
  EXPECT_TRUE(MDBBooleanGetter(alternate, kCancel));
  MDBBooleanSetter(action, kCancel, false);
  EXPECT_EQ(Fields(dialog)->cancelBehaviour, kMessageDialogNoButton);

  SetCaption(alternate, "Don't Save");
  EXPECT_EQ(Caption(alternate), "Don't Save");
  EXPECT_EQ(StringUTF8Text(Fields(dialog)->alternateCaption), "Don't Save");
  EXPECT_EQ(Caption(action), "");
  RuntimeUnlockObject(dialog);
}

TEST(MessageDialogObject, AButtonOutlivingItsDialogAnswersAsOneWithout) {
  RuntimeObjectHeader* dialog = NewDialog();
  RuntimeObjectHeader* cancel = MDButtonGetter(dialog, kMessageDialogCancelButton);
  MDBBooleanSetter(cancel, kVisible, true);
  RuntimeUnlockObject(dialog);
  EXPECT_FALSE(MDBBooleanGetter(cancel, kVisible));
  EXPECT_FALSE(MDBBooleanGetter(cancel, kCancel));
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
  for (int32_t icon : {-1, 0, 1, 2, 3}) {
    MDIconSetter(dialog, offsetof(MessageDialogObject, icon), icon);
    EXPECT_EQ(Fields(dialog)->icon, icon);
  }
  EXPECT_TRUE(RecordRaises::Take().empty());
  for (int32_t icon : {4, -2, INT_MIN, INT_MAX}) {
    MDIconSetter(dialog, offsetof(MessageDialogObject, icon), icon);
    EXPECT_EQ(Fields(dialog)->icon, kMessageDialogQuestion) << icon;
    const auto raised = RecordRaises::Take();
    ASSERT_EQ(raised.size(), 1u) << icon;
    EXPECT_EQ(raised[0].className, "OutOfBoundsException");
    EXPECT_EQ(raised[0].message, "The integer value " + std::to_string(icon) +
                                     " is not in the range of enumerated icons for the MessageDialog class.");
  }
  RuntimeUnlockObject(dialog);
}

// The shown alert whose message is the text, nil while there is none.
GtkWidget* ShownAlert(const std::string& message) {
  GtkWidget* found = nullptr;
  GList* toplevels = gtk_window_list_toplevels();
  for (GList* item = toplevels; item; item = item->next) {
    GtkWidget* window = GTK_WIDGET(item->data);
    if (!GTK_IS_MESSAGE_DIALOG(window) || !GTK_WIDGET_MAPPED(window)) continue;
    gchar* text = nullptr;
    g_object_get(window, "text", &text, nullptr);
    if (text && message == text) found = window;
    g_free(text);
  }
  g_list_free(toplevels);
  return found;
}

void ClickButtonLabelled(GtkWidget* alert, const std::string& label) {
  GList* buttons = gtk_container_get_children(GTK_CONTAINER(gtk_dialog_get_action_area(GTK_DIALOG(alert))));
  for (GList* item = buttons; item; item = item->next) {
    const gchar* text = gtk_button_get_label(GTK_BUTTON(item->data));
    if (text && label == text) gtk_button_clicked(GTK_BUTTON(item->data));
  }
  g_list_free(buttons);
}

void PressKeyIn(GtkWidget* alert, const std::string& key) {
  const std::string xid = std::to_string(GDK_WINDOW_XID(alert->window));
  EXPECT_TRUE(Shell("xdotool windowactivate --sync " + xid + " key --window " + xid + " " + key)) << key;
}

void PressCloseBox(GtkWidget* alert) {
  GdkEvent* event = gdk_event_new(GDK_DELETE);
  event->any.window = GDK_WINDOW(g_object_ref(alert->window));
  gtk_main_do_event(event);
  gdk_event_free(event);
}

// What the user does to the alert of a message once it is on the screen.
struct Answer {
  std::string message;
  std::function<void(GtkWidget*)> act;
};

gboolean AnswerWhenShown(gpointer data) {
  auto* answer = static_cast<Answer*>(data);
  GtkWidget* alert = ShownAlert(answer->message);
  if (!alert) return TRUE;
  answer->act(alert);
  delete answer;
  return FALSE;
}

void AnswerLater(const std::string& message, std::function<void(GtkWidget*)> act) {
  g_timeout_add(20, AnswerWhenShown, new Answer{message, std::move(act)});
}

class MessageDialogRun : public StandardControlTest {
 protected:
  void SetUp() override {
    StandardControlTest::SetUp();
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
      if (pressed && pressed == Button(dialog, role)) code = role;
    }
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

TEST_F(MessageDialogRun, EachButtonReturnsItsOwnObject) {
  ShowCancelAndAlternate();
  const struct {
    const char* label;
    int32_t code;
  } cases[] = {{"Don't Save", kMessageDialogAlternateButton}, {"OK", kMessageDialogActionButton},
               {"Cancel", kMessageDialogCancelButton}};
  for (const auto& c : cases) {
    AnswerLater("Save changes?", [&c](GtkWidget* alert) { ClickButtonLabelled(alert, c.label); });
    EXPECT_EQ(Run(dialog_), c.code) << c.label;
  }
}

TEST_F(MessageDialogRun, ButtonsWithoutCaptionsShowAndKeepTheDefaultOnes) {
  MDBBooleanSetter(Button(dialog_, kMessageDialogCancelButton), kVisible, true);
  MDBBooleanSetter(Button(dialog_, kMessageDialogAlternateButton), kVisible, true);
  AnswerLater("Save changes?", [](GtkWidget* alert) { ClickButtonLabelled(alert, "Alternate Action"); });
  EXPECT_EQ(Run(dialog_), kMessageDialogAlternateButton);
  EXPECT_EQ(Caption(Button(dialog_, kMessageDialogActionButton)), "OK");
  EXPECT_EQ(Caption(Button(dialog_, kMessageDialogCancelButton)), "Cancel");
  EXPECT_EQ(Caption(Button(dialog_, kMessageDialogAlternateButton)), "Alternate Action");
}

TEST_F(MessageDialogRun, ReturnPressesTheDefaultButton) {
  ShowCancelAndAlternate();
  MDBBooleanSetter(Button(dialog_, kMessageDialogAlternateButton), kDefault, true);
  AnswerLater("Save changes?", [](GtkWidget* alert) { PressKeyIn(alert, "Return"); });
  EXPECT_EQ(Run(dialog_), kMessageDialogAlternateButton);
}

TEST_F(MessageDialogRun, EscapePressesTheButtonWithTheCancelRole) {
  ShowCancelAndAlternate();
  const int32_t roles[] = {kMessageDialogCancelButton, kMessageDialogAlternateButton, kMessageDialogActionButton};
  for (int32_t role : roles) {
    MDBBooleanSetter(Button(dialog_, role), kCancel, true);
    AnswerLater("Save changes?", [](GtkWidget* alert) { PressKeyIn(alert, "Escape"); });
    EXPECT_EQ(Run(dialog_), role);
  }
}

TEST_F(MessageDialogRun, WithoutACancelRoleEscapeDoesNothing) {
  MDBBooleanSetter(Button(dialog_, kMessageDialogCancelButton), kVisible, true);
  MDBBooleanSetter(Button(dialog_, kMessageDialogCancelButton), kCancel, false);
  AnswerLater("Save changes?", [](GtkWidget* alert) {
    PressKeyIn(alert, "Escape");
    AnswerLater("Save changes?", [](GtkWidget* shown) { ClickButtonLabelled(shown, "OK"); });
  });
  EXPECT_EQ(Run(dialog_), kMessageDialogActionButton);
}

TEST_F(MessageDialogRun, TheCloseBoxReturnsTheCancelButtonEvenWhenItIsHidden) {
  AnswerLater("Save changes?", PressCloseBox);
  EXPECT_EQ(Run(dialog_), kMessageDialogCancelButton);
}

TEST_F(MessageDialogRun, ShownWithinAWindowItStaysAboveIt) {
  OpenShown();
  GtkWindow* parent = nullptr;
  AnswerLater("Save changes?", [&parent](GtkWidget* alert) {
    parent = gtk_window_get_transient_for(GTK_WINDOW(alert));
    ClickButtonLabelled(alert, "OK");
  });
  EXPECT_EQ(Run(dialog_, window_), kMessageDialogActionButton);
  EXPECT_EQ(parent, View()->GetGtkWindow());
  EXPECT_EQ(Fields(dialog_)->parentPane, nullptr);
}

// An alert that a timer shows while another waits: each run returns the
// button pressed in it, not the last one pressed anywhere.
TEST_F(MessageDialogRun, AnAlertShownDuringAnotherKeepsEachRunsResult) {
  ShowCancelAndAlternate();
  RuntimeObjectHeader* inner = Keep(NewDialog());
  SetMessage(inner, "Disk almost full");
  MDBBooleanSetter(Button(inner, kMessageDialogCancelButton), kVisible, true);
  int32_t innerResult = kMessageDialogNoButton;
  auto showInner = [this, inner, &innerResult](GtkWidget*) {
    AnswerLater("Disk almost full", [](GtkWidget* alert) { ClickButtonLabelled(alert, "Cancel"); });
    innerResult = Run(inner);
    AnswerLater("Save changes?", [](GtkWidget* alert) { ClickButtonLabelled(alert, "Don't Save"); });
  };
  AnswerLater("Save changes?", showInner);
  EXPECT_EQ(Run(dialog_), kMessageDialogAlternateButton);
  EXPECT_EQ(innerResult, kMessageDialogCancelButton);
}

}  // namespace
}  // namespace kq::test
