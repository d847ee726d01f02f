// The GTK+ 2 menu model. A GTK widget has one parent, while one MenuItem may
// sit in several menus (one menu bar shown in several windows), so each menu
// an item joins gets a copy of the item's model with widgets of its own. The
// copies hang off the item's own model, the master; every change of a
// property goes to the master and then to each copy.
#pragma once

#include <gtk/gtk.h>

#include <cstdint>

#include "kernel/containers/SimpleVector.h"
#include "ui/Menu.h"

namespace kq {

class Window;

class XMenuGTK : public Menu {
 public:
  // Pop-ups take over item activation with a callback of their own.
  using ActivateCallback = void (*)(Menu* item);

  explicit XMenuGTK(bool isMenuBar);
  ~XMenuGTK() override;

  void Enable() override;
  void Disable() override;
  void SetText(TULOstring text) override;
  void SetName(TULOstring name) override;
  void SetIndex(int32_t index) override;
  void SetTag(RuntimeObjectHeader* tag) override;
  void SetChecked(bool checked) override;
  void SetVisible(bool visible) override;
  void SetCommandKey(TULOstring key) override;
  void SetBold(bool bold) override;
  void SetItalic(bool italic) override;
  void SetUnderline(bool underline) override;
  void SetEnabledIcon(RuntimeObjectHeader* picture) override;
  void Append(RuntimeObjectHeader* item) override;
  void Insert(RuntimeObjectHeader* item, int32_t index) override;
  void Remove(RuntimeObjectHeader* item) override;
  void RemoveAt(int32_t index) override;

  // A new copy of the master with its own widgets and copies of its children.
  virtual XMenuGTK* Clone();
  // Appends every child of the master to target.
  virtual void AppendChildrenOf(XMenuGTK* target);
  virtual XMenuGTK* GetMaster();
  virtual Window* GetWindow();
  // The copy in whose submenu (or menu bar) this copy's widget sits.
  virtual XMenuGTK* GetParent();
  virtual bool IsSeparator();
  virtual bool HasSubmenu();
  virtual bool IsMenuBarTitle();
  // The MenuItem object among the children, at any depth, whose model is the
  // master of item; with a reference, or nil.
  virtual RuntimeObjectHeader* FindItemOf(Menu* item);
  virtual void RemoveChildAt(int32_t index);
  virtual void DetachFromMaster();
  virtual void SetActivateCallback(ActivateCallback callback);
  virtual ActivateCallback GetActivateCallback();
  virtual void AttachToWindow(Window* window);

  bool IsMenuBar() const { return mIsMenuBar != 0; }
  GtkWidget* MenuBarWidget() const { return mMenuBarWidget; }
  GtkWidget* SubmenuWidget() const { return mSubmenuWidget; }
  GtkWidget* ItemWidget() const { return mItemWidget; }
  // The copy made for the child at index i of this menu.
  XMenuGTK* ChildCopyAt(int32_t i) const { return mChildCopies[static_cast<uint32_t>(i)]; }
  // The copy at the top of this copy's parent chain.
  XMenuGTK* Root();

 private:
  template <typename Step>
  void ForMasterAndCopies(Step step);
  void ApplyEnabled(bool enabled);
  // Bold, italic or underline.
  void SetFaceFlag(uint8_t Menu::*flag, bool value);
  void ApplyChecked();
  void Relabel();
  void Restyle();
  void BecomeSeparator();
  void BecomeLabelled();
  void ReplaceItemWidget(GtkWidget* widget);
  void AddChildCopy(RuntimeObjectHeader* item, int32_t index);
  void AttachChildCopy(XMenuGTK* kid, int32_t index);

  ActivateCallback mActivateCallback = nullptr;
  Window* mWindow = nullptr;
  XMenuGTK* mParent = nullptr;
  uint8_t mHasSubmenu = 0;
  uint8_t mSeparator = 0;
  XMenuGTK* mMaster;
  SimpleVector<XMenuGTK*> mCopies;
  SimpleVector<XMenuGTK*> mChildCopies;  // parallel to the child list; owned
  uint8_t mIsMenuBar;
  // Each widget keeps one reference of ours until the destructor.
  GtkWidget* mMenuBarWidget = nullptr;
  GtkWidget* mSubmenuWidget;
  GtkWidget* mItemWidget;
  // The accelerator installed on the item widget; keyval 0 for none.
  uint32_t mAccelKeyval = 0;
  uint32_t mAccelModifiers = 0;
};

// The model of a MenuItem object as the GTK model it always is.
inline XMenuGTK* XMenuOf(Menu* menu) { return static_cast<XMenuGTK*>(menu); }

// The accelerator group that every menu shares.
GtkAccelGroup* MenuAccelGroup();

}  // namespace kq
