/* A window of standard controls played by its user, as compiled code
   describes one: it declares the built-in control classes with their hooks
   and subclasses them with its handlers. The window holds a default and a
   cancel push button, a three-state check box, a static text, a canvas, a
   scroll bar, a slider, a progress bar, a tab panel with a static text on
   each page, a pop-up menu, a combo box, radio buttons in two group boxes and
   a line. When it opens, the pop-up menu is set to its last row and the
   canvas paints itself. The test,
   with the window titled "Controls test" on the screen:
     1. presses Return: the default push button's Action runs;
     2. clicks the check box, which opened indeterminate, twice: unchecked,
        then checked, one Action each;
     3. clicks a radio button of each group and the second tab, and types
        into the combo box;
     4. clicks the scroll bar's right arrow and the slider's track right of
        its knob: one ValueChanged each;
     5. presses Escape: the cancel button's Action asks MsgBox(..., 3), which
        the user answers with Return (Yes, 6), then shows a MessageDialog
        whose default, pressed by Return, is its alternate button (2); the
        window then closes and
        the application quits with no live object left.
   The test acts again until it sees a line, so each handler reports its
   first event only. */
#include "appsupport.h"

KQ_STRING_CONSTANT(title, KQ_ENCODING_ASCII, "Controls test");
KQ_STRING_CONSTANT(staticTextName, KQ_ENCODING_ASCII, "StaticText");
KQ_STRING_CONSTANT(sliderName, KQ_ENCODING_ASCII, "Slider");
KQ_STRING_CONSTANT(progressBarName, KQ_ENCODING_ASCII, "ProgressBar");
KQ_STRING_CONSTANT(pagePanelName, KQ_ENCODING_ASCII, "PagePanel");
KQ_STRING_CONSTANT(tabPanelName, KQ_ENCODING_ASCII, "TabPanel");
KQ_STRING_CONSTANT(comboBoxName, KQ_ENCODING_ASCII, "ComboBox");
KQ_STRING_CONSTANT(radioButtonName, KQ_ENCODING_ASCII, "RadioButton");
KQ_STRING_CONSTANT(groupBoxName, KQ_ENCODING_ASCII, "GroupBox");
KQ_STRING_CONSTANT(lineName, KQ_ENCODING_ASCII, "Line");
KQ_STRING_CONSTANT(okButtonName, KQ_ENCODING_ASCII, "OKButton");
KQ_STRING_CONSTANT(cancelButtonName, KQ_ENCODING_ASCII, "CancelButton");
KQ_STRING_CONSTANT(stateBoxName, KQ_ENCODING_ASCII, "StateBox");
KQ_STRING_CONSTANT(sketchName, KQ_ENCODING_ASCII, "Sketch");
KQ_STRING_CONSTANT(volumeBarName, KQ_ENCODING_ASCII, "VolumeBar");
KQ_STRING_CONSTANT(speedSliderName, KQ_ENCODING_ASCII, "SpeedSlider");
KQ_STRING_CONSTANT(messageDialogName, KQ_ENCODING_ASCII, "MessageDialog");
KQ_STRING_CONSTANT(discardQuestion, KQ_ENCODING_ASCII, "Discard the changes?");
KQ_STRING_CONSTANT(discardCaption, KQ_ENCODING_ASCII, "Discard");
KQ_STRING_CONSTANT(pagesName, KQ_ENCODING_ASCII, "Pages");
KQ_STRING_CONSTANT(colourMenuName, KQ_ENCODING_ASCII, "ColourMenu");
KQ_STRING_CONSTANT(wordBoxName, KQ_ENCODING_ASCII, "WordBox");
KQ_STRING_CONSTANT(choiceName, KQ_ENCODING_ASCII, "Choice");
KQ_STRING_CONSTANT(okCaption, KQ_ENCODING_ASCII, "OK");
KQ_STRING_CONSTANT(cancelCaption, KQ_ENCODING_ASCII, "Cancel");
KQ_STRING_CONSTANT(stateCaption, KQ_ENCODING_ASCII, "Three states");
KQ_STRING_CONSTANT(labelText, KQ_ENCODING_ASCII, "Standard controls");
KQ_STRING_CONSTANT(firstPageText, KQ_ENCODING_ASCII, "First page");
KQ_STRING_CONSTANT(secondPageText, KQ_ENCODING_ASCII, "Second page");
KQ_STRING_CONSTANT(tabDefinition, KQ_ENCODING_ASCII, "One\rTwo");
KQ_STRING_CONSTANT(colours, KQ_ENCODING_ASCII, "Red\rGreen\rBlue");
KQ_STRING_CONSTANT(words, KQ_ENCODING_ASCII, "apple\rpear");
KQ_STRING_CONSTANT(firstGroupCaption, KQ_ENCODING_ASCII, "Size");
KQ_STRING_CONSTANT(secondGroupCaption, KQ_ENCODING_ASCII, "Shape");
KQ_STRING_CONSTANT(smallCaption, KQ_ENCODING_ASCII, "Small");
KQ_STRING_CONSTANT(largeCaption, KQ_ENCODING_ASCII, "Large");
KQ_STRING_CONSTANT(roundCaption, KQ_ENCODING_ASCII, "Round");
KQ_STRING_CONSTANT(boxCaption, KQ_ENCODING_ASCII, "Box");
KQ_STRING_CONSTANT(question, KQ_ENCODING_ASCII, "Quit now?");

