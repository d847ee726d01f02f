// The toolbar's pane on GTK: a GtkToolbar at the start of the window's top
// box, with one tool item per ToolButton. The tool-item functions are looked
// up by name; without them buttons and spaces go in through the toolbar's
// older item calls.
#include <gtk/gtk.h>

#include "lang/StringFunctions.h"
#include "graphics/PicturePixbufGTK.h"
#include "kernel/exceptions/RuntimeAssert.h"
#include "ui/GTKHelpers.h"
#include "ui/MenuItemObject.h"
#include "ui/SignalConnectGTK.h"
#include "ui/ToolbarImp.h"
#include "ui/Window.h"
#include "ui/XMenuGTK.h"

namespace kq {
namespace {

// GTK functions found by name at run time instead of being linked. An entry can be null, so code
// tests the group it needs, or the single pointer, before calling.
struct ToolItemFunctions {
  GtkToolItem* (*toolButtonNew)(GtkWidget* icon, const gchar* label);
  GtkToolItem* (*toggleToolButtonNew)();
  GtkToolItem* (*separatorToolItemNew)();
  void (*separatorSetDraw)(GtkSeparatorToolItem* item, gboolean draw);
  void (*toolbarInsert)(GtkToolbar* toolbar, GtkToolItem* item, gint position);
  void (*setIconWidget)(GtkToolButton* button, GtkWidget* icon);
  void (*setLabel)(GtkToolButton* button, const gchar* label);
  void (*setTooltip)(GtkToolItem* item, GtkTooltips* tooltips, const gchar* text, const gchar* privateText);
  void (*toggleSetActive)(GtkToggleToolButton* button, gboolean active);
  void (*setExpand)(GtkToolItem* item, gboolean expand);
  GtkToolItem* (*menuToolButtonNew)(GtkWidget* icon, const gchar* label);
  GType (*menuToolButtonGetType)();
  void (*menuToolButtonSetMenu)(GtkMenuToolButton* button, GtkWidget* menu);

  // All or nothing: one function missing sends the whole toolbar to the older calls, so that a
  // GtkToolbar isn't filled in both ways.
  bool ToolItems() const {
    return toolButtonNew && toggleToolButtonNew && separatorToolItemNew && separatorSetDraw && toolbarInsert &&
           setIconWidget && setLabel && setTooltip && toggleSetActive && setExpand;
  }
  // Tested apart from ToolItems, because without these a drop-down button can still be made as a
  // plain tool button that has no menu.
  bool MenuToolButtons() const { return menuToolButtonNew && menuToolButtonSetMenu; }
};

ToolItemFunctions LookUpToolItemFunctions() {
  // Starts with all pointers null, which is what the tests for a missing function rely on.
  ToolItemFunctions f{};
  GtkFunctionLookup(&f.toolButtonNew, "gtk_tool_button_new");
  GtkFunctionLookup(&f.toggleToolButtonNew, "gtk_toggle_tool_button_new");
  GtkFunctionLookup(&f.separatorToolItemNew, "gtk_separator_tool_item_new");
  GtkFunctionLookup(&f.separatorSetDraw, "gtk_separator_tool_item_set_draw");
  GtkFunctionLookup(&f.toolbarInsert, "gtk_toolbar_insert");
  GtkFunctionLookup(&f.setIconWidget, "gtk_tool_button_set_icon_widget");
  GtkFunctionLookup(&f.setLabel, "gtk_tool_button_set_label");
  GtkFunctionLookup(&f.setTooltip, "gtk_tool_item_set_tooltip");
  GtkFunctionLookup(&f.toggleSetActive, "gtk_toggle_tool_button_set_active");
  GtkFunctionLookup(&f.setExpand, "gtk_tool_item_set_expand");
  GtkFunctionLookup(&f.menuToolButtonNew, "gtk_menu_tool_button_new");
  GtkFunctionLookup(&f.menuToolButtonGetType, "gtk_menu_tool_button_get_type");
  GtkFunctionLookup(&f.menuToolButtonSetMenu, "gtk_menu_tool_button_set_menu");
  return f;
}

bool IsSpaceStyle(int32_t style) {
  return style == kToolSeparator || style == kToolSpace || style == kToolFlexibleSpace;
}

bool IsDropDownStyle(int32_t style) { return style == kToolDropDownButton || style == kToolDropDownArrowButton; }

// What the GtkToolbar shows for one item: its widget (nil for a space made
// without tool items) and the copy of its drop-down menu that the widget shows.
struct ShownItem {
  // Holds a reference of its own, taken in InsertItem. Nil also tells RemoveItemAt to remove a
  // space by position.
  GtkWidget* widget;
  // Owned by this entry and deleted by DetachMenu; nil when no menu is attached.
  XMenuGTK* menu;
};

class ToolbarImpGTK;

// The button whose drop-down menu showed last, until a choice is made there.
struct DropDownState {
  // Neither pointer is retained, so the pane's destructor and RemoveItemAt reset the state when it
  // refers to what they take away.
  ToolbarImpGTK* pane;
  RuntimeObjectHeader* item;
};
DropDownState gDropDown = {nullptr, nullptr};

// Shows each ToolButton of the base class's list as one entry of the GtkToolbar. The item list,
// mShown and the toolbar's children must keep the same order and length, because signals are
// traced from widget to position to item. Insertion and removal therefore change all three at one
// index.
class ToolbarImpGTK final : public ToolbarImp {
 public:
  ToolbarImpGTK(RuntimeObjectHeader* owner, SubPane* window, const Rect& bounds);
  ~ToolbarImpGTK() override;

