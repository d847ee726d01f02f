/* A window of a DataControl over the table "people" (name unique, paid, city,
   team) of the database that its "DBAS" resource names (the SQLite plug-in,
   which the application carries), with an EditField (name), a check box
   (paid), a pop-up menu (city) and a list box (team) bound to it, push buttons
   bound to its getAddNewAction and getDeleteAction, a Reload button that runs
   its query again and a Done button that closes the window. Each DataControl
   event prints a line; Reposition also prints what the bound controls show.
   The test plays the user with xdotool: it types into the name field, moves
   with the DataControl's buttons, inserts, inserts a name the table already
   has, reloads, moves back and deletes; SQLite's own program then reads the
   file. */
#include "listsupport.h"

int LibcStrcmp(const char* a, const char* b) KQ_LIBRARY_FUNCTION("libc.so.6", "strcmp");

KQ_STRING_CONSTANT(title, KQ_ENCODING_ASCII, "DataControl test");
KQ_STRING_CONSTANT(dataControlName, KQ_ENCODING_ASCII, "DataControl");
KQ_STRING_CONSTANT(dataName, KQ_ENCODING_ASCII, "Data");
KQ_STRING_CONSTANT(nameFieldName, KQ_ENCODING_ASCII, "NameField");
KQ_STRING_CONSTANT(paidBoxName, KQ_ENCODING_ASCII, "PaidBox");
KQ_STRING_CONSTANT(cityMenuName, KQ_ENCODING_ASCII, "CityMenu");
KQ_STRING_CONSTANT(teamListName, KQ_ENCODING_ASCII, "TeamList");
KQ_STRING_CONSTANT(addButtonName, KQ_ENCODING_ASCII, "AddButton");
KQ_STRING_CONSTANT(deleteButtonName, KQ_ENCODING_ASCII, "DeleteButton");
KQ_STRING_CONSTANT(reloadButtonName, KQ_ENCODING_ASCII, "ReloadButton");
KQ_STRING_CONSTANT(doneButtonName, KQ_ENCODING_ASCII, "DoneButton");
KQ_STRING_CONSTANT(addCaption, KQ_ENCODING_ASCII, "Add");
KQ_STRING_CONSTANT(deleteCaption, KQ_ENCODING_ASCII, "Delete");
KQ_STRING_CONSTANT(reloadCaption, KQ_ENCODING_ASCII, "Reload");
KQ_STRING_CONSTANT(doneCaption, KQ_ENCODING_ASCII, "Done");
KQ_STRING_CONSTANT(paidCaption, KQ_ENCODING_ASCII, "Paid");
KQ_STRING_CONSTANT(dataCaption, KQ_ENCODING_ASCII, "People");
KQ_STRING_CONSTANT(tableName, KQ_ENCODING_ASCII, "people");
KQ_STRING_CONSTANT(query, KQ_ENCODING_ASCII, "select * from people");
KQ_STRING_CONSTANT(nameColumn, KQ_ENCODING_ASCII, "name");
KQ_STRING_CONSTANT(paidColumn, KQ_ENCODING_ASCII, "paid");
KQ_STRING_CONSTANT(cityColumn, KQ_ENCODING_ASCII, "city");
KQ_STRING_CONSTANT(teamColumn, KQ_ENCODING_ASCII, "team");
KQ_STRING_CONSTANT(oslo, KQ_ENCODING_ASCII, "Oslo");
KQ_STRING_CONSTANT(rome, KQ_ENCODING_ASCII, "Rome");
KQ_STRING_CONSTANT(teams, KQ_ENCODING_ASCII, "Red\rBlue");
KQ_STRING_CONSTANT(addNewAction, KQ_ENCODING_ASCII, "getAddNewAction");
KQ_STRING_CONSTANT(deleteAction, KQ_ENCODING_ASCII, "getDeleteAction");

/* The event rows beyond those the SDK names. */
enum {
  kFirstOwnRow = KQ_RECT_CONTROL_EVENT_COUNT,
  kMoveNextRow = kFirstOwnRow,
  kMovePreviousRow,
  kMoveFirstRow,
  kMoveLastRow,
  kRepositionRow,
  kValidateRow,
  kInsertRow,
  kUpdateRow,
  kDeleteRow
};

static KQClass* gData;
static KQClass* gNameField;
static KQClass* gPaidBox;
static KQClass* gCityMenu;
static KQClass* gTeamList;
static KQClass* gPushButton;
static KQClass* gReloadButton;
static KQClass* gDoneButton;
static KQObject* gDataControl;
static KQObject* gNameFieldControl;
static KQObject* gPaidBoxControl;
static KQObject* gCityMenuControl;
static KQObject* gTeamListControl;
static int gTypedAnna;

static void DeclareClasses(void);
static void WindowCreateControls(KQObject* window);
static void WindowOpen(KQObject* window);