/* Each built-in class's own event rows follow RectControl's, the first
   being Action, Paint, ValueChanged or Change. */
enum { kFirstOwnRow = KQ_RECT_CONTROL_EVENT_COUNT };

static KQClass* gRectControl;
static KQClass* gOkButton;
static KQClass* gCancelButton;
static KQClass* gStateBox;
static KQClass* gLabel;
static KQClass* gSketch;
static KQClass* gVolumeBar;
static KQClass* gSpeedSlider;
static KQClass* gSlider;
static KQClass* gProgressBar;
static KQClass* gPages;
static KQClass* gColourMenu;
static KQClass* gWordBox;
static KQClass* gChoice;
static KQClass* gGroupBox;
static KQClass* gLine;
static KQObject* gColourMenuControl;
static int gOkPresses;
static int gStateClicks;
static int gPainted;
static int gScrolled;
static int gSlid;
static int gChosen;
static int gTyped;

static void DeclareControlClasses(void);
static void WindowCreateControls(KQObject* window);
static void WindowOpen(KQObject* window);
static void OkAction(KQObject* button);
static void CancelAction(KQObject* button);
static void StateBoxAction(KQObject* box);
static void SketchPaint(KQObject* canvas, KQObject* graphics);
static void VolumeBarValueChanged(KQObject* bar);
static void SpeedSliderValueChanged(KQObject* slider);
static void PagesChange(KQObject* panel);
static void ColourMenuChange(KQObject* menu);
static void WordBoxTextChanged(KQObject* box);
static void ChoiceAction(KQObject* radio);

void Main(void) {
  RuntimeInit();
  RuntimeInitExternalClasses();
  DeclareControlClasses();
  const MainWindowDesign design = {KQ_STRING(title), 420, 360, (void*)WindowCreateControls, (void*)WindowOpen, 0};
  RunMainWindowApplication(&design);
}

static void DeclareButtonClasses(void) {
  KQClass* pushButton = NewPushButtonClass(gRectControl);
  gOkButton = NewHandlingSubclass(pushButton, KQ_STRING(okButtonName), kFirstOwnRow, (void*)OkAction);
  gCancelButton = NewHandlingSubclass(pushButton, KQ_STRING(cancelButtonName), kFirstOwnRow, (void*)CancelAction);
  KQClass* checkBox = NewCheckBoxClass(gRectControl);
  gStateBox = NewHandlingSubclass(checkBox, KQ_STRING(stateBoxName), kFirstOwnRow, (void*)StateBoxAction);
  KQClass* radio = BuiltInControl(gRectControl, KQ_STRING(radioButtonName), KQ_RADIO_BUTTON_SIZE,
                                  KQ_RADIO_BUTTON_EVENT_COUNT, (void*)RadioCreatePane, (void*)radioDestructor);
  gChoice = NewHandlingSubclass(radio, KQ_STRING(choiceName), kFirstOwnRow, (void*)ChoiceAction);
  gGroupBox = BuiltInControl(gRectControl, KQ_STRING(groupBoxName), KQ_GROUP_BOX_SIZE, KQ_GROUP_BOX_EVENT_COUNT,
                             (void*)GroupBoxCreatePane, (void*)groupBoxDestructor);
}

