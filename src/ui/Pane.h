// The pane tree: Pane is a rectangle with a text style and a delegate;
// SubPane is the base of every window pane and control pane, with the parent
// and child links, the GTK widget, visibility, enabling, focus, holding and
// releasing. Every virtual operation is declared on Pane, in one fixed order,
// so that code holding any pane can call it; SubPane gives the defaults that
// need its state, and windows and controls override the rest.
//
// Coordinates are those of the window's content area (below the menu bar and
// toolbars); rectangles exclude their right and bottom edges.
#pragma once

#include <gtk/gtk.h>

#include <cstdint>

#include "kernel/objects/RuntimeObject.h"
#include "kernel/containers/SimpleVector.h"
#include "kernel/strings/StringRecord.h"
#include "kernel/application/Toolbox.h"
#include "ui/MouseCursor.h"
#include "ui/PaneDelegate.h"

namespace kq {

class Graphics;
class Pane;
class DragItem;
class Menu;
class SubPane;
class Window;

// Held modifiers of a mouse or key event.
constexpr uint16_t kModifierCommand = 0x100;
constexpr uint16_t kModifierShift = 0x200;
constexpr uint16_t kModifierAlt = 0x800;
constexpr uint16_t kModifierControl = 0x1000;

// BroadcastState codes.
constexpr int32_t kPaneStateEnable = 5;
constexpr int32_t kPaneStateDisable = 6;
constexpr int32_t kPaneStateShow = 7;
constexpr int32_t kPaneStateHide = 8;

using PaneLeafCallback = bool (*)(Pane* leaf, void* argument);

class Pane {
 public:
  explicit Pane(const Rect& bounds = Rect{});
  Pane(const Pane&) = delete;
  Pane& operator=(const Pane&) = delete;

