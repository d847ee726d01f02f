// The exported property accessors and methods of the Window class. Each works
// on the window object alone while the window has no view and keeps the view
// in step while it has one.
#pragma once

#include <cstdint>

#include "kernel/objects/RuntimeObject.h"
#include "kernel/strings/StringRecord.h"

namespace kq {

class RuntimeViewWindow;

// The window's view, or nil while it is not open.
RuntimeViewWindow* WindowView(RuntimeObjectHeader* window);

// Lets go of the Graphics object made on the window's view, as the view goes.
void WindowForgetGraphics(RuntimeObjectHeader* window);

// Selectors of windowPosGetter and windowPosSetter.
enum WindowPosSelector : int32_t {
  kWindowLeft = 0,
  kWindowTop = 1,
  kWindowWidth = 2,
  kWindowHeight = 3,
};

// Selectors of windowMinMaxWidthHeightGetter and windowMinMaxWidthHeightSetter.
enum WindowLimitSelector : int32_t {
  kWindowMinWidth = 0,
  kWindowMinHeight = 1,
  kWindowMaxWidth = 2,
  kWindowMaxHeight = 3,
};

// Exported.
bool WindowVisibleGetter(RuntimeObjectHeader* window, int32_t param);
void WindowVisibleSetter(RuntimeObjectHeader* window, int32_t param, bool visible);
int32_t windowPosGetter(RuntimeObjectHeader* window, int32_t selector);
void windowPosSetter(RuntimeObjectHeader* window, int32_t selector, int32_t value);
void WindowMove(RuntimeObjectHeader* window, int32_t left, int32_t top, int32_t width, int32_t height);
int32_t windowPlacementGetter(RuntimeObjectHeader* window, int32_t param);
void windowPlacementSetter(RuntimeObjectHeader* window, int32_t param, int32_t placement);
int32_t windowFrameGetter(RuntimeObjectHeader* window, int32_t param);
void windowFrameSetter(RuntimeObjectHeader* window, int32_t param, int32_t frame);
bool windowCloseBoxGetter(RuntimeObjectHeader* window, int32_t param);
void windowCloseBoxSetter(RuntimeObjectHeader* window, int32_t param, bool closeBox);
bool windowGrowIconGetter(RuntimeObjectHeader* window, int32_t param);
void windowGrowIconSetter(RuntimeObjectHeader* window, int32_t param, bool growIcon);
bool windowZoomIconGetter(RuntimeObjectHeader* window, int32_t param);
void windowZoomIconSetter(RuntimeObjectHeader* window, int32_t param, bool zoomIcon);
TULOstring windowTitleGetter(RuntimeObjectHeader* window, int32_t param);
void windowTitleSetter(RuntimeObjectHeader* window, int32_t param, TULOstring title);
bool windowFullScreenGetter(RuntimeObjectHeader* window, int32_t param);
void windowFullScreenSetter(RuntimeObjectHeader* window, int32_t param, bool fullScreen);
bool windowMenusVisibleGetter(RuntimeObjectHeader* window, int32_t param);
void windowMenusVisibleSetter(RuntimeObjectHeader* window, int32_t param, bool visible);
bool windowLiveResizeGetter(RuntimeObjectHeader* window, int32_t param);
void windowLiveResizeSetter(RuntimeObjectHeader* window, int32_t param, bool liveResize);
RuntimeObjectHeader* windowBackdropGetter(RuntimeObjectHeader* window, int32_t param);
void windowBackdropSetter(RuntimeObjectHeader* window, int32_t param, RuntimeObjectHeader* picture);
bool windowHasBackColorGetter(RuntimeObjectHeader* window, int32_t param);
RuntimeObjectHeader* windowGraphicsGetter(RuntimeObjectHeader* window, int32_t param);
void windowHasBackColorSetter(RuntimeObjectHeader* window, int32_t param, bool hasBackColor);
uint32_t windowBackColorGetter(RuntimeObjectHeader* window, int32_t param);
void windowBackColorSetter(RuntimeObjectHeader* window, int32_t param, uint32_t color);
int32_t windowMinMaxWidthHeightGetter(RuntimeObjectHeader* window, int32_t selector);
void windowMinMaxWidthHeightSetter(RuntimeObjectHeader* window, int32_t selector, int32_t value);
void formMouseCursorSetter(RuntimeObjectHeader* window, int32_t param, RuntimeObjectHeader* cursor);
int32_t windowMouseXGetter(RuntimeObjectHeader* window, int32_t param);
int32_t windowMouseYGetter(RuntimeObjectHeader* window, int32_t param);
// Also exported as windowWindowPtrGetter, windowHWNDGetter and getterWinHWND.
int32_t WindowHandleGetter(RuntimeObjectHeader* window, int32_t param);
RuntimeObjectHeader* WindowDockItemGetter(RuntimeObjectHeader* window, int32_t param);
RuntimeObjectHeader* WindowFocusGetter(RuntimeObjectHeader* window, int32_t param);
void WindowFocusSetter(RuntimeObjectHeader* window, int32_t param, RuntimeObjectHeader* control);

// The window's next or previous focusable pane takes the focus, wrapping around.
void WindowFocusNext(RuntimeObjectHeader* window);
void WindowFocusPrevious(RuntimeObjectHeader* window);
void formRefresh(RuntimeObjectHeader* window, bool erase);
void formRefreshRect(RuntimeObjectHeader* window, int32_t x, int32_t y, int32_t width, int32_t height, bool erase);
void WindowForceUpdateFrontBuffer(RuntimeObjectHeader* window);
// Draws the open window and its controls with its top-left at (x, y) of the
// Graphics; asActive changes nothing.
void formDrawInto(RuntimeObjectHeader* window, RuntimeObjectHeader* graphics, int32_t x, int32_t y, bool asActive);
// Erases the Graphics with the window's background and fires Paint into it as
// if the window's point (srcLeft, srcTop) were the Graphics' top-left; the
// other four positions are not used.
void formDrawBackground(RuntimeObjectHeader* window, RuntimeObjectHeader* graphics, int32_t x, int32_t y,
                        int32_t width, int32_t height, int32_t srcLeft, int32_t srcTop);
void formAcceptTextDrop(RuntimeObjectHeader* window);
void formAcceptPictureDrop(RuntimeObjectHeader* window);
void formAcceptFileDrop(RuntimeObjectHeader* window, TULOstring type);
void formAcceptMacDataDrop(RuntimeObjectHeader* window, TULOstring type);
void WindowMaximize(RuntimeObjectHeader* window);
void WindowMinimize(RuntimeObjectHeader* window);
// Exported as WindowRestore, the name of the pane function it calls.
void WindowObjectRestore(RuntimeObjectHeader* window);
RuntimeObjectHeader* WindowAllocateObject(RuntimeObjectHeader* window, RuntimeClass* classToCreate);
void RuntimeShowWithinWindow(RuntimeObjectHeader* window, RuntimeObjectHeader* parentWindow, int32_t facing);
void RuntimeShowModalWithinWindow(RuntimeObjectHeader* window, RuntimeObjectHeader* parentWindow);

}  // namespace kq