static void DeclareRangeClasses(void) {
  KQClass* scrollBar = NewScrollBarClass(gRectControl);
  gVolumeBar = NewHandlingSubclass(scrollBar, KQ_STRING(volumeBarName), kFirstOwnRow, (void*)VolumeBarValueChanged);
  gSlider = NewSliderClass(gRectControl);
  gSpeedSlider = NewHandlingSubclass(gSlider, KQ_STRING(speedSliderName), kFirstOwnRow, (void*)SpeedSliderValueChanged);
  gProgressBar = BuiltInControl(gRectControl, KQ_STRING(progressBarName), KQ_PROGRESS_BAR_SIZE,
                                KQ_PROGRESS_BAR_EVENT_COUNT, (void*)ProgressBarCreatePane, 0);
}

static void DeclareListClasses(void) {
  KQClass* pagePanel = BuiltInControl(gRectControl, KQ_STRING(pagePanelName), KQ_PAGE_PANEL_SIZE,
                                      KQ_PAGE_PANEL_EVENT_COUNT, (void*)PagePanelCreatePane, 0);
  KQClass* tabPanel = BuiltInControl(pagePanel, KQ_STRING(tabPanelName), KQ_TAB_PANEL_SIZE, KQ_TAB_PANEL_EVENT_COUNT, 0,
                                     (void*)tabPanelDestructor);
  gPages = NewHandlingSubclass(tabPanel, KQ_STRING(pagesName), kFirstOwnRow, (void*)PagesChange);
  KQClass* popupMenu = NewPopupMenuClass(gRectControl);
  gColourMenu = NewHandlingSubclass(popupMenu, KQ_STRING(colourMenuName), kFirstOwnRow, (void*)ColourMenuChange);
  KQClass* comboBox =
      BuiltInControl(popupMenu, KQ_STRING(comboBoxName), KQ_POPUP_MENU_SIZE, KQ_COMBO_BOX_EVENT_COUNT, 0, 0);
  gWordBox =
      NewHandlingSubclass(comboBox, KQ_STRING(wordBoxName), KQ_COMBO_BOX_TEXT_CHANGED, (void*)WordBoxTextChanged);
}

static void DeclareControlClasses(void) {
  gRectControl = NewRectControlClass();
  DeclareButtonClasses();
  DeclareRangeClasses();
  DeclareListClasses();
  gLabel = BuiltInControl(gRectControl, KQ_STRING(staticTextName), KQ_STATIC_TEXT_SIZE, KQ_STATIC_TEXT_EVENT_COUNT,
                          (void*)StaticTextCreatePane, (void*)StaticTextDestructor);
  gSketch = NewHandlingSubclass(NewCanvasClass(gRectControl), KQ_STRING(sketchName), kFirstOwnRow, (void*)SketchPaint);
  gLine =
      BuiltInControl(gRectControl, KQ_STRING(lineName), KQ_LINE_SIZE, KQ_LINE_EVENT_COUNT, (void*)LineCreatePane, 0);
}

/* Inside the container (on its 1-based page, or 0), which is not held: the
   window holds it, added before the controls inside it. */
static void PlaceIn(KQObject* control, KQObject* container, int page) {
  intSetter(control, KQ_CONTROL_PARENT_FIELD, (int32_t)container);
  intSetter(control, KQ_CONTROL_PANEL_PAGE_FIELD, page);
}

static void AddButtons(KQObject* window) {
  KQObject* ok = NewControl(window, gOkButton, KQ_STRING(okButtonName), 300, 310, 100, 30);
  pushButtonTitleSetter(ok, 0, KQ_STRING(okCaption));
  pushButtonDefaultSetter(ok, 0, 1);
  Add(window, KQ_STRING(okButtonName), ok);

  KQObject* cancel = NewControl(window, gCancelButton, KQ_STRING(cancelButtonName), 190, 310, 100, 30);
  pushButtonTitleSetter(cancel, 0, KQ_STRING(cancelCaption));
  pushButtonCancelSetter(cancel, 0, 1);
  Add(window, KQ_STRING(cancelButtonName), cancel);

  KQObject* box = NewControl(window, gStateBox, KQ_STRING(stateBoxName), 10, 40, 150, 20);
  checkBoxTitleSetter(box, 0, KQ_STRING(stateCaption));
  CheckBoxStateSetter(box, 0, 2);
  Add(window, KQ_STRING(stateBoxName), box);
}

