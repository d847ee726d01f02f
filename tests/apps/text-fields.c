/* A window of text fields played by its user, as compiled code describes
   one: an EditField with the Format "#.##", an EditField masked
   "(###) ###-####", a TextField with the cue text "Search", a styled
   multi-line TextArea, a Done push button and an Edit menu whose items the
   focused field serves by name. The test, with the window titled "Text test"
   on the screen:
     1. types 3.14159 into the price and leaves it with Tab: the field shows
        the value with two decimals and keeps the typed text;
     2. types ten digits and a letter into the phone field: the literals come
        with the digits, the letter is refused through ValidationError;
     3. types kq into the search field, selects it and copies it with the
        Edit menu's keys, and pastes it over the whole TextArea;
     4. clicks Done: the application makes the TextArea's first character
        bold, prints its text and TextStyleData in hex, saves it, clears it,
        opens the saved file again and compares, then closes the window.
   The test acts again until it sees a line, so each handler reports its
   first event only. */
#include "appsupport.h"

KQ_STRING_CONSTANT(title, KQ_ENCODING_ASCII, "Text test");
KQ_STRING_CONSTANT(menuItemName, KQ_ENCODING_ASCII, "MenuItem");
KQ_STRING_CONSTANT(menuBarName, KQ_ENCODING_ASCII, "MenuBar");
KQ_STRING_CONSTANT(priceName, KQ_ENCODING_ASCII, "Price");
KQ_STRING_CONSTANT(phoneName, KQ_ENCODING_ASCII, "Phone");
KQ_STRING_CONSTANT(searchName, KQ_ENCODING_ASCII, "Search");
KQ_STRING_CONSTANT(notesName, KQ_ENCODING_ASCII, "Notes");
KQ_STRING_CONSTANT(doneName, KQ_ENCODING_ASCII, "Done");
KQ_STRING_CONSTANT(priceFormat, KQ_ENCODING_ASCII, "#.##");
KQ_STRING_CONSTANT(phoneMask, KQ_ENCODING_ASCII, "(###) ###-####");
KQ_STRING_CONSTANT(cueText, KQ_ENCODING_ASCII, "Search");
KQ_STRING_CONSTANT(notesText, KQ_ENCODING_ASCII, "Some notes");
KQ_STRING_CONSTANT(editMenuText, KQ_ENCODING_ASCII, "Edit");
KQ_STRING_CONSTANT(cutText, KQ_ENCODING_ASCII, "Cut");
KQ_STRING_CONSTANT(copyText, KQ_ENCODING_ASCII, "Copy");
KQ_STRING_CONSTANT(pasteText, KQ_ENCODING_ASCII, "Paste");
KQ_STRING_CONSTANT(clearText, KQ_ENCODING_ASCII, "Clear");
KQ_STRING_CONSTANT(selectAllText, KQ_ENCODING_ASCII, "Select All");
KQ_STRING_CONSTANT(cutName, KQ_ENCODING_ASCII, "EditCut");
KQ_STRING_CONSTANT(copyName, KQ_ENCODING_ASCII, "EditCopy");
KQ_STRING_CONSTANT(pasteName, KQ_ENCODING_ASCII, "EditPaste");
KQ_STRING_CONSTANT(clearName, KQ_ENCODING_ASCII, "EditClear");
KQ_STRING_CONSTANT(selectAllName, KQ_ENCODING_ASCII, "EditSelectAll");
KQ_STRING_CONSTANT(cutKey, KQ_ENCODING_ASCII, "X");
KQ_STRING_CONSTANT(copyKey, KQ_ENCODING_ASCII, "C");
KQ_STRING_CONSTANT(pasteKey, KQ_ENCODING_ASCII, "V");
KQ_STRING_CONSTANT(selectAllKey, KQ_ENCODING_ASCII, "A");
KQ_STRING_CONSTANT(doneCaption, KQ_ENCODING_ASCII, "Done");

/* A PushButton's Action, the first of its own event rows. */
enum { kPushButtonActionRow = KQ_RECT_CONTROL_EVENT_COUNT };

static KQClass* gMenuItem;
static KQClass* gMenuBarClass;
static KQClass* gPrice;
static KQClass* gPhone;
static KQClass* gSearch;
static KQClass* gNotes;
static KQClass* gDone;
static KQObject* gPriceField;
static KQObject* gPhoneField;
static KQObject* gNotesArea;
static int gPriceGotFocus;
static int gPriceLeft;
static int gPriceTyped;
static int gPhoneRefused;
static int gSearchTyped;
static int gNotesPasted;

static void DeclareClasses(void);
static KQObject* NewMenuBar(void);
static void WindowCreateControls(KQObject* window);
static void WindowOpen(KQObject* window);
static void PriceGotFocus(KQObject* field);
static void PriceLostFocus(KQObject* field);
static void PriceTextChange(KQObject* field);
static void PhoneValidationError(KQObject* field, KQString* text, int32_t position);
static void SearchTextChange(KQObject* field);
static void NotesTextChange(KQObject* area);
static void DoneAction(KQObject* button);

