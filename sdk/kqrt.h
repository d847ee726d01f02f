/* The run-time's exports as C declarations, for test applications written in
   C and packed with kqpack. Every function is cdecl; a call or an address
   taken becomes an import that the loader links by name. Strings are
   reference-counted records: nil is the empty string, and a returned string
   carries one reference that the caller gives back with RuntimeUnlockString. */
#ifndef KQRT_H
#define KQRT_H

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

typedef struct KQString KQString;
typedef uint32_t* KQWString; /* 32-bit characters ended by 0 */

/* Strings */
KQString* RuntimeLockString(KQString* s);
void RuntimeUnlockString(KQString* s);
void RuntimeLockUnlockStrings(KQString* newString, KQString* oldString);
KQString* RuntimeAddString(KQString* a, KQString* b);
KQString* StringFromCString(const char* text);
KQString* StringFromPString(const uint8_t* text);
KQString* StringFromWString(const uint32_t* text);
KQString* StringFromOSType(uint32_t code);
const char* StringToCString(KQString* s);
const uint8_t* StringToPString(KQString* s);
uint32_t StringToOSType(KQString* s);
KQWString StringToWString(KQString* s);
void LockWString(KQWString w);
void UnlockWString(KQWString w);
void SwapWStringLocks(KQWString newString, KQWString oldString);
void LockCFString(void* reference);
void UnlockCFString(void* reference);
void SwapCFStringLocks(void* newReference, void* oldReference);
void* StringToCFString(KQString* s);
KQString* StringFromCFString(void* reference);
void RuntimeSetStructureString(uint8_t* base, int32_t offset, uint32_t fieldSize, KQString* s);
KQString* RuntimeGetStructureString(const uint8_t* base, int32_t offset, int32_t fieldSize);
KQString* RuntimeGetStructureContents(const uint8_t* bytes, uint32_t count);

/* Objects and classes. Every object starts with the 24-byte header; a class
   is one block: the 76-byte header, then its interface, method, event,
   property and attribute entries. Compiled code fills name, instanceSize,
   the functions and the method and event entries of the classes it makes. */
typedef struct KQClass KQClass;
typedef struct KQObject KQObject;
typedef void (*KQObjectFunction)(KQObject* object);

typedef struct KQMethodEntry {
  KQString* name;
  uint32_t compiled1[3];
  KQString* secondName;
  void* function;
  uint32_t compiled6;
} KQMethodEntry;

/* One row of an event table: row n belongs to event number n, the super
   classes' events first. */
typedef struct KQEventEntry {
  KQString* name;
  uint32_t compiled1[3];
  void* handler; /* nil when the application does not handle the event */
} KQEventEntry;

struct KQObject {
  void** methodTable;
  KQClass* classPtr;
  KQEventEntry* eventTable;
  int32_t refCount;
  KQObject* prev;
  KQObject* next;
};

struct KQClass {
  KQClass* next;
  KQClass* super;
  KQString* name; /* one reference held */
  uint32_t instanceSize;
  uint32_t isAnInterface;
  KQObjectFunction initializer;
  KQObjectFunction destructor;
  KQObjectFunction finalizer;
  uint32_t compiled32;
  void** methodTable;
  uint32_t methodCount;
  KQMethodEntry* methods;
  uint32_t eventCount;
  KQEventEntry* events;
  uint32_t propertyCount;
  void* properties;
  uint32_t attributeCount;
  void* attributes;
  uint32_t interfaceCount;
};

/* One entry of a class's properties: the run-time fills these words. Integer
   properties are read as getter(object, parameter) and written as
   setter(object, parameter, value). */
typedef struct KQPropertyEntry {
  KQString* name;
  uint32_t compiled1[3];
  KQString* signature;
  uint32_t parameter;
  int32_t (*getter)(KQObject* object, uint32_t parameter);
  void (*setter)(KQObject* object, uint32_t parameter, int32_t value);
  uint32_t compiled8[2];
} KQPropertyEntry;

/* The interface entries that follow the 76-byte class header, one per
   interface the class implements, its super class's first (RuntimeNewClass
   copies those). An application whose class implements an interface asks
   RuntimeNewClass for room (interfaceCount) and fills each new entry with
   the interface's class, as RuntimeLookupClass gives it for the interface's
   name (the run-time registers its own, "listDataProvider" and
   "tupleInterface" among them), and the functions of the interface's
   methods in the interface's order. The run-time finds an interface method
   by its name among the class's methods once the class implements the
   interface, so the class's method entries name them too. */
typedef struct KQInterfaceEntry {
  KQClass* interfaceClass;
  uint32_t methodCount;
  void** methodTable;
} KQInterfaceEntry;

static inline KQInterfaceEntry* KQClassInterfaces(KQClass* c) { return (KQInterfaceEntry*)(c + 1); }

KQClass* RuntimeNewClass(KQClass* super, uint32_t methodCount, uint32_t interfaceCount, uint32_t eventCount,
                         uint32_t tableSize, uint32_t propertyCount, uint32_t attributeCount);
void RuntimeDestroyClass(KQClass* c);
KQObject* RuntimeNewObject(KQClass* c);
void RuntimeLockObject(KQObject* object);
void RuntimeUnlockObject(KQObject* object);
void RuntimeLockUnlockObjects(KQObject* newObject, KQObject* oldObject);
KQClass* RuntimeClassOf(KQObject* object);
uint8_t RuntimeObjectIsa(KQObject* object, KQClass* c);
KQObject* RuntimeCheckCast(KQObject* object, KQClass* c);
void* ClassLookupMemberByName(KQObject* object, KQString* name);
KQClass* RuntimeLookupClass(KQString* name);
/* The member of a plug-in class, control or module that the key names
   ("Class.declaration", "Class.Property.Get"), or nil. */
void* RuntimeLookupPluginEntrypoint(KQString* key);

/* The Runtime module */
int32_t RuntimeDebugObjectCount(void);

/* Exceptions. An exception object starts with the header, then its error
   number, message and stack. */
typedef struct KQException {
  KQObject header;
  int32_t errorNumber;
  KQString* message;
  void* stack;
} KQException;

void RuntimeRaiseException(KQObject* exception);
/* A handler passes its exception on to the next handler up. */
void RuntimeReraiseException(KQObject* exception);
uint8_t RuntimeUnhandledException(KQObject* exception);
void RuntimeExceptionInitializer(KQObject* exception);
void RuntimeExceptionFinalizer(KQObject* exception);

/* The application's life, called by the entry in this order. The entry is
   void Main(void), the first function of the first object: the loader starts
   at code offset 0, and kqpack refuses a Main placed anywhere else. */
void RuntimeInit(void);
void RuntimeInitExternalClasses(void);
void RuntimeRegisterAppObject(KQObject* application);
void RuntimeRegisterConsoleAppObject(KQObject* application, uint8_t isService);
void RuntimeRun(void);
int32_t RuntimeExit(void);

/* A debug build: DebugRuntimeInit and RuntimeDebuggerShutdown in place of
   RuntimeInit and RuntimeExit, RuntimeDebuggerBreak first (it connects to the
   front end), and a 5-byte call of DebuggerHook at every statement. */
void DebugRuntimeInit(void);
void RemoteDebuggerStartup(KQString* host);
void RuntimeDebuggerBreak(void);
void DebuggerHook(void);
void BreakOnExceptions(int32_t mode);
int32_t RuntimeDebuggerShutdown(void);

/* Application. Its event rows: 0 Open, 1 Close, 2 EnableMenuItems,
   3 NewDocument, 4 OpenDocument, 5 HandleAppleEvent, 6 Activate,
   7 Deactivate, 8 UnhandledException, 9 CancelClose. */
#define KQ_APPLICATION_SIZE 48
#define KQ_APPLICATION_EVENT_COUNT 10
#define KQ_APPLICATION_OPEN 0
#define KQ_APPLICATION_CLOSE 1
void ApplicationInitializer(KQObject* application);
void ApplicationFinalizer(KQObject* application);
void AppAutoCloseSetter(KQObject* application, int32_t param, uint8_t autoQuit);
void RuntimeDoEvents(KQObject* application, int32_t milliseconds);

/* FolderItem: the header and the run-time's own file-system item. */
typedef struct KQFolderItem {
  KQObject header;
  void* imp;
} KQFolderItem;

/* FolderItem properties take the receiver and a parameter word (0); methods
   take the receiver first. */
