// The top-level pane: a SubPane that owns a GtkWindow and receives every GDK
// event of it. Its signal callbacks turn GDK events into pane operations; the
// application's window classes override the window operations below to fire
// the window's events. The window also places itself on the screen, keeps its
// size limits as geometry hints, routes keys and hit-tests clicks, topmost
// pane first.
//
// GtkWindow
//   outer GtkVBox
//     top GtkVBox: the menu bar and toolbars (their height is the content top)
//     content GtkFixed: the pane's widget; the controls' widgets sit in it
#pragma once

#include <gtk/gtk.h>

#include <cstdint>

#include "kernel/objects/RuntimeObject.h"
#include "kernel/containers/SimpleVector.h"
#include "kernel/strings/StringRecord.h"
#include "kernel/application/Toolbox.h"
#include "ui/Pane.h"
#include "ui/WindowList.h"

namespace kq {

// Frame types of the application's windows.
constexpr int32_t kFrameDocument = 0;
constexpr int32_t kFrameFloating = 1;
constexpr int32_t kFrameModalDialog = 2;
constexpr int32_t kFrameGlobalFloating = 9;
constexpr int32_t kFrameSheet = 12;
// A window-definition code that removes the decorations.
constexpr int32_t kProcIdPlain = 1040;

// The size limits that GetSizeLimits fills, laid out like a rectangle.
struct WindowSizeLimits {
  int16_t minHeight;
  int16_t minWidth;
  int16_t maxHeight;
  int16_t maxWidth;
};
static_assert(sizeof(WindowSizeLimits) == sizeof(Rect), "laid out like a rectangle");

// A maximum of this in both directions means there is none.
constexpr int16_t kNoMaximumSize = 32000;

class Window : public SubPane {
 public:
  // bounds: the content area on the screen.
  Window(TULOstring title, const Rect& bounds, int32_t frameType, bool closeBox, void* owner, bool resizable,
         bool maximizeBox, int32_t procId, bool minimizeBox);
  ~Window() override;

  void BecomeCurrentPane() override;
  void ResignCurrentPane() override;
  void Draw(Graphics* graphics) override;
  bool MouseDown(int32_t x, int32_t y, uint16_t modifiers) override;
  void Activate() override;
  void Deactivate() override;
  bool IsWindow() override;
  bool AcceptsFocus() override;
  bool KeyDown(uint32_t character, int32_t keyCode, uint16_t modifiers) override;
  bool ForwardKeyToParent(uint32_t character, int32_t keyCode, uint16_t modifiers) override;
  void Update() override;
  void Close() override;
  void RemoveChild(SubPane* child) override;
  bool MouseWheel(int32_t x, int32_t y, int32_t dx, int32_t dy) override;

  // The operations that windows add.
  // Shift+F10 at the focus pane's top-left (0, 0 without one); true when a menu was shown.
  virtual bool ContextualMenuKey(int32_t x, int32_t y);
  virtual void PaintWindow(Graphics* graphics);
  virtual bool ShowWindow();
  virtual void Invalidate();
  virtual bool IsDialogFrame();
  // Screen coordinates of the content area; flag: report it through Moved or Resized.
  virtual void Move(int32_t left, int32_t top, bool flag);
  virtual void Resize(int32_t width, int32_t height, bool flag);
  virtual void Moved();
  virtual void Resizing(const Rect& newBounds);
  // Puts the top-level pane directly after the other one, or at the bottom without one.
  virtual void ReorderTopLevel(SubPane* pane, SubPane* after);
  virtual void Resized();
  // All zero: no limits.
  virtual void GetSizeLimits(WindowSizeLimits* limits);
  // True keeps the window open.
  virtual bool CloseRequest();
  // Another X client destroyed the window; true when the window closes
  // itself, false leaves the GtkWindow to GTK's destruction.
  virtual bool DestroyedFromOutside();
  virtual void Minimize();
  virtual void SetMinimized(bool minimized);
  virtual void Maximize();
  virtual void SetMaximized(bool maximized);
  virtual void Restore();
  // The pane that gets the focus when the window is activated.
  virtual Pane* GetFocusTarget();
  virtual Pane* PreviousFocusPane(Pane* pane);
  virtual Pane* NextFocusPane(Pane* pane);