  virtual void SetTextSize(float size);
  virtual void SetTextUnit(uint8_t unit);
  virtual ~Pane();
  virtual void BecomeCurrentPane();
  virtual void CurrentPaneChanged();
  virtual void ResignCurrentPane();
  virtual void Draw(Graphics* graphics);
  virtual void RedrawNow();
  virtual bool MouseDown(int32_t x, int32_t y, uint16_t modifiers);
  virtual bool ContextualClick(int32_t x, int32_t y, uint16_t modifiers);
  virtual void MouseDrag(int32_t x, int32_t y);
  virtual void MouseMove(int32_t x, int32_t y);
  virtual void MouseUp(int32_t x, int32_t y);
  virtual void MouseEnter();
  virtual void MouseExit();
  // Called once by control creation after the delegate is installed.
  virtual void PaneCreated();
  // A new Graphics drawing into the pane in its text style and clipped to
  // its bounds, or nil; the caller deletes it.
  virtual Graphics* NewGraphics();
  virtual void NextPage();
  virtual void ValidateBounds();
  virtual void ValidateRect(const Rect& rect);
  virtual GdkGC* CreateGC();
  virtual void ReleaseGC();
  virtual GdkWindow* GetGdkWindow();
  // Retains the pane and its ancestors around a call into the application;
  // false (nothing held) when the pane is closing.
  virtual bool HoldChain();
  // True when the pane was closing or any release deleted its pane.
  virtual bool ReleaseChain();
  virtual Pane* GetOwnerPane();
  virtual Pane* GetContentPane();
  virtual SubPane* GetParent();
  virtual bool HasChild(Pane* pane, bool deep);
  virtual bool ContainsPane(SubPane* other, bool onlyIfVisible, bool samePanel);
  virtual void Activate();
  virtual void Deactivate();
  virtual void DropObject(int32_t x, int32_t y);
  virtual DragItem* CurrentDragItem();
  virtual bool IsWindow();
  virtual void LostFocus();
  virtual void GotFocus();
  // The pane that takes the keyboard focus for this one.
  virtual Pane* GetSelfPane();
  virtual bool AcceptsFocus();
  virtual void SetBounds(const Rect& rect, bool redraw);
  virtual bool KeyDown(uint32_t character, int32_t keyCode, uint16_t modifiers);
  virtual bool ForwardKeyToParent(uint32_t character, int32_t keyCode, uint16_t modifiers);
  virtual bool KeyUp(uint32_t character);
  virtual bool KeyDownCode(uint32_t code, int32_t keyCode, uint16_t modifiers);
  virtual void TabFocused();
  virtual void BroadcastState(int32_t code);
  // Called once per main-loop iteration on the focus pane.
  virtual void Idle();
  virtual void BoundsChanged();
  virtual void Update();
  virtual bool AdjustCursor(int32_t x, int32_t y);
  virtual void Refresh(bool erase);
  virtual void EnableMenuItems();
  virtual bool MenuItemQuery(Menu* item);
  virtual bool MenuItemAction(Menu* item);
  virtual void Close();
  // y: the caption's baseline relative to the pane's top.
  virtual bool GetBaseline(int32_t* y);
  virtual Pane* GetSelfPaneB();
  virtual void SetEnabled(bool enabled, bool redraw);
  virtual void Show(bool visible);
  virtual void SetPanelShown(bool shown);
  virtual void ApplyVisibility(bool visible);
  virtual Pane* GetDefaultButton();
  virtual Pane* GetCancelButton();
  virtual void Push();
  virtual bool ForEachLeaf(PaneLeafCallback callback, void* argument);
  virtual void AcceptRawDataType(TULOstring type);
  virtual void AcceptFileType(TULOstring type);
  virtual bool AcceptsCurrentDrag();
  virtual void SetAcceptsCurrentDrag(bool accepts);
  virtual bool AdjustInvalidRect(Rect* rect);
  virtual void GetBounds(Rect* rect);
  virtual bool GetVisibleBounds(Rect* rect);
  virtual void DrawInto(Graphics* graphics);
  virtual void DrawIntoAt(Graphics* graphics, int32_t x, int32_t y);
  virtual Pane* Retain();
  // True when the pane was deleted.
  virtual bool Release();
  virtual void SetHelpTag(TULOstring text);
  virtual bool AddChild(SubPane* child);
  virtual void RemoveChild(SubPane* child);
  virtual void SetPanelIndex(int32_t index);
  virtual bool HasFocusableExcept(Pane* pane);
  virtual void Detach();
  virtual bool DragOver(int32_t x, int32_t y, DragItem* item);
  virtual bool WaitMouseMoved();
  virtual bool IsPagePanel();
  virtual bool IsTabPanel();
  virtual bool IsInsideTabPanel();
  virtual Pane* FindDropTarget(int32_t x, int32_t y, DragItem* item);
  // True refuses the drag.
  virtual bool DragEnter(DragItem* item);
  virtual void DragExit(DragItem* item);
  virtual void MoveTo(const Rect& rect, bool layout);
  virtual void SetParent(SubPane* parent);
  virtual bool MouseWheel(int32_t x, int32_t y, int32_t dx, int32_t dy);
  virtual void Paint(Graphics* graphics, bool draw);
  virtual GtkWidget* GetWidget();
  virtual bool PassesClicksThrough();
  virtual int32_t GetOrderIndex();
  virtual void SetOrderIndex(int32_t index);
  virtual void SetTabStop(bool tabStop);
  virtual bool IsTabStop();
  virtual Pane* FindFocusable(bool backward);
  virtual bool IsVisible();
  virtual bool FireMouseEnter();
  virtual bool FireMouseExit();
  virtual bool FireMouseMove(int32_t x, int32_t y);
  virtual bool FireMouseWheel(int32_t x, int32_t y, int32_t dx, int32_t dy);
  // Copies source (window content coordinates) by (dx, dy) within the bounds
  // and invalidates the part of it the copy leaves uncovered.
  virtual void ScrollPixels(const Rect& source, int32_t dx, int32_t dy);
  // A tab or page panel: the page it shows, comparable with panel indexes.
  virtual int32_t PanelCurrentPage();
  // Asked by the window's key routing when the focus pane's widget is a combo
  // box: true lets the key go on to the window, false leaves it to GTK.
  virtual bool KeyFilterAllows(uint32_t character, int32_t keyCode, uint16_t modifiers);
  // Asked when the focus pane's widget is an edit field.
  virtual bool HandlesKeysItself();
  virtual bool WantsTabCharacters();
  // Ends an edit that the pane keeps apart from its content (a list cell's
  // editor), keeping what was typed, as a loss of the keyboard focus would:
  // asked of every control of a window about to close, since an edit the
  // program opened in a window that was not active never had the focus.
  virtual void EndPendingEdit();

