/*
 * Builds by hand the run-time classes that list applications use: the built-in list class and its
 * subclasses, menu classes, and three classes that implement interfaces through method tables. A
 * row provider learns of its list when that list registers as receiver, and answers with a count
 * and with row objects whose text is read by field number. When rows are added, the provider
 * updates its own array first and then calls the list. Selection news goes the other way, from the
 * list's selection provider to the watcher.
 */
#include "listsupport.h"

KQ_STRING_CONSTANT(listboxName, KQ_ENCODING_ASCII, "Listbox");
KQ_STRING_CONSTANT(providerName, KQ_ENCODING_ASCII, "RowProvider");
KQ_STRING_CONSTANT(rowName, KQ_ENCODING_ASCII, "ProvidedRow");
KQ_STRING_CONSTANT(watcherName, KQ_ENCODING_ASCII, "SelectionWatcher");
KQ_STRING_CONSTANT(listDataProviderName, KQ_ENCODING_ASCII, "listDataProvider");
KQ_STRING_CONSTANT(listDataNotifierName, KQ_ENCODING_ASCII, "listDataNotifier");
KQ_STRING_CONSTANT(tupleInterfaceName, KQ_ENCODING_ASCII, "tupleInterface");
KQ_STRING_CONSTANT(dataReceiverName, KQ_ENCODING_ASCII, "dataNotificationReceiver");
KQ_STRING_CONSTANT(getCountName, KQ_ENCODING_ASCII, "GetCount");
KQ_STRING_CONSTANT(getRowName, KQ_ENCODING_ASCII, "GetRow");
KQ_STRING_CONSTANT(addReceiverName, KQ_ENCODING_ASCII, "addListDataNotificationReceiver");
KQ_STRING_CONSTANT(removeReceiverName, KQ_ENCODING_ASCII, "removeListDataNotificationReceiver");
KQ_STRING_CONSTANT(fieldCountName, KQ_ENCODING_ASCII, "FieldCount");
KQ_STRING_CONSTANT(fieldName, KQ_ENCODING_ASCII, "getIndString");
KQ_STRING_CONSTANT(dataChangedName, KQ_ENCODING_ASCII, "DataChanged");
KQ_STRING_CONSTANT(selectionPartName, KQ_ENCODING_ASCII, "getSelectionProvider");
KQ_STRING_CONSTANT(menuItemName, KQ_ENCODING_ASCII, "MenuItem");
KQ_STRING_CONSTANT(menuBarName, KQ_ENCODING_ASCII, "MenuBar");
KQ_STRING_CONSTANT(editMenuText, KQ_ENCODING_ASCII, "Edit");
KQ_STRING_CONSTANT(copyText, KQ_ENCODING_ASCII, "Copy");
KQ_STRING_CONSTANT(copyName, KQ_ENCODING_ASCII, "EditCopy");
KQ_STRING_CONSTANT(copyKey, KQ_ENCODING_ASCII, "C");

/* The provider keeps the list it tells without a reference: the list holds
   the provider while bound and leaves it before it goes. */
typedef struct RowProvider {
  /* The header comes first, so that a pointer to the object and a pointer to the structure can be
     cast to each other. */
  KQObject header;
  KQObject* list;
  int32_t count;
  /* Only the pointers are kept, here and in the row objects, so the texts must outlive both. */
  const char* names[kProvidedRowLimit];
} RowProvider;

typedef struct ProvidedRow {
  KQObject header;
  const char* name;
  int32_t number;
} ProvidedRow;

/* The selection provider holds the watcher, so the watcher keeps the
   provider without a reference. */
typedef struct SelectionWatcher {
  KQObject header;
  KQObject* selection;
} SelectionWatcher;

/* A method of an interface: its name and its function, in the interface's order. */
typedef struct InterfaceMethod {
  KQString* name;
  void* function;
} InterfaceMethod;

typedef struct Interface {
  KQString* name;
  uint32_t methodCount;
  void** table; /* the application's, as long as the class lives */
} Interface;

KQClass* NewListboxClass(KQClass* rectControl) {
  KQClass* listbox = BuiltInControl(rectControl, KQ_STRING(listboxName), KQ_LISTBOX_SIZE, kListboxEventCount,
                                    (void*)ListboxCreatePane, (void*)listboxDestructor);
  listbox->initializer = listboxConstructor;
  return listbox;
}

/* Instance size and event count are the parent's, so the kListbox row numbers index the subclass's
   events as well. */
KQClass* NewListSubclass(KQClass* listbox, KQString* name) {
  return NewClass(listbox, name, listbox->instanceSize, 0, listbox->eventCount);
}