KQString* fileNameGetter(KQObject* item, int32_t param);
KQString* fileAbsolutePathGetter(KQObject* item, int32_t param);
int32_t fileCountGetter(KQObject* item, int32_t param);
uint8_t fileExistsGetter(KQObject* item, int32_t param);
uint8_t fileDirectoryGetter(KQObject* item, int32_t param);
uint8_t fileLockedGetter(KQObject* item, int32_t param);
uint64_t fileSizeGetter(KQObject* item, int32_t param);
KQString* FolderItemOwnerGetter(KQObject* item, int32_t param);
int32_t FolderItemGetLastError(KQObject* item, int32_t param);
KQObject* folderParentGetter(KQObject* item, int32_t param);
KQObject* FolderItemItem(KQObject* item, int32_t index);
KQObject* FolderChild(KQObject* item, KQString* name);
uint8_t FolderItemCreateAsFolder(KQObject* item);
void FolderItemDelete(KQObject* item);
uint8_t FolderItemCopyFileTo(KQObject* item, KQObject* destination);
uint8_t FolderItemMoveFileTo(KQObject* item, KQObject* destination);
int32_t FolderItemGetPermissions(KQObject* item);
KQString* FolderItemGetSaveInfo(KQObject* item, KQObject* relativeTo, int32_t mode);
KQObject* FolderItemGetRelative(KQObject* item, KQString* saveInfo);
KQObject* FolderItemCreateTextFile(KQObject* item);
KQObject* FolderItemOpenTextFile(KQObject* item);
KQObject* FolderItemCreateBinaryFile(KQObject* item, KQString* type);
KQObject* FolderItemOpenBinaryFile(KQObject* item, uint8_t readWrite);
KQObject* getTemporaryFolderItem(void);
KQObject* getTemporaryItemsFolder(void);
KQObject* GetSpecialFolder(KQObject* module, int32_t code);
int32_t getVolumeCount(void);
/* More of FolderItem: names, dates, permissions, owners, file types and the
   well-known folders. A Date's TotalSeconds count from 1904 in local time. */
void fileNameSetter(KQObject* item, int32_t param, KQString* name);
KQString* fileTypeGetter(KQObject* item, int32_t param);
KQString* FolderItemGroupGetter(KQObject* item, int32_t param);
uint8_t FolderItemIsCurrentlyWriteable(KQObject* item, int32_t param);
KQObject* folderGetModified(KQObject* item, int32_t param);
void folderSetModified(KQObject* item, int32_t param, KQObject* date);
double dateTotalSecondsGetter(KQObject* date, int32_t param);
void FolderItemSetPermissionsInteger(KQObject* item, int32_t mode);
KQObject* systemGetSpecialFoldersClass(void);
KQObject* getVolume(int32_t index);

/* Thread. The application's class "Thread" has the event row 0 Run, fired on
   the new thread; a thread not running (not started or ended) is in state 4. */
typedef struct KQThread {
  KQObject header;
  void* record; /* nil while not running */
  int32_t stackSize;
  int32_t priority;
} KQThread;

void ThreadInitializer(KQObject* thread);
void threadRun(KQObject* thread);
int32_t ThreadGetState(KQObject* thread, int32_t param);
void ThreadSetPriority(KQObject* thread, int32_t param, int32_t priority);
void ThreadSleep(KQObject* thread, int32_t milliseconds, uint8_t wakeEarly);
void ThreadSuspend(KQObject* thread);
void ThreadResume(KQObject* thread);
/* Bytes of stack for Run; set before Run (0 or less: 65536). */
void ThreadSetStackSize(KQObject* thread, int32_t param, int32_t size);
/* Compiled code calls it at the entry of every method: StackOverflowException
   when the current thread's stack is nearly used up. */
void RuntimeStackCheck(void);
/* Ends the thread through its handlers of ThreadEndException, or at once when
   it has none; returns once it has ended. */
void ThreadKill(KQObject* thread);
void YieldToNextThread(void);

/* CriticalSection (36 bytes) and its subclass Mutex (44 bytes), classes that
   compiled code makes with these initializers and finalizers: locks held by
   the thread that entered them. */
#define KQ_CRITICAL_SECTION_SIZE 36
#define KQ_MUTEX_SIZE 44
void CriticalSectionInitializer(KQObject* section);
void CriticalSectionFinalizer(KQObject* section);
void MutexInitializer(KQObject* mutex);
void MutexFinalizer(KQObject* mutex);
void criticalsection_enter(KQObject* section);
uint8_t CriticalSection_TryEnter(KQObject* section);
void criticalsection_leave(KQObject* section);
void MutexLock(KQObject* mutex);
uint8_t MutexTryLock(KQObject* mutex);
void MutexUnlock(KQObject* mutex);

/* Semaphore (36 bytes): the header, the most units, the units available
   (negative: the number of waiters), the wait list. */
#define KQ_SEMAPHORE_SIZE 36
typedef struct KQSemaphore {
  KQObject header;
  int32_t maximum;
  int32_t available;
  void* waitList;
} KQSemaphore;
void SemaphoreInitializer(KQObject* semaphore);
void SemaphoreFinalizer(KQObject* semaphore);
void Semaphore_Constructor(KQObject* semaphore, int32_t initialCount);
void Semaphore_Signal(KQObject* semaphore);
uint8_t Semaphore_TrySignal(KQObject* semaphore);
void semaphore_release(KQObject* semaphore);

/* Window. Its event rows: 0 Layout, 1 CreateControls, 2 AddMenuHandlers,
   3 SetupBindings, 4 Open, 5 Close, 6 CancelClose, then the input and state
   events up to 31. A new window gets its view from the class's initializer;
   the default constructor then opens its controls and the window. */
#define KQ_WINDOW_SIZE 196
#define KQ_WINDOW_EVENT_COUNT 32
#define KQ_WINDOW_LAYOUT 0
#define KQ_WINDOW_CREATE_CONTROLS 1
#define KQ_WINDOW_OPEN 4
#define KQ_WINDOW_CLOSE 5
#define KQ_WINDOW_CANCEL_CLOSE 6
#define KQ_WINDOW_KEY_DOWN 7
#define KQ_WINDOW_PAINT 12
#define KQ_WINDOW_DROP_OBJECT 20 /* (window, item, action) */
#define KQ_WINDOW_DEACTIVATE 22
#define KQ_WINDOW_MENU_BAR_FIELD 108 /* the MenuBar property, set before the window opens: objSetter */
void RuntimeCreateWindow(KQObject* window);
void RuntimeViewDestructor(KQObject* window);
void WindowDefaultConstructor(KQObject* window);
uint8_t WindowVisibleGetter(KQObject* window, int32_t param);
void WindowVisibleSetter(KQObject* window, int32_t param, uint8_t visible);
void windowTitleSetter(KQObject* window, int32_t param, KQString* title);
void WindowMove(KQObject* window, int32_t left, int32_t top, int32_t width, int32_t height);
int32_t WindowHandleGetter(KQObject* window, int32_t param);
void RuntimeShowWindow(KQObject* window);
void RuntimeHideWindow(KQObject* window);
void RuntimeCloseWindow(KQObject* window);
void RuntimeShowModal(KQObject* window);

/* Control and RectControl, the bases of every control class. A control's
   event rows: 0 CreatePane, 1 Open, 2 Close, then RectControl's input events
   up to 14. Compiled CreateControls code makes each control with the
   window's __New and adds it with _AddControl; the window opens its controls
   before itself and closes them before itself. */
#define KQ_CONTROL_SIZE 124
#define KQ_CONTROL_EVENT_COUNT 3
#define KQ_RECT_CONTROL_EVENT_COUNT 15
#define KQ_CONTROL_OPEN 1
#define KQ_CONTROL_CLOSE 2
#define KQ_CONTROL_INDEX_FIELD 36 /* the Index property: intGetter and intSetter */
/* Fields that compiled code sets before it adds a control: the design-time
   container (not held; intSetter), the name (stringSetter), the 1-based page
   of the enclosing panel or 0 (intSetter), the Visible and Enabled bytes
   (boolSetter), and the bounds in the window's coordinates (shortSetter). */
#define KQ_CONTROL_PARENT_FIELD 24
#define KQ_CONTROL_NAME_FIELD 32
#define KQ_CONTROL_PANEL_PAGE_FIELD 40
#define KQ_CONTROL_VISIBLE_FIELD 44
#define KQ_CONTROL_ENABLED_FIELD 45
#define KQ_CONTROL_TOP_FIELD 54
#define KQ_CONTROL_LEFT_FIELD 56
#define KQ_CONTROL_BOTTOM_FIELD 58
#define KQ_CONTROL_RIGHT_FIELD 60
void RuntimeControlInitializer(KQObject* control);
void RuntimeControlFinalizer(KQObject* control);
KQObject* WindowAllocateObject(KQObject* window, KQClass* classToCreate);
void WindowAddControl(KQObject* window, KQString* name, KQObject* control);
KQObject* windowControl(KQObject* window, int32_t index);
int32_t windowControlCountGetter(KQObject* window, int32_t param);
void ControlClose(KQObject* control);
int32_t intGetter(KQObject* object, uint32_t offset);
void intSetter(KQObject* object, uint32_t offset, int32_t value);
void objSetter(KQObject* object, uint32_t offset, KQObject* value);

