// The EditField, TextField and TextArea on real GtkEntry and GtkTextView
// widgets, typed into with xdotool: their events in order, the Format
// display, AppendText with LimitText, masks, the Edit menu and binding.
#include "controls/ControlsTestSupport.h"
#include "files/FolderItem.h"
#include "kernel/objects/FieldAccessors.h"
#include "kernel/strings/StringUTF8Text.h"
#include "support/OwnedString.h"
#include "support/RaisedExceptions.h"
#include "text/EditControlGTK.h"
#include "text/EditField.h"
#include "ui/Menu.h"
#include "ui/MenuServices.h"
#include "ui/MenuTestSupport.h"
#include "ui/WindowObject.h"
#include "ui/GTKHelpersGDK.h"
#include "ui/PaneSlots.h"

namespace kq::test {
namespace {

// The edit field's own events are numbered after those of RectControl, so a handler is registered
// under kRow plus its kEdit number. The class's first hook, GotFocus, has the number kRow itself.
constexpr int32_t kRow = kRectControlEventCount;

// Reads Text through the property getter, as an application does. It can differ from Shown: with
// the Format "#.##" an unfocused field has the Text "3.14159" while its pane shows "3.14".
std::string Text(RuntimeObjectHeader* field) {
  OwnedString text(editTextGetter(field, 0));
  return TextOf(text.s);
}

// Asks the pane itself what it displays. The field must have its pane, so call this only between
// opening and closing the window.
std::string Shown(RuntimeObjectHeader* field) {
  OwnedString text(EditPaneOf(field)->GetTextUTF8());
  return TextOf(text.s);
}

// Goes through the property setter as an assignment in an application would, so on an open field
// it can fire TextChange.
void SetText(RuntimeObjectHeader* field, const char* text) {
  OwnedString s(StringFromLiteral(text));
  editTextSetter(field, 0, s.s);
}

void OnTextChange(RuntimeObjectHeader* field) {
  // Traced before the assignment below, so a second call for the handler's own change would leave
  // a second line in the trace.
  Trace(field, "TextChange");
  // A handler that assigns Text is not called again for its own change.
  if (ControlName(field) == "Upper") SetText(field, "UPPER");
}
void OnSelChange(RuntimeObjectHeader* field) { Trace(field, "SelChange"); }
void OnGotFocus(RuntimeObjectHeader* field) { Trace(field, "GotFocus"); }
void OnLostFocus(RuntimeObjectHeader* field) { Trace(field, "LostFocus"); }
void OnEnableMenuItems(RuntimeObjectHeader* field) { Trace(field, "EnableMenuItems"); }
// The field passes the whole refused text and the position of the refused character, counted from
// 1. Trace puts the control's name last, which gives lines such as "ValidationError 12ab 3
// Digits".
void OnValidationError(RuntimeObjectHeader* field, TULOstring text, int32_t position) {
  Trace(field, "ValidationError " + TextOf(text) + " " + std::to_string(position));
}
int32_t OnKeyDown(RuntimeObjectHeader* field, TULOstring key) {
  Trace(field, "KeyDown " + TextOf(key));
  // True tells the field that the key has been dealt with. Only "x" is swallowed, so any other key
  // still reaches the mask and the text.
  return TextOf(key) == "x";
}

// The class is built on the first call and shared by the fields of all tests that use it. The
// casts to void* hide the handlers' signatures from the compiler, so each one has to match its
// event's parameters by hand.
RuntimeClass* FieldClass() {
  static RuntimeClass* const c = NewSubclass(EditFieldClassDefinition(), "TestEditField",
                                             {{kControlKeyDown, reinterpret_cast<void*>(&OnKeyDown)},
                                              {kRow + kEditGotFocus, reinterpret_cast<void*>(&OnGotFocus)},
                                              {kRow + kEditLostFocus, reinterpret_cast<void*>(&OnLostFocus)},
                                              {kRow + kEditSelChange, reinterpret_cast<void*>(&OnSelChange)},
                                              {kRow + kEditTextChange, reinterpret_cast<void*>(&OnTextChange)},
                                              {kRow + kEditEnableMenuItems, reinterpret_cast<void*>(&OnEnableMenuItems)},
                                              {kRow + kEditValidationError, reinterpret_cast<void*>(&OnValidationError)}});
  return c;
}

// Has no handlers, so the tests that use it look at the field's state, or at trace lines written
// by others, without the field's events in between.
RuntimeClass* QuietFieldClass() {
  static RuntimeClass* const c = NewSubclass(EditFieldClassDefinition(), "QuietEditField");
  return c;
}

RuntimeClass* TextFieldClass() {
  // TextField's definition brings no hooks of its own, so the pane's creation is connected here:
  // the CreatePane event of the control goes straight to TextFieldCreatePane.
  static RuntimeClass* const c = NewSubclass(TextFieldClassDefinition(), "TestTextField",
                                             {{kControlCreatePane, reinterpret_cast<void*>(&TextFieldCreatePane)}});
  return c;
}

RuntimeClass* TextAreaClass() {
  // Connected in the same way as TextFieldClass, but with the function that makes a TextArea's
  // pane.
  static RuntimeClass* const c = NewSubclass(TextAreaClassDefinition(), "TestTextArea",
                                             {{kControlCreatePane, reinterpret_cast<void*>(&TextAreaCreatePane)}});
  return c;
}

// Once armed, closes the field's window from its EnableMenuItems.
bool gCloseOnEnableMenuItems = false;
void OnEnableMenuItemsClosing(RuntimeObjectHeader* field) {
  Trace(field, "EnableMenuItems");
  if (!gCloseOnEnableMenuItems) return;
  // Disarmed before the window closes, so that an EnableMenuItems raised during the closing does
  // not close it again. The cleared flag also tells the test that the handler ran.
  gCloseOnEnableMenuItems = false;
  RuntimeCloseWindow(AsControlObject(field)->window);
}

RuntimeClass* ClosingFieldClass() {
  static RuntimeClass* const c =
      NewSubclass(EditFieldClassDefinition(), "ClosingEditField",
                  {{kRow + kEditEnableMenuItems, reinterpret_cast<void*>(&OnEnableMenuItemsClosing)}});
  return c;
}

// Returns a copy that lacks the lines starting with the event's name; the rest keep their order.
// The prefix is enough because the details follow it: "KeyDown" drops "KeyDown a Name" as well as
// "KeyDown b Name".
std::vector<std::string> Without(const std::vector<std::string>& trace, const std::string& event) {
  std::vector<std::string> kept;
  for (const std::string& line : trace) {
    if (line.rfind(event, 0) != 0) kept.push_back(line);
  }
  return kept;
}

class EditFieldTest : public StandardControlTest {
 protected:
  // Fields are 200 wide and 26 high. One at the default top ends at 46, so a second one at 60
  // stays clear of it and can be clicked by itself.
  RuntimeObjectHeader* Field(const char* name, int16_t top = 20, RuntimeClass* c = FieldClass()) {
    return Add(c, name, MakeRect(20, top, 220, static_cast<int16_t>(top + 26)));
  }
  // Clicks near the middle of the 200 by 26 field, so the focus arrives through a real mouse
  // event. The caret lands wherever the click puts it.
  void FocusOn(RuntimeObjectHeader* field) { Click(field, 100, 12); }
  // The text goes between single quotes and so must not contain one. The delay is 30 milliseconds
  // between keys.
  void Type(const std::string& text) { XDoTool("type --delay 30 '" + text + "'"); }
};

TEST(EditFieldClass, DefinitionsHaveTheirNamesSizesAndMembers) {
  ObjectDefinition* field = EditFieldClassDefinition();
  EXPECT_EQ(TextOf(field->className), "EditField");
  // The size and the counts below pin the class's layout. Whoever adds or removes an event,
  // property or method has to change the number here with it.
  EXPECT_EQ(field->objectSize, 216u);
  EXPECT_EQ(field->super, RectControlClassDefinition());
  int32_t events = 0, properties = 0, methods = 0;
  for (ObjectHook* hook = field->hooks; hook; hook = hook->next) ++events;
  for (InstanceVariable* ivar = ObjectDefinitionGetIvars(field); ivar; ivar = ivar->next) ++properties;
  for (ObjectMethod* method = field->methods; method; method = method->next) ++methods;
  EXPECT_EQ(events, 8);
  EXPECT_EQ(properties, 43);
  EXPECT_EQ(methods, 20);
  EXPECT_EQ(TextOf(field->hooks->name), "GotFocus");
  EXPECT_EQ(field->hooks->eventNumber, kRow);
  EXPECT_EQ(EditFieldEventHook(kEditValidationError)->eventNumber, kRow + 7);
  // TextField and TextArea derive from RectControl directly, not from EditField. They have the
  // same object size but list no events or properties of their own.
  for (ObjectDefinition* other : {TextFieldClassDefinition(), TextAreaClassDefinition()}) {
    EXPECT_EQ(other->objectSize, 216u);
    EXPECT_EQ(other->super, RectControlClassDefinition());
    EXPECT_EQ(other->hooks, nullptr);
    EXPECT_EQ(ObjectDefinitionGetIvars(other), nullptr);
  }
  EXPECT_EQ(TextOf(TextFieldClassDefinition()->className), "TextField");
  EXPECT_EQ(TextOf(TextAreaClassDefinition()->className), "TextArea");
}

TEST_F(EditFieldTest, CreationTextFiresNothingAndTypingFiresTextChangeAndSelChange) {
  RuntimeObjectHeader* field = Field("Name");
  SetText(field, "start");
  OpenShown();
  EXPECT_EQ(Shown(field), "start");
  // The search for "Change" covers both TextChange and SelChange, so neither may appear for a text
  // that was set before the window opened.
  for (const std::string& line : WindowTrace()) {
    EXPECT_EQ(line.find("Change"), std::string::npos) << line;
  }
  FocusOn(field);
  // The click may have left the caret inside "start". End moves it behind the last letter, which
  // is why typing gives "startab". The trace is cleared after that, since focusing and moving the
  // caret are traced too.
  Key("End");
  WindowTrace().clear();
  Type("ab");
  EXPECT_EQ(Text(field), "startab");
  const std::vector<std::string> changes = Without(Without(WindowTrace(), "KeyDown"), "EnableMenuItems");
  // One TextChange for each of the two characters typed. The count compares whole lines, so the
  // control's name belongs to the string.
  EXPECT_EQ(std::count(changes.begin(), changes.end(), "TextChange Name"), 2);
  // Every SelChange comes right after the menu items were enabled.
  const std::vector<std::string>& trace = WindowTrace();
  for (size_t i = 0; i < trace.size(); ++i) {
    if (trace[i] == "SelChange Name") {
      // Guards the look at the line before: a SelChange as the first line would otherwise index in
      // front of the trace.
      ASSERT_GT(i, 0u);
      EXPECT_EQ(trace[i - 1], "EnableMenuItems Name");
    }
  }
}

TEST_F(EditFieldTest, HandlerAssigningTextIsNotCalledAgain) {
  RuntimeObjectHeader* field = Field("Upper");
  OpenShown();
  WindowTrace().clear();
  SetText(field, "lower");
  EXPECT_EQ(Text(field), "UPPER");
  // The text changed twice, to "lower" and then to "UPPER", yet only the first change is traced.
  EXPECT_EQ(WindowTrace(), (std::vector<std::string>{"TextChange Upper"}));
}

TEST_F(EditFieldTest, FormatShowsTheValueWhileUnfocusedAndTheTypedTextWhileFocused) {
  RuntimeObjectHeader* field = Field("Price");
  RuntimeObjectHeader* other = Field("Other", 60);
  OwnedString format(StringFromLiteral("#.##"));
  // Writes the Format property by its offset in the object, before the window opens, so the pane
  // is created with the format already in place.
  stringSetter(field, offsetof(EditFieldObject, format), format.s);
  OpenShown();
  FocusOn(field);
  Type("3.14159");
  EXPECT_EQ(Shown(field), "3.14159");
  // Clicking the second field takes the focus away, and that makes the first one show its
  // formatted value. Only the display is cut to "3.14"; Text and the text shown when the focus
  // returns keep all the digits.
  FocusOn(other);
  EXPECT_EQ(Shown(field), "3.14");
  EXPECT_EQ(Text(field), "3.14159");
  EXPECT_EQ(TextOf(AsEditField(field)->formattedText), "3.14");
  FocusOn(field);
  EXPECT_EQ(Shown(field), "3.14159");
}

TEST_F(EditFieldTest, AppendTextKeepsTheLastLimitTextCharacters) {
  RuntimeObjectHeader* field = Field("Log", 20, QuietFieldClass());
  SetText(field, "0123456789");
  editLimitTextSetter(field, 0, 10);
  OpenShown();
  OwnedString letters(StringFromLiteral("ab"));
  editAppendText(field, letters.s);
  // Ten characters and two more make twelve. The limit is 10, so the two oldest, "01", fall off
  // the front.
  EXPECT_EQ(Text(field), "23456789ab");
  // A null string stands for an empty one and leaves the text as it was.
  editAppendText(field, nullptr);
  EXPECT_EQ(Text(field), "23456789ab");
}

// Before the window opens Text and LimitText meet in the order they were set,
// as they would on an open field: the text the application reads is the text
// that shows, and opening cuts nothing.
TEST_F(EditFieldTest, LimitTextSetBeforeOpeningAppliesInTheOrderOfTheSetters) {
  struct Case {
    const char* name;
    bool limitFirst;
    bool multiLine;
    const char* kept;
  };
  // The text is six characters in seven bytes, as its first letter takes two. A limit of 3 keeps
  // three characters, which are four bytes, so counting bytes would show up here. A multi-line
  // field is not cut at all. The literals are split because "b" and "c" would otherwise be read as
  // further hex digits of the escape.
  for (const Case& c : {Case{"Text then limit", false, false, "\xC3\xA9" "bc"},
                        Case{"limit then Text", true, false, "\xC3\xA9" "bc"},
                        Case{"multi-line", false, true, "\xC3\xA9" "bcdef"}}) {
    RuntimeObjectHeader* field = Field("Limited");
    editMultiLineSetter(field, 0, c.multiLine);
    if (c.limitFirst) editLimitTextSetter(field, 0, 3);
    OwnedString text(StringFromUTF8Text("\xC3\xA9" "bcdef"));
    editTextSetter(field, 0, text.s);
    if (!c.limitFirst) editLimitTextSetter(field, 0, 3);
    EXPECT_EQ(Text(field), c.kept) << c.name;
    OpenShown();
    EXPECT_EQ(Shown(field), c.kept) << c.name;
    EXPECT_EQ(Text(field), c.kept) << c.name;
    EXPECT_EQ(std::count(WindowTrace().begin(), WindowTrace().end(), "TextChange Limited"), 0) << c.name;
    // Each case needs a window that has not been opened yet, because the setters are tested before
    // opening.
    Restart();
  }
}

TEST_F(EditFieldTest, PhoneMaskInsertsItsLiteralsAndRefusesLetters) {
  RuntimeObjectHeader* field = Field("Phone");
  OpenShown();
  FocusOn(field);
  WindowTrace().clear();
  OwnedString mask(StringFromLiteral("(###) ###-####"));
  EditMaskSetter(field, 0, mask.s);
  // Setting the mask on an empty field already puts in the literal before the first placeholder
  // and moves the caret behind it, so the user starts with a digit.
  EXPECT_EQ(Shown(field), "(");
  EXPECT_EQ(editSelStartGetter(field, 0), 1);
  Type("555");
  // The third digit completes the group, and the literals up to the next placeholder follow at
  // once. The text is then six characters long with the caret at its end.
  EXPECT_EQ(Shown(field), "(555) ");
  EXPECT_EQ(editSelStartGetter(field, 0), 6);
  WindowTrace().clear();
  Type("q");
  EXPECT_EQ(Shown(field), "(555) ");
  // The refused letter leaves the text alone, so no TextChange is traced. The report carries the
  // text as it would have become, "(555) q", in which the "q" is character 7.
  EXPECT_EQ(Without(Without(Without(WindowTrace(), "KeyDown"), "EnableMenuItems"), "SelChange"),
            (std::vector<std::string>{"ValidationError (555) q 7 Phone"}));
}

TEST_F(EditFieldTest, NewMaskKeepsTheFittingTextAndReportsTheRest) {
  RuntimeObjectHeader* field = Field("Digits");
  SetText(field, "12ab");
  OpenShown();
  WindowTrace().clear();
  OwnedString mask(StringFromLiteral("###"));
  EditMaskSetter(field, 0, mask.s);
  EXPECT_EQ(Shown(field), "12");
  // The order matters: the field first takes over the part that fits, "12", and then reports the
  // text it had before, with the "a" at position 3 as the first character refused.
  const std::vector<std::string> expected{"TextChange Digits", "ValidationError 12ab 3 Digits"};
  EXPECT_EQ(Without(Without(WindowTrace(), "EnableMenuItems"), "SelChange"), expected);
}

TEST_F(EditFieldTest, KeyDownAnsweringTrueSwallowsTheKeyBeforeTheMask) {
  RuntimeObjectHeader* field = Field("Swallow");
  // The placeholders take letters, and "x" is a letter. Its absence from the result can therefore
  // only come from OnKeyDown, which is asked before the mask.
  OwnedString mask(StringFromLiteral("???"));
  OpenShown();
  EditMaskSetter(field, 0, mask.s);
  FocusOn(field);
  Type("axb");
  EXPECT_EQ(Shown(field), "ab");
}

TEST_F(EditFieldTest, TildeInAMaskRaisesAtTheEditThatReachesIt) {
  RuntimeObjectHeader* field = Field("Tilde", 20, QuietFieldClass());
  OpenShown();
  RecordRaises raises;
  OwnedString mask(StringFromLiteral("#~"));
  EditMaskSetter(field, 0, mask.s);
  OwnedString one(StringFromLiteral("1"));
  // The edit goes straight to the pane's delegate, with no key event in between. "1" fills the "#"
  // and the walk ends before the tilde, so neither setting this mask nor this edit raises.
  EditPaneOf(field)->GetDelegate()->ProcessEdit(EditPaneOf(field), 0, 0, 0, one.s, false);
  EXPECT_TRUE(RecordRaises::Take().empty());
  EXPECT_EQ(Shown(field), "1");
  OwnedString two(StringFromLiteral("2"));
  // The second character has to be matched against "~", and that raises.
  EditPaneOf(field)->GetDelegate()->ProcessEdit(EditPaneOf(field), 1, 0, 1, two.s, false);
  const std::vector<RaisedException> raised = RecordRaises::Take();
  ASSERT_EQ(raised.size(), 1u);
  EXPECT_EQ(raised[0].className, "UnsupportedFormatException");
  EXPECT_EQ(raised[0].message, "Invalid Mask.  The tilde character (~) is reserved for future use.");
}

// The menu item the framework would hand the field, named as the test says.
struct NamedItem : Menu {
  explicit NamedItem(const char* name) { mName = StringFromLiteral(name); }
};

TEST_F(EditFieldTest, EditMenuCommandsFollowPasswordReadOnlyAndSelection) {
  RuntimeObjectHeader* field = Field("Secret", 20, QuietFieldClass());
  SetText(field, "hidden");
  OpenShown();
  EditControl* pane = EditPaneOf(field);
  // A password field refuses to copy or cut but can be cleared. A read-only one refuses to cut or
  // clear but can be copied. Item names are matched without regard to case, as "editcopy" shows,
  // and a name the field does not know is answered with false.
  const struct Case {
    bool password;
    bool readOnly;
    const char* item;
    bool performed;
  } cases[] = {
      {true, false, "EditCopy", false},  {true, false, "EditCut", false},     {true, false, "EditClear", true},
      {false, true, "EditCut", false},   {false, true, "EditClear", false},  {false, true, "editcopy", true},
      {false, false, "EditCut", true},   {false, false, "EditSelectAll", true}, {false, false, "Other", false},
  };
  for (const Case& c : cases) {
    // Cutting and clearing remove text, so each round starts again from "hidden". The selection is
    // made after the setters, just before the command that needs it.
    SetText(field, "hidden");
    editPasswordSetter(field, 0, c.password);
    editReadOnlySetter(field, 0, c.readOnly);
    pane->SetSelection(0, 3);
    NamedItem item(c.item);
    EXPECT_EQ(pane->GetDelegate()->MenuItemAction(pane, &item), c.performed) << c.item << c.password;
  }
}

// The Edit menu of the window's bar, every item disabled before the field
// enables what applies. Paste also depends on the display's clipboard, which
// other programs share: it is left out.
TEST_F(EditFieldTest, FocusedFieldEnablesTheEditItemsThatApply) {
  RuntimeObjectHeader* field = Field("Enabler", 20, QuietFieldClass());
  OpenShown();
  // Menu bars are refreshed for the application's object.
  OwnedObject application(ObjectDefinitionNewInstance(ApplicationClassDefinition()));
  // The object has to be in place before EnableMenuItems is called. It is taken away again at the
  // end of the test, before its owner here releases it.
  RuntimeSetApplicationObject(application.get());
  OwnedObject bar(NewMenuBar());
  OwnedObject edit(NewMenuItem("Edit", "EditMenu"));
  const char* const names[] = {"EditCut", "EditCopy", "EditClear", "EditSelectAll"};
  std::vector<RuntimeObjectHeader*> items;
  for (const char* name : names) {
    items.push_back(Keep(NewMenuItem(name, name)));
    RuntimeMenuItemAppend(edit.get(), items.back());
  }
  RuntimeMenuItemAppend(bar.get(), edit.get());
  WindowMenuBarSetter(window_, 0, bar.get());
  EditControl* pane = EditPaneOf(field);
  // Cut, Copy and Clear need a selection, while EditSelectAll applies in each row. Password and
  // read-only add up: with both set, Copy falls to the first and Clear to the second.
  const struct Case {
    bool password;
    bool readOnly;
    int32_t selected;
    std::vector<std::string> enabled;
  } cases[] = {
      {false, false, 3, {"EditCut", "EditCopy", "EditClear", "EditSelectAll"}},
      {false, false, 0, {"EditSelectAll"}},
      {true, false, 3, {"EditClear", "EditSelectAll"}},
      {false, true, 3, {"EditCopy", "EditSelectAll"}},
      {true, true, 3, {"EditSelectAll"}},
  };
  for (const Case& c : cases) {
    SetText(field, "hidden");
    editPasswordSetter(field, 0, c.password);
    editReadOnlySetter(field, 0, c.readOnly);
    pane->SetSelection(0, c.selected);
    // EnableMenuItems enables what applies and is not relied on to disable the rest, so an item
    // left enabled by the round before would be counted again.
    for (RuntimeObjectHeader* item : items) MenuOf(item)->Disable();
    pane->GetDelegate()->EnableMenuItems(pane);
    std::vector<std::string> enabled;
    for (RuntimeObjectHeader* item : items) {
      if (MenuOf(item)->mEnabled) enabled.push_back(NameOf(item));
    }
    EXPECT_EQ(enabled, c.enabled) << c.password << c.readOnly << c.selected;
  }
  // The window lets go of the bar, and the framework of the application object, while both still
  // exist. Their owners release them when the test returns.
  WindowMenuBarSetter(window_, 0, nullptr);
  RuntimeSetApplicationObject(nullptr);
}

TEST_F(EditFieldTest, DataSourceAndDataFieldRebindOnceEach) {
  // The fake services write each call the field makes into the window's trace, which is what the
  // expectation below reads.
  DataSourceInstall(&kFakeServices);
  RuntimeObjectHeader* data = Add(ObjectDefinitionConvert(FakeDataControlClass()), "People", MakeRect(0, 0, 1, 1));
  RuntimeObjectHeader* field = Field("Bound", 60, QuietFieldClass());
  OwnedString source(StringFromLiteral("people"));
  OwnedString column(StringFromLiteral("Name"));
  OpenShown();
  (void)data;
  WindowTrace().clear();
  // The first assignment binds: add and reload. Assigning the same source again, and then the
  // column, each unbinds and binds once: remove, add and reload. That makes 2 + 3 + 3 = 8 lines.
  // The source "people" finds the control "People", so case does not matter in its name.
  EditDataSourceSetter(field, 0, source.s);
  EditDataSourceSetter(field, 0, source.s);
  EditDataFieldSetter(field, 0, column.s);
  EXPECT_EQ(WindowTrace(), (std::vector<std::string>{"add People Bound 0", "reload People", "remove People Bound 0",
                                                     "add People Bound 0", "reload People", "remove People Bound 0",
                                                     "add People Bound 0", "reload People"}));
}

TEST_F(EditFieldTest, TextFieldShowsCueTextUntilTyped) {
  RuntimeObjectHeader* field = Field("Cue", 20, TextFieldClass());
  RuntimeObjectHeader* other = Field("Other", 60, QuietFieldClass());
  OwnedString cue(StringFromLiteral("Search"));
  TextFieldCueTextSetter(field, 0, cue.s);
  OpenShown();
  FocusOn(other);
  // With nothing typed and the focus elsewhere, Text has to stay empty: the cue is kept apart from
  // the field's value and is read back only through its own getter.
  EXPECT_EQ(Text(field), "");
  OwnedString cueBack(TextFieldCueTextGetter(field, 0));
  EXPECT_EQ(TextOf(cueBack.s), "Search");
  FocusOn(field);
  Type("kq");
  EXPECT_EQ(Text(field), "kq");
}

TEST_F(EditFieldTest, TextAreaSavesAndOpensItsText) {
  RuntimeObjectHeader* area = Add(TextAreaClass(), "Area", MakeRect(20, 20, 300, 200));
  editMultiLineSetter(area, 0, 1);
  SetText(area, "line one\nline two \xC3\xA9");
  OpenShown();
  // An array and not a pointer to a literal, because mkdtemp writes the chosen name over the X
  // characters.
  char folder[] = "/tmp/kqrt-textarea-XXXXXX";
  ASSERT_NE(mkdtemp(folder), nullptr);
  const std::string path = std::string(folder) + "/saved.txt";
  RuntimeObjectHeader* item = Keep(NewFolderItemForPath(path.c_str()));
  RuntimeObjectHeader* missing = Keep(NewFolderItemForPath((std::string(folder) + "/missing.txt").c_str()));
  EXPECT_TRUE(TextAreaSaveFile(area, item, 0));
  // Replaces the text after saving, so that finding the old text again proves it was read from the
  // file.
  SetText(area, "other");
  // A file that cannot be opened is answered with false and must not empty the area. The existing
  // text is checked right after.
  EXPECT_FALSE(TextAreaOpenFile(area, missing));
  EXPECT_EQ(Text(area), "other");
  EXPECT_TRUE(TextAreaOpenFile(area, item));
  EXPECT_EQ(Text(area), "line one\nline two \xC3\xA9");
  std::system(("rm -rf " + std::string(folder)).c_str());
}

// The keys would all change an editable field: "12" fits the mask "###", and Tab and Return are
// text in a multi-line field that accepts tabs. Only the read-only setting stands in their way.
TEST_F(EditFieldTest, NothingTypedChangesAReadOnlyField) {
  const struct Case {
    const char* mask;
    bool multiLine;
    const char* keys;
  } cases[] = {
      {"###", false, "type 12"},
      {"", true, "key Tab Return"},
      {"", false, "type 12"},
  };
  for (const Case& c : cases) {
    RuntimeObjectHeader* field = Field("Fixed", 20, QuietFieldClass());
    editMultiLineSetter(field, 0, c.multiLine);
    AsEditField(field)->acceptTabs = 1;
    editReadOnlySetter(field, 0, true);
    OpenShown();
    OwnedString mask(StringFromLiteral(c.mask));
    if (*c.mask) EditMaskSetter(field, 0, mask.s);
    // Taken after the mask is set, so that anything the mask itself does to the text is not
    // mistaken for typing.
    const std::string before = Shown(field);
    FocusOn(field);
    XDoTool(c.keys);
    EXPECT_EQ(Shown(field), before) << c.mask << " " << c.keys;
    Restart();
  }
}

// GTK refuses such text: a multi-line field was left empty, an entry kept the bytes.
TEST_F(EditFieldTest, IllFormedBytesAndNulReachTheFieldAsReplacementCharacters) {
  for (const bool multiLine : {false, true}) {
    RuntimeObjectHeader* field = Field("Bytes", 20, QuietFieldClass());
    editMultiLineSetter(field, 0, multiLine);
    OpenWindow();
    // FF can never occur in UTF-8, and ED A0 80 would encode a surrogate, which UTF-8 forbids.
    // With the NUL in the middle that makes three faults, and each becomes one replacement
    // character, the three surrogate bytes together included.
    const char bytes[] = "a\xFF" "b\0c\xED\xA0\x80";
    // The length is passed because the text holds a NUL. One is subtracted for the terminator that
    // the array adds.
    OwnedString text(StringFromBytes(bytes, sizeof bytes - 1, kEncodingUTF8));
    editTextSetter(field, 0, text.s);
    EXPECT_EQ(Shown(field), "a\uFFFD" "b\uFFFD" "c\uFFFD") << multiLine;
    Restart();
  }
}

TEST_F(EditFieldTest, PastedTextPassesTheMaskAsTypedTextDoes) {
  RuntimeObjectHeader* field = Field("Digits");
  OpenShown();
  OwnedString mask(StringFromLiteral("###"));
  EditMaskSetter(field, 0, mask.s);
  FocusOn(field);
  gtk_clipboard_set_text(DefaultClipboard(), "abc1", -1);
  WindowTrace().clear();
  EditPaneOf(field)->Paste();
  // The clipboard's text may arrive only while the main loop runs. Either event shows that the
  // paste has reached the mask, so the wait ends with whichever comes first.
  ASSERT_TRUE(RunMainLoopUntil([] {
    for (const std::string& line : WindowTrace()) {
      if (line.rfind("TextChange", 0) == 0 || line.rfind("ValidationError", 0) == 0) return true;
    }
    return false;
  }));
  // An empty field passes as well: what counts is that none of the letters got through.
  EXPECT_EQ(Shown(field).find_first_not_of("0123456789"), std::string::npos) << Shown(field);
}

// Another client of the display takes the clipboard and never answers.
class SilentClipboardOwner {
 public:
  // Opens its own connection, so the X server sees a client separate from the one GTK uses. Only a
  // window can own a selection, so a small one is created; it is never mapped.
  SilentClipboardOwner() : mDisplay(XOpenDisplay(nullptr)) {
    if (!mDisplay) return;
    mWindow = XCreateSimpleWindow(mDisplay, DefaultRootWindow(mDisplay), 0, 0, 1, 1, 0, 0, 0);
    XSetSelectionOwner(mDisplay, XInternAtom(mDisplay, "CLIPBOARD", False), mWindow, CurrentTime);
    // Waits until the server has handled the request, so the clipboard has changed hands before
    // the test goes on.
    XSync(mDisplay, False);
  }
  ~SilentClipboardOwner() {
    // Closing the connection also destroys the window and gives up the clipboard.
    if (mDisplay) XCloseDisplay(mDisplay);
  }
  // A copy would share the connection, and both destructors would close it.
  SilentClipboardOwner(const SilentClipboardOwner&) = delete;
  SilentClipboardOwner& operator=(const SilentClipboardOwner&) = delete;