KQObject* NewEditMenuBar(void) {
  static KQClass* menuItem;
  static KQClass* menuBar;
  /* Both classes are made together on the first call, so testing one is enough; later calls only
     make new menu objects. */
  if (!menuItem) {
    menuItem = NewClass(0, KQ_STRING(menuItemName), KQ_MENU_ITEM_SIZE, 0, KQ_MENU_ITEM_EVENT_COUNT);
    menuItem->initializer = MenuItemInitializer;
    menuItem->finalizer = MenuItemFinalizer;
    menuBar = NewClass(menuItem, KQ_STRING(menuBarName), KQ_MENU_ITEM_SIZE, 0, KQ_MENU_ITEM_EVENT_COUNT);
    menuBar->initializer = MenuBarInitializer;
  }
  KQObject* bar = RuntimeNewObject(menuBar);
  KQObject* menu = RuntimeNewObject(menuItem);
  MenuItemConstructor(menu, KQ_STRING(editMenuText), 0);
  KQObject* copy = RuntimeNewObject(menuItem);
  MenuItemConstructor(copy, KQ_STRING(copyText), 0);
  RuntimeMenuItemNameSetter(copy, 0, KQ_STRING(copyName));
  RuntimeMenuItemCommandKeySetter(copy, 0, KQ_STRING(copyKey));
  RuntimeMenuItemAppend(menu, copy);
  /* The reference from RuntimeNewObject is dropped once the item hangs in its menu; the menu is
     treated likewise below, and only the bar's reference passes to the caller. */
  RuntimeUnlockObject(copy);
  RuntimeMenuItemAppend(bar, menu);
  RuntimeUnlockObject(menu);
  return bar;
}

/* A class of no super class whose methods are those of its interfaces, in
   their order: the run-time finds them both by name and through the
   interface entries. */
static KQClass* NewImplementingClass(KQString* name, uint32_t size, const InterfaceMethod* methods,
                                     const Interface* interfaces, uint32_t interfaceCount) {
  /* The interfaces' counts add up to the length of the methods array, which must hold exactly that
     many entries: the provider's two interfaces of 2 give 4. */
  uint32_t methodCount = 0;
  for (uint32_t i = 0; i < interfaceCount; ++i) methodCount += interfaces[i].methodCount;
  KQClass* c = RuntimeNewClass(0, methodCount, interfaceCount, 0, 0, 0, 0);
  c->name = RuntimeLockString(name);
  c->instanceSize = size;
  for (uint32_t i = 0; i < methodCount; ++i) {
    c->methods[i].name = RuntimeLockString(methods[i].name);
    c->methods[i].function = methods[i].function;
  }
  /* Marks where the current interface's methods begin. For the provider, methods 0 and 1 fill the
     first table and, after the step of 2, methods 2 and 3 fill the second, so a method listed out
     of order would land in the wrong slot. */
  const InterfaceMethod* first = methods;
  for (uint32_t i = 0; i < interfaceCount; ++i) {
    KQInterfaceEntry* entry = &KQClassInterfaces(c)[i];
    entry->interfaceClass = RuntimeLookupClass(interfaces[i].name);
    entry->methodCount = interfaces[i].methodCount;
    entry->methodTable = interfaces[i].table;
    for (uint32_t m = 0; m < interfaces[i].methodCount; ++m) interfaces[i].table[m] = first[m].function;
    first += interfaces[i].methodCount;
  }
  return c;
}

static int32_t ProviderGetCount(KQObject* self) { return ((RowProvider*)self)->count; }

static KQClass* RowClass(void);

static KQObject* ProviderGetRow(KQObject* self, int32_t row) {
  RowProvider* provider = (RowProvider*)self;
  /* Rows count from 1 while the array counts from 0. With 3 rows, row 3 reads names[2], and rows 0
     and 4 give nil. */
  if (row < 1 || row > provider->count) return 0;
  ProvidedRow* object = (ProvidedRow*)RuntimeNewObject(RowClass());
  object->name = provider->names[row - 1];
  object->number = row;
  return &object->header;
}

/* There is room for one list: a later receiver replaces the earlier one. */
static void ProviderAddReceiver(KQObject* self, KQObject* list) { ((RowProvider*)self)->list = list; }

static void ProviderRemoveReceiver(KQObject* self, KQObject* list) {
  RowProvider* provider = (RowProvider*)self;
  /* A list that has already been replaced must not cut off its successor, so only the current one
     is cleared. */
  if (provider->list == list) provider->list = 0;
}

static int32_t RowFieldCount(KQObject* self) {
  (void)self;
  return 2;
}

/* Fields count from 1: the row named Beta with number 2 answers "Beta" for field 1 and "2" for
   field 2, and no string for other numbers. */
static KQString* RowField(KQObject* self, int32_t index) {
  ProvidedRow* row = (ProvidedRow*)self;
  char number[16];
  if (index == 1) return StringFromCString(row->name);
  if (index != 2) return 0;
  LibcSnprintf(number, sizeof number, "%d", (int)row->number);
  return StringFromCString(number);
}