/* The standard controls. Compiled code declares each built-in class as a
   RectControl subclass of the class's size, with its pane-making hook in
   event row 0 and its destructor as finalizer; the class's own event rows
   follow RectControl's, the first being Action or Change. ScrollBar and
   Slider share their events (ValueChanged first), and ComboBox is a
   PopupMenu of two more rows (TextChanged first); TabPanel is a PagePanel of
   five more. */
#define KQ_PUSH_BUTTON_SIZE 152
#define KQ_PUSH_BUTTON_EVENT_COUNT (KQ_RECT_CONTROL_EVENT_COUNT + 5)
#define KQ_CHECK_BOX_SIZE 176
#define KQ_CHECK_BOX_EVENT_COUNT (KQ_RECT_CONTROL_EVENT_COUNT + 5)
#define KQ_RADIO_BUTTON_SIZE 156
#define KQ_RADIO_BUTTON_EVENT_COUNT (KQ_RECT_CONTROL_EVENT_COUNT + 5)
#define KQ_GROUP_BOX_SIZE 140
#define KQ_GROUP_BOX_EVENT_COUNT (KQ_RECT_CONTROL_EVENT_COUNT + 3)
#define KQ_STATIC_TEXT_SIZE 160
#define KQ_STATIC_TEXT_EVENT_COUNT (KQ_RECT_CONTROL_EVENT_COUNT + 4)
#define KQ_CANVAS_SIZE 144
#define KQ_CANVAS_EVENT_COUNT (KQ_RECT_CONTROL_EVENT_COUNT + 7)
#define KQ_SCROLL_BAR_SIZE 152
#define KQ_SLIDER_SIZE 156
#define KQ_SCROLLER_EVENT_COUNT (KQ_RECT_CONTROL_EVENT_COUNT + 6)
#define KQ_PROGRESS_BAR_SIZE 132
#define KQ_PROGRESS_BAR_EVENT_COUNT (KQ_RECT_CONTROL_EVENT_COUNT + 3)
#define KQ_PAGE_PANEL_SIZE 132
#define KQ_PAGE_PANEL_EVENT_COUNT (KQ_RECT_CONTROL_EVENT_COUNT + 1)
#define KQ_TAB_PANEL_SIZE 156
#define KQ_TAB_PANEL_EVENT_COUNT (KQ_PAGE_PANEL_EVENT_COUNT + 5)
#define KQ_POPUP_MENU_SIZE 172
#define KQ_POPUP_MENU_EVENT_COUNT (KQ_RECT_CONTROL_EVENT_COUNT + 5)
#define KQ_COMBO_BOX_EVENT_COUNT (KQ_POPUP_MENU_EVENT_COUNT + 2)
#define KQ_COMBO_BOX_TEXT_CHANGED KQ_POPUP_MENU_EVENT_COUNT
#define KQ_LINE_SIZE 148
#define KQ_LINE_EVENT_COUNT (KQ_RECT_CONTROL_EVENT_COUNT + 3)
/* Fields set before the control opens: a PagePanel's page count (intSetter),
   a TabPanel's tab captions and a PopupMenu's rows, separated by carriage
   returns (stringSetter), and a Line's end points (intSetter). */
#define KQ_PAGE_PANEL_COUNT_FIELD 124
#define KQ_TAB_PANEL_DEFINITION_FIELD 132
#define KQ_POPUP_MENU_INITIAL_VALUE_FIELD 148
#define KQ_LINE_X1_FIELD 124
#define KQ_LINE_X2_FIELD 128
#define KQ_LINE_Y1_FIELD 132
#define KQ_LINE_Y2_FIELD 136
/* The properties of ScrollBar and Slider, by the index scrollerPropGetter
   and scrollerPropSetter take; AcceptFocus is a ScrollBar's only. */
#define KQ_SCROLLER_MINIMUM 0
#define KQ_SCROLLER_VALUE 1
#define KQ_SCROLLER_MAXIMUM 2
#define KQ_SCROLLER_LINE_STEP 3
#define KQ_SCROLLER_PAGE_STEP 4
#define KQ_SCROLLER_ACCEPT_FOCUS 5
void shortSetter(KQObject* object, uint32_t offset, int32_t value);
void PushButtonCreatePane(KQObject* control);
void PushButtonDestructor(KQObject* control);
void CheckBoxCreatePane(KQObject* control);
void checkBoxDestructor(KQObject* control);
void StaticTextCreatePane(KQObject* control);
void StaticTextDestructor(KQObject* control);
void RadioCreatePane(KQObject* control);
void radioDestructor(KQObject* control);
void GroupBoxCreatePane(KQObject* control);
void groupBoxDestructor(KQObject* control);
void ScrollBarCreatePane(KQObject* control);
void scrollBarDestructor(KQObject* control);
void SliderCreatePane(KQObject* control);
void sliderDestructor(KQObject* control);
void ProgressBarCreatePane(KQObject* control);
void PagePanelCreatePane(KQObject* control);
void tabPanelDestructor(KQObject* control);
void PopupMenuCreatePane(KQObject* control);
void popupMenuDestructor(KQObject* control);
void RuntimeCanvasInitializer(KQObject* control);
void CanvasCreatePane(KQObject* control);
void RuntimeCanvasDestructor(KQObject* control);
void LineCreatePane(KQObject* control);
KQString* radioTitleGetter(KQObject* radio, int32_t param);
void radioTitleSetter(KQObject* radio, int32_t param, KQString* caption);
void groupCaptionSetter(KQObject* group, int32_t param, KQString* caption);
int32_t scrollerPropGetter(KQObject* scroller, int32_t index);
void scrollerPropSetter(KQObject* scroller, int32_t index, int32_t value);
void progressValueSetter(KQObject* bar, int32_t param, int32_t value);
void progressMaximumSetter(KQObject* bar, int32_t param, int32_t maximum);
int32_t tabPanelValueGetter(KQObject* panel, int32_t param);
int32_t RuntimeComboBoxSelectionGetter(KQObject* menu, int32_t param);
void RuntimeComboBoxSelectionSetter(KQObject* menu, int32_t param, int32_t index);
KQString* RuntimeComboBoxTextGetter(KQObject* box, int32_t param);
void pushButtonTitleSetter(KQObject* button, int32_t param, KQString* caption);
void pushButtonDefaultSetter(KQObject* button, int32_t param, uint8_t isDefault);
void pushButtonCancelSetter(KQObject* button, int32_t param, uint8_t isCancel);
void checkBoxTitleSetter(KQObject* box, int32_t param, KQString* caption);
int32_t CheckBoxStateGetter(KQObject* box, int32_t param);
void CheckBoxStateSetter(KQObject* box, int32_t param, int32_t state);
void StaticTextSetString(KQObject* text, KQString* value);
int32_t VB_RuntimeMsgBox(KQString* text, int32_t buttons, KQString* title);

/* ListBox: a RectControl of 488 bytes whose own event rows follow
   RectControl's: 0 Change, 1 DoubleClick, 2 EnableMenuItems, 3 ExpandRow,
   4 CollapseRow, 5 DragRow, 6 SortColumn, 7 CellAction, 8 GotFocus,
   9 LostFocus, 10 CellBackgroundPaint, 11 CellTextPaint, 12 CellClick,
   13 CellKeyDown, 14 CellTextChange, 15 CellGotFocus, 16 CellLostFocus,
   17 MouseDown, 18 MouseDrag, 19 MouseUp, 20 CompareRows, 21 DragReorderRows,
   22 HeaderPressed. Booleans pass as a byte. */