void Main(void) {
  RuntimeInit();
  RuntimeInitExternalClasses();
  DeclareClasses();
  const MainWindowDesign design = {KQ_STRING(title), 340, 250, (void*)WindowCreateControls, (void*)WindowOpen, 0};
  RunMainWindowApplication(&design);
}

/* The line, a colon, then what the name field holds. */
static void SayName(const char* line) {
  KQString* name = editTextGetter(gNameFieldControl, 0);
  LibcPrintf("%s: %s\n", line, name ? StringToCString(name) : "");
  RuntimeUnlockString(name);
  LibcFflush(0);
}

static void SayNumberedName(const char* format, int value) {
  char line[32];
  LibcSnprintf(line, sizeof line, format, value);
  SayName(line);
}

/* The DataControl's events, answered false. */
static int32_t DataMoveNext(KQObject* data) { (void)data; Say("MoveNext", 0); return 0; }
static int32_t DataMovePrevious(KQObject* data) { (void)data; Say("MovePrevious", 0); return 0; }
static int32_t DataMoveFirst(KQObject* data) { (void)data; Say("MoveFirst", 0); return 0; }
static int32_t DataMoveLast(KQObject* data) { (void)data; Say("MoveLast", 0); return 0; }
static int32_t DataValidate(KQObject* data, int32_t action) { (void)data; SayNumberedName("Validate %d", action); return 0; }
static int32_t DataInsert(KQObject* data) { (void)data; Say("Insert", 0); return 0; }
static void DataUpdate(KQObject* data) { (void)data; Say("Update", 0); }
static void DataDelete(KQObject* data) { (void)data; Say("Delete", 0); }

/* The row and what each bound control shows. */
static void DataReposition(KQObject* data, int32_t row) {
  (void)data;
  SayNumberedName("Reposition %d", row);
  Say("  paid %d", CheckBoxStateGetter(gPaidBoxControl, 0));
  SayTaken("  city", RuntimeComboBoxTextGetter(gCityMenuControl, 0));
  SayTaken("  team", listTextGetter(gTeamListControl, 0));
}

/* Once, when the user has typed the first new name: the DataControl loads
   it later too. */
static void NameTextChange(KQObject* field) {
  KQString* text = editTextGetter(field, 0);
  if (!gTypedAnna && text && LibcStrcmp(StringToCString(text), "Anna") == 0) {
    gTypedAnna = 1;
    Say("typed Anna", 0);
  }
  RuntimeUnlockString(text);
}

/* What the name field holds, then the query run again. */
static void ReloadAction(KQObject* button) {
  (void)button;
  SayName("reload");
  DataControlRunQuery(gDataControl);
}

static void DoneAction(KQObject* button) {
  (void)button;
  CloseMainWindow();
}

static KQClass* Subclass(KQClass* super, KQString* name) {
  return NewClass(super, name, super->instanceSize, 0, super->eventCount);
}

static void DeclareDataClass(KQClass* rect) {
  KQClass* dataControl = BuiltInControl(rect, KQ_STRING(dataControlName), KQ_DATA_CONTROL_SIZE,
                                        KQ_DATA_CONTROL_EVENT_COUNT, (void*)DataControlCreatePane,
                                        (void*)DataControlDestructor);
  dataControl->initializer = DataControlConstructor;
  gData = Subclass(dataControl, KQ_STRING(dataName));
  gData->events[kMoveNextRow].handler = (void*)DataMoveNext;
  gData->events[kMovePreviousRow].handler = (void*)DataMovePrevious;
  gData->events[kMoveFirstRow].handler = (void*)DataMoveFirst;
  gData->events[kMoveLastRow].handler = (void*)DataMoveLast;
  gData->events[kRepositionRow].handler = (void*)DataReposition;
  gData->events[kValidateRow].handler = (void*)DataValidate;
  gData->events[kInsertRow].handler = (void*)DataInsert;
  gData->events[kUpdateRow].handler = (void*)DataUpdate;
  gData->events[kDeleteRow].handler = (void*)DataDelete;
}

static void DeclareClasses(void) {
  KQClass* rect = NewRectControlClass();
  DeclareDataClass(rect);
  gNameField = NewHandlingSubclass(NewEditFieldClass(rect), KQ_STRING(nameFieldName), KQ_EDIT_FIELD_TEXT_CHANGE,
                                   (void*)NameTextChange);
  gPaidBox = Subclass(NewCheckBoxClass(rect), KQ_STRING(paidBoxName));
  gCityMenu = Subclass(NewPopupMenuClass(rect), KQ_STRING(cityMenuName));
  gTeamList = NewListSubclass(NewListboxClass(rect), KQ_STRING(teamListName));
  gPushButton = NewPushButtonClass(rect);
  gReloadButton = NewHandlingSubclass(gPushButton, KQ_STRING(reloadButtonName), kFirstOwnRow, (void*)ReloadAction);
  gDoneButton = NewHandlingSubclass(gPushButton, KQ_STRING(doneButtonName), kFirstOwnRow, (void*)DoneAction);
}