/* A group box holding two radio buttons, each control named by its caption. */
static void AddRadioGroup(KQObject* window, KQString* caption, int left, KQString* first, KQString* second) {
  KQObject* group = NewControl(window, gGroupBox, caption, left, 110, 110, 80);
  groupCaptionSetter(group, 0, caption);
  Add(window, caption, group);
  KQString* captions[2] = {first, second};
  for (int i = 0; i < 2; ++i) {
    KQObject* radio = NewControl(window, gChoice, captions[i], left + 10, 130 + 25 * i, 90, 20);
    radioTitleSetter(radio, 0, captions[i]);
    PlaceIn(radio, group, 0);
    Add(window, captions[i], radio);
  }
}

/* A static text named by its text. */
static void AddLabel(KQObject* window, KQString* text, int left, int top, KQObject* panel, int page) {
  KQObject* label = NewControl(window, gLabel, text, left, top, 150, 20);
  StaticTextSetString(label, text);
  if (panel) PlaceIn(label, panel, page);
  Add(window, text, label);
}

static void AddLists(KQObject* window) {
  KQObject* pages = NewControl(window, gPages, KQ_STRING(pagesName), 10, 200, 230, 100);
  intSetter(pages, KQ_PAGE_PANEL_COUNT_FIELD, 2);
  stringSetter(pages, KQ_TAB_PANEL_DEFINITION_FIELD, KQ_STRING(tabDefinition));
  Add(window, KQ_STRING(pagesName), pages);
  AddLabel(window, KQ_STRING(firstPageText), 30, 250, pages, 1);
  AddLabel(window, KQ_STRING(secondPageText), 30, 250, pages, 2);

  KQObject* menu = NewControl(window, gColourMenu, KQ_STRING(colourMenuName), 10, 70, 120, 28);
  stringSetter(menu, KQ_POPUP_MENU_INITIAL_VALUE_FIELD, KQ_STRING(colours));
  gColourMenuControl = menu;
  Add(window, KQ_STRING(colourMenuName), menu);

  KQObject* words = NewControl(window, gWordBox, KQ_STRING(wordBoxName), 140, 70, 100, 28);
  stringSetter(words, KQ_POPUP_MENU_INITIAL_VALUE_FIELD, KQ_STRING(words));
  Add(window, KQ_STRING(wordBoxName), words);
}

static void AddRanges(KQObject* window) {
  Add(window, KQ_STRING(sketchName), NewControl(window, gSketch, KQ_STRING(sketchName), 250, 10, 60, 40));

  KQObject* bar = NewControl(window, gVolumeBar, KQ_STRING(volumeBarName), 250, 60, 150, 16);
  /* The run-time gives no steps of its own: an arrow with a line step of 0
     moves nothing, so the window sets them as every compiled window does. */
  scrollerPropSetter(bar, KQ_SCROLLER_MAXIMUM, 10);
  scrollerPropSetter(bar, KQ_SCROLLER_LINE_STEP, 1);
  scrollerPropSetter(bar, KQ_SCROLLER_PAGE_STEP, 5);
  Add(window, KQ_STRING(volumeBarName), bar);

  KQObject* slider = NewControl(window, gSpeedSlider, KQ_STRING(sliderName), 250, 85, 150, 30);
  scrollerPropSetter(slider, KQ_SCROLLER_MAXIMUM, 10);
  scrollerPropSetter(slider, KQ_SCROLLER_VALUE, 5);
  scrollerPropSetter(slider, KQ_SCROLLER_LINE_STEP, 1);
  scrollerPropSetter(slider, KQ_SCROLLER_PAGE_STEP, 1);
  Add(window, KQ_STRING(sliderName), slider);

  KQObject* progress = NewControl(window, gProgressBar, KQ_STRING(progressBarName), 250, 125, 150, 16);
  progressMaximumSetter(progress, 0, 100);
  progressValueSetter(progress, 0, 40);
  Add(window, KQ_STRING(progressBarName), progress);

  KQObject* line = NewControl(window, gLine, KQ_STRING(lineName), 250, 150, 150, 1);
  intSetter(line, KQ_LINE_X1_FIELD, 250);
  intSetter(line, KQ_LINE_Y1_FIELD, 150);
  intSetter(line, KQ_LINE_X2_FIELD, 400);
  intSetter(line, KQ_LINE_Y2_FIELD, 150);
  Add(window, KQ_STRING(lineName), line);
}

static void WindowCreateControls(KQObject* window) {
  AddLabel(window, KQ_STRING(labelText), 10, 10, 0, 0);
  AddButtons(window);
  AddRadioGroup(window, KQ_STRING(firstGroupCaption), 10, KQ_STRING(smallCaption), KQ_STRING(largeCaption));
  AddRadioGroup(window, KQ_STRING(secondGroupCaption), 130, KQ_STRING(roundCaption), KQ_STRING(boxCaption));
  AddLists(window);
  AddRanges(window);
}