#define KQ_LISTBOX_SIZE 488
void listboxConstructor(KQObject* list);
void listboxDestructor(KQObject* list);
void ListboxCreatePane(KQObject* list);
KQString* listTextFontGetter(KQObject* list, int32_t param);
void listTextFontSetter(KQObject* list, int32_t param, KQString* font);
float listTextSizeGetter(KQObject* list, int32_t param);
void listTextSizeSetter(KQObject* list, int32_t param, float size);
uint8_t listBoldGetter(KQObject* list, int32_t param);
void listBoldSetter(KQObject* list, int32_t param, uint8_t bold);
uint8_t listItalicGetter(KQObject* list, int32_t param);
void listItalicSetter(KQObject* list, int32_t param, uint8_t italic);
uint8_t listUnderlineGetter(KQObject* list, int32_t param);
void listUnderlineSetter(KQObject* list, int32_t param, uint8_t underline);
uint8_t ListTextUnitGetter(KQObject* list, int32_t param);
void ListTextUnitSetter(KQObject* list, int32_t param, uint8_t unit);
void RuntimeListEmpty(KQObject* list);
void RuntimeListAddRow(KQObject* list, KQString* text);
void RuntimeListAddParent(KQObject* list, KQString* text);
void RuntimeListInsertRow(KQObject* list, int32_t row, KQString* text, int32_t indent);
void RuntimeListInsertParent(KQObject* list, int32_t row, KQString* text, int32_t indent);
void RuntimeRemoveRow(KQObject* list, int32_t row);
int32_t listCountGetter(KQObject* list, int32_t param);
int32_t listLastIndexGetter(KQObject* list, int32_t param);
KQString* RuntimeGetRow(KQObject* list, int32_t row);
void RuntimeSetRow(KQObject* list, int32_t row, KQString* text);
KQString* listTextGetter(KQObject* list, int32_t param);
void listTextSetter(KQObject* list, int32_t param, KQString* text);
void RuntimeListInitialValueSetter(KQObject* list, int32_t param, KQString* text);
KQObject* listGetRowPicture(KQObject* list, int32_t row);
void listSetRowPicture(KQObject* list, int32_t row, KQObject* picture);
KQObject* ListGetRowTag(KQObject* list, int32_t row);
void ListSetRowTag(KQObject* list, int32_t row, KQObject* tag);
uint8_t listGetExpanded(KQObject* list, int32_t row);
void listSetExpanded(KQObject* list, int32_t row, uint8_t expanded);
int32_t ListGetRowHeight(KQObject* list);
void RuntimeListResort(KQObject* list);
KQString* listGetCell(KQObject* list, int32_t row, int32_t column);
void listSetCell(KQObject* list, int32_t row, int32_t column, KQString* text);
uint8_t listGetCellBold(KQObject* list, int32_t row, int32_t column);
void listSetCellBold(KQObject* list, int32_t row, int32_t column, uint8_t bold);
uint8_t listGetCellItalic(KQObject* list, int32_t row, int32_t column);
void listSetCellItalic(KQObject* list, int32_t row, int32_t column, uint8_t italic);
uint8_t listGetCellUnderline(KQObject* list, int32_t row, int32_t column);
void listSetCellUnderline(KQObject* list, int32_t row, int32_t column, uint8_t underline);
void listInvalidateCell(KQObject* list, int32_t row, int32_t column);
KQObject* listGetCellTag(KQObject* list, int32_t row, int32_t column);
void listSetCellTag(KQObject* list, int32_t row, int32_t column, KQObject* tag);
KQString* ListGetCellHelpTag(KQObject* list, int32_t row, int32_t column);
void ListSetCellHelpTag(KQObject* list, int32_t row, int32_t column, KQString* helpTag);
uint8_t listCellCheckGetter(KQObject* list, int32_t row, int32_t column);
void listCellCheckSetter(KQObject* list, int32_t row, int32_t column, uint8_t checked);
int32_t ListCellStateGetter(KQObject* list, int32_t row, int32_t column);
void ListCellStateSetter(KQObject* list, int32_t row, int32_t column, int32_t state);
int32_t listCellTypeGetter(KQObject* list, int32_t row, int32_t column);
void listCellTypeSetter(KQObject* list, int32_t row, int32_t column, int32_t type);
int32_t listCellAlignmentGetter(KQObject* list, int32_t row, int32_t column);
void listCellAlignmentSetter(KQObject* list, int32_t row, int32_t column, int32_t alignment);
int32_t listCellAlignmentOffsetGetter(KQObject* list, int32_t row, int32_t column);
void listCellAlignmentOffsetSetter(KQObject* list, int32_t row, int32_t column, int32_t offset);
int32_t listGetCellBorderTop(KQObject* list, int32_t row, int32_t column);
void listSetCellBorderTop(KQObject* list, int32_t row, int32_t column, int32_t style);
int32_t listGetCellBorderLeft(KQObject* list, int32_t row, int32_t column);
void listSetCellBorderLeft(KQObject* list, int32_t row, int32_t column, int32_t style);
int32_t listGetCellBorderBottom(KQObject* list, int32_t row, int32_t column);
void listSetCellBorderBottom(KQObject* list, int32_t row, int32_t column, int32_t style);
int32_t listGetCellBorderRight(KQObject* list, int32_t row, int32_t column);
void listSetCellBorderRight(KQObject* list, int32_t row, int32_t column, int32_t style);
void listEditCell(KQObject* list, int32_t row, int32_t column);
int32_t listColumnCountGetter(KQObject* list, int32_t param);
void listColumnCountSetter(KQObject* list, int32_t param, int32_t count);
KQString* listColumnWidthsGetter(KQObject* list, int32_t param);
void listColumnWidthsSetter(KQObject* list, int32_t param, KQString* widths);
int32_t listColumnTypeGetter(KQObject* list, int32_t column);
void listColumnTypeSetter(KQObject* list, int32_t column, int32_t type);
int32_t listColumnAlignmentGetter(KQObject* list, int32_t column);
void listColumnAlignmentSetter(KQObject* list, int32_t column, int32_t alignment);
int32_t listColumnAlignmentOffsetGetter(KQObject* list, int32_t column);
void listColumnAlignmentOffsetSetter(KQObject* list, int32_t column, int32_t offset);
KQString* listGetHeading(KQObject* list, int32_t column);
void listSetHeading(KQObject* list, int32_t column, KQString* text);
int32_t listSortedColumnGetter(KQObject* list, int32_t param);
void listSortedColumnSetter(KQObject* list, int32_t param, int32_t column);
void listHeadingIndexSetter(KQObject* list, int32_t param, int32_t column);
void listColumnPressHeader(KQObject* list, int32_t column);
int32_t listColumnSortDirectionGetter(KQObject* list, int32_t column);
void listColumnSortDirectionSetter(KQObject* list, int32_t column, int32_t direction);
void listHasHeadingSetter(KQObject* list, int32_t param, uint8_t hasHeading);
int32_t listGetHeadingHeight(KQObject* list);
int32_t ListGetHeaderHeight(KQObject* list);
int32_t ListGetHeaderType(KQObject* list, int32_t column);
void ListSetHeaderType(KQObject* list, int32_t column, int32_t type);
KQObject* listColumnGetter(KQObject* list, int32_t column);
void listColumnSetter(KQObject* list, int32_t column, KQObject* listColumn);
int32_t listSelectionGetter(KQObject* list, int32_t param);
void listSelectionSetter(KQObject* list, int32_t param, int32_t row);
int32_t listSelCountGetter(KQObject* list, int32_t param);
uint8_t listGetSelected(KQObject* list, int32_t row);
void listSetSelected(KQObject* list, int32_t row, uint8_t selected);
void listSelectionTypeSetter(KQObject* list, int32_t param, int32_t type);
void listRequiresSelectionSetter(KQObject* list, int32_t param, uint8_t requires);
int32_t listScrollPositionGetter(KQObject* list, int32_t param);
void listScrollPositionSetter(KQObject* list, int32_t param, int32_t row);
int32_t listScrollPositionXGetter(KQObject* list, int32_t param);
void listScrollPositionXSetter(KQObject* list, int32_t param, int32_t pixels);
void listHScrollBarSetter(KQObject* list, int32_t param, uint8_t shown);
void listVScrollBarSetter(KQObject* list, int32_t param, uint8_t shown);
void listAutoHideScrollbarSetter(KQObject* list, int32_t param, uint8_t autoHide);
void listScrollbarWidthSetter(KQObject* list, int32_t param, int32_t width);
void listScrollbarOffsetSetter(KQObject* list, int32_t param, int32_t offset);
uint8_t listboxUseFocusRingGetter(KQObject* list, int32_t param);
void listboxUseFocusRingSetter(KQObject* list, int32_t param, uint8_t useFocusRing);
void listHierarchicalSetter(KQObject* list, int32_t param, uint8_t hierarchical);
void listEnableDragSetter(KQObject* list, int32_t param, uint8_t enable);
void ListEnableDragReorderSetter(KQObject* list, int32_t param, uint8_t enable);
void listHGridLinesSetter(KQObject* list, int32_t param, int32_t style);
void listVGridLinesSetter(KQObject* list, int32_t param, int32_t style);
void listDefaultRowHeightSetter(KQObject* list, int32_t param, int32_t height);
void ListBorderSetter(KQObject* list, int32_t param, uint8_t border);
int32_t listRowFromXY(KQObject* list, int32_t x, int32_t y);
int32_t listColFromXY(KQObject* list, int32_t x, int32_t y);
/* Data binding: a provider answers "GetCount" and "GetRow" (1-based) of
   listDataProvider; its row objects "FieldCount" and "getIndString" of
   tupleInterface. */