void Main(void) {
  RuntimeInit();
  RuntimeInitExternalClasses();
  DeclareClasses();
  const MainWindowDesign design = {KQ_STRING(title), 360, 300, (void*)WindowCreateControls, (void*)WindowOpen, NewMenuBar};
  RunMainWindowApplication(&design);
}

static void DeclareClasses(void) {
  KQClass* rect = NewRectControlClass();
  KQClass* edit = NewEditFieldClass(rect);
  gPrice = NewHandlingSubclass(edit, KQ_STRING(priceName), KQ_EDIT_FIELD_GOT_FOCUS, (void*)PriceGotFocus);
  gPrice->events[KQ_EDIT_FIELD_LOST_FOCUS].handler = (void*)PriceLostFocus;
  gPrice->events[KQ_EDIT_FIELD_TEXT_CHANGE].handler = (void*)PriceTextChange;
  gPhone = NewHandlingSubclass(edit, KQ_STRING(phoneName), KQ_EDIT_FIELD_VALIDATION_ERROR, (void*)PhoneValidationError);
  gSearch = NewTextFieldClass(rect);
  gSearch->events[KQ_EDIT_FIELD_TEXT_CHANGE].handler = (void*)SearchTextChange;
  gNotes = NewTextAreaClass(rect);
  gNotes->events[KQ_EDIT_FIELD_TEXT_CHANGE].handler = (void*)NotesTextChange;
  gDone = NewHandlingSubclass(NewPushButtonClass(rect), KQ_STRING(doneName), kPushButtonActionRow, (void*)DoneAction);
  gMenuItem = NewClass(0, KQ_STRING(menuItemName), KQ_MENU_ITEM_SIZE, 0, KQ_MENU_ITEM_EVENT_COUNT);
  gMenuItem->initializer = MenuItemInitializer;
  gMenuItem->finalizer = MenuItemFinalizer;
  gMenuBarClass = NewClass(gMenuItem, KQ_STRING(menuBarName), KQ_MENU_ITEM_SIZE, 0, KQ_MENU_ITEM_EVENT_COUNT);
  gMenuBarClass->initializer = MenuBarInitializer;
}

/* An item of the Edit menu, named for the field to find it. */
static void AddEditItem(KQObject* menu, KQString* text, KQString* name, KQString* key) {
  KQObject* item = RuntimeNewObject(gMenuItem);
  MenuItemConstructor(item, text, 0);
  RuntimeMenuItemNameSetter(item, 0, name);
  if (key) RuntimeMenuItemCommandKeySetter(item, 0, key);
  RuntimeMenuItemAppend(menu, item);
  RuntimeUnlockObject(item);
}

static KQObject* NewMenuBar(void) {
  KQObject* bar = RuntimeNewObject(gMenuBarClass);
  KQObject* menu = RuntimeNewObject(gMenuItem);
  MenuItemConstructor(menu, KQ_STRING(editMenuText), 0);
  AddEditItem(menu, KQ_STRING(cutText), KQ_STRING(cutName), KQ_STRING(cutKey));
  AddEditItem(menu, KQ_STRING(copyText), KQ_STRING(copyName), KQ_STRING(copyKey));
  AddEditItem(menu, KQ_STRING(pasteText), KQ_STRING(pasteName), KQ_STRING(pasteKey));
  AddEditItem(menu, KQ_STRING(clearText), KQ_STRING(clearName), 0);
  AddEditItem(menu, KQ_STRING(selectAllText), KQ_STRING(selectAllName), KQ_STRING(selectAllKey));
  RuntimeMenuItemAppend(bar, menu);
  RuntimeUnlockObject(menu);
  return bar;
}

/* A bordered field, white as fields are, at the window's coordinates. */
static KQObject* NewField(KQObject* window, KQClass* c, KQString* name, int top, int width, int height) {
  KQObject* field = NewControl(window, c, name, 10, top, width, height);
  editBorderSetter(field, 0, 1);
  editBackColorSetter(field, 0, 0xFFFFFF);
  return field;
}

static void WindowCreateControls(KQObject* window) {
  KQObject* price = NewField(window, gPrice, KQ_STRING(priceName), 10, 200, 26);
  stringSetter(price, KQ_EDIT_FORMAT_FIELD, KQ_STRING(priceFormat));
  gPriceField = price;
  Add(window, KQ_STRING(priceName), price);

  KQObject* phone = NewField(window, gPhone, KQ_STRING(phoneName), 45, 200, 26);
  gPhoneField = phone;
  Add(window, KQ_STRING(phoneName), phone);

  KQObject* search = NewField(window, gSearch, KQ_STRING(searchName), 80, 200, 26);
  TextFieldCueTextSetter(search, 0, KQ_STRING(cueText));
  Add(window, KQ_STRING(searchName), search);

  KQObject* notes = NewField(window, gNotes, KQ_STRING(notesName), 115, 300, 100);
  editMultiLineSetter(notes, 0, 1);
  boolSetter(notes, KQ_EDIT_STYLED_FIELD, 1);
  editTextSetter(notes, 0, KQ_STRING(notesText));
  gNotesArea = notes;
  Add(window, KQ_STRING(notesName), notes);

  KQObject* done = NewControl(window, gDone, KQ_STRING(doneName), 230, 230, 100, 30);
  pushButtonTitleSetter(done, 0, KQ_STRING(doneCaption));
  Add(window, KQ_STRING(doneName), done);
}