static void WindowOpen(KQObject* window) {
  (void)window;
  RuntimeComboBoxSelectionSetter(gColourMenuControl, 0, 2);
}

static void OkAction(KQObject* button) {
  (void)button;
  if (!gOkPresses++) Say("OK Action", 0);
}

static void StateBoxAction(KQObject* box) {
  if (gStateClicks++ < 2) Say("check box state %d", CheckBoxStateGetter(box, 0));
}

static void SketchPaint(KQObject* canvas, KQObject* graphics) {
  (void)canvas;
  graphicsForeColorSetter(graphics, 0, 0x3366cc);
  RuntimeGraphicsFillRect(graphics, 0, 0, 60, 40);
  if (!gPainted++) Say("Canvas Paint", 0);
}

static void VolumeBarValueChanged(KQObject* bar) {
  if (!gScrolled++) Say("scroll bar %d", scrollerPropGetter(bar, KQ_SCROLLER_VALUE));
}

static void SpeedSliderValueChanged(KQObject* slider) {
  if (!gSlid++) Say("slider %d", scrollerPropGetter(slider, KQ_SCROLLER_VALUE));
}

static void PagesChange(KQObject* panel) { Say("tab %d", tabPanelValueGetter(panel, 0)); }

static void ColourMenuChange(KQObject* menu) { Say("pop-up menu %d", RuntimeComboBoxSelectionGetter(menu, 0)); }

static void WordBoxTextChanged(KQObject* box) {
  KQString* text = RuntimeComboBoxTextGetter(box, 0);
  if (!text) return;
  const char* bytes = StringToCString(text);
  if (!gTyped && bytes[0] == 'h' && bytes[1] == 'i' && bytes[2] == 0) {
    gTyped = 1;
    Say("combo box hi", 0);
  }
  RuntimeUnlockString(text);
}

/* Each radio button, known by its caption's first letter, reports its first
   Action only. */
static void ChoiceAction(KQObject* radio) {
  KQString* caption = radioTitleGetter(radio, 0);
  if (!caption) return;
  const char* text = StringToCString(caption);
  const int bit = 1 << (text[0] - 'A');
  if (!(gChosen & bit)) {
    gChosen |= bit;
    LibcPrintf("radio %s\n", text);
    LibcFflush(0);
  }
  RuntimeUnlockString(caption);
}

/* A MessageDialog within the window whose default is its alternate button
   "Discard"; prints the code of the button that ended it. */
static void AskToDiscard(KQObject* window) {
  KQClass* c = NewClass(0, KQ_STRING(messageDialogName), KQ_MESSAGE_DIALOG_SIZE, 0, 0);
  c->initializer = MessageDialogInitializer;
  c->finalizer = MessageDialogFinalizer;
  KQObject* dialog = RuntimeNewObject(c);
  SSToStringSetter(dialog, KQ_MESSAGE_DIALOG_MESSAGE_FIELD, KQ_STRING(discardQuestion));
  KQObject* buttons[3];
  for (int code = 0; code < 3; ++code) buttons[code] = MDButtonGetter(dialog, code);
  MDBBooleanSetter(buttons[0], 0, 1);
  MDBBooleanSetter(buttons[2], 0, 1);
  MDBCaptionSetter(buttons[2], 0, KQ_STRING(discardCaption));
  MDBBooleanSetter(buttons[2], 1, 1);
  KQObject* pressed = MessageDialogShowModalWithin(dialog, window);
  for (int code = 0; code < 3; ++code) {
    if (pressed == buttons[code]) Say("MessageDialog %d", code);
    RuntimeUnlockObject(buttons[code]);
  }
  RuntimeUnlockObject(pressed);
  RuntimeUnlockObject(dialog);
}

static void CancelAction(KQObject* button) {
  (void)button;
  if (!MainWindow()) return;
  Say("Cancel Action", 0);
  Say("MsgBox %d", VB_RuntimeMsgBox(KQ_STRING(question), 3, KQ_STRING(title)));
  AskToDiscard(MainWindow());
  CloseMainWindow();
}

/* Called by AppCatch with the exception it caught. */
void AppCaught(KQObject* exception) {
  LibcPrintf("caught %s\n", StringToCString(RuntimeClassOf(exception)->name));
  LibcFflush(0);
  RuntimeUnlockObject(exception);
}