KQString* ListboxDataSourceGetter(KQObject* list, int32_t param);
void ListboxDataSourceSetter(KQObject* list, int32_t param, KQString* source);
void ListboxDataFieldSetter(KQObject* list, int32_t param, KQString* field);
void listBind(KQObject* list, KQObject* provider);
void listListDataInsertedRow(KQObject* list, int32_t row);
void listListDataRemovedRow(KQObject* list, int32_t row);
void listListDataReload(KQObject* list);
void listAddLSNR(KQObject* list, KQObject* receiver);
void listRemoveLSNR(KQObject* list, KQObject* receiver);
KQObject* listGetBoundPart(KQObject* list, KQString* name);
/* The list's bound parts, of 32, 32 and 36 bytes. */
#define KQ_LIST_SELECTION_PROVIDER_SIZE 32
#define KQ_LISTBOX_ACTION_SIZE 32
#define KQ_LIST_COLUMN_VALUE_PROVIDER_SIZE 36
void listSelectionProviderDestructor(KQObject* provider);
void listSelectionAddDataNotificationReceiver(KQObject* provider, KQObject* receiver);
void listSelectionRemoveDataNotificationReceiver(KQObject* provider, KQObject* receiver);
uint8_t listSelectionGetBoolean(KQObject* provider);
void listSelectionSetBoolean(KQObject* provider, uint8_t value);
void listSelectionChanging(KQObject* provider);
void listSelectionChanged(KQObject* provider);
void listboxActionDestructor(KQObject* action);
void lbaAddActionNotificationReceiver(KQObject* action, KQObject* receiver);
void lbaRemoveActionNotificationReceiver(KQObject* action, KQObject* receiver);
void listColumnValueProviderDestructor(KQObject* provider);
KQString* lcvpGetString(KQObject* provider);
void lcvpSetString(KQObject* provider, KQString* text);
void lcvpAddDataNotificationReceiver(KQObject* provider, KQObject* receiver);
void lcvpRemoveDataNotificationReceiver(KQObject* provider, KQObject* receiver);
void lcvpSelectionChanging(KQObject* provider);
void lcvpSelectionChanged(KQObject* provider);
uint8_t lcvpDataAvailable(KQObject* provider);
KQObject* listActiveCellGetter(KQObject* list, int32_t param);
/* The debugger's cell: the row in the low 24 bits, the column in the high 8. */
KQString* DebuggerCellTextGetter(KQObject* list, int32_t encodedIndex);
KQObject* DebuggerCellTagGetter(KQObject* list, int32_t encodedIndex);
KQObject* DebuggerRowTagGetter(KQObject* list, int32_t encodedIndex);

/* ListColumn, of 60 bytes: selector 0 the width, 1 the minimum, 2 the maximum. */
#define KQ_LIST_COLUMN_SIZE 60
void RuntimeListColumnConstructor(KQObject* listColumn);
void RuntimeListColumnDestructor(KQObject* listColumn);
uint8_t listColUserResizableGetter(KQObject* listColumn, int32_t selector);
void listColUserResizableSetter(KQObject* listColumn, int32_t selector, uint8_t resizable);
KQString* listColWidthExpressionGetter(KQObject* listColumn, int32_t selector);
void listColWidthExpressionSetter(KQObject* listColumn, int32_t selector, KQString* expression);
int32_t listColWidthActualGetter(KQObject* listColumn, int32_t selector);
void listColWidthActualSetter(KQObject* listColumn, int32_t selector, int32_t pixels);

/* MessageDialog: a class of the application's own of this size, with the
   initializer and finalizer below. Its buttons by code: 1 action, 0 cancel,
   2 alternate; their Boolean properties: 0 Visible, 1 Default, 2 Cancel. */
#define KQ_MESSAGE_DIALOG_SIZE 704
#define KQ_MESSAGE_DIALOG_MESSAGE_FIELD 48 /* SSToStringSetter */
void MessageDialogInitializer(KQObject* dialog);
void MessageDialogFinalizer(KQObject* dialog);
void SSToStringSetter(KQObject* object, uint32_t offset, KQString* value);
KQObject* MDButtonGetter(KQObject* dialog, int32_t code);
void MDBBooleanSetter(KQObject* button, int32_t property, uint8_t value);
void MDBCaptionSetter(KQObject* button, int32_t param, KQString* caption);
KQObject* MessageDialogShowModalWithin(KQObject* dialog, KQObject* parent);

/* MenuItem, and MenuBar its subclass. A menu item's event rows: 0 Action
   (answers Boolean), 1 EnableMenu. */
#define KQ_MENU_ITEM_SIZE 48
#define KQ_MENU_ITEM_EVENT_COUNT 2
#define KQ_MENU_ITEM_ACTION 0
void MenuItemInitializer(KQObject* item);
void MenuItemFinalizer(KQObject* item);
void MenuBarInitializer(KQObject* menuBar);
void MenuItemConstructor(KQObject* item, KQString* text, KQObject* tag);
void RuntimeMenuItemAppend(KQObject* item, KQObject* child);

/* The menu bar of an open window, set at run time, and the window drawn into
   a Graphics with its top-left at (x, y). */
void WindowMenuBarSetter(KQObject* window, int32_t param, KQObject* menuBar);
void formDrawInto(KQObject* window, KQObject* graphics, int32_t x, int32_t y, uint8_t asActive);

/* EditField, a RectControl of 216 bytes whose own event rows follow
   RectControl's: 15 GotFocus, 16 LostFocus, 17 MouseDown, 18 MouseUp, 19
   SelChange, 20 TextChange, 21 EnableMenuItems, 22 ValidationError
   (InvalidText, StartPosition); KeyDown is RectControl's row 13. TextField
   and TextArea share its instance; their subclasses attach
   TextFieldCreatePane or TextAreaCreatePane in row 0 and may declare the
   same rows. Format is a string field (stringSetter), Styled a byte field. */
#define KQ_EDIT_FIELD_SIZE 216
#define KQ_EDIT_FIELD_EVENT_COUNT 23
#define KQ_EDIT_FIELD_GOT_FOCUS 15
#define KQ_EDIT_FIELD_LOST_FOCUS 16
#define KQ_EDIT_FIELD_TEXT_CHANGE 20
#define KQ_EDIT_FIELD_VALIDATION_ERROR 22
#define KQ_EDIT_FORMAT_FIELD 196
#define KQ_EDIT_FORMATTED_TEXT_FIELD 200
#define KQ_EDIT_STYLED_FIELD 175
void EditCreatePane(KQObject* control);
void RuntimeEditDestructor(KQObject* control);
void TextFieldCreatePane(KQObject* control);
void TextAreaCreatePane(KQObject* control);
KQString* editTextGetter(KQObject* field, int32_t param);
void editTextSetter(KQObject* field, int32_t param, KQString* text);
void editMultiLineSetter(KQObject* field, int32_t param, int32_t value);
void editBorderSetter(KQObject* field, int32_t param, int32_t value);
void editBackColorSetter(KQObject* field, int32_t param, uint32_t color); /* 0x00RRGGBB */
void EditMaskSetter(KQObject* field, int32_t param, KQString* mask);
void TextFieldCueTextSetter(KQObject* field, int32_t param, KQString* text);
int32_t editSelStartGetter(KQObject* field, int32_t param);
void editSelStartSetter(KQObject* field, int32_t param, int32_t value);
void editSelLengthSetter(KQObject* field, int32_t param, int32_t value);
void editSelBoldSetter(KQObject* field, int32_t param, int32_t value);
int32_t editSelBoldGetter(KQObject* field, int32_t param);
int32_t editSelItalicGetter(KQObject* field, int32_t param);
void editSelItalicSetter(KQObject* field, int32_t param, int32_t value);
int32_t editSelUnderlineGetter(KQObject* field, int32_t param);
void editSelUnderlineSetter(KQObject* field, int32_t param, int32_t value);
KQString* editSelTextFontGetter(KQObject* field, int32_t param);
void editSelTextFontSetter(KQObject* field, int32_t param, KQString* font);
float editSelTextSizeGetter(KQObject* field, int32_t param);
void editSelTextSizeSetter(KQObject* field, int32_t param, int32_t size);
uint32_t editSelTextColorGetter(KQObject* field, int32_t param); /* 0x00RRGGBB */
void editSelTextColorSetter(KQObject* field, int32_t param, uint32_t color);
KQString* editSelTextGetter(KQObject* field, int32_t param);
void editCopyToClipboard(KQObject* field);
void editPasteFromClipboard(KQObject* field);
KQString* editTextStyleDataGetter(KQObject* field, int32_t param);
int32_t StringLen(KQString* s); /* in bytes */
uint8_t TextAreaSaveFile(KQObject* area, KQObject* item, int32_t flag);
uint8_t TextAreaOpenFile(KQObject* area, KQObject* item);
void RuntimeMenuItemNameSetter(KQObject* item, int32_t param, KQString* name);
void RuntimeMenuItemCommandKeySetter(KQObject* item, int32_t param, KQString* key);