  GtkWindow* GetGtkWindow() const { return mGtkWindow; }
  GtkWidget* GetOuterVBox() const { return mOuterVBox; }
  // Menus and toolbars are packed here, from the top.
  GtkWidget* GetTopVBox() const { return mTopVBox; }
  GtkFixed* GetContentFixed() const { return GTK_FIXED(mWidget); }
  // Takes the size that the window manager or the user gave the shown
  // window as the pane's bounds and lays the children out again.
  void FollowContentSize();
  // Sets shown-once and answers whether the window was placed.
  bool ShownOnceQuery();

  struct NamedObject {
    TULOstring name;
    void* object;
  };

  uint8_t mShownOnce = 0;
  uint8_t mPlaced = 0;
  uint8_t mMaximized = 0;
  uint8_t mMinimized = 0;
  void* mOwner;
  Window* mParentWindow = nullptr;
  int32_t mShowMode = 2;
  int32_t mFrameType;
  uint8_t mWindowVisible = 1;
  uint8_t mResizable;
  uint8_t mResizedPending = 0;
  uint8_t mMovedPending = 0;
  uint8_t mHasBackColor = 0;
  uint32_t mBackColor = 0xFFFFFF;
  int32_t* mApplicationSlot = nullptr;                 // cleared by the destructor
  RuntimeObjectHeader** mApplicationObject = nullptr;  // released and cleared by the destructor
  Pane* mFocusPane = nullptr;  // the focus pane when the window was last deactivated
  SimpleVector<NamedObject*> mNamedObjects;
  TULOstring mTitle = nullptr;
  SimpleVector<SubPane*> mTopLevelPanes;  // creation order; the last is topmost
  uint8_t mGeometryLocked = 0;
  SubPane* mClickPane = nullptr;  // under the last click that it did not handle
  Rect mFrameBounds;              // the content area in screen coordinates
  uint8_t mCloseBox;
  uint8_t mMaximizeBox;
  uint8_t mMinimizeBox;
  uint8_t mResizeBox;
  GtkWindow* mGtkWindow;
  GtkWidget* mOuterVBox;
  GtkWidget* mTopVBox;

  // The toolbar panes, whose heights count into the content top.
  SimpleVector<SubPane*> mToolbars;
};

// Sets the visible flag (the next main-loop pass shows the window), or
// presents a window that is already shown.
void WindowShow(Window* window);
// Every page and tab panel in the window shows the children of its current
// page, and only those; run as the window shows.
void WindowRefreshPanelStates(Window* window);
void WindowHide(Window* window);
bool WindowIsVisible(Window* window);
void WindowSetTitle(Window* window, TULOstring title);
void WindowSetBackColor(Window* window, uint32_t rgb);
void WindowClearBackColor(Window* window);
// Paints the window's bounds in its back colour, or the system fill colour without one.
void WindowEraseBackground(Window* window, Graphics* graphics);
void WindowMaximizeGTK(Window* window);
void WindowMinimizeGTK(Window* window);
void WindowRestore(Window* window);
bool WindowIsMaximized(Window* window);
bool WindowIsMinimized(Window* window);
bool WindowIsActive(Window* window);
// Runs the main loop while the window is visible and the application is not quitting.
void WindowRunModal(Window* window);
// The content area in screen coordinates.
Rect WindowGetScreenBounds(Window* window);
void WindowCheckMovedResized(Window* window);
// Stores the window within which the application shows this one and the
// mode word, then shows pending windows.
void WindowSetPositionAndUpdate(Window* window, Window* parent, int32_t mode);
// Named objects compare their names without regard to case; setting a name
// again replaces its object.
void WindowSetNamedObject(Window* window, TULOstring name, void* object);
void* WindowFindNamedObject(Window* window, TULOstring name);

// Tab, Shift+Tab, Escape and Return or Enter; true when handled.
bool WindowRouteKey(Window* window, uint32_t character, int32_t keyCode, uint16_t modifiers);

// The pane itself, or the innermost focusable pane that a composite pane
// hands the focus on to.
Pane* InnermostFocusable(Pane* pane, bool backward);

// Placement of a new window (rect starts at the origin with the window's size).
void WindowPlaceOnScreen(Rect* rect, int32_t placement, int32_t frameType);
void WindowConstrainToScreen(Rect* rect, int32_t kind);
// The placement kind of a frame type.
int32_t WindowPlacementKind(int32_t frameType);

// The height of the menu bar and toolbars above the content.
int32_t WindowContentTop(Window* window);

// A toolbar pane joins the window's toolbars (appended) and leaves them (its
// first entry removed).
void WindowAddToolbar(Window* window, SubPane* toolbar);
void WindowRemoveToolbar(Window* window, SubPane* toolbar);

}  // namespace kq
