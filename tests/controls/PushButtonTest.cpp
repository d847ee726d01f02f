// The push button on a real GtkButton: clicks, keys and pushes reach the
// receivers and then the Action handler; properties set before the window
// opens show when it does.
#include "ControlsTestSupport.h"
#include "controls/PushButton.h"
#include "kernel/objects/RuntimeClass.h"
#include "ui/ControlAccessors.h"
#include "ui/WindowServices.h"

namespace kq::test {
namespace {

// A button's own events are numbered after those it inherits from the rect control, so these
// indexes move along if the inherited count changes.
constexpr int32_t kAction = kRectControlEventCount;
constexpr int32_t kMouseDown = kAction + 1;
constexpr int32_t kMouseUp = kAction + 2;

// The closing handlers receive only the button, so the test leaves the window to close here. It
// has to be set after the window opens and before the click.
RuntimeObjectHeader* gClosingWindow = nullptr;

void OnAction(RuntimeObjectHeader* button) { Trace(button, "Action"); }
int32_t OnMouseDown(RuntimeObjectHeader* button, int32_t x, int32_t y) {
  Trace(button, "MouseDown " + std::to_string(x) + "," + std::to_string(y));
  // 0x301 ends in the byte 1 and claims the press; 0x300 ends in 0 and leaves it to the button,
  // although the whole number is not zero. Testing the full integer would make both buttons
  // claimers.
  return ControlName(button) == "Claimer" ? 0x301 : 0x300;  // only the low byte counts
}
int32_t OnMouseUp(RuntimeObjectHeader* button, int32_t x, int32_t y) {
  Trace(button, "MouseUp " + std::to_string(x) + "," + std::to_string(y));
  return 0;
}
void CloseWindowOnAction(RuntimeObjectHeader* button) {
  Trace(button, "Action");
  RuntimeCloseWindow(gClosingWindow);
}
// The handler returns 0, an unclaimed press, after its window has gone. The code that called it
// must still not go on to work the button as usual.
int32_t CloseWindowOnMouseDown(RuntimeObjectHeader* button, int32_t, int32_t) {
  Trace(button, "MouseDown");
  RuntimeCloseWindow(gClosingWindow);
  return 0;
}

// The static local builds the subclass on first use, and later tests get the same class back.
RuntimeClass* ButtonClass() {
  static RuntimeClass* const c = NewSubclass(PushButtonClassDefinition(), "TestPushButton",
                                             {{kAction, reinterpret_cast<void*>(&OnAction)},
                                              {kMouseDown, reinterpret_cast<void*>(&OnMouseDown)},
                                              {kMouseUp, reinterpret_cast<void*>(&OnMouseUp)}});
  return c;
}

class PushButtonTest : public StandardControlTest {
 protected:
  // Buttons are 100 wide and 30 high, so one at the default 20 and one at 160 stand apart with a
  // gap of 40. The sum is cast back because adding to an int16_t yields an int.
  RuntimeObjectHeader* Button(const char* name, int16_t left = 20, RuntimeClass* c = ButtonClass()) {
    return Add(c, name, MakeRect(left, 20, static_cast<int16_t>(left + 100), 50));
  }
};

TEST(PushButtonClass, DefinitionKeepsItsSizeEventsAndHook) {
  ObjectDefinition* definition = PushButtonClassDefinition();
  RuntimeClass* c = ObjectDefinitionConvert(definition);
  EXPECT_EQ(TextOf(definition->className), "PushButton");
  EXPECT_EQ(definition->objectSize, 152u);
  EXPECT_EQ(definition->super, RectControlClassDefinition());
  // The count is the inherited events plus five; a changed number would shift the indexes that the
  // handlers above are installed under.
  EXPECT_EQ(c->events.count, static_cast<uint32_t>(kRectControlEventCount + 5));
  // The pane is created through an inherited event slot, which the button's class must fill with
  // its own function.
  EXPECT_EQ(c->events.items[kControlCreatePane].handler, reinterpret_cast<void*>(&PushButtonCreatePane));
  EXPECT_EQ(PushButtonEventHook(0), PushButtonEventHook(0));
}

// Receiver 2 is added twice and removed once, and it is still told exactly once. An add is
// therefore counted even for a receiver already present, and a removal takes back one add, not all
// of them. The order 2, 1 is the reverse of the order of adding.
TEST_F(PushButtonTest, AClickNotifiesTheReceiversNewestFirstAndThenFiresAction) {
  RuntimeObjectHeader* button = Button("Button");
  RuntimeObjectHeader* second = Keep(NewReceiver(2));
  pbAddActionNotificationReceiver(button, Keep(NewReceiver(1)));
  pbAddActionNotificationReceiver(button, second);
  pbAddActionNotificationReceiver(button, second);
  pbRemoveActionNotificationReceiver(button, second);
  OpenShown();
  Click(button, 10, 10);
  EXPECT_EQ(WindowTrace(), (std::vector<std::string>{"Open window", "MouseDown 10,10 Button", "PerformAction 2",
                                                     "PerformAction 1", "Action Button"}));
}

// Coordinates are relative to the button: the press is at 5,5 and a release at 30 is still inside
// its width of 100. A claimed press brings MouseUp in place of Action, while an unclaimed one
// never shows a MouseUp.
TEST_F(PushButtonTest, OnlyAnUnclaimedReleaseOfTheFirstButtonInsideFiresAction) {
  struct Case {
    const char* name;
    int32_t button;
    int32_t releaseX;
    std::vector<std::string> trace;
  };
  const Case cases[] = {
      {"Plain", 1, 30, {"MouseDown 5,5 Plain", "Action Plain"}},
      {"Plain", 1, 150, {"MouseDown 5,5 Plain"}},
      {"Plain", 2, 30, {"MouseDown 5,5 Plain"}},
      {"Claimer", 1, 30, {"MouseDown 5,5 Claimer", "MouseUp 30,5 Claimer"}},
  };
  RuntimeObjectHeader* plain = Button("Plain");
  RuntimeObjectHeader* claimer = Button("Claimer", 160);
  OpenShown();
  for (const Case& c : cases) {
    RuntimeObjectHeader* button = std::string(c.name) == "Plain" ? plain : claimer;
    // One window serves every row, so what earlier rows and the opening traced has to go first.
    WindowTrace().clear();
    MoveTo(button, 5, 5);
    XDoTool("mousedown " + std::to_string(c.button));
    MoveTo(button, c.releaseX, 5);
    XDoTool("mouseup " + std::to_string(c.button));
    EXPECT_EQ(WindowTrace(), c.trace) << c.name << " button " << c.button << " released at " << c.releaseX;
  }
}

TEST_F(PushButtonTest, ReturnAndEscapePushTheShownEnabledDefaultAndCancelButtons) {
  struct Case {
    const char* key;
    bool hidden;
    bool disabled;
    std::vector<std::string> trace;
  };
  const Case cases[] = {
      {"Return", false, false, {"Action OK"}},
      {"Escape", false, false, {"Action Cancel"}},
      {"Return", true, false, {}},
      {"Escape", false, true, {}},
  };
  for (const Case& c : cases) {
    RuntimeObjectHeader* ok = Button("OK");
    RuntimeObjectHeader* cancel = Button("Cancel", 160);
    pushButtonDefaultSetter(ok, 0, true);
    pushButtonCancelSetter(cancel, 0, true);
    OpenShown();
    // Both buttons are hidden or disabled after the window has opened, so the key must go by their
    // state at the moment it is pressed, not by what was recorded at opening. Changing both also
    // rules out that the other button answers.
    for (RuntimeObjectHeader* button : {ok, cancel}) {
      if (c.hidden) ControlVisibleSetter(button, 0, false);
      if (c.disabled) controlEnabledSetter(button, 0, false);
    }
    WindowTrace().clear();
    Key(c.key);
    EXPECT_EQ(WindowTrace(), c.trace) << c.key << (c.hidden ? " hidden" : "") << (c.disabled ? " disabled" : "");
    // Each row needs fresh buttons, since hiding or disabling would otherwise carry over to the
    // next.
    Restart();
  }
}

TEST_F(PushButtonTest, PushFiresTheActionOnlyOnceThePaneExists) {
  RuntimeObjectHeader* button = Button("Button");
  pbAddActionNotificationReceiver(button, Keep(NewReceiver(7)));
  // Without a pane the push is dropped whole: the receiver is not told either, and nothing is
  // saved up for later.
  pushButtonPush(button);
  EXPECT_TRUE(WindowTrace().empty());
  OpenShown();
  // Clearing here removes the window's own Open entry, so what follows comes from the second push
  // alone.
  WindowTrace().clear();
  pushButtonPush(button);
  EXPECT_EQ(WindowTrace(), (std::vector<std::string>{"PerformAction 7", "Action Button"}));
}

TEST_F(PushButtonTest, PropertiesSetBeforeTheWindowOpensShowWhenItDoes) {
  RuntimeObjectHeader* button = Button("Button");
  // A single & marks the next letter as the mnemonic and && stands for one real &. The label must
  // therefore read "Save & Quit" with s as its key, while the title getter gives back the string
  // as it was set.
  OwnedString caption(StringFromLiteral("&Save && Quit"));
  pushButtonTitleSetter(button, 0, caption.s);
  pushButtonTextSizeSetter(button, 0, 19.0f);
  pushButtonBoldSetter(button, 0, true);
  OpenShown();
  // The test looks at the label inside the GtkButton, because the getters could return stored
  // values even if nothing had reached the widget.
  GtkWidget* label = gtk_bin_get_child(GTK_BIN(AsControlObject(button)->pane->GetWidget()));
  EXPECT_STREQ(gtk_label_get_text(GTK_LABEL(label)), "Save & Quit");
  EXPECT_EQ(gtk_label_get_mnemonic_keyval(GTK_LABEL(label)), static_cast<guint>(GDK_KEY_s));
  const PangoFontDescription* font = label->style->font_desc;
  // Pango counts sizes in units of PANGO_SCALE, 1024 to the point, so 19 is kept as 19456.
  EXPECT_EQ(pango_font_description_get_size(font), 19 * PANGO_SCALE);
  EXPECT_EQ(pango_font_description_get_weight(font), PANGO_WEIGHT_BOLD);
  OwnedString read(pushButtonTitleGetter(button, 0));
  EXPECT_EQ(TextOf(read.s), "&Save && Quit");
  EXPECT_EQ(pushButtonTextSizeGetter(button, 0), 19.0f);
  // A null control yields a null string from the getter instead of a crash.
  EXPECT_EQ(pushButtonTitleGetter(nullptr, 0), nullptr);
}

TEST_F(PushButtonTest, AHandlerThatClosesTheWindowLeavesThePaneUntouched) {
  static RuntimeClass* const closer = NewSubclass(PushButtonClassDefinition(), "ClosingPushButton",
                                                  {{kAction, reinterpret_cast<void*>(&CloseWindowOnAction)}});
  static RuntimeClass* const downCloser = NewSubclass(
      PushButtonClassDefinition(), "ClosingOnDownButton", {{kMouseDown, reinterpret_cast<void*>(&CloseWindowOnMouseDown)}});
  // The two classes close the window at different depths: one from Action, at the end of a click,
  // the other from MouseDown, with the release still to come. In both cases the code that called
  // the handler resumes after the pane is gone.
  for (RuntimeClass* c : {closer, downCloser}) {
    RuntimeObjectHeader* button = Button("Closer", 20, c);
    OpenShown();
    // Restart ends the previous round's window, so the pointer has to be taken again after each
    // opening.
    gClosingWindow = window_;
    WindowTrace().clear();
    Click(button, 10, 10);
    EXPECT_EQ(WindowTrace().size(), 2u) << TextOf(c->name);  // the event, then the window's Close
    // Closing must clear the object's link to its pane, or later calls on the control would follow
    // a dangling pointer.
    EXPECT_EQ(AsControlObject(button)->pane, nullptr);
    Restart();
  }
}

}  // namespace
}  // namespace kq::test