/* Toolbar, a RectControl whose own event rows follow RectControl's: 0
   CreatePane (ToolbarCreatePane), 15 Action (item), 16 DropDownMenuAction
   (item, hitItem). Its items are ToolItems and ToolButtons, a ToolButton's
   Style 0 push, 1 separator, 2 toggle, 3 drop-down, 5 space, 6 flexible
   space. A control starts hidden and disabled until its Visible and Enabled
   bytes are set. */
#define KQ_TOOLBAR_SIZE 128
#define KQ_TOOL_ITEM_SIZE 48
#define KQ_TOOL_BUTTON_SIZE 72
#define KQ_TOOLBAR_EVENT_COUNT 17
#define KQ_TOOLBAR_ACTION 15
#define KQ_TOOLBAR_DROP_DOWN_MENU_ACTION 16
#define KQ_TOOL_ITEM_NAME_FIELD 32  /* stringGetter and stringSetter */
void ToolbarInitializer(KQObject* toolbar);
void ToolbarFinalizer(KQObject* toolbar);
void ToolbarCreatePane(KQObject* toolbar);
void ToolbarAppendItem(KQObject* toolbar, KQObject* item);
void ToolItemInitializer(KQObject* item);
void ToolItemFinalizer(KQObject* item);
void ToolButtonInitializer(KQObject* button);
void ToolButtonFinalizer(KQObject* button);
void ToolButtonCaptionSetter(KQObject* button, int32_t param, KQString* caption);
void ToolButtonIconSetter(KQObject* button, int32_t param, KQObject* picture);
void ToolButtonStyleSetter(KQObject* button, int32_t param, int32_t style);
uint8_t ToolButtonPushedGetter(KQObject* button, int32_t param);
void ToolButtonDropDownMenuSetter(KQObject* button, int32_t param, KQObject* menu);
KQString* stringGetter(KQObject* object, uint32_t offset);
KQString* RuntimeMenuItemTextGetter(KQObject* item, int32_t param);

/* Pictures, their Graphics (colours are 0x00RRGGBB) and the Clipboard class's
   Picture property. */
KQObject* newPicture(int32_t width, int32_t height, int32_t depth);
int32_t pictureWidthGetter(KQObject* picture, int32_t param);
int32_t pictureHeightGetter(KQObject* picture, int32_t param);
KQObject* pictureGraphicsGetter(KQObject* picture, int32_t param);
void graphicsForeColorSetter(KQObject* graphics, int32_t param, uint32_t color);
void RuntimeGraphicsFillRect(KQObject* graphics, int32_t x, int32_t y, int32_t width, int32_t height);
#define KQ_CLIPBOARD_SIZE 28
void ClipboardInitializer(KQObject* clipboard);
KQObject* clipboardPictureGetter(KQObject* clipboard, uint32_t param);
void clipboardPictureSetter(KQObject* clipboard, uint32_t param, KQObject* picture);

/* MoviePlayer, a RectControl whose own event rows follow RectControl's:
   15 Play, 16 Stop, 17 ControllerSizeChanged. Its Movie is set through
   mediaMovieSetter at the field's offset. */
#define KQ_MOVIE_PLAYER_SIZE 148
#define KQ_MOVIE_PLAYER_EVENT_COUNT (KQ_RECT_CONTROL_EVENT_COUNT + 3)
#define KQ_MOVIE_PLAYER_STOP (KQ_RECT_CONTROL_EVENT_COUNT + 1)
#define KQ_MOVIE_PLAYER_MOVIE_FIELD 140

/* Timer. Its one event row: 0 Action. Its modes: off, once after the
   period, or after every period. */
#define KQ_TIMER_SIZE 64
#define KQ_TIMER_EVENT_COUNT 1
#define KQ_TIMER_OFF 0
#define KQ_TIMER_SINGLE 1
#define KQ_TIMER_MULTIPLE 2
void RuntimeTimerConstructor(KQObject* timer);
void RuntimeTimerDestructor(KQObject* timer);
void timerModeSetter(KQObject* timer, int32_t param, int32_t mode);
void timerPeriodSetter(KQObject* timer, int32_t param, int32_t milliseconds);

/* Serial ports. Event rows: 0 DataAvailable, 1 Error, 2 LineStateChanged.
   The SerialPort property is set with objSetter at its field offset. */
#define KQ_SERIAL_SIZE 100
#define KQ_SERIAL_PORT_FIELD 44
#define KQ_SERIAL_LAST_ERROR_FIELD 48
void RuntimeSerialInitializer(KQObject* serial);
void RuntimeSerialFinalizer(KQObject* serial);
uint8_t serialOpen(KQObject* serial);
void serialClose(KQObject* serial);
void serialWrite(KQObject* serial, KQString* text);
KQString* serialReadAll(KQObject* serial, KQObject* encoding);
int32_t getSerialPortCount(void);
KQObject* getSerialPortByPath(KQObject* ignored, KQString* path);

/* Sockets. SocketCore's event rows: 0 DataAvailable, 1 Error, 2 SendComplete;
   TCPSocket adds 3 Connected, 4 SendProgress; UDPSocket adds none.
   ServerSocket's rows: 0 AddSocket (returns the new TCPSocket), 1 Error.
   IPCSocket's rows: 0 Connected, 1 DataAvailable, 2 Error. TCPSocket's
   Address and IPCSocket's Path are string fields (stringSetter). */
#define KQ_SOCKET_CORE_SIZE 40
#define KQ_SOCKET_CORE_EVENT_COUNT 3
#define KQ_TCP_SOCKET_SIZE 44
#define KQ_TCP_SOCKET_EVENT_COUNT 5
#define KQ_TCP_SOCKET_ADDRESS_FIELD 40
#define KQ_UDP_SOCKET_SIZE 88
#define KQ_SERVER_SOCKET_SIZE 52
#define KQ_SERVER_SOCKET_EVENT_COUNT 2
#define KQ_IPC_SOCKET_SIZE 40
#define KQ_IPC_SOCKET_EVENT_COUNT 3
#define KQ_IPC_SOCKET_PATH_FIELD 32
void RuntimeSocketConstructor(KQObject* socket);
void RuntimeSocketDestructor(KQObject* socket);
int32_t SocketPortGetter(KQObject* socket, int32_t param);
void SocketPortSetter(KQObject* socket, int32_t param, int32_t port);
int32_t socketLastErrorCode(KQObject* socket, int32_t param);
void SocketConnect(KQObject* socket);
void socketClose(KQObject* socket);
KQString* SocketReadAll(KQObject* socket, KQObject* encoding);
void SocketWrite(KQObject* socket, KQString* text);
int32_t SocketBytesAvailable(KQObject* socket, int32_t param);
void RuntimeUDPSocketConstructor(KQObject* socket);
void RuntimeUDPSocketDestructor(KQObject* socket);
void UDPSocketWrite(KQObject* socket, KQString* address, KQString* data);
KQObject* UDPReadDatagram(KQObject* socket, KQObject* encoding);
#define KQ_DATAGRAM_ADDRESS_FIELD 24 /* stringGetter */
#define KQ_DATAGRAM_DATA_FIELD 28    /* stringGetter */
void RuntimeServerSocketConstructor(KQObject* server);
void RuntimeServerSocketDestructor(KQObject* server);
int32_t ServerSocketPortGetter(KQObject* server, int32_t param);
void ServerSocketPortSetter(KQObject* server, int32_t param, int32_t port);
void ServerSocketSetMinSockets(KQObject* server, int32_t param, int32_t count);
void ServerSocketSetMaxSockets(KQObject* server, int32_t param, int32_t count);
void ServerSocketListen(KQObject* server);
void ServerSocketClose(KQObject* server);
void IPCSocketInitializer(KQObject* socket);
void IPCSocketFinalizer(KQObject* socket);
void IPCSocketConnect(KQObject* socket);
void IPCSocketClose(KQObject* socket);
void IPCSocketWrite(KQObject* socket, KQString* text);
KQString* IPCSocketReadAll(KQObject* socket, KQObject* encoding);
int32_t IPCSocketLastErrorGetter(KQObject* socket, int32_t param);
void NetworkWakeOnLAN(KQObject* network, KQString* address, KQString* hardwareAddress);
KQString* SystemGetCommandLine(KQObject* ignored);

/* Variants: nil, an object, or a boxed scalar; every result carries one
   reference. A Dictionary maps variant keys to variant values. */