  void InsertItem(int32_t index, RuntimeObjectHeader* item) override;
  void RemoveItemAt(int32_t index) override;
  void SetItemDropDownMenu(RuntimeObjectHeader* item, RuntimeObjectHeader* menu) override;
  void SetItemPushed(RuntimeObjectHeader* item, bool pushed) override;
  void SetBounds(const Rect& rect, bool redraw) override;
  void ApplyVisibility(bool visible) override;
  bool PassesClicksThrough() override;

 private:
  static void OnClicked(GtkWidget* widget, gpointer pane);
  static void OnToggled(GtkWidget* widget, gpointer pane);
  static void OnShowMenu(GtkWidget* widget, gpointer pane);
  static gboolean OnFirstExposure(GtkWidget* widget, GdkEventExpose* event, gpointer pane);
  static gboolean OnItemExposure(GtkWidget* widget, GdkEventExpose* event, gpointer pane);
  static void OnDropDownChoice(Menu* activated);

  int32_t PositionOfWidget(GtkWidget* widget);
  GtkWidget* NewSpace(int32_t index, int32_t style);
  GtkWidget* NewButton(int32_t index, RuntimeObjectHeader* item);
  GtkToolItem* NewToolButton(ToolButtonObject* button, GtkWidget* icon, const char* label);
  void DetachMenu(ShownItem* shown);
  // Takes the toolbar's allocation as the pane's and the control's bounds;
  // the window lays its content out again below a toolbar that grew.
  void TakeAllocation();
  GtkToolbar* Toolbar() const { return GTK_TOOLBAR(mWidget); }

