// The exported property accessors and methods of Control and RectControl. A
// setter stores into the instance and, when the control has a pane, passes
// the value on to it; a getter reads the pane when there is one.
#pragma once

#include <cstdint>

#include "kernel/objects/RuntimeObject.h"
#include "kernel/strings/StringRecord.h"

namespace kq {

// Selectors of ctlPosGetter and ctlPosSetter.
enum ControlPosSelector : int32_t {
  kControlLeft = 0,
  kControlTop = 1,
  kControlWidth = 2,
  kControlHeight = 3,
};

// Exported.
void RuntimeCreateControlPane(RuntimeObjectHeader* control);
// Closes the controls inside before the control itself, holding a reference on each until its turn
// is over. The Close event fires while the control still has its pane and window; after it the
// pane goes, then the entry in the window's map. Nil is ignored.
void ControlClose(RuntimeObjectHeader* control);

// One getter and one setter serve four properties: the second argument is the selector here, where
// accessors such as stringGetter receive a field's offset.
int32_t ctlPosGetter(RuntimeObjectHeader* control, int32_t selector);
void ctlPosSetter(RuntimeObjectHeader* control, int32_t selector, int32_t value);
void RuntimeControlMove(RuntimeObjectHeader* control, int32_t left, int32_t top, int32_t width, int32_t height);

bool ControlVisibleGetter(RuntimeObjectHeader* control, int32_t param);
// A control inside a hidden container gets a hidden pane while this property stays true, so the
// property alone does not tell whether the pane shows.
void ControlVisibleSetter(RuntimeObjectHeader* control, int32_t param, bool visible);
bool controlEnabledGetter(RuntimeObjectHeader* control, int32_t param);
// As with visibility, a disabled container disables a new pane inside it without changing that
// control's own property.
void controlEnabledSetter(RuntimeObjectHeader* control, int32_t param, bool enabled);
bool controlActiveGetter(RuntimeObjectHeader* control, int32_t param);
bool controlAutoDeactivateGetter(RuntimeObjectHeader* control, int32_t param);
// A new pane copies the field into mAutoDeactivate when it takes the control's state.
void controlAutoDeactivateSetter(RuntimeObjectHeader* control, int32_t param, bool autoDeactivate);
void ControlTabStopSetter(RuntimeObjectHeader* control, int32_t param, bool tabStop);
int32_t ControlTabIndexGetter(RuntimeObjectHeader* control, int32_t param);
// A new pane takes the index as its order only when it is 0 or more; with -1 SetOrderIndex is not
// called.
void ControlTabIndexSetter(RuntimeObjectHeader* control, int32_t param, int32_t index);
// The property's getter is the plain intGetter on tabPanelIndex, so the setter must keep that
// field current; a new pane copies it into mPanelIndex.
void ControlTabPanelIndexSetter(RuntimeObjectHeader* control, int32_t param, int32_t index);
int32_t ControlPanelIndexGetter(RuntimeObjectHeader* control, int32_t param);
void ControlPanelIndexSetter(RuntimeObjectHeader* control, int32_t param, int32_t index);

bool controlLockLeftGetter(RuntimeObjectHeader* control, int32_t param);
void controlLockLeftSetter(RuntimeObjectHeader* control, int32_t param, bool lock);
bool controlLockTopGetter(RuntimeObjectHeader* control, int32_t param);
void controlLockTopSetter(RuntimeObjectHeader* control, int32_t param, bool lock);
bool controlLockRightGetter(RuntimeObjectHeader* control, int32_t param);
void controlLockRightSetter(RuntimeObjectHeader* control, int32_t param, bool lock);
bool controlLockBottomGetter(RuntimeObjectHeader* control, int32_t param);
void controlLockBottomSetter(RuntimeObjectHeader* control, int32_t param, bool lock);

// The parent comes with a reference that the caller releases, as the walk up the containers for a
// contextual click does at each step. Nil ends that walk.
RuntimeObjectHeader* ControlParentGetter(RuntimeObjectHeader* control, int32_t param);
void ControlParentSetter(RuntimeObjectHeader* control, int32_t param, RuntimeObjectHeader* parent);
void ControlInitialParentSetter(RuntimeObjectHeader* control, int32_t param, TULOstring name);

RuntimeObjectHeader* controlWindowGetter(RuntimeObjectHeader* control, int32_t param);
int32_t controlMouseXGetter(RuntimeObjectHeader* control, int32_t param);
int32_t controlMouseYGetter(RuntimeObjectHeader* control, int32_t param);
// Reads the pane's widget, so the answer is 0 while the control has no pane.
int32_t controlMacControlHandleGetter(RuntimeObjectHeader* control, int32_t param);
void controlHelpTagSetter(RuntimeObjectHeader* control, int32_t param, TULOstring text);
void controlMouseCursorSetter(RuntimeObjectHeader* control, int32_t param, RuntimeObjectHeader* cursor);

// The four accept calls act on the present pane only; a control that has none ignores them.
void controlAcceptTextDrop(RuntimeObjectHeader* control);
void controlAcceptPictureDrop(RuntimeObjectHeader* control);
void controlAcceptFileDrop(RuntimeObjectHeader* control, TULOstring type);
void controlAcceptMacDataDrop(RuntimeObjectHeader* control, TULOstring type);

void RuntimeControlRefresh(RuntimeObjectHeader* control, bool erase);
void RuntimeControlInvalidate(RuntimeObjectHeader* control, bool erase);
void RuntimeControlRefreshRect(RuntimeObjectHeader* control, int32_t x, int32_t y, int32_t width, int32_t height,
                               bool erase);
void RuntimeControlInvalidateRect(RuntimeObjectHeader* control, int32_t x, int32_t y, int32_t width, int32_t height,
                                  bool erase);
void RuntimeSetFocus(RuntimeObjectHeader* control);
// Draws the control's pane, and the panes inside it, into the Graphics with
// the control's top left corner at (x, y).
void RuntimeControlDrawInto(RuntimeObjectHeader* control, RuntimeObjectHeader* graphics, int32_t x, int32_t y);
int32_t RuntimeControlDefaultHeight(RuntimeObjectHeader* control);

void ControlAddMenuHandler(RuntimeObjectHeader* control, TULOstring name, void* handler);

}  // namespace kq