static KQClass* ProviderClass(void) {
  static KQClass* c;
  /* The class entries point into these tables for as long as the class lives, so they are static;
     the arrays of methods and interfaces below are read only while the class is made and can be
     local. */
  static void* providerTable[2];
  static void* notifierTable[2];
  if (c) return c;
  const InterfaceMethod methods[] = {{KQ_STRING(getCountName), (void*)ProviderGetCount},
                                     {KQ_STRING(getRowName), (void*)ProviderGetRow},
                                     {KQ_STRING(addReceiverName), (void*)ProviderAddReceiver},
                                     {KQ_STRING(removeReceiverName), (void*)ProviderRemoveReceiver}};
  const Interface interfaces[] = {{KQ_STRING(listDataProviderName), 2, providerTable},
                                  {KQ_STRING(listDataNotifierName), 2, notifierTable}};
  c = NewImplementingClass(KQ_STRING(providerName), sizeof(RowProvider), methods, interfaces, 2);
  return c;
}

static KQClass* RowClass(void) {
  static KQClass* c;
  static void* tupleTable[2];
  if (c) return c;
  const InterfaceMethod methods[] = {{KQ_STRING(fieldCountName), (void*)RowFieldCount},
                                     {KQ_STRING(fieldName), (void*)RowField}};
  const Interface interfaces[] = {{KQ_STRING(tupleInterfaceName), 2, tupleTable}};
  c = NewImplementingClass(KQ_STRING(rowName), sizeof(ProvidedRow), methods, interfaces, 1);
  return c;
}

KQObject* NewRowProvider(const char* const* names, int32_t count) {
  RowProvider* provider = (RowProvider*)RuntimeNewObject(ProviderClass());
  /* Names beyond the limit are dropped silently: of 20 names the first 16 stay. */
  if (count > kProvidedRowLimit) count = kProvidedRowLimit;
  for (int32_t i = 0; i < count; ++i) provider->names[i] = names[i];
  provider->count = count;
  return &provider->header;
}

void ProviderAppendRow(KQObject* self, const char* name) {
  RowProvider* provider = (RowProvider*)self;
  /* A full provider ignores the row, and the list is told nothing. */
  if (provider->count == kProvidedRowLimit) return;
  provider->names[provider->count++] = name;
  /* The count is already raised when the list hears of the row, so a list that asks back finds it.
     The number told is 0-based: a fourth row is told as 3, though ProviderGetRow knows it as row
     4. */
  if (provider->list) listListDataInsertedRow(provider->list, provider->count - 1);
}

void ProviderPrependRows(KQObject* self, const char* const* names, int32_t count) {
  RowProvider* provider = (RowProvider*)self;
  /* Takes only as many rows as still fit: with 14 present and 5 offered, the first 2 go in. */
  if (count > kProvidedRowLimit - provider->count) count = kProvidedRowLimit - provider->count;
  /* Moves from the last row down because the ranges can overlap. Putting 2 rows before 3 moves
     names[2] to [4], [1] to [3] and [0] to [2]; going upwards would overwrite names[2] before it
     had moved. */
  for (int32_t i = provider->count - 1; i >= 0; --i) provider->names[i + count] = provider->names[i];
  for (int32_t i = 0; i < count; ++i) provider->names[i] = names[i];
  provider->count += count;
  /* Every old row has a new number now, so a single insertion notice would not do. */
  if (provider->list) listListDataReload(provider->list);
}

static void WatcherDataChanged(KQObject* self) {
  Say("Selection DataChanged %d", listSelectionGetBoolean(((SelectionWatcher*)self)->selection));
}

static KQClass* WatcherClass(void) {
  static KQClass* c;
  static void* receiverTable[1];
  if (c) return c;
  const InterfaceMethod methods[] = {{KQ_STRING(dataChangedName), (void*)WatcherDataChanged}};
  const Interface interfaces[] = {{KQ_STRING(dataReceiverName), 1, receiverTable}};
  c = NewImplementingClass(KQ_STRING(watcherName), sizeof(SelectionWatcher), methods, interfaces, 1);
  return c;
}

/* The list's pane holds its selection provider, which holds the watcher: both
   go with the list. */
void WatchSelection(KQObject* list) {
  KQObject* selection = listGetBoundPart(list, KQ_STRING(selectionPartName));
  SelectionWatcher* watcher = (SelectionWatcher*)RuntimeNewObject(WatcherClass());
  /* Set before the watcher is registered, because WatcherDataChanged reads it on each notice. */
  watcher->selection = selection;
  listSelectionAddDataNotificationReceiver(selection, &watcher->header);
  /* Both local references end here; registration is what keeps the watcher alive afterwards. */
  RuntimeUnlockObject(&watcher->header);
  RuntimeUnlockObject(selection);
}