  // Tests check this before anything else, because WasAsked uses the connection without looking
  // whether it was opened.
  bool Owns() const { return mDisplay != nullptr; }
  // Whether anybody asked it for the clipboard's contents so far.
  bool WasAsked() {
    // Brings the requests the server has already sent into the queue. The check below does not
    // wait, and it removes the event it finds, so a later call answers only for newer requests.
    XSync(mDisplay, False);
    XEvent event;
    return XCheckTypedWindowEvent(mDisplay, mWindow, SelectionRequest, &event);
  }

 private:
  Display* mDisplay;
  ::Window mWindow = 0;
};

// Only menus being prepared with an "EditPaste" item ask for the clipboard.
TEST_F(EditFieldTest, MovingTheCaretOrAMenuWithoutPasteDoesNotAskTheClipboard) {
  RuntimeObjectHeader* field = Field("Caret", 20, QuietFieldClass());
  SetText(field, "caret");
  OpenShown();
  OwnedObject application(ObjectDefinitionNewInstance(ApplicationClassDefinition()));
  RuntimeSetApplicationObject(application.get());
  OwnedObject bar(NewMenuBar());
  OwnedObject edit(NewMenuItem("Edit", "EditMenu"));
  RuntimeMenuItemAppend(edit.get(), Keep(NewMenuItem("EditCopy", "EditCopy")));
  RuntimeMenuItemAppend(bar.get(), edit.get());
  WindowMenuBarSetter(window_, 0, bar.get());
  // CheckSelChange is called through the GTK class, which the plain EditControl pointer is cast
  // to.
  auto* pane = static_cast<EditControlGTK*>(EditPaneOf(field));
  SilentClipboardOwner owner;
  ASSERT_TRUE(owner.Owns());
  pane->GetDelegate()->EnableMenuItems(pane);
  EXPECT_FALSE(owner.WasAsked()) << "a menu without EditPaste";
  // Added only after the first check. From here on the menu does have a paste item, so the loop
  // shows that moving the caret leaves the clipboard alone even then.
  RuntimeMenuItemAppend(edit.get(), Keep(NewMenuItem("EditPaste", "EditPaste")));
  for (int32_t end = 1; end <= 3; ++end) {
    pane->SetSelection(0, end);
    pane->CheckSelChange();
  }
  EXPECT_FALSE(owner.WasAsked()) << "caret moves";
  WindowMenuBarSetter(window_, 0, nullptr);
  RuntimeSetApplicationObject(nullptr);
}

// Runs once at most, since the returned value removes the source. The flag must outlive the
// source.
gboolean NoteRun(gpointer ran) {
  *static_cast<bool*>(ran) = true;
  return G_SOURCE_REMOVE;
}

// With an "EditPaste" item the clipboard is asked without waiting: text this
// process put there enables the item at once, and an owner that never answers
// holds nothing up and runs no event inside the caller.
TEST_F(EditFieldTest, AMenuWithPasteAsksTheClipboardWithoutWaitingOnItsOwner) {
  RuntimeObjectHeader* field = Field("Paste", 20, QuietFieldClass());
  OpenShown();
  OwnedObject application(ObjectDefinitionNewInstance(ApplicationClassDefinition()));
  RuntimeSetApplicationObject(application.get());
  OwnedObject bar(NewMenuBar());
  OwnedObject edit(NewMenuItem("Edit", "EditMenu"));
  RuntimeObjectHeader* paste = Keep(NewMenuItem("EditPaste", "EditPaste"));
  RuntimeMenuItemAppend(edit.get(), paste);
  RuntimeMenuItemAppend(bar.get(), edit.get());
  WindowMenuBarSetter(window_, 0, bar.get());
  EditControl* pane = EditPaneOf(field);
  gtk_clipboard_set_text(DefaultClipboard(), "pasted", -1);
  MenuOf(paste)->Disable();
  pane->GetDelegate()->EnableMenuItems(pane);
  EXPECT_TRUE(MenuOf(paste)->mEnabled) << "this process's text";
  SilentClipboardOwner owner;
  ASSERT_TRUE(owner.Owns());
  bool ranInside = false;
  // An idle callback runs as soon as anything turns the main loop. If asking the clipboard waited
  // in a nested loop, the flag would be set by the time the call returns.
  const guint idle = g_idle_add(&NoteRun, &ranInside);
  MenuOf(paste)->Disable();
  pane->GetDelegate()->EnableMenuItems(pane);
  EXPECT_FALSE(ranInside) << "events ran while the owner was asked";
  EXPECT_FALSE(MenuOf(paste)->mEnabled) << "no answer yet";
  // Sends the requests still buffered on GTK's connection, so that the owner can see that it was
  // asked.
  gdk_flush();
  EXPECT_TRUE(owner.WasAsked());
  // If the callback ran, its source is already gone. If not, it has to go now, because it points
  // at a local variable.
  if (!ranInside) g_source_remove(idle);
  WindowMenuBarSetter(window_, 0, nullptr);
  RuntimeSetApplicationObject(nullptr);
}

TEST_F(EditFieldTest, AStyledTextLetGoOfNoLongerReachesThePaneOnceTheWindowCloses) {
  RuntimeObjectHeader* field = Field("Styled", 20, QuietFieldClass());
  editMultiLineSetter(field, 0, true);
  // Set before the window opens, together with multi-line, so that the field is opened as a styled
  // one and has a styled text to hand out.
  AsEditField(field)->styled = 1;
  OpenWindow();
  // The test holds this reference until the unlock at its end. That keeps the object alive after
  // the field has let go of it and the window has closed.
  RuntimeObjectHeader* old = StyledTextObjectGetter(field, 0);
  ASSERT_NE(old, nullptr);
  StyledTextObjectSetter(field, 0, nullptr);
  RuntimeCloseWindow(window_);
  while (gtk_events_pending()) gtk_main_iteration_do(FALSE);
  EXPECT_EQ(reinterpret_cast<StyledTextObject*>(old)->delegate, nullptr);
  // Asking for the runs must work without a pane and find none.
  EXPECT_EQ(StyledTextRunCountGetter(old), 0);
  RuntimeUnlockObject(old);
}

// The focused field's EnableMenuItems, run as the menus follow a command,
// that closes the window keeps the field's pane and the panes above it until
// the field is done with them (AddressSanitizer watches).
TEST_F(EditFieldTest, EnableMenuItemsThatClosesTheWindowKeepsThePaneUntilItReturns) {
  RuntimeObjectHeader* field = Field("Closer", 20, ClosingFieldClass());
  OpenWindow();
  SetFocusPane(EditPaneOf(field));
  // Armed only now, so that an EnableMenuItems raised by opening the window or by moving the focus
  // does not close it too early.
  gCloseOnEnableMenuItems = true;
  RuntimeUpdateMenus(false, WindowView(window_), nullptr);
  // The cleared flag proves that the handler ran within the update. After it the field has no
  // pane, nothing has the focus, and the window was closed exactly once.
  EXPECT_FALSE(gCloseOnEnableMenuItems);
  EXPECT_EQ(AsControlObject(field)->pane, nullptr);
  EXPECT_EQ(GetFocusPane(), nullptr);
  EXPECT_EQ(std::count(WindowTrace().begin(), WindowTrace().end(), "Close window"), 1);
}

}  // namespace
}  // namespace kq::test
