// The application's ListBox instance: the fields the control keeps after
// those of RectControl, read by the accessors while there is no pane and by
// the pane for the settings it takes from its owner. The event table rows of
// the class are numbered here too, so that the pane can cache its handlers.
#pragma once

#include <cstddef>
#include <cstdint>

#include "kernel/objects/ClassDefinition.h"
#include "kernel/objects/ObjectList.h"
#include "kernel/objects/RuntimeObject.h"
#include "kernel/strings/StringRecord.h"
#include "ui/ControlObject.h"

namespace kq {

constexpr int32_t kListboxColumnSlots = 64;

struct ListboxObject {
  ControlObject control;
  TULOstring dataSource;
  TULOstring dataField;
  uint8_t hierarchical;
  uint8_t enableDrag;
  uint8_t enableDragReorder;
  uint8_t hasHeading;
  uint8_t useFocusRing;
  uint8_t scrollBarHorizontal;
  uint8_t scrollBarVertical;
  uint8_t border;  // 1 at construction
  int32_t selectionType;  // 0 single, anything else multiple
  int32_t headingIndex;   // kept while there is no pane
  int32_t columnCount;    // 1 at construction
  int32_t scrollPosition;
  int32_t scrollPositionX;
  int32_t gridLinesHorizontal;
  int32_t gridLinesVertical;
  uint8_t requiresSelection;
  uint8_t autoHideScrollbars;
  uint8_t pad170[2];
  TULOstring initialValue;
  TULOstring columnWidths;  // the getter's cache once there is a pane
  uint8_t columnsResizable;
  uint8_t pad181[3];
  int32_t defaultRowHeight;  // negative: from the font
  int32_t scrollWidth;       // used when above 0
  int32_t scrollOffset;
  TULOstring textFont;
  float textSize;
  uint8_t bold;
  uint8_t italic;
  uint8_t underline;
  uint8_t textUnit;
  uint8_t columnTypes[kListboxColumnSlots];
  uint8_t columnAlignments[kListboxColumnSlots];       // while there is no pane
  int16_t columnAlignmentOffsets[kListboxColumnSlots];  // while there is no pane
  int32_t lastIndex;                                    // -1 at construction
  RuntimeObjectHeader* boundData;                       // held; nil when unbound
  ObjectListNode* gotFocusReceivers;
  ObjectListNode* lostFocusReceivers;
  uint8_t paneCreated;
  uint8_t insideChange;  // a Change handler is running: its own selection changes fire no second Change
  uint8_t pad482[2];
  uint32_t reserved484;
};
static_assert(sizeof(ListboxObject) == 488, "Listbox instance");
static_assert(offsetof(ListboxObject, dataSource) == 124 && offsetof(ListboxObject, dataField) == 128 &&
                  offsetof(ListboxObject, hierarchical) == 132 && offsetof(ListboxObject, hasHeading) == 135 &&
                  offsetof(ListboxObject, border) == 139 && offsetof(ListboxObject, selectionType) == 140 &&
                  offsetof(ListboxObject, headingIndex) == 144 && offsetof(ListboxObject, columnCount) == 148 &&
                  offsetof(ListboxObject, scrollPosition) == 152 && offsetof(ListboxObject, scrollPositionX) == 156 &&
                  offsetof(ListboxObject, gridLinesHorizontal) == 160 &&
                  offsetof(ListboxObject, gridLinesVertical) == 164 &&
                  offsetof(ListboxObject, requiresSelection) == 168 &&
                  offsetof(ListboxObject, autoHideScrollbars) == 169 && offsetof(ListboxObject, initialValue) == 172 &&
                  offsetof(ListboxObject, columnWidths) == 176 && offsetof(ListboxObject, columnsResizable) == 180 &&
                  offsetof(ListboxObject, defaultRowHeight) == 184 && offsetof(ListboxObject, scrollWidth) == 188 &&
                  offsetof(ListboxObject, scrollOffset) == 192 && offsetof(ListboxObject, textFont) == 196 &&
                  offsetof(ListboxObject, textSize) == 200 && offsetof(ListboxObject, bold) == 204 &&
                  offsetof(ListboxObject, textUnit) == 207 && offsetof(ListboxObject, columnTypes) == 208 &&
                  offsetof(ListboxObject, columnAlignments) == 272 &&
                  offsetof(ListboxObject, columnAlignmentOffsets) == 336 && offsetof(ListboxObject, lastIndex) == 464 &&
                  offsetof(ListboxObject, boundData) == 468 && offsetof(ListboxObject, gotFocusReceivers) == 472 &&
                  offsetof(ListboxObject, lostFocusReceivers) == 476 && offsetof(ListboxObject, paneCreated) == 480 &&
                  offsetof(ListboxObject, insideChange) == 481,
              "Listbox fields");

inline ListboxObject* AsListbox(RuntimeObjectHeader* object) { return reinterpret_cast<ListboxObject*>(object); }

// The class's own events, in table order (after those of RectControl).
enum ListboxEvent : int32_t {
  kListboxChange = 0,
  kListboxDoubleClick,
  kListboxEnableMenuItems,
  kListboxExpandRow,
  kListboxCollapseRow,
  kListboxDragRow,
  kListboxSortColumn,
  kListboxCellAction,
  kListboxGotFocus,
  kListboxLostFocus,
  kListboxCellBackgroundPaint,
  kListboxCellTextPaint,
  kListboxCellClick,
  kListboxCellKeyDown,
  kListboxCellTextChange,
  kListboxCellGotFocus,
  kListboxCellLostFocus,
  kListboxMouseDown,
  kListboxMouseDrag,
  kListboxMouseUp,
  kListboxCompareRows,
  kListboxDragReorderRows,
  kListboxHeaderPressed,
  kListboxEventCount
};

// Puts the class's event rows, in the order above, into the definition being
// built; the hooks exist from then on.
void ListboxAddEvents(ObjectDefinition* definition);
// Nil before a definition took the rows.
const ObjectHook* ListboxEventHook(ListboxEvent event);

}  // namespace kq
