// The record sizes the SDK header gives compiled applications are the
// run-time's own: a class declared with a wrong size would overrun or cut
// short the instance the run-time fills.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>

#include "controls/Canvas.h"
#include "controls/CheckBox.h"
#include "controls/GroupBox.h"
#include "controls/Panels.h"
#include "controls/PopupMenu.h"
#include "controls/ProgressBar.h"
#include "controls/PushButton.h"
#include "controls/RadioButton.h"
#include "controls/ScrollBarSlider.h"
#include "controls/Shapes.h"
#include "controls/StaticText.h"
#include "kernel/application/Application.h"
#include "kernel/application/Timer.h"
#include "kernel/objects/RuntimeClass.h"
#include "kernel/threads/Semaphore.h"
#include "listbox/ListColumnClass.h"
#include "listbox/ListboxBoundParts.h"
#include "listbox/ListboxObject.h"
#include "media/MoviePlayer.h"
#include "sdk/kqrt.h"
#include "text/EditField.h"
#include "ui/ControlClass.h"
#include "ui/ControlObject.h"
#include "ui/TimerClassDefinition.h"

namespace kq {

// Classes that compiled applications make: the interface entries follow the
// header where the run-time reads them.
static_assert(sizeof(KQClass) == sizeof(RuntimeClass), "class header size in the SDK");
// With the sizes equal, both sides look for the first interface entry at the same address; this
// offset makes them agree on how many entries follow.
static_assert(offsetof(KQClass, interfaceCount) == offsetof(RuntimeClass, interfaceCount),
              "interface count in the SDK");
// The entries stand one after another, so their size is the step between them. A wrong size would
// leave the first entry readable and misplace those behind it.
static_assert(sizeof(KQInterfaceEntry) == sizeof(RuntimeInterfaceEntry) &&
                  offsetof(KQInterfaceEntry, methodCount) == offsetof(RuntimeInterfaceEntry, methodCount) &&
                  offsetof(KQInterfaceEntry, methodTable) == offsetof(RuntimeInterfaceEntry, methodTable),
              "interface entry in the SDK");

// The header gives a bare number here and not a struct, so the size is all there is to compare. A
// member added to the run-time's object that changes its size breaks the build at this line until
// the number in the header follows.
static_assert(KQ_LISTBOX_SIZE == sizeof(ListboxObject), "ListBox size in the SDK");
static_assert(KQ_LIST_COLUMN_SIZE == sizeof(ListColumnObject), "ListColumn size in the SDK");
static_assert(KQ_LIST_SELECTION_PROVIDER_SIZE == sizeof(ListSelectionProviderObject),
              "list selection provider size in the SDK");
static_assert(KQ_LISTBOX_ACTION_SIZE == sizeof(ListboxActionObject), "list action size in the SDK");
static_assert(KQ_LIST_COLUMN_VALUE_PROVIDER_SIZE == sizeof(ListColumnValueProviderObject),
              "list column value provider size in the SDK");

// The header describes this object twice, as a number and as a struct, and both must match the
// run-time. The offset is compared too, because compiled code can reach the member through the
// struct.
static_assert(KQ_SEMAPHORE_SIZE == sizeof(SemaphoreObject) && sizeof(KQSemaphore) == sizeof(SemaphoreObject) &&
                  offsetof(KQSemaphore, available) == offsetof(SemaphoreObject, available),
              "Semaphore record in the SDK");

// The same constant is compared again with the class definition in the first test below, so the
// kernel's own count, the header and the definition's rows must all agree.
static_assert(KQ_APPLICATION_EVENT_COUNT == kApplicationEventCount, "Application event count in the SDK");
// The modes are stored and compared as numbers, so a timer of the right size could still run in
// the wrong mode if one of them differed.
static_assert(KQ_TIMER_SIZE == sizeof(TimerObject) && KQ_TIMER_OFF == kTimerOff && KQ_TIMER_SINGLE == kTimerSingle &&
                  KQ_TIMER_MULTIPLE == kTimerMultiple,
              "Timer record and modes in the SDK");

// The Control fields that compiled code sets before it adds a control.
static_assert(KQ_CONTROL_PARENT_FIELD == offsetof(ControlObject, parentControl) &&
                  KQ_CONTROL_NAME_FIELD == offsetof(ControlObject, name) &&
                  KQ_CONTROL_INDEX_FIELD == offsetof(ControlObject, index) &&
                  KQ_CONTROL_PANEL_PAGE_FIELD == offsetof(ControlObject, tabPanelIndex) &&
                  KQ_CONTROL_VISIBLE_FIELD == offsetof(ControlObject, visible) &&
                  KQ_CONTROL_ENABLED_FIELD == offsetof(ControlObject, enabled) &&
                  KQ_CONTROL_TOP_FIELD == offsetof(ControlObject, top) &&
                  KQ_CONTROL_LEFT_FIELD == offsetof(ControlObject, left) &&
                  KQ_CONTROL_BOTTOM_FIELD == offsetof(ControlObject, bottom) &&
                  KQ_CONTROL_RIGHT_FIELD == offsetof(ControlObject, right),
              "Control fields in the SDK");

// The standard controls' instances and the fields set before they open.
static_assert(KQ_PUSH_BUTTON_SIZE == sizeof(PushButtonObject), "PushButton size in the SDK");
// One assertion for each control lets the build error name the control whose object changed.
static_assert(KQ_CHECK_BOX_SIZE == sizeof(CheckBoxObject), "CheckBox size in the SDK");
static_assert(KQ_RADIO_BUTTON_SIZE == sizeof(RadioButtonObject), "RadioButton size in the SDK");
static_assert(KQ_GROUP_BOX_SIZE == sizeof(GroupBoxObject), "GroupBox size in the SDK");
static_assert(KQ_STATIC_TEXT_SIZE == sizeof(StaticTextObject), "StaticText size in the SDK");
static_assert(KQ_CANVAS_SIZE == sizeof(CanvasObject), "Canvas size in the SDK");
// ScrollBar and Slider have a size each, although the event test below holds both to one shared
// event count.
static_assert(KQ_SCROLL_BAR_SIZE == sizeof(ScrollBarObject), "ScrollBar size in the SDK");
static_assert(KQ_SLIDER_SIZE == sizeof(SliderObject), "Slider size in the SDK");
static_assert(KQ_PROGRESS_BAR_SIZE == sizeof(ProgressBarObject), "ProgressBar size in the SDK");
// The field constants are byte offsets, so compiled code that uses a wrong one still builds and
// simply writes over a neighbouring member. The size cannot reveal that, which is why the field is
// compared as well.
static_assert(KQ_PAGE_PANEL_SIZE == sizeof(PagePanelObject) &&
                  KQ_PAGE_PANEL_COUNT_FIELD == offsetof(PagePanelObject, panelCount),
              "PagePanel record in the SDK");
static_assert(KQ_TAB_PANEL_SIZE == sizeof(TabPanelObject) &&
                  KQ_TAB_PANEL_DEFINITION_FIELD == offsetof(TabPanelObject, tabDefinition),
              "TabPanel record in the SDK");
static_assert(KQ_POPUP_MENU_SIZE == sizeof(PopupMenuObject) &&
                  KQ_POPUP_MENU_INITIAL_VALUE_FIELD == offsetof(PopupMenuObject, initialValue),
              "PopupMenu record in the SDK");
// All four ends are compared by offset: if x2 and y1 changed places, the size would stay the same,
// but a line from (10, 20) to (30, 40) would run from (10, 30) to (20, 40).
static_assert(KQ_LINE_SIZE == sizeof(LineObject) && KQ_LINE_X1_FIELD == offsetof(LineObject, x1) &&
                  KQ_LINE_X2_FIELD == offsetof(LineObject, x2) && KQ_LINE_Y1_FIELD == offsetof(LineObject, y1) &&
                  KQ_LINE_Y2_FIELD == offsetof(LineObject, y2),
              "Line record in the SDK");
static_assert(KQ_MOVIE_PLAYER_SIZE == sizeof(MoviePlayerObject) &&
                  KQ_MOVIE_PLAYER_MOVIE_FIELD == offsetof(MoviePlayerObject, movie),
              "MoviePlayer record in the SDK");

// The scrollers' property index is the place of the setting in the record,
// AcceptFocus the first after them.
static_assert(KQ_SCROLLER_MINIMUM * sizeof(int32_t) == offsetof(ScrollerSettings, minimum) &&
                  KQ_SCROLLER_VALUE * sizeof(int32_t) == offsetof(ScrollerSettings, value) &&
                  KQ_SCROLLER_MAXIMUM * sizeof(int32_t) == offsetof(ScrollerSettings, maximum) &&
                  KQ_SCROLLER_LINE_STEP * sizeof(int32_t) == offsetof(ScrollerSettings, lineStep) &&
                  KQ_SCROLLER_PAGE_STEP * sizeof(int32_t) == offsetof(ScrollerSettings, pageStep) &&
                  KQ_SCROLLER_ACCEPT_FOCUS * sizeof(int32_t) == sizeof(ScrollerSettings),
              "scroller property indexes in the SDK");

// A class that compiled code declares with fewer event rows than the
// run-time's leaves its last events unhandled; with more, it shifts a
// subclass's own rows.
TEST(SdkEventTables, EventCountsAreTheRunTimeClasses) {
  // Pairs a class definition of the run-time with the number of event rows the header promises for
  // it. The counts are checked in a test and not by static_assert, because they come from
  // definitions reached through function calls.
  struct Case {
    ObjectDefinition* definition;
    uint32_t count;
  } const cases[] = {
      {ApplicationClassDefinition(), KQ_APPLICATION_EVENT_COUNT},
      {TimerClassDefinition(), KQ_TIMER_EVENT_COUNT},
      {RectControlClassDefinition(), KQ_RECT_CONTROL_EVENT_COUNT},
      {PushButtonClassDefinition(), KQ_PUSH_BUTTON_EVENT_COUNT},
      {CheckBoxClassDefinition(), KQ_CHECK_BOX_EVENT_COUNT},
      {RadioButtonClassDefinition(), KQ_RADIO_BUTTON_EVENT_COUNT},
      {GroupBoxClassDefinition(), KQ_GROUP_BOX_EVENT_COUNT},
      {StaticTextClassDefinition(), KQ_STATIC_TEXT_EVENT_COUNT},
      {CanvasClassDefinition(), KQ_CANVAS_EVENT_COUNT},
      {ScrollBarClassDefinition(), KQ_SCROLLER_EVENT_COUNT},
      {SliderClassDefinition(), KQ_SCROLLER_EVENT_COUNT},
      {ProgressBarClassDefinition(), KQ_PROGRESS_BAR_EVENT_COUNT},
      {PagePanelClassDefinition(), KQ_PAGE_PANEL_EVENT_COUNT},
      {TabPanelClassDefinition(), KQ_TAB_PANEL_EVENT_COUNT},
      {PopupMenuClassDefinition(), KQ_POPUP_MENU_EVENT_COUNT},
      {ComboBoxClassDefinition(), KQ_COMBO_BOX_EVENT_COUNT},
      {LineClassDefinition(), KQ_LINE_EVENT_COUNT},
      {EditFieldClassDefinition(), KQ_EDIT_FIELD_EVENT_COUNT},
      {MoviePlayerClassDefinition(), KQ_MOVIE_PLAYER_EVENT_COUNT},
  };
  for (const Case& c : cases) {
    // The count is read from the class that the conversion returns, not from the definition's own
    // list of hooks, so it is the number of rows the finished class has. The class name is printed
    // because the rows of the table have no label of their own.
    EXPECT_EQ(ObjectDefinitionConvert(c.definition)->events.count, c.count)
        << StringCStringConst(&c.definition->className);
  }
}

// The row of the event of that name, declared by the class itself; -1 for none.
int32_t OwnEventRow(const ObjectDefinition* definition, const char* name) {
  // Walks the linked list of hooks until the null at its end and returns the first match. The list
  // position is not used: the row is the number stored in the hook, so the order of the list does
  // not matter.
  for (const ObjectHook* hook = definition->hooks; hook; hook = hook->next) {
    // The comparison is exact and heeds case, so a name such as "TextChange" does not find
    // "TextChanged".
    if (std::strcmp(StringCStringConst(&hook->name), name) == 0) return hook->eventNumber;
  }
  // Callers compare the result with a row from the header, so an event that was renamed or removed
  // shows up as -1 against the expected row.
  return -1;
}

// Equal counts would not reveal two events that changed places, and a handler would then be
// attached to the wrong one. This test pins single events by name to the rows that the header
// gives.
TEST(SdkEventTables, NamedEventRowsAreTheRunTimeClasses) {
  struct Case {
    ObjectDefinition* definition;
    // Must be spelled as the class itself declares it. An event that the class only inherits is
    // not in its own list of hooks and would come back as -1.
    const char* event;
    int32_t row;
  } const cases[] = {
      {ApplicationClassDefinition(), "Open", KQ_APPLICATION_OPEN},
      {ApplicationClassDefinition(), "Close", KQ_APPLICATION_CLOSE},
      {EditFieldClassDefinition(), "GotFocus", KQ_EDIT_FIELD_GOT_FOCUS},
      {EditFieldClassDefinition(), "LostFocus", KQ_EDIT_FIELD_LOST_FOCUS},
      {EditFieldClassDefinition(), "TextChange", KQ_EDIT_FIELD_TEXT_CHANGE},
      {EditFieldClassDefinition(), "ValidationError", KQ_EDIT_FIELD_VALIDATION_ERROR},
      {ComboBoxClassDefinition(), "TextChanged", KQ_COMBO_BOX_TEXT_CHANGED},
      {MoviePlayerClassDefinition(), "Stop", KQ_MOVIE_PLAYER_STOP},
  };
  // The message gives the event but not its class, so a failure for a name that two classes share
  // has to be told apart by the row numbers.
  for (const Case& c : cases) EXPECT_EQ(OwnEventRow(c.definition, c.event), c.row) << c.event;
}

}  // namespace kq
