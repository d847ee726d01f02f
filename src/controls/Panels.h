// Page panels and tab panels: containers that show the child controls of
// their current page and hide all others. Child panes carry the 1-based
// number of their page; a panel shows exactly the children whose number is
// its current page. The PagePanel draws nothing; the TabPanel, a subclass,
// chooses its page with a GtkNotebook's tabs.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "graphics/TextStyle.h"
#include "kernel/objects/ClassDefinition.h"
#include "ui/ControlObject.h"
#include "ui/Pane.h"

namespace kq {

class RuntimeTabPanelRouter;

struct PagePanelObject {
  ControlObject control;
  int32_t panelCount;
  int32_t value;  // the last value given to the Value setter
};
static_assert(sizeof(PagePanelObject) == 132, "PagePanel instance");
static_assert(offsetof(PagePanelObject, panelCount) == 124 && offsetof(PagePanelObject, value) == 128,
              "PagePanel fields");

struct TabPanelObject {
  PagePanelObject panel;
  TULOstring tabDefinition;
  RuntimeTabPanelRouter* router;  // owned
  TULOstring textFont;
  int32_t textSize;  // as the setter passed it; read back through the 16-bit getter
  uint8_t bold;
  uint8_t italic;
  uint8_t underline;
  uint8_t textUnit;
  uint8_t smallTabs;
  uint8_t pad153[3];
};
static_assert(sizeof(TabPanelObject) == 156, "TabPanel instance");
static_assert(offsetof(TabPanelObject, tabDefinition) == 132 && offsetof(TabPanelObject, router) == 136 &&
                  offsetof(TabPanelObject, textFont) == 140 && offsetof(TabPanelObject, textSize) == 144 &&
                  offsetof(TabPanelObject, bold) == 148 && offsetof(TabPanelObject, textUnit) == 151 &&
                  offsetof(TabPanelObject, smallTabs) == 152,
              "TabPanel fields");

inline PagePanelObject* AsPagePanel(RuntimeObjectHeader* object) { return reinterpret_cast<PagePanelObject*>(object); }
inline TabPanelObject* AsTabPanel(RuntimeObjectHeader* object) { return reinterpret_cast<TabPanelObject*>(object); }

// The panel-visibility operation both panels share: each child is shown when
// the panel is and the child sits on the current page; then the panel itself.
void PanelShowPages(SubPane* panel, bool shown);
// Children of pages after index move by delta pages, through their control
// when they have one.
void PanelRenumberChildren(SubPane* panel, int32_t index, int32_t delta);
// Closes the children that sit on the 0-based page; true when their Close
// events closed the panel too. The caller holds the panel.
bool PanelCloseChildrenOfPage(SubPane* panel, int32_t index);
// Whether the other pane sits on some page inside the shown panel.
bool PanelHoldsPane(SubPane* panel, SubPane* other);

class PagePanel : public SubPane {
 public:
  PagePanel(RuntimeObjectHeader* owner, SubPane* window, int32_t panelIndex, const Rect& bounds);

  bool ContainsPane(SubPane* other, bool onlyIfVisible, bool samePanel) override;
  void SetPanelShown(bool shown) override;
  void ApplyVisibility(bool visible) override;
  bool IsPagePanel() override;
  bool PassesClicksThrough() override;
  int32_t PanelCurrentPage() override;

  RuntimeObjectHeader* AppendPage();
  int32_t PageCount();
  int32_t CurrentPage() const { return mCurrentPage; }
  void InsertPage(int32_t index);
  void RemovePage(int32_t index);
  void SetPage(int32_t index);

 private:
  int32_t mCurrentPage = 1;
  RuntimeObjectHeader* mOwner;
};

class TabPanel;

class TabPanelDelegate {
 public:
  virtual void Change(TabPanel* pane) = 0;
  virtual void GotFocus(TabPanel* pane) = 0;
  virtual void LostFocus(TabPanel* pane) = 0;

 protected:
  ~TabPanelDelegate() = default;
};

class TabPanel : public SubPane {
 public:
  TabPanel(TabPanelDelegate* delegate, const TextStyle& style, SubPane* window, int32_t panelIndex,
           const Rect& bounds);
  ~TabPanel() override;

  void MouseDrag(int32_t x, int32_t y) override;
  void MouseUp(int32_t x, int32_t y) override;
  void GotFocus() override;
  void LostFocus() override;
  bool AcceptsFocus() override;
  bool ContainsPane(SubPane* other, bool onlyIfVisible, bool samePanel) override;
  void SetPanelShown(bool shown) override;
  void ApplyVisibility(bool visible) override;
  bool IsTabPanel() override;
  int32_t PanelCurrentPage() override;
  void DrawInto(Graphics* graphics) override;

