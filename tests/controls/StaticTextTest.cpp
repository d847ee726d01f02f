// The static text on a real GtkLabel: alignment, wrapping, text sizes, the
// mouse events it fires itself, its DataControl binding and its drawing.
#include "ControlsTestSupport.h"
#include "controls/StaticText.h"
#include "graphics/Graphics.h"
#include "kernel/objects/FieldAccessors.h"

namespace kq::test {
namespace {

// Press and release sit at offsets 1 and 3 here, not 0 and 2 as for the shapes, so the numbers
// cannot be shared between the two tests.
constexpr int32_t kMouseDown = kRectControlEventCount + 1;
constexpr int32_t kMouseUp = kRectControlEventCount + 3;

int32_t OnMouseDown(RuntimeObjectHeader* text, int32_t x, int32_t y) {
  Trace(text, "MouseDown " + std::to_string(x) + "," + std::to_string(y));
  // Only the low byte counts as the answer: 0x201 ends in 01 and claims the press, 0x200 ends in
  // 00 and passes it on, although the whole integer is not zero.
  return ControlName(text) == "Taker" ? 0x201 : 0x200;
}
void OnMouseUp(RuntimeObjectHeader* text, int32_t x, int32_t y) {
  Trace(text, "MouseUp " + std::to_string(x) + "," + std::to_string(y));
}

RuntimeClass* TextClass() {
  static RuntimeClass* const c = NewSubclass(StaticTextClassDefinition(), "TestStaticText",
                                             {{kMouseDown, reinterpret_cast<void*>(&OnMouseDown)},
                                              {kMouseUp, reinterpret_cast<void*>(&OnMouseUp)}});
  return c;
}

// Records the colour and the lines drawn; every character is 6 pixels wide
// and every line 10 high.
class RecordingGraphics final : public Graphics {
 public:
  RecordingGraphics() : Graphics(nullptr) {}
  void SetForeColor(const RGBColor& color) override {
    // The base class gets the colour too, so its own state stays in step with what was recorded.
    Graphics::SetForeColor(color);
    colors.push_back(color);
  }
  void DrawText(TULOstring text, int32_t x, int32_t y) override {
    lines.push_back(TextOf(text) + "@" + std::to_string(x) + "," + std::to_string(y));
  }
  // Fixed metrics make the expected positions independent of the installed fonts: "bb" is 12 wide
  // wherever the test runs.
  double StringWidth(TULOstring text) override { return 6.0 * StringLength(text); }
  int32_t TextHeight() override { return 10; }
  int32_t TextAscent() override { return 8; }
  int32_t TextLeading() override { return 0; }
  std::vector<RGBColor> colors;
  std::vector<std::string> lines;
};

class StaticTextTest : public StandardControlTest {
 protected:
  // The text area is 120 wide, from 20 to 140, and starts at row 20; the positions expected in the
  // drawing test follow from this.
  RuntimeObjectHeader* Text(const char* name) { return Add(TextClass(), name, MakeRect(20, 20, 140, 40)); }
  static GtkLabel* Label(RuntimeObjectHeader* text) { return GTK_LABEL(AsControlObject(text)->pane->GetWidget()); }
};

TEST(StaticTextClass, DefinitionKeepsItsSize) {
  EXPECT_EQ(StaticTextClassDefinition()->objectSize, 160u);
  EXPECT_EQ(TextOf(StaticTextClassDefinition()->className), "StaticText");
}

TEST_F(StaticTextTest, AlignmentAndWrappingPlaceTheLabelsText) {
  struct Case {
    int32_t align;
    bool multiLine;
    float x;
    float y;
    GtkJustification justify;
  };
  const Case cases[] = {
      {0, false, 0.0f, 0.5f, GTK_JUSTIFY_LEFT},  {1, false, 0.5f, 0.5f, GTK_JUSTIFY_CENTER},
      {2, false, 1.0f, 0.5f, GTK_JUSTIFY_RIGHT}, {2, true, 1.0f, 0.0f, GTK_JUSTIFY_RIGHT},
      {7, true, 1.0f, 0.0f, GTK_JUSTIFY_RIGHT},  // other codes are kept and change nothing
  };
  RuntimeObjectHeader* text = Text("Label");
  OpenShown();
  // All cases change the same label, so their order matters: code 7 must leave the right alignment
  // set by the case before it.
  for (const Case& c : cases) {
    staticTextAlignSetter(text, 0, c.align);
    StaticTextMultilineSetter(text, 0, c.multiLine);
    gfloat x = 0, y = 0;
    gtk_misc_get_alignment(GTK_MISC(Label(text)), &x, &y);
    // The floats can be compared exactly because 0, 0.5 and 1 have exact binary forms.
    EXPECT_EQ(x, c.x) << c.align << " " << c.multiLine;
    EXPECT_EQ(y, c.y) << c.align << " " << c.multiLine;
    EXPECT_EQ(gtk_label_get_justify(Label(text)), c.justify) << c.align;
    EXPECT_EQ(gtk_label_get_line_wrap(Label(text)), c.multiLine);
    // Reads the stored field itself, which is 16 bits wide, to show that even the unknown code 7
    // is kept.
    EXPECT_EQ(static_cast<int16_t>(shortGetter(text, offsetof(StaticTextObject, textAlign))), c.align);
  }
}

TEST_F(StaticTextTest, TextSizesAreKeptWithinWhatAFontCanTake) {
  struct Case {
    int32_t size;
    int32_t kept;
  };
  // Negative sizes become 0 and large ones stop at 1000. Without a limit, 1000000000 times Pango's
  // scale of 1024 would overflow a 32-bit integer.
  const Case cases[] = {{0, 0}, {-5, 0}, {INT32_MIN, 0}, {13, 13}, {1000000000, 1000}, {INT32_MAX, 1000}};
  RuntimeObjectHeader* text = Text("Label");
  OwnedString caption(StringFromLiteral("Size"));
  staticCaptionSetter(text, 0, caption.s);
  OpenShown();
  for (const Case& c : cases) {
    staticTextSizeSetter(text, 0, c.size);
    EXPECT_EQ(StaticTextSizeGetter(text, 0), c.kept) << c.size;
    const int32_t shown = pango_font_description_get_size(GTK_WIDGET(Label(text))->style->font_desc);
    // A size of 0 asks for no particular size, so there is no fixed number to compare; 13 must
    // show as 13 * 1024 = 13312 Pango units.
    if (c.kept > 0) {
      EXPECT_EQ(shown, c.kept * PANGO_SCALE) << c.size;
    }
  }
}

TEST_F(StaticTextTest, OnlyAClaimedPressIsFollowedByMouseUp) {
  RuntimeObjectHeader* passer = Text("Passer");
  RuntimeObjectHeader* taker = Add(TextClass(), "Taker", MakeRect(20, 60, 140, 80));
  OpenShown();
  WindowTrace().clear();
  Click(passer, 5, 6);
  Click(taker, 7, 8);
  // Both controls get a full click, yet the one that did not claim its press has no MouseUp. The
  // coordinates count from each control's own corner.
  EXPECT_EQ(WindowTrace(), (std::vector<std::string>{"MouseDown 5,6 Passer", "MouseDown 7,8 Taker", "MouseUp 7,8 Taker"}));
}

TEST_F(StaticTextTest, BindsAsPartOneOfItsDataControl) {
  // Has to come before the window opens, since opening is what binds the text to its DataControl.
  DataSourceInstall(&kFakeServices);
  Add(ObjectDefinitionConvert(FakeDataControlClass()), "Records", MakeRect(0, 0, 1, 1));
  RuntimeObjectHeader* text = Text("Label");
  OwnedString records(StringFromLiteral("Records"));
  OwnedString nowhere(StringFromLiteral("Nowhere"));
  OwnedString field(StringFromLiteral("Name"));
  StaticTextDataSourceSetter(text, 0, records.s);
  OpenShown();
  // Setting the source before opening traced nothing; the one add and reload come during opening,
  // before the Open event.
  EXPECT_EQ(WindowTrace(), (std::vector<std::string>{"add Records Label 1", "reload Records", "Open window"}));
  WindowTrace().clear();
  StaticTextDataFieldSetter(text, 0, field.s);
  StaticTextDataSourceSetter(text, 0, nowhere.s);
  // A new field unbinds, binds again and reloads. A source that names no control only unbinds, so
  // no add follows the last remove.
  EXPECT_EQ(WindowTrace(), (std::vector<std::string>{"remove Records Label 1", "add Records Label 1", "reload Records",
                                                     "remove Records Label 1"}));
  OwnedString record(StringFromLiteral("Ada"));
  // The label takes the text even though nothing is bound any more.
  StaticTextSetString(text, record.s);
  EXPECT_STREQ(gtk_label_get_text(Label(text)), "Ada");
}

TEST_F(StaticTextTest, DrawingCutsLinesAtEveryLineEndAndGreysADisabledText) {
  // Lines as text, x and the line's number from the baseline down.
  struct Line {
    const char* text;
    int32_t x;
    int32_t number;
  };
  struct Case {
    const char* text;
    int32_t align;
    std::vector<Line> lines;
  };
  // Right-aligned "x" starts at 140 - 6 = 134, centred "a" at 20 + (120 - 6) / 2 = 77. "\r\n" is
  // one line end, and an empty line is not drawn but still counts, so "b" is number 2. In
  // "&&&Sa&ve" a double ampersand gives one and a single one vanishes, leaving "&Save".
  const Case cases[] = {
      {"one", 0, {{"one", 20, 0}}},
      {"a\rbb\ncc\r\nd", 0, {{"a", 20, 0}, {"bb", 20, 1}, {"cc", 20, 2}, {"d", 20, 3}}},
      {"\nx\n", 2, {{"x", 134, 1}}},
      {"a\r\n\r\nb", 1, {{"a", 77, 0}, {"b", 77, 2}}},
      {"&&&Sa&ve", 0, {{"&Save", 20, 0}}},
  };
  RuntimeObjectHeader* text = Text("Label");
  OpenShown();
  // Disabled for all cases, which is what makes the first colour grey.
  controlEnabledSetter(text, 0, false);
  for (const Case& c : cases) {
    OwnedString caption(MakeString(c.text));
    staticCaptionSetter(text, 0, caption.s);
    staticTextAlignSetter(text, 0, c.align);
    // A new recorder for each case, because its lists only grow.
    RecordingGraphics graphics;
    AsControlObject(text)->pane->Draw(&graphics);
    int32_t baseline = 0;
    // The baseline is asked of the pane because it depends on the real font, not on the recorder's
    // metrics.
    ASSERT_TRUE(AsControlObject(text)->pane->GetBaseline(&baseline));
    std::vector<std::string> expected;
    for (const Line& line : c.lines) {
      expected.push_back(std::string(line.text) + "@" + std::to_string(line.x) + "," +
                         std::to_string(20 + baseline + 10 * line.number));
    }
    EXPECT_EQ(graphics.lines, expected) << c.text;
    // Must stop the test on a mismatch, since the next lines index the list.
    ASSERT_EQ(graphics.colors.size(), 2u);
    // 0x18000 >> 2 is 0x6000, and equal red and blue are what a grey needs.
    EXPECT_EQ(graphics.colors[0].red, 0x18000 >> 2);
    EXPECT_EQ(graphics.colors[0].blue, 0x18000 >> 2);
  }
}

}  // namespace
}  // namespace kq::test