  float mTextSize = 12.0f;
  PaneDelegate* mDelegate = nullptr;
  Rect mBounds;
  Rect mLayoutBounds;  // the bounds at the last layout of the children
  int32_t mWidth;
  int32_t mHeight;
  TULOstring mFontName = nullptr;
  uint8_t mTextFace = 0;  // TextStyle bits: bold, italic, underline
  uint8_t mTextUnit = 0;
  int32_t mMouseInside = 0;

 protected:
  void StoreBounds(const Rect& rect);
};

// The parent and the children of a SubPane; later children lie on top and
// come later in the Tab order.
struct PaneNode {
  SubPane* parent = nullptr;
  SimpleVector<SubPane*> children;
};

class SubPane : public Pane {
 public:
  SubPane(SubPane* parent, int32_t panelIndex, const Rect& bounds);
  ~SubPane() override;

  void BecomeCurrentPane() override;
  void ResignCurrentPane() override;
  void RedrawNow() override;
  bool MouseDown(int32_t x, int32_t y, uint16_t modifiers) override;
  bool ContextualClick(int32_t x, int32_t y, uint16_t modifiers) override;
  void MouseMove(int32_t x, int32_t y) override;
  void ValidateRect(const Rect& rect) override;
  GdkGC* CreateGC() override;
  void ReleaseGC() override;
  bool HoldChain() override;
  bool ReleaseChain() override;
  SubPane* GetParent() override;
  bool HasChild(Pane* pane, bool deep) override;
  bool ContainsPane(SubPane* other, bool onlyIfVisible, bool samePanel) override;
  void Activate() override;
  void Deactivate() override;
  void DropObject(int32_t x, int32_t y) override;
  bool AcceptsFocus() override;
  void SetBounds(const Rect& rect, bool redraw) override;
  bool KeyDown(uint32_t character, int32_t keyCode, uint16_t modifiers) override;
  bool ForwardKeyToParent(uint32_t character, int32_t keyCode, uint16_t modifiers) override;
  bool KeyUp(uint32_t character) override;
  bool KeyDownCode(uint32_t code, int32_t keyCode, uint16_t modifiers) override;
  void BroadcastState(int32_t code) override;
  void Update() override;
  bool AdjustCursor(int32_t x, int32_t y) override;
  void Refresh(bool erase) override;
  void EnableMenuItems() override;
  bool MenuItemQuery(Menu* item) override;
  bool MenuItemAction(Menu* item) override;
  void Close() override;
  void SetEnabled(bool enabled, bool redraw) override;
  void Show(bool visible) override;
  void SetPanelShown(bool shown) override;
  void ApplyVisibility(bool visible) override;
  Pane* GetDefaultButton() override;
  Pane* GetCancelButton() override;
  bool ForEachLeaf(PaneLeafCallback callback, void* argument) override;
  void AcceptRawDataType(TULOstring type) override;
  void AcceptFileType(TULOstring type) override;
  bool AcceptsCurrentDrag() override;
  void SetAcceptsCurrentDrag(bool accepts) override;
  void DrawInto(Graphics* graphics) override;
  void DrawIntoAt(Graphics* graphics, int32_t x, int32_t y) override;
  Pane* Retain() override;
  bool Release() override;
  void SetHelpTag(TULOstring text) override;
  bool AddChild(SubPane* child) override;
  void RemoveChild(SubPane* child) override;
  void SetPanelIndex(int32_t index) override;
  bool HasFocusableExcept(Pane* pane) override;
  void Detach() override;
  bool DragOver(int32_t x, int32_t y, DragItem* item) override;
  Pane* FindDropTarget(int32_t x, int32_t y, DragItem* item) override;
  bool DragEnter(DragItem* item) override;
  void DragExit(DragItem* item) override;
  void MoveTo(const Rect& rect, bool layout) override;
  void SetParent(SubPane* parent) override;
  bool MouseWheel(int32_t x, int32_t y, int32_t dx, int32_t dy) override;
  GtkWidget* GetWidget() override;
  int32_t GetOrderIndex() override;
  void SetOrderIndex(int32_t index) override;
  void SetTabStop(bool tabStop) override;
  bool IsTabStop() override;
  Pane* FindFocusable(bool backward) override;
  bool IsVisible() override;
  void ScrollPixels(const Rect& source, int32_t dx, int32_t dy) override;