  void SetTextStyle(const TextStyle& style);
  void AppendPage(TULOstring caption);
  void InsertPage(int32_t index, TULOstring caption);
  void RemovePage(int32_t index);
  void SetPageCaption(int32_t index, TULOstring caption);
  TULOstring GetPageCaption(int32_t index);
  int32_t PageCount();
  // The page whose tab holds the point (pane coordinates), or -1.
  int32_t TabAt(int32_t x, int32_t y);
  // 1-based; 0 is no page.
  int32_t CurrentPage();
  void SetCurrentPage(int32_t page);
  // The page (1-based) a Value set before the pane existed names, shown
  // without Change, as creation reports nothing.
  void ShowFirstPage(int32_t page);

  RuntimeObjectHeader* mOwner = nullptr;

 private:
  static void SwitchPage(GtkNotebook* notebook, gpointer page, guint number, gpointer data);
  static gboolean PageFocus(GtkWidget* body, GtkDirectionType direction, gpointer data);
  GtkNotebook* Notebook() const { return GTK_NOTEBOOK(mWidget); }
  GtkLabel* TabLabel(int32_t index);
  // Each tab's width in the pane's text style: its caption as shown, and
  // the room around it.
  std::vector<int32_t> TabWidths(Graphics* graphics);

  TextStyle mStyle{};
  TabPanelDelegate* mTabDelegate;
  gulong mSwitchPageHandler = 0;
};

class RuntimeTabPanelRouter final : public TabPanelDelegate {
 public:
  explicit RuntimeTabPanelRouter(RuntimeObjectHeader* owner) : mOwner(owner) {}
  void Change(TabPanel* pane) override;
  void GotFocus(TabPanel* pane) override;
  void LostFocus(TabPanel* pane) override;

 private:
  RuntimeObjectHeader* mOwner;
};

ObjectDefinition* PagePanelClassDefinition();
ObjectDefinition* TabPanelClassDefinition();
const ObjectHook* PagePanelChangeHook();
// GotFocus, LostFocus, MouseDown, MouseDrag, MouseUp.
const ObjectHook* TabPanelEventHook(int32_t index);
bool IsTabPanelObject(RuntimeObjectHeader* control);
// Splits the captions at line ends and NULs; a last caption only when text remains.
void TabPanelAppendDefinedPages(TabPanel* pane, TULOstring definition);

// Exported.
void PagePanelCreatePane(RuntimeObjectHeader* control);
void PagePanelAppendPage(RuntimeObjectHeader* control);
void PagePanelInsertPage(RuntimeObjectHeader* control, int32_t index);
void PagePanelRemovePage(RuntimeObjectHeader* control, int32_t index);
int32_t PagePanelCountGetter(RuntimeObjectHeader* control, int32_t param);
int32_t PagePanelValueGetter(RuntimeObjectHeader* control, int32_t param);
void PagePanelValueSetter(RuntimeObjectHeader* control, int32_t param, int32_t value);
void TabPanelSetUp(RuntimeObjectHeader* control);
void tabPanelDestructor(RuntimeObjectHeader* control);
int32_t tabPanelValueGetter(RuntimeObjectHeader* control, int32_t param);
void tabPanelValueSetter(RuntimeObjectHeader* control, int32_t param, int32_t value);
TULOstring tabPanelCaptionGetter(RuntimeObjectHeader* control, int32_t index);
void tabPanelCaptionSetter(RuntimeObjectHeader* control, int32_t index, TULOstring caption);
void TabPanelAppendTab(RuntimeObjectHeader* control, TULOstring name);
void TabPanelInsertTab(RuntimeObjectHeader* control, int32_t index, TULOstring name);
void TabPanelRemoveTab(RuntimeObjectHeader* control, int32_t index);
int32_t TabPanelTabClickedOn(RuntimeObjectHeader* control, int32_t x, int32_t y);
void tabPanelTextFontSetter(RuntimeObjectHeader* control, int32_t param, TULOstring font);
void tabPanelTextSizeSetter(RuntimeObjectHeader* control, int32_t param, int32_t size);
void tabPanelBoldSetter(RuntimeObjectHeader* control, int32_t param, bool bold);
void tabPanelItalicSetter(RuntimeObjectHeader* control, int32_t param, bool italic);
void tabPanelUnderlineSetter(RuntimeObjectHeader* control, int32_t param, bool underline);
uint8_t TabPanelTextUnitGetter(RuntimeObjectHeader* control, int32_t param);
void TabPanelTextUnitSetter(RuntimeObjectHeader* control, int32_t param, uint8_t unit);

}  // namespace kq