typedef struct KQArray KQArray;
KQObject* Int32ToVariant(int32_t value);
KQObject* DoubleToVariant(double value);
KQObject* StringToVariant(KQString* s);
int32_t VarType(KQObject* v);
int32_t VariantToInt32(KQObject* v);
double VariantToDouble(KQObject* v);
KQString* VariantToString(KQObject* v);
KQObject* VariantAdd(KQObject* a, KQObject* b);
KQObject* VariantSubtract(KQObject* a, KQObject* b);
KQObject* VariantIntegerDivide(KQObject* a, KQObject* b);
KQObject* VariantNot(KQObject* a);
KQClass* RuntimeLookupDictionaryClass(void);
int32_t dictionaryCount(KQObject* dictionary, int32_t param);
void dictionaryValueSetter(KQObject* dictionary, KQObject* key, KQObject* value);
KQObject* dictionaryValueGetter(KQObject* dictionary, KQObject* key);
KQObject* DictionaryLookup(KQObject* dictionary, KQObject* key, KQObject* defaultValue);
KQObject* dictionaryKey(KQObject* dictionary, uint32_t index);
KQArray* dictionaryKeys(KQObject* dictionary);
int32_t RuntimeUBound(KQArray* array);
void RuntimeUnlockArray(KQArray* array);
/* A new array (one reference, the caller's) of that many dimensions, each's
   upper bound following (-1: empty), of an element type: 0 Int32, 1 Single,
   2 Double, 3 String, 4 Object, 16 Boolean. Its elements, zeroed, follow the
   pointer at byte 28 of the record. */
KQArray* CreateArray(int32_t dimensions, int32_t elementType, ...);

/* Console programs and the standard streams */
KQObject* RuntimeGetStdIn(void);
KQObject* RuntimeGetStdOut(void);
KQObject* RuntimeGetStdErr(void);
void RuntimeStdOutputStreamWrite(KQObject* stream, KQString* text);
void RuntimeStdOutputStreamWriteLine(KQObject* stream, KQString* text);
void RuntimeStdOutFlush(KQObject* stream);
uint8_t RuntimeStdOutputError(KQObject* stream);
KQString* RuntimeStdInputReadLine(KQObject* stream);
KQString* RuntimeStdInputRead(KQObject* stream, int32_t count, KQObject* encoding);
uint8_t RuntimeStdInputEof(KQObject* stream);
uint8_t DaemonizeApp(KQObject* application);
/* A console application's class "ConsoleApplication" (initializer
   ConsoleApplicationInitializer) has the event rows 0 Run and
   1 UnhandledException; its subclass "ServiceApplication" adds 2 Stop
   (shuttingDown as Boolean), fired when a signal ends the program before the
   shutdown tasks run, 3 Pause, 4 Resume and 5 DontDaemonize (its Boolean
   result true keeps Daemonize from detaching, which then returns false). A
   service registers with RuntimeRegisterConsoleAppObject(object, 1). */
#define KQ_SERVICE_APPLICATION_SIZE 88
#define KQ_SERVICE_APPLICATION_EVENT_COUNT 6
#define KQ_SERVICE_APPLICATION_STOP 2
#define KQ_SERVICE_APPLICATION_DONT_DAEMONIZE 5
void ConsoleApplicationInitializer(KQObject* application);
/* What compiled loops call on every pass, so that the run-time gets its turn. */
void RuntimeBackgroundTask(void);
void AppSleepCurrentThread(KQObject* application, int32_t milliseconds);

/* File streams, made by FolderItem methods or over a handle (type 2 a stdio
   stream, type 3 a descriptor). Values of 2 to 8 bytes are big-endian unless
   the LittleEndian field is set; a TextOutputStream ends lines in its
   Delimiter field, or in a line feed while that is empty. */
#define KQ_BINARY_STREAM_LITTLE_ENDIAN_FIELD 28 /* boolSetter */
#define KQ_TEXT_OUTPUT_STREAM_DELIMITER_FIELD 28 /* stringSetter */
void BinaryStreamHandleCtor(KQObject* stream, int32_t handle, int32_t type);
void BinaryStringStringCtor(KQObject* stream, KQString* s);
uint64_t BinaryStreamGetLength(KQObject* stream, int32_t param);
uint64_t BinaryStreamGetPosition(KQObject* stream, int32_t param);
void BinaryStreamSetPosition(KQObject* stream, int32_t param, uint64_t position);
int32_t BinaryStreamReadByte(KQObject* stream);
int32_t BinaryStreamReadShort(KQObject* stream);
int32_t BinaryStreamReadLong(KQObject* stream);
int64_t BinaryStreamReadInt64(KQObject* stream);
double BinaryStreamReadDouble(KQObject* stream);
KQString* BinaryStreamReadPString(KQObject* stream, KQObject* encoding);
KQString* BinaryStreamRead(KQObject* stream, int32_t byteCount, KQObject* encoding);
void BinaryStreamWriteByte(KQObject* stream, int32_t value);
void BinaryStreamWriteShort(KQObject* stream, int32_t value);
void BinaryStreamWriteLong(KQObject* stream, int32_t value);
void BinaryStreamWriteInt64(KQObject* stream, int64_t value);
void BinaryStreamWriteDouble(KQObject* stream, double value);
void BinaryStreamWritePString(KQObject* stream, KQString* value);
void BinaryStreamWrite(KQObject* stream, KQString* value);
uint8_t BinaryStreamEOF(KQObject* stream);
int32_t BinaryStreamLastErrorGetter(KQObject* stream);
void BinaryStreamClose(KQObject* stream);
void TextInputStreamHandleCtor(KQObject* stream, int32_t handle, int32_t type);
KQString* TextInputStreamReadLine(KQObject* stream, KQObject* encoding);
KQString* TextInputStreamReadAll(KQObject* stream, KQObject* encoding);
KQString* TextInputStreamRead(KQObject* stream, int32_t count, KQObject* encoding);
uint8_t TextInputStreamEOF(KQObject* stream);
int32_t TextInputStreamLastErrorGetter(KQObject* stream);
void TextInputStreamClose(KQObject* stream);
void TextOutputStreamHandleCtor(KQObject* stream, int32_t handle, int32_t type);
void TextOutputStreamWrite(KQObject* stream, KQString* line);
void TextOutputStreamWriteLine(KQObject* stream, KQString* line);
void TextOutputStreamFlush(KQObject* stream);
int32_t TextOutputStreamLastErrorGetter(KQObject* stream);
void TextOutputStreamClose(KQObject* stream);
void stringSetter(KQObject* object, uint32_t offset, KQString* value);
void boolSetter(KQObject* object, uint32_t offset, int32_t value);

/* File types, registered at start-up: name, creator code, type code and
   extensions separated by ";". */
void RuntimeRegisterFileType(KQString* name, KQString* creator, KQString* type, KQString* extensions);
void RuntimeDeregisterFileType(KQString* name);

/* Graphics and printing. A printed page is drawn on a Graphics from
   RuntimeOpenPrinterDialog (nil when cancelled); NextPage starts the next
   page, and releasing the Graphics ends the job. The class "PrinterSetup"
   takes the constructor and destructor as its hooks. Measurements
   by index: 0 VerticalResolution … 8 PageWidth, 9 PageHeight. Colours are
   0x00RRGGBB. */
#define KQ_PRINTER_SETUP_SIZE 28
void PrinterSetupConstructor(KQObject* setup);
void PrinterSetupDestructor(KQObject* setup);
KQObject* RuntimeOpenPrinterDialog(KQObject* setup, KQObject* window);
KQObject* RuntimeOpenPrinter(KQObject* setup);
int32_t printerSetupInfoGetter(KQObject* setup, int32_t index);
void RuntimeGraphicsNextPage(KQObject* graphics);

/* Folder items from paths, virtual volumes inside one host file, and the
   file dialogs. Every object returned carries one reference. */
KQObject* RuntimeGetFolderItem(KQString* path, int32_t pathMode);
KQObject* FolderItemCreateVirtualVolume(KQObject* item);
KQObject* FolderItemOpenAsVirtualVolume(KQObject* item);
KQObject* VirtVolRootGetter(KQObject* volume, int32_t param);
void VirtVolFlush(KQObject* volume);
KQObject* RuntimeGetOpenFolderItem(KQString* filter);
KQObject* RuntimeGetSaveFolderItem(KQString* filter, KQString* defaultName);
KQObject* RuntimeSelectFolder(void);

/* Drops. A window accepts files of a registered type or text; DropObject gets
   the DragItem, whose items are walked with DragItemNextItem. Getters return
   one reference. */
void formAcceptFileDrop(KQObject* window, KQString* type);
void formAcceptTextDrop(KQObject* window);
void controlAcceptTextDrop(KQObject* control);
void dragItemTextSetter(KQObject* item, int32_t param, KQString* text);
KQObject* dragItemFolderItemGetter(KQObject* item, int32_t param);
KQString* dragItemTextGetter(KQObject* item, int32_t param);
uint8_t DragItemNextItem(KQObject* item);

/* Classes without a Linux implementation: they link and run, and answer 0,
   nil or false (the OLE calls raise OLEException, the RegistryItem
   constructors RegistryAccessErrorException). Compiled code declares each
   class with the size and hooks below. */
