/* What the list applications share: the ListBox class as compiled code
   declares it, an Edit menu that a list serves, a list-data provider of the application's own whose rows are
   objects of a tuple class, and a watcher of a list's selection through the
   list's bound selection provider. The provider tells the list it is bound to
   when it grows, as a provider written in the application does. */
#pragma once

#include "appsupport.h"

/* The ListBox's own event rows after RectControl's. */
enum {
  kListboxFirstOwnRow = KQ_RECT_CONTROL_EVENT_COUNT,
  kListboxEventCount = kListboxFirstOwnRow + 23,
  kListboxChangeRow = kListboxFirstOwnRow,
  kListboxDoubleClickRow = kListboxFirstOwnRow + 1,
  kListboxExpandRowRow = kListboxFirstOwnRow + 3,
  kListboxCollapseRowRow = kListboxFirstOwnRow + 4,
  kListboxDragRowRow = kListboxFirstOwnRow + 5,
  kListboxCellActionRow = kListboxFirstOwnRow + 7,
  kListboxCellTextChangeRow = kListboxFirstOwnRow + 14,
  kListboxCellGotFocusRow = kListboxFirstOwnRow + 15,
  kListboxCellLostFocusRow = kListboxFirstOwnRow + 16,
  kListboxDragReorderRowsRow = kListboxFirstOwnRow + 21,
  kListboxHeaderPressedRow = kListboxFirstOwnRow + 22
};

/* ColumnsResizable, a byte of the instance followed by padding, is set
   through the field as compiled code sets it. */
enum { kColumnsResizableField = 180 };

/* The built-in ListBox class on the RectControl class, for the application's
   lists to derive from. */
KQClass* NewListboxClass(KQClass* rectControl);

/* A subclass of the list class of that name; the caller fills its events. */
KQClass* NewListSubclass(KQClass* listbox, KQString* name);

/* A provider of the rows named, at most kProvidedRowLimit of them; row n
   (1-based) has the fields "name" and "n". Its classes are made once. */
enum { kProvidedRowLimit = 16 };
KQObject* NewRowProvider(const char* const* names, int32_t count);

/* Adds a row at the end and tells the bound list the row came. */
void ProviderAppendRow(KQObject* provider, const char* name);

/* Puts the rows in front of the others and tells the bound list to read all
   of them again. */
void ProviderPrependRows(KQObject* provider, const char* const* names, int32_t count);

/* A menu bar of an Edit menu of one item, Copy, named for a list to find it. */
KQObject* NewEditMenuBar(void);

/* Watches the list's selection through its bound selection provider: each
   change prints "Selection DataChanged" and whether a row is selected. */
void WatchSelection(KQObject* list);