  ToolItemFunctions mFunctions;
  SimpleVector<ShownItem> mShown;  // parallel to the item list
};

ToolbarImpGTK::ToolbarImpGTK(RuntimeObjectHeader* owner, SubPane* window, const Rect& bounds)
    : ToolbarImp(owner, window, bounds), mFunctions(LookUpToolItemFunctions()) {
  mWidget = gtk_toolbar_new();
  // Turns the floating reference into one the pane owns, so mWidget stays valid even if the window
  // destroys its children first.
  g_object_ref_sink(mWidget);
  if (Window* top = PaneGetWindow(this)) {
    // Neither expanding nor filling, the toolbar takes just the height it asks for and leaves the
    // rest of the box alone.
    gtk_box_pack_start(GTK_BOX(top->GetTopVBox()), mWidget, FALSE, FALSE, 0);
    WindowAddToolbar(top, this);
  }
  gtk_widget_show(mWidget);
  // The real size is known only after GTK has laid the toolbar out, so it is read when the first
  // drawing is due.
  g_signal_connect(mWidget, "expose-event", G_CALLBACK(&OnFirstExposure), this);
}

ToolbarImpGTK::~ToolbarImpGTK() {
  // A choice made later in a menu must not reach a deleted pane.
  if (gDropDown.pane == this) gDropDown = {nullptr, nullptr};
  if (Window* top = PaneGetWindow(this)) WindowRemoveToolbar(top, this);
  // The widgets may already be gone with their window; our references keep
  // them until we let go of them here.
  for (uint32_t i = 0; i < mShown.Count(); ++i) DetachMenu(&mShown[i]);
  // Destroying the toolbar takes its children with it, but their memory stays until the references
  // in mShown are released below. The menus were detached before, while the buttons still had
  // them.
  gtk_widget_destroy(mWidget);
  for (uint32_t i = 0; i < mShown.Count(); ++i) {
    if (mShown[i].widget) g_object_unref(mShown[i].widget);
  }
  g_object_unref(mWidget);
  mWidget = nullptr;
}

// GTK's box layout decides the size, so requested bounds are ignored; TakeAllocation stores the
// actual ones.
void ToolbarImpGTK::SetBounds(const Rect&, bool) {}

void ToolbarImpGTK::ApplyVisibility(bool visible) {
  SubPane::ApplyVisibility(visible);
  // The size is unchanged; the call makes the window lay out its content again with or without the
  // toolbar's height.
  if (Window* top = PaneGetWindow(this)) top->Resize(top->mWidth, top->mHeight, true);
}

bool ToolbarImpGTK::PassesClicksThrough() { return true; }

void ToolbarImpGTK::TakeAllocation() {
  GtkAllocation allocation;
  gtk_widget_get_allocation(mWidget, &allocation);
  // Must be read before StoreBounds, which replaces the height it is compared with below.
  const int32_t oldHeight = mHeight;
  // Rect goes top, left, bottom, right, so height comes before width: an allocation 800 wide and
  // 40 high becomes {0, 0, 40, 800}.
  StoreBounds(Rect{0, 0, static_cast<int16_t>(allocation.height), static_cast<int16_t>(allocation.width)});
  ControlObject* control = AsControlObject(mOwner);
  control->top = 0;
  control->left = 0;
  control->bottom = mBounds.bottom;
  control->right = mBounds.right;
  Window* top = PaneGetWindow(this);
  // Only the height moves the content below, so a change of width alone causes no new layout.
  if (top && oldHeight != mHeight) top->Resize(top->mWidth, top->mHeight, true);
}

gboolean ToolbarImpGTK::OnFirstExposure(GtkWidget* widget, GdkEventExpose*, gpointer pane) {
  // Expose events come with every redraw, so the handler disconnects itself first and measures
  // once. Answering FALSE lets GTK go on to draw the widget.
  g_signal_handlers_disconnect_by_func(widget, reinterpret_cast<gpointer>(&OnFirstExposure), pane);
  static_cast<ToolbarImpGTK*>(pane)->TakeAllocation();
  return FALSE;
}

// Does the same for a button added to a toolbar already on screen, since it may make the toolbar
// higher. The widget here is the button, but TakeAllocation measures the whole toolbar.
gboolean ToolbarImpGTK::OnItemExposure(GtkWidget* widget, GdkEventExpose*, gpointer pane) {
  g_signal_handlers_disconnect_by_func(widget, reinterpret_cast<gpointer>(&OnItemExposure), pane);
  static_cast<ToolbarImpGTK*>(pane)->TakeAllocation();
  return FALSE;
}

// A signal names only its widget, and the position found here leads to the item through GetItem.
// Spaces without a widget don't match, as their entry is nil.
int32_t ToolbarImpGTK::PositionOfWidget(GtkWidget* widget) {
  for (uint32_t i = 0; i < mShown.Count(); ++i) {
    if (mShown[i].widget == widget) return static_cast<int32_t>(i);
  }
  // A signal from a widget not in mShown means the lists no longer agree. It is reported, and the
  // callers do nothing on -1.
  ReportFailure("../Common/ClassLib/ToolbarImpGTK", __LINE__, "index != -1");
  return -1;
}

void ToolbarImpGTK::OnClicked(GtkWidget* widget, gpointer data) {
  auto* pane = static_cast<ToolbarImpGTK*>(data);
  const int32_t position = pane->PositionOfWidget(widget);
  if (position >= 0) pane->FireAction(pane->GetItem(position));
}

void ToolbarImpGTK::OnToggled(GtkWidget* widget, gpointer data) {
  auto* pane = static_cast<ToolbarImpGTK*>(data);
  const int32_t position = pane->PositionOfWidget(widget);
  if (position < 0) return;
  RuntimeObjectHeader* item = pane->GetItem(position);
  // Stored before the event is fired, so the Action handler already reads the new Pushed value.
  AsToolButton(item)->pushed = gtk_toggle_tool_button_get_active(GTK_TOGGLE_TOOL_BUTTON(widget)) ? 1 : 0;
  pane->FireAction(item);
}

// A later choice reports only the menu, not the button it belongs to, so the button is noted when
// its menu opens.
void ToolbarImpGTK::OnShowMenu(GtkWidget* widget, gpointer data) {
  auto* pane = static_cast<ToolbarImpGTK*>(data);
  const int32_t position = pane->PositionOfWidget(widget);
  if (position >= 0) gDropDown = {pane, pane->GetItem(position)};
}

void ToolbarImpGTK::OnDropDownChoice(Menu* activated) {
  XMenuGTK* menu = XMenuOf(activated);
  // The choice may lie in a nested submenu, so the search starts at the root. The answer carries a
  // reference, which is released at the end.
  RuntimeObjectHeader* chosen = menu->Root()->FindItemOf(menu);
  const DropDownState state = gDropDown;
  // Cleared before the event is fired, because the handler may remove the button or open another
  // menu; the copy in state is used from here on.
  gDropDown = {nullptr, nullptr};
  if (state.pane && chosen) state.pane->FireDropDownMenuAction(state.item, chosen);
  if (chosen) RuntimeUnlockObject(chosen);
}

GtkWidget* ToolbarImpGTK::NewSpace(int32_t index, int32_t style) {
  if (!mFunctions.ToolItems()) {
    // The older call makes no widget to hand back, so the entry gets nil and is later removed by
    // position.
    gtk_toolbar_insert_space(Toolbar(), index);
    return nullptr;
  }
  GtkToolItem* item = mFunctions.separatorToolItemNew();
  // All three spaces are separator items. kToolSeparator keeps its line, kToolSpace has the line
  // turned off, and kToolFlexibleSpace also expands, which pushes the items after it to the far
  // end.
  if (style != kToolSeparator) mFunctions.separatorSetDraw(GTK_SEPARATOR_TOOL_ITEM(item), FALSE);
  if (style == kToolFlexibleSpace) mFunctions.setExpand(item, TRUE);
  gtk_widget_show(GTK_WIDGET(item));
  mFunctions.toolbarInsert(Toolbar(), item, index);
  return GTK_WIDGET(item);
}

// Nil for a button without an icon.
GtkWidget* NewIconWidget(RuntimeObjectHeader* icon) {
  GdkPixbuf* pixbuf = icon ? PictureToPixbuf(icon, true) : nullptr;
  if (!pixbuf) return nullptr;
  GtkWidget* image = gtk_image_new_from_pixbuf(pixbuf);
  // The image holds its own reference to the pixbuf, so the one from PictureToPixbuf is no longer
  // needed.
  g_object_unref(pixbuf);
  gtk_widget_show(image);
  return image;
}

GtkToolItem* ToolbarImpGTK::NewToolButton(ToolButtonObject* button, GtkWidget* icon, const char* label) {
  if (button->style == kToolToggleButton) {
    // This constructor takes no icon or label, so both are set afterwards, if there are any.
    GtkToolItem* toggle = mFunctions.toggleToolButtonNew();
    if (label) mFunctions.setLabel(GTK_TOOL_BUTTON(toggle), label);
    if (icon) mFunctions.setIconWidget(GTK_TOOL_BUTTON(toggle), icon);
    // Set before "toggled" is connected, so that showing an already pushed button doesn't fire an
    // Action.
    mFunctions.toggleSetActive(GTK_TOGGLE_TOOL_BUTTON(toggle), button->pushed);
    SignalConnectBridged<&OnToggled>(toggle, "toggled", this);
    // Returns before "clicked" is connected: a toggle button emits both signals, and one press
    // would fire Action twice.
    return toggle;
  }
  GtkToolItem* item = nullptr;
  // Without the menu functions, a drop-down button becomes an ordinary one that still fires
  // Action.
  if (IsDropDownStyle(button->style) && mFunctions.MenuToolButtons()) {
    item = mFunctions.menuToolButtonNew(icon, label);
    g_signal_connect(item, "show-menu", G_CALLBACK(&OnShowMenu), this);
  } else {
    item = mFunctions.toolButtonNew(icon, label);
  }
  SignalConnectBridged<&OnClicked>(item, "clicked", this);
  return item;
}

GtkWidget* ToolbarImpGTK::NewButton(int32_t index, RuntimeObjectHeader* item) {
  ToolButtonObject* button = AsToolButton(item);
  GtkWidget* icon = NewIconWidget(button->icon);
  TULOstring caption = CaptionWithConvertedAmpersands(button->caption);
  TULOstring label = StringToUTF8(caption);
  TULOstring helpTag = StringToUTF8(button->item.helpTag);
  // An empty caption gives nil, so the button has no label at all instead of a blank one. The
  // pointer is into label, which is therefore released only at the end.
  const char* labelText = StringLength(label) ? StringCString(&label) : nullptr;
  GtkWidget* widget = nullptr;
  if (!mFunctions.ToolItems()) {
    // The older call creates, inserts and connects the button in one step, and it doesn't look at
    // the style.
    widget = gtk_toolbar_insert_item(Toolbar(), labelText, StringCString(&helpTag), nullptr, icon,
                                     G_CALLBACK(BridgedCallback<&OnClicked>), this, index);
  } else {
    GtkToolItem* toolItem = NewToolButton(button, icon, labelText);
    mFunctions.toolbarInsert(Toolbar(), toolItem, index);
    if (StringLength(helpTag)) mFunctions.setTooltip(toolItem, mTooltips, StringCString(&helpTag), nullptr);
    widget = GTK_WIDGET(toolItem);
    // A toolbar without a GDK window hasn't been drawn yet, so OnFirstExposure is still to come
    // and will measure this button too. Later additions need a measurement of their own.
    if (gtk_widget_get_window(mWidget)) g_signal_connect(widget, "expose-event", G_CALLBACK(&OnItemExposure), this);
  }
  gtk_widget_set_sensitive(widget, button->item.enabled);
  gtk_widget_show(widget);
  StringRelease(helpTag);
  StringRelease(label);
  StringRelease(caption);
  return widget;
}

void ToolbarImpGTK::InsertItem(int32_t index, RuntimeObjectHeader* item) {
  if (!item) return;
  // The base class limits the index as well, but the same value is needed here for the widget and
  // for mShown.
  if (index < 0 || index > ItemCount()) index = ItemCount();
  ToolbarImp::InsertItem(index, item);
  // Read without a check that the item is a ToolButton; ToolbarCreatePane and ToolbarInsertItem
  // send no others.
  const int32_t style = AsToolButton(item)->style;
  GtkWidget* widget = IsSpaceStyle(style) ? NewSpace(index, style) : NewButton(index, item);
  // The GtkToolbar has its own reference. This one keeps the widget until RemoveItemAt or the
  // destructor is done with it.
  if (widget) g_object_ref(widget);
  mShown.InsertAt(static_cast<uint32_t>(index), ShownItem{widget, nullptr});
  // Comes last, because SetItemDropDownMenu looks for the item in the list and for its widget in
  // mShown.
  if (IsDropDownStyle(style) && AsToolButton(item)->dropDownMenu) {
    SetItemDropDownMenu(item, AsToolButton(item)->dropDownMenu);
  }
}

void ToolbarImpGTK::DetachMenu(ShownItem* shown) {
  if (!shown->menu) return;
  if (shown->widget && mFunctions.menuToolButtonSetMenu) {
    // The button lets go of the menu before the copy is deleted, so it doesn't keep a menu whose
    // owner is gone.
    mFunctions.menuToolButtonSetMenu(GTK_MENU_TOOL_BUTTON(shown->widget), nullptr);
  }
  delete shown->menu;
  shown->menu = nullptr;
}

void ToolbarImpGTK::RemoveItemAt(int32_t index) {
  if (index < 0 || index >= ItemCount()) return;
  // Must come before the base class removes the item, since GetItem would then answer the next one
  // or nil.
  if (gDropDown.pane == this && gDropDown.item == GetItem(index)) gDropDown = {nullptr, nullptr};
  ToolbarImp::RemoveItemAt(index);
  ShownItem shown = mShown[static_cast<uint32_t>(index)];
  DetachMenu(&shown);
  if (shown.widget) {
    // The container drops its reference here; the one in mShown keeps the widget valid up to the
    // unref that follows.
    gtk_container_remove(GTK_CONTAINER(mWidget), shown.widget);
    g_object_unref(shown.widget);
  } else {
    gtk_toolbar_remove_space(Toolbar(), index);
  }
  mShown.RemoveAt(static_cast<uint32_t>(index));
}

// The button shows a copy of the menu of its own, so that the menu item
// keeps its widgets wherever else it is shown.
void ToolbarImpGTK::SetItemDropDownMenu(RuntimeObjectHeader* item, RuntimeObjectHeader* menu) {
  // Other styles, and drop-down buttons made without menu functions, are not menu tool buttons and
  // can't take a menu.
  if (!mFunctions.MenuToolButtons() || !IsDropDownStyle(AsToolButton(item)->style)) return;
  const int32_t position = PositionOf(item);
  if (position < 0 || !mShown[static_cast<uint32_t>(position)].widget) return;
  ShownItem& shown = mShown[static_cast<uint32_t>(position)];
  // The old copy goes even if no new menu follows, so passing nil clears the button's menu.
  DetachMenu(&shown);
  if (!menu || !MenuOf(menu)) return;
  XMenuGTK* copy = XMenuOf(MenuOf(menu))->Clone();
  // A GtkMenu can be attached to only one widget at a time, so the copy's own menu item gives it
  // up before the button takes it.
  if (GTK_IS_MENU_ITEM(copy->ItemWidget())) gtk_menu_item_set_submenu(GTK_MENU_ITEM(copy->ItemWidget()), nullptr);
  // A choice in the copy goes to OnDropDownChoice, which fires the toolbar's DropDownMenuAction.
  copy->SetActivateCallback(&OnDropDownChoice);
  shown.menu = copy;
  mFunctions.menuToolButtonSetMenu(GTK_MENU_TOOL_BUTTON(shown.widget), copy->SubmenuWidget());
}

void ToolbarImpGTK::SetItemPushed(RuntimeObjectHeader* item, bool pushed) {
  const int32_t position = PositionOf(item);
  if (position < 0 || !mFunctions.toggleSetActive) return;
  GtkWidget* widget = mShown[static_cast<uint32_t>(position)].widget;
  // Only widgets made by toggleToolButtonNew pass; spaces and the other button styles are left
  // alone.
  if (!widget || !GTK_IS_TOGGLE_TOOL_BUTTON(widget)) return;
  // Only the user's toggle is an Action; the application set the value itself.
  const gpointer handler = reinterpret_cast<gpointer>(BridgedCallback<&OnToggled>);
  // Handlers are matched by function and data, so this must name the same bridged function and
  // pane that were connected in NewToolButton.
  g_signal_handlers_block_by_func(widget, handler, this);
  mFunctions.toggleSetActive(GTK_TOGGLE_TOOL_BUTTON(widget), pushed);
  g_signal_handlers_unblock_by_func(widget, handler, this);
}

}  // namespace

// The control's bounds serve only until the first drawing, when TakeAllocation replaces them with
// what GTK assigned.
ToolbarImp* NewToolbarImp(RuntimeObjectHeader* toolbar) {
  const ControlObject* control = AsControlObject(toolbar);
  return new ToolbarImpGTK(toolbar, control->windowPane,
                           Rect{control->top, control->left, control->bottom, control->right});
}

}  // namespace kq