#define KQ_OLE_OBJECT_SIZE 36
#define KQ_OLE_PARAMETER_SIZE 44
#define KQ_OLE_PARAMETER_POSITION_FIELD 28
#define KQ_OLE_CONTAINER_SIZE 136
#define KQ_APPLE_EVENT_SIZE 52
#define KQ_APPLE_EVENT_TIMEOUT_FIELD 40
#define KQ_DOCK_ITEM_SIZE 40
#define KQ_NOTE_PLAYER_SIZE 136
#define KQ_NOTE_PLAYER_INSTRUMENT_FIELD 124
#define KQ_KEY_CHAIN_SIZE 28
#define KQ_KEY_CHAIN_ITEM_SIZE 48
#define KQ_REGISTRY_ITEM_SIZE 28
#define KQ_MDI_WINDOW_SIZE 56
#define KQ_MDI_WINDOW_MIN_WIDTH_FIELD 32
void OLEObjectConstructor(KQObject* object);
void OLEObjectDestructor(KQObject* object);
void OLEObjectProgramIDConstructor(KQObject* object, KQString* programID);
KQObject* OLEObjectInvoke(KQObject* object, KQString* name);
KQArray* OLEObjectPropertyArrayGetter(KQObject* object, KQString* name);
void OLEParameterDestructor(KQObject* parameter);
void OLEContainerCreatePane(KQObject* control);
void OLEContainerDestructor(KQObject* control);
uint8_t OLEContainerCreateObject(KQObject* control, uint8_t show);
void appleEventNewConstructor(KQObject* event);
void appleEventDestructor(KQObject* event);
uint8_t appleEventSend(KQObject* event);
double appleEventGetDoubleParam(KQObject* event, KQString* keyword);
KQObject* getNamedObjectDescriptor(KQString* desiredClass, KQObject* container, KQString* name);
void DockItemInitializer(KQObject* item);
void DockItemFinalizer(KQObject* item);
KQObject* DockItemIconGraphicsGetter(KQObject* item, int32_t param);
void RuntimeNotePlayerConstructor(KQObject* player);
void RuntimeNotePlayerDestructor(KQObject* player);
void notePlayerInstrumentSetter(KQObject* player, int32_t param, int32_t instrument);
KQString* KeyChainFindPassword(KQObject* keyChain, KQObject* item);
void KeyChainItemConstructor(KQObject* item);
void KeyChainItemDestructor(KQObject* item);
KQString* KeyChainItemAttributeGetter(KQObject* item, int32_t attribute);
void RegistryItemPathCtor(KQObject* item, KQString* path, uint8_t create);
void RegistryItemDestructor(KQObject* item);
KQObject* appResourceForkGetter(KQObject* application, int32_t param);
int32_t resourceForkTypeCount(KQObject* fork, int32_t param);
void MDIWindowConstructor(KQObject* window);
void MDIWindowDestructor(KQObject* window);
int32_t MDIWindowPosGetter(KQObject* window, int32_t selector); /* 0 Left, 1 Top, 2 Width, 3 Height */
void MDIWindowPosSetter(KQObject* window, int32_t selector, int32_t value);
int32_t shortGetter(KQObject* object, uint32_t offset);
void RuntimeSpeak(KQObject* value);
void* TULODBConnectionDialogCreate(KQString* title);
int32_t TULODBConnectionDialogShow(void* dialog);
void TULODBConnectionDialogDelete(void* dialog);
uint8_t QTInstalledGetter(KQObject* status, int32_t param);

/* Databases. A Database comes from a plug-in's data source ("DBAS" resources)
   and hands out RecordSets; a DatabaseField reads and sets one column of the
   current row. A DatabaseRecord (28 bytes, finalizer databaseRecordDestructor)
   lists column values for InsertRecord. Properties take a parameter word
   that is 0 here. */
KQObject* RuntimeGetDatabaseFromResource(int32_t id);
void databaseSQLExecute(KQObject* database, KQString* sql);
KQObject* databaseSQLSelect(KQObject* database, KQString* sql);
void databaseInsertRecord(KQObject* database, KQString* table, KQObject* record);
void databaseCommit(KQObject* database);
void databaseClose(KQObject* database);
int32_t databaseErrorCodeGetter(KQObject* database, int32_t param);
KQString* databaseErrorStringGetter(KQObject* database, int32_t param);
void cursorMoveNext(KQObject* cursor);
uint8_t cursorEOFGetter(KQObject* cursor, int32_t param);
int32_t cursorFieldCount(KQObject* cursor, int32_t param);
KQObject* cursorGetFieldByIndex(KQObject* cursor, int32_t index);
void cursorEdit(KQObject* cursor);
void cursorUpdate(KQObject* cursor);
void cursorClose(KQObject* cursor);
KQString* cursorFieldStringValueGetter(KQObject* field, int32_t param);
void cursorFieldStringValueSetter(KQObject* field, int32_t param, KQString* value);
void databaseRecordDestructor(KQObject* record);
void setDatabaseRecordColumn(KQObject* record, KQString* name, KQString* value);
void setDatabaseRecordIntegerColumn(KQObject* record, KQString* name, int32_t value);

/* DataControl, a RectControl of 176 bytes (initializer DataControlConstructor,
   finalizer DataControlDestructor, pane hook DataControlCreatePane in row 0)
   whose own event rows follow RectControl's: 15 MoveNext, 16 MovePrevious,
   17 MoveFirst, 18 MoveLast, 19 Reposition (row from 1), 20 Validate
   (action), 21 Insert, 22 Update, 23 Delete; a Boolean answer counts by its
   low byte. Controls join it by naming it as their DataSource. getBoundPart
   hands out a DataControlAction, which a push button takes as an action
   receiver. */
#define KQ_DATA_CONTROL_SIZE 176
#define KQ_DATA_CONTROL_EVENT_COUNT (KQ_RECT_CONTROL_EVENT_COUNT + 9)
void DataControlConstructor(KQObject* control);
void DataControlDestructor(KQObject* control);
void DataControlCreatePane(KQObject* control);
void DataControlCaptionSetter(KQObject* control, int32_t param, KQString* caption);
void DataControlTableNameSetter(KQObject* control, int32_t param, KQString* name);
void DataControlQuerySetter(KQObject* control, int32_t param, KQString* query);
void DataControlDBSetter(KQObject* control, int32_t param, KQObject* database);
int32_t DataControlRowCount(KQObject* control);
void DataControlRunQuery(KQObject* control);
KQObject* DataControlGetBoundPart(KQObject* control, KQString* name);
void pbAddActionNotificationReceiver(KQObject* button, KQObject* receiver);
void EditDataSourceSetter(KQObject* field, int32_t param, KQString* source);
void EditDataFieldSetter(KQObject* field, int32_t param, KQString* column);
void CheckBoxDataSourceSetter(KQObject* box, int32_t param, KQString* source);
void CheckBoxDataFieldSetter(KQObject* box, int32_t param, KQString* column);
void PopupDataSourceSetter(KQObject* menu, int32_t param, KQString* source);
void PopupDataFieldSetter(KQObject* menu, int32_t param, KQString* column);
void RuntimeComboBoxAddRow(KQObject* menu, KQString* text);

/* Text encodings of string constants */
#define KQ_ENCODING_ASCII 0x600u
#define KQ_ENCODING_UTF8 0x08000100u

/* A string constant: a string record in the application's data that kqpack
   recognises by its name and the loader links; it is never freed. The text
   must not be empty (the empty string is nil).
     KQ_STRING_CONSTANT(greeting, KQ_ENCODING_ASCII, "Hello");
     RuntimeLockString(KQ_STRING(greeting)); */
/* clang-format off */
#define KQ_STRING_CONSTANT(name, encoding, text)                                      \
  static struct {                                                                     \
    uint32_t count;                                                                   \
    void* buffer;                                                                     \
    uint32_t bufferSize;                                                              \
    uint32_t length;                                                                  \
    uint32_t textEncoding;                                                            \
    uint8_t lengthByte;                                                               \
    char bytes[sizeof(text)];                                                         \
  } __kqstr_##name __attribute__((used, aligned(4))) = {                              \
    0x40000000u, 0, sizeof(text) + 4, sizeof(text) - 1, (encoding),                  \
    (uint8_t)(sizeof(text) - 1 > 255 ? 255 : sizeof(text) - 1), text}
/* clang-format on */
#define KQ_STRING(name) ((KQString*)&__kqstr_##name)

/* A function of an external shared library, called through the loader:
     double LibmCos(double x) KQ_LIBRARY_FUNCTION("libm.so.6", "cos");
   Such functions can be called but their address cannot be taken. */
#define KQ_LIBRARY_FUNCTION(library, function) __asm__("__kqlib_" library "__" function)

#ifdef __cplusplus
}
#endif

#endif /* KQRT_H */