static void AddDataControl(KQObject* window) {
  KQObject* data = NewControl(window, gData, KQ_STRING(dataName), 10, 10, 300, 24);
  DataControlCaptionSetter(data, 0, KQ_STRING(dataCaption));
  KQObject* database = RuntimeGetDatabaseFromResource(128);
  if (!database) Say("no database", 0);
  DataControlDBSetter(data, 0, database);
  if (database) RuntimeUnlockObject(database);
  DataControlTableNameSetter(data, 0, KQ_STRING(tableName));
  DataControlQuerySetter(data, 0, KQ_STRING(query));
  gDataControl = data;
  Add(window, KQ_STRING(dataName), data);
}

/* The controls bound to Data, each given its rows before it joins; the
   list's come with its pane. */
static void AddBoundControls(KQObject* window) {
  gNameFieldControl = NewControl(window, gNameField, KQ_STRING(nameFieldName), 10, 50, 200, 24);
  Add(window, KQ_STRING(nameFieldName), gNameFieldControl);
  EditDataSourceSetter(gNameFieldControl, 0, KQ_STRING(dataName));
  EditDataFieldSetter(gNameFieldControl, 0, KQ_STRING(nameColumn));

  gPaidBoxControl = NewControl(window, gPaidBox, KQ_STRING(paidBoxName), 10, 90, 100, 20);
  checkBoxTitleSetter(gPaidBoxControl, 0, KQ_STRING(paidCaption));
  Add(window, KQ_STRING(paidBoxName), gPaidBoxControl);
  CheckBoxDataSourceSetter(gPaidBoxControl, 0, KQ_STRING(dataName));
  CheckBoxDataFieldSetter(gPaidBoxControl, 0, KQ_STRING(paidColumn));

  gCityMenuControl = NewControl(window, gCityMenu, KQ_STRING(cityMenuName), 10, 120, 120, 28);
  Add(window, KQ_STRING(cityMenuName), gCityMenuControl);
  RuntimeComboBoxAddRow(gCityMenuControl, KQ_STRING(oslo));
  RuntimeComboBoxAddRow(gCityMenuControl, KQ_STRING(rome));
  PopupDataSourceSetter(gCityMenuControl, 0, KQ_STRING(dataName));
  PopupDataFieldSetter(gCityMenuControl, 0, KQ_STRING(cityColumn));

  gTeamListControl = NewControl(window, gTeamList, KQ_STRING(teamListName), 180, 90, 140, 60);
  listDefaultRowHeightSetter(gTeamListControl, 0, -1);
  RuntimeListInitialValueSetter(gTeamListControl, 0, KQ_STRING(teams));
  Add(window, KQ_STRING(teamListName), gTeamListControl);
  ListboxDataSourceSetter(gTeamListControl, 0, KQ_STRING(dataName));
  ListboxDataFieldSetter(gTeamListControl, 0, KQ_STRING(teamColumn));
}

static void AddButton(KQObject* window, KQClass* c, KQString* name, KQString* caption, int left, KQString* part) {
  KQObject* button = NewControl(window, c, name, left, 200, 70, 28);
  pushButtonTitleSetter(button, 0, caption);
  if (part) {
    KQObject* action = DataControlGetBoundPart(gDataControl, part);
    pbAddActionNotificationReceiver(button, action);
    RuntimeUnlockObject(action);
  }
  Add(window, name, button);
}

static void WindowCreateControls(KQObject* window) {
  AddDataControl(window);
  AddBoundControls(window);
  AddButton(window, gPushButton, KQ_STRING(addButtonName), KQ_STRING(addCaption), 10, KQ_STRING(addNewAction));
  AddButton(window, gPushButton, KQ_STRING(deleteButtonName), KQ_STRING(deleteCaption), 90, KQ_STRING(deleteAction));
  AddButton(window, gReloadButton, KQ_STRING(reloadButtonName), KQ_STRING(reloadCaption), 170, 0);
  AddButton(window, gDoneButton, KQ_STRING(doneButtonName), KQ_STRING(doneCaption), 250, 0);
}

static void WindowOpen(KQObject* window) {
  (void)window;
  Say("rows %d", DataControlRowCount(gDataControl));
  SayName("opened");
}

/* Called by AppCatch with the exception it caught. */
void AppCaught(KQObject* exception) {
  LibcPrintf("caught %s\n", StringToCString(RuntimeClassOf(exception)->name));
  LibcFflush(0);
  RuntimeUnlockObject(exception);
}
