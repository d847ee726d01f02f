// Page panels and tab panels: pages from TabDefinition, the children of the
// current page shown and all others hidden, pages inserted and removed, tabs
// clicked by the user, and index errors that change nothing.
#include <climits>

#include "ControlsTestSupport.h"
#include "controls/Panels.h"
#include "graphics/Picture.h"
#include "kernel/loader/RelocEntry.h"
#include "kernel/objects/RuntimeClass.h"
#include "kernel/strings/StringUTF8Text.h"
#include "support/OwnedString.h"
#include "support/PointerMove.h"
#include "support/RaisedExceptions.h"
#include "ui/ControlAccessors.h"
#include "ui/DrawablePane.h"
#include "ui/WindowServices.h"

namespace kq::test {
namespace {

// Exercises page panels and tab panels in a real window: which children are visible, how pages
// shift when one is inserted or removed, and which Change events reach the trace. The fixture's
// helpers fill in the panel's fields before the window opens, as the pages are made from them at
// that point. Afterwards the tests work through the accessors or a real click and read the
// children's panes. Some handlers close a sibling or the whole window in the middle of a change,
// to show that the panel keeps no pane that is gone. Loops over several cases call Restart to get
// a fresh window for the next one.
constexpr int32_t kChange = kRectControlEventCount;

RuntimeObjectHeader* gClosingWindow = nullptr;

void OnChange(RuntimeObjectHeader* panel) {
  Trace(panel, "Change " + std::to_string(PagePanelValueGetter(panel, 0)));
  // Only a panel named Closer closes the window, so the same handler serves the tests that just
  // trace Change.
  if (ControlName(panel) == "Closer") RuntimeCloseWindow(gClosingWindow);
}

// The control whose Close closes gClosedByClose: a sibling, or the window.
RuntimeObjectHeader* gClosedByClose = nullptr;

void OnCloseCloseAnother(RuntimeObjectHeader* control) {
  Trace(control, "Close");
  if (!gClosedByClose) return;
  RuntimeObjectHeader* other = gClosedByClose;
  // Cleared before anything is closed: closing the other object can raise Close on controls of
  // this class again, and such a nested call must only trace.
  gClosedByClose = nullptr;
  if (IsControl(other)) {
    ControlClose(other);
  } else {
    RuntimeCloseWindow(other);
  }
}

RuntimeClass* ClosingControlClass() {
  static RuntimeClass* const c =
      NewSubclass(RectControlClassDefinition(), "ClosingControl",
                  {{kControlCreatePane, reinterpret_cast<void*>(&MakeTestPane)},
                   {kControlClose, reinterpret_cast<void*>(&OnCloseCloseAnother)}});
  return c;
}

RuntimeClass* TabPanelClass() {
  static RuntimeClass* const c =
      NewSubclass(TabPanelClassDefinition(), "TestTabPanel", {{kChange, reinterpret_cast<void*>(&OnChange)}});
  return c;
}

RuntimeClass* PagePanelClass() {
  static RuntimeClass* const c =
      NewSubclass(PagePanelClassDefinition(), "TestPagePanel", {{kChange, reinterpret_cast<void*>(&OnChange)}});
  return c;
}

std::vector<std::string> Captions(RuntimeObjectHeader* panel) {
  std::vector<std::string> captions;
  for (int32_t i = 0; i < PagePanelCountGetter(panel, 0); ++i) {
    OwnedString caption(tabPanelCaptionGetter(panel, i));
    captions.push_back(TextOf(caption.s));
  }
  return captions;
}

class PanelTest : public StandardControlTest {
 protected:
  RuntimeObjectHeader* Tabs(const char* name, const std::string& definition) {
    RuntimeObjectHeader* panel = Add(TabPanelClass(), name, MakeRect(10, 10, 290, 190));
    // The new string's reference passes to the field, so it is not released here. The field has to
    // be filled before the window opens.
    AsTabPanel(panel)->tabDefinition = StringFromUTF8Text(definition);
    return panel;
  }
  RuntimeObjectHeader* Pages(const char* name, int32_t count) {
    RuntimeObjectHeader* panel = Add(PagePanelClass(), name, MakeRect(10, 10, 290, 190));
    AsPagePanel(panel)->panelCount = count;
    return panel;
  }
  // A plain control on the 1-based page of the panel.
  RuntimeObjectHeader* OnPage(RuntimeObjectHeader* panel, const char* name, int32_t page) {
    RuntimeObjectHeader* control = ControlIn(panel, name, MakeRect(40, 60, 100, 80));
    // This field counts pages from 1, while Value and the insert and remove indexes count from 0:
    // a control with 3 here is visible when Value is 2.
    AsControlObject(control)->tabPanelIndex = page;
    return control;
  }
  static std::string Shown(const std::vector<RuntimeObjectHeader*>& controls) {
    std::string shown;
    for (RuntimeObjectHeader* control : controls) {
      // A control that was closed has no pane and shows as a dash like a hidden one; PagesOf tells
      // the two apart by giving -1 for the closed one.
      SubPane* pane = AsControlObject(control)->pane;
      shown += pane && pane->IsVisible() ? ControlName(control) : "-";
    }
    return shown;
  }
  static std::vector<int32_t> PagesOf(const std::vector<RuntimeObjectHeader*>& controls) {
    std::vector<int32_t> pages;
    for (RuntimeObjectHeader* control : controls) {
      SubPane* pane = AsControlObject(control)->pane;
      pages.push_back(pane ? pane->mPanelIndex : -1);
    }
    return pages;
  }
};

TEST(PanelClasses, DefinitionsKeepTheirNamesSizesAndInheritTheHookAndChange) {
  ObjectDefinition* pages = PagePanelClassDefinition();
  ObjectDefinition* tabs = TabPanelClassDefinition();
  EXPECT_EQ(TextOf(pages->className), "PagePanel");
  EXPECT_EQ(pages->objectSize, 132u);
  EXPECT_EQ(pages->super, RectControlClassDefinition());
  EXPECT_EQ(TextOf(tabs->className), "TabPanel");
  EXPECT_EQ(tabs->objectSize, 156u);
  EXPECT_EQ(tabs->super, pages);
  RuntimeClass* tabClass = ObjectDefinitionConvert(tabs);
  // Change takes the one slot after the RectControl events and the tab panel adds five more, so
  // kChange is the same slot in both classes.
  EXPECT_EQ(tabClass->events.count, static_cast<uint32_t>(kRectControlEventCount + 1 + 5));
  // The tab panel takes its creation hook from the page panel and has none of its own in this
  // slot.
  EXPECT_EQ(tabClass->events.items[kControlCreatePane].handler, reinterpret_cast<void*>(&PagePanelCreatePane));
}

TEST_F(PanelTest, TabDefinitionSplitsAtEveryLineEndAndNulKeepingInnerEmptyPages) {
  using Captions_ = std::vector<std::string>;
  // A carriage return with a line feed counts as one break. A break at the very end adds no page,
  // so "A\rB\r" gives two, but an empty piece before a break does count: "\n" alone gives one
  // empty page, and an empty definition gives none. The case with the NUL needs its explicit
  // length of 3, or the string would end after A.
  struct Case {
    std::string definition;
    Captions_ captions;
  } const cases[] = {
      {"A\rB", {"A", "B"}},
      {"A\rB\r", {"A", "B"}},
      {"A\r\rB", {"A", "", "B"}},
      {"", {}},
      {"\rA", {"", "A"}},
      {"A\r\nB\rC\n", {"A", "B", "C"}},
      {"A\nB\r\n", {"A", "B"}},
      {std::string("A\0B", 3), {"A", "B"}},
      {"\n", {""}},
  };
  for (const Case& c : cases) {
    RuntimeObjectHeader* panel = Tabs("Tabs", c.definition);
    OpenShown();
    EXPECT_EQ(Captions(panel), c.captions) << "[" << c.definition << "]";
    Restart();
  }
}

// Compiled code reaches the text unit by name: the setter stores the byte at
// offset 151 and the getter reads that byte back, before and after the
// panel has a pane.
TEST_F(PanelTest, TheTextUnitIsReachedByNameAndKeptInItsByte) {
  using Getter = uint8_t (*)(RuntimeObjectHeader*, int32_t);
  using Setter = void (*)(RuntimeObjectHeader*, int32_t, uint8_t);
  const RelocEntry* getter = RelocEntryFindFirst("TabPanelTextUnitGetter");
  const RelocEntry* setter = RelocEntryFindFirst("TabPanelTextUnitSetter");
  ASSERT_NE(getter, nullptr);
  ASSERT_NE(setter, nullptr);
  RuntimeObjectHeader* panel = Tabs("Tabs", "One\rTwo");
  const auto check = [&](uint8_t unit) {
    // The entry holds a bare code address, so the cast must match the accessor's real signature
    // exactly.
    reinterpret_cast<Setter>(setter->code)(panel, 0, unit);
    EXPECT_EQ(reinterpret_cast<const uint8_t*>(panel)[151], unit);
    EXPECT_EQ(reinterpret_cast<Getter>(getter->code)(panel, 0), unit);
  };
  // 255 shows that the whole unsigned byte is kept, and ending on 0 that an earlier value is
  // overwritten.
  for (uint8_t unit : {3, 255, 0}) check(unit);
  OpenShown();
  check(2);
}

TEST_F(PanelTest, ATabPanelShowsOnlyTheControlsOfItsCurrentPage) {
  RuntimeObjectHeader* panel = Tabs("Tabs", "One\rTwo\rThree");
  const std::vector<RuntimeObjectHeader*> children = {OnPage(panel, "a", 1), OnPage(panel, "b", 2),
                                                      OnPage(panel, "c", 3)};
  OpenShown();
  EXPECT_EQ(Shown(children), "a--");
  WindowTrace().clear();
  tabPanelValueSetter(panel, 0, 2);
  EXPECT_EQ(Shown(children), "--c");
  // Setting the value from code on a tab panel reports Change twice, both times with the new value
  // already in place; a user's click reports it once.
  EXPECT_EQ(WindowTrace(), (std::vector<std::string>{"Change 2 Tabs", "Change 2 Tabs"}));
}

// The colour of a pixel of the picture, as 0xRRGGBB.
uint32_t PicturePixel(RuntimeObjectHeader* picture, int32_t x, int32_t y) {
  GdkPixbuf* pixels = PictureDrawable(picture)->GetPixbuf();
  const guchar* pixel =
      gdk_pixbuf_get_pixels(pixels) + y * gdk_pixbuf_get_rowstride(pixels) + x * gdk_pixbuf_get_n_channels(pixels);
  // Packs the first three channels with red on top: bytes 0x12, 0x34, 0x56 give 0x123456.
  return pixel[0] << 16 | pixel[1] << 8 | pixel[2];
}

TEST_F(PanelTest, DrawingATabPanelIntoAPicturePaintsTheTabsAndTheBody) {
  RuntimeObjectHeader* panel = Tabs("Tabs", "One\rTwo");
  OpenShown();
  // Brings the second tab to the front, so the first is the lower back tab that the pixel checks
  // rely on.
  tabPanelValueSetter(panel, 0, 1);
  // The same size as the panel, 290 - 10 by 190 - 10, so row 179 and column 279 are its last ones.
  RuntimeObjectHeader* picture = Keep(newPicture(280, 180, 32));
  RuntimeObjectHeader* g = pictureGraphicsGetter(picture, 0);
  RuntimeControlDrawInto(panel, g, 0, 0);
  RuntimeUnlockObject(g);
  // Drops the picture's pixbuf, so that PicturePixel reads one made after the drawing.
  PictureDrawable(picture)->DropPixbuf();
  constexpr uint32_t kWhite = 0xFFFFFF;
  // The front tab (the second) reaches the top row; the back tab starts lower.
  const int32_t firstTabMiddle = 10;
  EXPECT_EQ(PicturePixel(picture, firstTabMiddle, 0), kWhite);
  EXPECT_NE(PicturePixel(picture, firstTabMiddle, 4), kWhite);
  // The body's shadow runs along the bottom and the right side.
  EXPECT_NE(PicturePixel(picture, 140, 179), kWhite);
  EXPECT_NE(PicturePixel(picture, 279, 100), kWhite);
}

TEST_F(PanelTest, AClickOnATabChangesThePageOnce) {
  RuntimeObjectHeader* panel = Tabs("Tabs", "One\rTwo");
  const std::vector<RuntimeObjectHeader*> children = {OnPage(panel, "a", 1), OnPage(panel, "b", 2)};
  OpenShown();
  WindowTrace().clear();
  GtkNotebook* notebook = GTK_NOTEBOOK(AsControlObject(panel)->pane->GetWidget());
  GtkWidget* tab = gtk_notebook_get_tab_label(notebook, gtk_notebook_get_nth_page(notebook, 1));
  // Both allocations are measured from the same origin, so subtracting the notebook's gives a
  // position inside the panel. With the notebook at 10 and a tab at 14 that is 40 wide, the click
  // lands at 14 - 10 + 20 = 24.
  const GdkPoint where = ScreenPoint(panel, tab->allocation.x - AsControlObject(panel)->pane->GetWidget()->allocation.x +
                                                tab->allocation.width / 2,
                                     tab->allocation.y - AsControlObject(panel)->pane->GetWidget()->allocation.y +
                                         tab->allocation.height / 2);
  XDoTool(PointerMove(where.x, where.y) + " click 1");
  EXPECT_EQ(WindowTrace(), (std::vector<std::string>{"Change 1 Tabs"}));
  EXPECT_EQ(Shown(children), "-b");
}

TEST_F(PanelTest, IndexErrorsRaiseAndChangeNothing) {
  RuntimeObjectHeader* panel = Tabs("Tabs", "One\rTwo");
  OpenShown();
  tabPanelValueSetter(panel, 0, 1);
  WindowTrace().clear();
  RecordRaises raises;
  OwnedString name(StringFromLiteral("X"));
  // With two pages the valid indexes are 0 and 1, so 2 is already an error here.
  for (const int32_t index : {-1, 2, 3, INT_MIN, INT_MAX}) {
    tabPanelValueSetter(panel, 0, index);
    PagePanelValueSetter(panel, 0, index);
    tabPanelCaptionSetter(panel, index, name.s);
    OwnedString caption(tabPanelCaptionGetter(panel, index));
    EXPECT_EQ(caption.s, nullptr);
    TabPanelRemoveTab(panel, index);
    // One raise from each call in the pass: two value setters, the caption setter, the caption
    // getter and the removal. On a tab panel even PagePanelValueSetter raises for these indexes,
    // where a page panel clamps them.
    EXPECT_EQ(RecordRaises::Take().size(), 5u) << index;
  }
  // 2 is left out because inserting at the page count is allowed and appends a page.
  for (const int32_t index : {-1, 3, INT_MIN, INT_MAX}) {
    TabPanelInsertTab(panel, index, name.s);
    PagePanelInsertPage(panel, index);
    EXPECT_EQ(RecordRaises::Take().size(), 2u) << index;
  }
  EXPECT_EQ(Captions(panel), (std::vector<std::string>{"One", "Two"}));
  EXPECT_EQ(tabPanelValueGetter(panel, 0), 1);
  EXPECT_TRUE(WindowTrace().empty());
}

TEST_F(PanelTest, InsertingBeforeTheCurrentPageShowsTheNewEmptyPage) {
  RuntimeObjectHeader* panel = Tabs("Tabs", "One\rTwo");
  const std::vector<RuntimeObjectHeader*> children = {OnPage(panel, "a", 1), OnPage(panel, "b", 2)};
  OpenShown();
  OwnedString name(StringFromLiteral("New"));
  // The value stays 0 while the old pages move up by one. Page 0 is now the new one, which has no
  // controls, so both children are hidden.
  TabPanelInsertTab(panel, 0, name.s);
  EXPECT_EQ(Captions(panel), (std::vector<std::string>{"New", "One", "Two"}));
  EXPECT_EQ(PagesOf(children), (std::vector<int32_t>{2, 3}));
  EXPECT_EQ(Shown(children), "--");
}

TEST_F(PanelTest, RemovingThePageClosesItsControlsAndShowsTheNextPages) {
  struct Case {
    bool tabs;
  } const cases[] = {{true}, {false}};
  for (const Case& c : cases) {
    RuntimeObjectHeader* panel = c.tabs ? Tabs("Tabs", "One\rTwo\rThree") : Pages("Pages", 3);
    const std::vector<RuntimeObjectHeader*> children = {OnPage(panel, "a", 1), OnPage(panel, "b", 2),
                                                        OnPage(panel, "c", 3)};
    OpenShown();
    if (c.tabs) {
      TabPanelRemoveTab(panel, 0);
    } else {
      PagePanelRemovePage(panel, 0);
    }
    EXPECT_EQ(PagePanelCountGetter(panel, 0), 2);
    EXPECT_EQ(AsControlObject(children[0])->pane, nullptr);
    // The closed control has no pane, hence -1, and the two others move down by one. With the
    // value still 0, the former second page is now the one shown.
    EXPECT_EQ(PagesOf(children), (std::vector<int32_t>{-1, 1, 2}));
    EXPECT_EQ(Shown(children), "-b-");
    Restart();
  }
}

TEST_F(PanelTest, APagePanelClampsItsValueAndAlwaysFiresChange) {
  RuntimeObjectHeader* panel = Pages("Pages", 3);
  const std::vector<RuntimeObjectHeader*> children = {OnPage(panel, "a", 1), OnPage(panel, "b", 2),
                                                      OnPage(panel, "c", 3)};
  OpenShown();
  EXPECT_EQ(Shown(children), "a--");
  WindowTrace().clear();
  // -1 is clamped to the last page, which is 2 of the pages 0 to 2.
  PagePanelValueSetter(panel, 0, -1);
  EXPECT_EQ(Shown(children), "--c");
  PagePanelValueSetter(panel, 0, 1);
  // The same value again: nothing changes on the screen, but Change still fires.
  PagePanelValueSetter(panel, 0, 1);
  EXPECT_EQ(Shown(children), "-b-");
  // An index equal to the count appends. The trace below ends with the two value changes, so
  // inserting a page reports no Change.
  PagePanelInsertPage(panel, 3);
  EXPECT_EQ(PagePanelCountGetter(panel, 0), 4);
  EXPECT_EQ(WindowTrace(), (std::vector<std::string>{"Change 2 Pages", "Change 1 Pages", "Change 1 Pages"}));
}

TEST_F(PanelTest, AChangeHandlerThatClosesTheWindowLeavesNoFreedPaneBehind) {
  RuntimeObjectHeader* panel = Tabs("Closer", "One\rTwo");
  OnPage(panel, "a", 1);
  OpenShown();
  gClosingWindow = window_;
  // The handler closes the window while this setter is still running, so the setter must not use
  // the pane after it has raised Change.
  tabPanelValueSetter(panel, 0, 1);
  EXPECT_EQ(AsControlObject(panel)->pane, nullptr);
}

TEST_F(PanelTest, RemovingAPageWhoseControlsCloseASiblingOrTheWindowLeavesNoFreedPaneBehind) {
  const struct Case {
    bool tabs;
    bool window;
  } cases[] = {{true, false}, {false, false}, {true, true}, {false, true}};
  for (const Case& c : cases) {
    RuntimeObjectHeader* panel = c.tabs ? Tabs("Tabs", "One\rTwo") : Pages("Pages", 2);
    RuntimeObjectHeader* closer = Add(ClosingControlClass(), "Closer", MakeRect(40, 60, 100, 80));
    AsControlObject(closer)->parentControl = panel;
    AsControlObject(closer)->tabPanelIndex = 1;
    RuntimeObjectHeader* sibling = OnPage(panel, "Sibling", 1);
    RuntimeObjectHeader* kept = OnPage(panel, "Kept", 2);
    OpenWindow();
    // Closer's Close runs in the middle of the page's removal. Closing the sibling takes away a
    // pane that the removal still had to close itself; closing the window takes away the panel's
    // own pane too.
    gClosedByClose = c.window ? window_ : sibling;
    if (c.tabs) {
      TabPanelRemoveTab(panel, 0);
    } else {
      PagePanelRemovePage(panel, 0);
    }
    EXPECT_EQ(AsControlObject(closer)->pane, nullptr) << c.tabs << c.window;
    EXPECT_EQ(AsControlObject(sibling)->pane, nullptr) << c.tabs << c.window;
    // The control on the other page survives unless the whole window was closed; it then moves
    // from page 2 to page 1.
    EXPECT_EQ(AsControlObject(kept)->pane == nullptr, c.window) << c.tabs << c.window;
    if (!c.window) {
      EXPECT_EQ(PagesOf({kept}), (std::vector<int32_t>{1})) << c.tabs;
    }
    Restart();
  }
}

// Creation shows the page that Value named, and reports no Change for it.
TEST_F(PanelTest, AValueSetBeforeTheWindowOpensIsThePageShown) {
  const struct Case {
    bool tabs;
    int32_t value;
    int32_t shown;
  } cases[] = {{true, 1, 1}, {false, 1, 1}, {false, -1, 2}};
  for (const Case& c : cases) {
    RuntimeObjectHeader* panel = c.tabs ? Tabs("Tabs", "One\rTwo\rThree") : Pages("Pages", 3);
    const std::vector<RuntimeObjectHeader*> children = {OnPage(panel, "a", 1), OnPage(panel, "b", 2),
                                                        OnPage(panel, "c", 3)};
    // There is no pane yet, so the value is stored and put to use when the window opens. For the
    // page panel, -1 comes out as the last page, 2.
    PagePanelValueSetter(panel, 0, c.value);
    OpenShown();
    EXPECT_EQ(PagePanelValueGetter(panel, 0), c.shown) << c.tabs << " " << c.value;
    std::string shown = "---";
    // Puts the shown page's letter in its place: for page 1 the dashes become "-b-".
    shown[c.shown] = "abc"[c.shown];
    EXPECT_EQ(Shown(children), shown) << c.tabs << " " << c.value;
    // Searching backwards from position 0 can match only at the start of the line, so this fails
    // for lines that begin with Change and for no others.
    for (const std::string& line : WindowTrace()) EXPECT_NE(line.rfind("Change", 0), 0u) << line;
    Restart();
  }
}

}  // namespace
}  // namespace kq::test