  // The pane's rectangle for hit-testing: its bounds as its delegate narrows them.
  Rect HitRect();
  // Whether the pane is visible and its hit rectangle holds the point.
  bool HitTest(int32_t x, int32_t y);
  uint32_t ChildCount() const { return mNode->children.Count(); }
  SubPane* ChildAt(uint32_t index) const { return mNode->children[index]; }

  struct DragType {
    DragType* next;
    TULOstring type;
  };

  int32_t mLockCount = 0;
  RuntimeObjectHeader* mRunControl = nullptr;  // the application's control bound to the pane
  uint8_t mAcceptsDrag = 0;
  uint8_t mTabStop = 1;
  int32_t mPanelIndex;  // the page of the enclosing tab or page panel; -1 for none
  uint8_t mVisible = 1;     // what the application asked for
  uint8_t mPanelShown = 1;  // whether the enclosing panel page shows the pane
  uint8_t mEnabled = 1;
  uint8_t mActive = 0;
  uint8_t mClosing = 0;  // set by Close, never cleared
  uint8_t mAutoDeactivate = 1;
  uint8_t mNoRedrawOnEnable = 0;
  MouseCursorRecord* mMouseCursor = nullptr;
  DragType* mRawDragTypes = nullptr;
  DragType* mFileDragTypes = nullptr;
  PaneNode* mNode;
  GdkGC* mGC = nullptr;
  GtkWidget* mWidget = nullptr;
  GtkTooltips* mTooltips;
};

// Stores the pane's delegate; a second one is reported and replaces the first.
void PaneSetDelegate(Pane* pane, PaneDelegate* delegate);
// Makes the pane the one that draws (see BecomeCurrentPane).
void PaneSetFocus(Pane* pane);
void PaneClearFocus();
Pane* PaneCurrentPane();
// The window at the root of the pane's parent chain, or nil.
Window* PaneGetWindow(Pane* pane);
// Records the pane as its window's focus pane and, when the window is
// active, gives it the keyboard focus.
void PaneTakeFocus(Pane* pane);
// Removes the keyboard focus from the focus pane and from the front window.
void RuntimeClearFocus();
void PaneInvalidateRect(SubPane* pane, const Rect& rect);
void PaneInvalidateRectCoords(SubPane* pane, int32_t left, int32_t top, int32_t right, int32_t bottom);
void PaneInvalidate(SubPane* pane);
void PaneProcessUpdates(SubPane* pane);
void SubPaneSetRunControl(SubPane* pane, RuntimeObjectHeader* control);
// Moves the children whose control locks them to an edge by the change of
// the pane's size since the last layout.
void SubPaneLayoutChildren(SubPane* pane, bool flag);

// Told of every pane that closes or is destroyed.
class PaneDeathNotificationReceiver {
 public:
  PaneDeathNotificationReceiver();
  virtual ~PaneDeathNotificationReceiver();
  PaneDeathNotificationReceiver(const PaneDeathNotificationReceiver&) = delete;
  PaneDeathNotificationReceiver& operator=(const PaneDeathNotificationReceiver&) = delete;
  virtual void PaneDied(Pane* pane) = 0;
};

void PaneNotifyDeath(Pane* pane);

// Lives on the caller's side around a call that may destroy the pane: after
// the call, pane is nil when the pane was destroyed meanwhile.
struct PaneWatcher {
  PaneWatcher* next;
  Pane* pane;
};
void PaneWatcherRegister(PaneWatcher* watcher, Pane* pane);
void PaneWatcherUnregister(PaneWatcher* watcher);
void PaneWatcherClearPane(Pane* pane);

}  // namespace kq