/* The mask is set once the pane exists, so that its leading literal shows. */
static void WindowOpen(KQObject* window) {
  (void)window;
  EditMaskSetter(gPhoneField, 0, KQ_STRING(phoneMask));
}

static int Equals(KQString* s, const char* text) {
  const char* bytes = s ? StringToCString(s) : "";
  while (*bytes && *bytes == *text) ++bytes, ++text;
  return *bytes == *text;
}

static void PrintText(const char* what, KQString* text) {
  LibcPrintf("%s %s\n", what, text ? StringToCString(text) : "");
  LibcFflush(0);
}

static void PriceGotFocus(KQObject* field) {
  (void)field;
  if (!gPriceGotFocus++) Say("Price GotFocus", 0);
}

static void PriceLostFocus(KQObject* field) {
  KQString* text = editTextGetter(field, 0);
  if (!gPriceLeft && Equals(text, "3.14159")) {
    gPriceLeft = 1;
    PrintText("Price Text", text);
  }
  RuntimeUnlockString(text);
}

static void PriceTextChange(KQObject* field) {
  KQString* text = editTextGetter(field, 0);
  if (!gPriceTyped && Equals(text, "3.14159")) {
    gPriceTyped = 1;
    Say("Price typed", 0);
  }
  RuntimeUnlockString(text);
}

static void PhoneValidationError(KQObject* field, KQString* text, int32_t position) {
  if (gPhoneRefused || !Equals(text, "(555) 123-4567x")) return;
  gPhoneRefused = 1;
  PrintText("Phone ValidationError", text);
  Say("at %d", position);
  KQString* shown = editTextGetter(field, 0);
  PrintText("Phone Text", shown);
  RuntimeUnlockString(shown);
}

static void SearchTextChange(KQObject* field) {
  KQString* text = editTextGetter(field, 0);
  if (!gSearchTyped && Equals(text, "kq")) {
    gSearchTyped = 1;
    PrintText("Search Text", text);
  }
  RuntimeUnlockString(text);
}

static void NotesTextChange(KQObject* area) {
  KQString* text = editTextGetter(area, 0);
  if (!gNotesPasted && Equals(text, "kq")) {
    gNotesPasted = 1;
    Say("Notes pasted", 0);
  }
  RuntimeUnlockString(text);
}

static void PrintHex(const char* what, KQString* data) {
  LibcPrintf("%s", what);
  const unsigned char* bytes = data ? (const unsigned char*)StringToCString(data) : 0;
  for (int32_t i = 0; data && i < StringLen(data); ++i) LibcPrintf(" %02x", bytes[i]);
  LibcPrintf("\n");
  LibcFflush(0);
}

static void DoneAction(KQObject* button) {
  (void)button;
  if (!MainWindow()) return;
  KQString* priceText = editTextGetter(gPriceField, 0);
  PrintText("Price Text", priceText);
  RuntimeUnlockString(priceText);
  PrintText("Price FormattedText", *(KQString**)((char*)gPriceField + KQ_EDIT_FORMATTED_TEXT_FIELD));
  KQObject* notes = gNotesArea;
  editSelStartSetter(notes, 0, 0);
  editSelLengthSetter(notes, 0, 1);
  editSelBoldSetter(notes, 0, 1);
  KQString* text = editTextGetter(notes, 0);
  PrintText("Notes Text", text);
  KQString* style = editTextStyleDataGetter(notes, 0);
  PrintHex("Notes TextStyleData", style);
  KQObject* file = getTemporaryFolderItem();
  Say("saved %d", TextAreaSaveFile(notes, file, 0));
  editTextSetter(notes, 0, 0);
  Say("opened %d", TextAreaOpenFile(notes, file));
  KQString* reopened = editTextGetter(notes, 0);
  Say("same text %d", Equals(reopened, StringToCString(text)));
  FolderItemDelete(file);
  RuntimeUnlockObject(file);
  RuntimeUnlockString(reopened);
  RuntimeUnlockString(style);
  RuntimeUnlockString(text);
  CloseMainWindow();
}

/* Called by AppCatch with the exception it caught. */
void AppCaught(KQObject* exception) {
  LibcPrintf("caught %s\n", StringToCString(RuntimeClassOf(exception)->name));
  LibcFflush(0);
  RuntimeUnlockObject(exception);
}
