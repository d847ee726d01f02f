// The static text's pane over a GtkLabel, and its drawing into a Graphics
// for pictures and print-outs.
#include <cmath>

#include "controls/ControlTextStyle.h"
#include "controls/HandlerCalls.h"
#include "controls/StaticText.h"
#include "controls/TextBaseline.h"
#include "graphics/GraphicsState.h"
#include "lang/StringFunctions.h"
#include "ui/GTKHelpers.h"
#include "ui/GTKHelpersFonts.h"
#include "ui/PaneSlots.h"

namespace kq {

namespace {

// Indexes passed to StaticTextEventHook, so reordering them changes which handler each event
// reaches.
enum : int32_t { kAcceleratorKey = 0, kMouseDown, kMouseDrag, kMouseUp };

using PointHandler = void (*)(RuntimeObjectHeader*, int32_t, int32_t);

// The cast is unchecked: use it only for events whose handler takes the owner and two int32_t
// values. Callers test the result for null.
PointHandler PointHandlerOf(RuntimeObjectHeader* owner, int32_t event) {
  return reinterpret_cast<PointHandler>(ObjectEventHandler(owner, StaticTextEventHook(event)));
}

// The flag lives in the owner object, not in the pane. MouseDown writes it, and MouseDrag and
// MouseUp do nothing while it is false.
bool& MouseDownFlag(RuntimeObjectHeader* owner) {
  return reinterpret_cast<bool&>(AsStaticText(owner)->mouseDown);
}

}  // namespace

StaticText::StaticText(SubPane* parent, int32_t panelIndex, const Rect& bounds) : SubPane(parent, panelIndex, bounds) {
  DataSourceBindingInit(&mBinding, nullptr, kBoundPartStaticText);
}

// The pane owns its references to the text and the style's font name, and the binding set up in
// the constructor ends here.
StaticText::~StaticText() {
  DataSourceBindingDestroy(&mBinding);
  StringRelease(mText);
  StringRelease(mStyle.fontName);
}

void StaticText::Accelerator() {
  if (mOwner && mEnabled) FireHandler(mOwner, StaticTextEventHook(kAcceleratorKey));
}

void StaticText::SetText(TULOstring text) { StringAssign(&mText, &text); }

void StaticText::SetTextStyle(const TextStyle& style) { PaneStyleAssign(&mStyle, style); }

// A missing handler clears the flag and leaves the press unclaimed. Otherwise the pane is held
// while application code runs; when HoldChain fails or ReleaseChain returns true, the press counts
// as claimed and no member is touched afterwards.
bool StaticText::MouseDown(int32_t x, int32_t y, uint16_t) {
  if (!mOwner || !mEnabled) return false;
  if (!ObjectEventHandler(mOwner, StaticTextEventHook(kMouseDown))) {
    MouseDownFlag(mOwner) = false;
    return false;
  }
  RuntimeObjectHeader* owner = mOwner;
  if (!HoldChain()) return true;
  // Handlers get coordinates relative to the pane: with left at 40, a press at x 55 arrives as 15.
  const bool claimed = FirePointHandler(owner, StaticTextEventHook(kMouseDown), x - mBounds.left, y - mBounds.top);
  if (ReleaseChain()) return true;
  MouseDownFlag(owner) = claimed;
  if (claimed) RuntimeSetMouseDownPane(this);
  return claimed;
}

// The enabled state is not tested here, so a press claimed before the control was disabled still
// delivers its drags.
void StaticText::MouseDrag(int32_t x, int32_t y) {
  if (!mOwner || !MouseDownFlag(mOwner)) return;
  PointHandler handler = PointHandlerOf(mOwner, kMouseDrag);
  if (!handler) return;
  Retain();
  handler(mOwner, x - mBounds.left, y - mBounds.top);
  Release();
}

void StaticText::MouseUp(int32_t x, int32_t y) {
  if (!mOwner || !MouseDownFlag(mOwner)) return;
  if (PointHandler handler = PointHandlerOf(mOwner, kMouseUp)) handler(mOwner, x - mBounds.left, y - mBounds.top);
}

bool StaticText::GetBaseline(int32_t* y) { return CentredTextBaseline(this, mStyle, y); }

namespace {

// Both tables are indexed by the alignment value: 0 left, 1 centre, 2 right. DrawLines uses the
// same numbering.
constexpr float kAlignments[] = {0.0f, 0.5f, 1.0f};
constexpr GtkJustification kJustifications[] = {GTK_JUSTIFY_LEFT, GTK_JUSTIFY_CENTER, GTK_JUSTIFY_RIGHT};

using SingleLineModeFunction = void (*)(GtkLabel*, gboolean);

// The function is looked up at run time and may be absent from the GTK in use, so SetMultiline
// tests the pointer before calling it.
SingleLineModeFunction LookUpSingleLineMode() {
  SingleLineModeFunction function = nullptr;
  GtkFunctionLookup(&function, "gtk_label_set_single_line_mode");
  return function;
}

SingleLineModeFunction SingleLineMode() { return GtkFunctionTable<&LookUpSingleLineMode>(); }

// A component of the text colour as drawn: greyed toward light when disabled.
uint16_t DrawnComponent(uint32_t color, int32_t shift, bool enabled) {
  // Multiplying by 257 spreads 0..255 over 0..65535. Disabled, black becomes 98304 / 4 = 24576 and
  // white (65535 + 98304) / 4 = 40959, so the contrast shrinks to a band of greys.
  const uint32_t k = ((color >> shift) & 255) * 257;
  return static_cast<uint16_t>(enabled ? k : (k + 0x18000) >> 2);
}

class StaticTextGeneric final : public StaticText {
 public:
  StaticTextGeneric(SubPane* parent, int32_t panelIndex, const Rect& bounds) : StaticText(parent, panelIndex, bounds) {
    mWidget = gtk_label_new("");
    PanePutInWindow(this, true);
    // GtkMisc centres both ways by default; this starts the label at the left, centred in height,
    // as for a single line.
    gtk_misc_set_alignment(GTK_MISC(mWidget), 0.0f, 0.5f);
  }

  // An alignment outside 0..2 is stored but leaves the label as it was; DrawLines then draws from
  // the left.
  void SetAlignment(int16_t align) override {
    mAlign = align;
    if (align < 0 || align > 2) return;
    // Moves the whole text block, at the top for several lines and centred for one; the
    // justification below only places the lines relative to each other.
    gtk_misc_set_alignment(GTK_MISC(mWidget), kAlignments[align], mMultiLine ? 0.0f : 0.5f);
    gtk_label_set_justify(Label(), kJustifications[align]);
  }

  void SetText(TULOstring text) override {
    // A binary comparison lets a change of letter case through, while setting the same text again
    // leaves the label alone.
    if (StringCompareBinary(text, mText) == 0) return;
    LabelSetTextWithMnemonic(Label(), text, mStyle);
    StaticText::SetText(text);
  }

  void SetTextStyle(const TextStyle& style) override {
    // The base must store the style first, because mStyle is what gets applied to the label.
    StaticText::SetTextStyle(style);
    WidgetApplyTextStyle(mWidget, mStyle);
  }

  void SetMultiline(bool multiLine) override {
    mMultiLine = multiLine;
    gtk_label_set_line_wrap(Label(), multiLine);
    if (SingleLineModeFunction singleLine = SingleLineMode()) singleLine(Label(), !multiLine);
    // The vertical placement depends on mMultiLine, so the alignment has to be applied again after
    // the mode changes.
    SetAlignment(mAlign);
  }

  // Black, the colour at creation, leaves the theme's colour.
  void SetTextColor(uint32_t color) override {
    if (color == mTextColor) return;
    GdkColor gdk{0, static_cast<guint16>(((color >> 16) & 255) * 255), static_cast<guint16>(((color >> 8) & 255) * 255),
                 static_cast<guint16>((color & 255) * 255)};
    // Only the normal state is coloured, so a disabled label keeps the theme's insensitive colour.
    gtk_widget_modify_fg(mWidget, GTK_STATE_NORMAL, &gdk);
    mTextColor = color;
  }

  void Draw(Graphics* graphics) override;

 private:
  GtkLabel* Label() const { return GTK_LABEL(mWidget); }
  void DrawLines(Graphics* graphics, TULOstring text, int32_t baseline);
};

// Draws from the stored text and style rather than from the widget. The converted caption is
// released on both the empty and the drawn path, and the clip and fore colour are put back at the
// end.
void StaticTextGeneric::Draw(Graphics* graphics) {
  if (!IsVisible()) return;
  TULOstring text = CaptionWithConvertedAmpersands(mText);
  if (StringLength(text) == 0) {
    StringRelease(text);
    return;
  }
  GraphicsClipSaver clip;
  GraphicsClipSaverInit(&clip, graphics);
  graphics->SetClipRect(mBounds);
  graphics->SetTextStyle(mStyle);
  // Stays 0 when the pane cannot measure text, which puts the baseline at the pane's top edge.
  int32_t baseline = 0;
  GetBaseline(&baseline);
  const RGBColor oldColor = graphics->mForeColor;
  graphics->SetForeColor(RGBColor{DrawnComponent(mTextColor, 16, mEnabled), DrawnComponent(mTextColor, 8, mEnabled),
                                  DrawnComponent(mTextColor, 0, mEnabled)});
  if (mMultiLine) {
    graphics->DrawTextInBox(text, mBounds, mAlign);
  } else {
    DrawLines(graphics, text, mBounds.top + baseline);
  }
  graphics->SetForeColor(oldColor);
  GraphicsClipSaverRestore(&clip);
  StringRelease(text);
}

// One line per CR, LF or CR LF; empty lines take their height too.
void StaticTextGeneric::DrawLines(Graphics* graphics, TULOstring text, int32_t baseline) {
  const char* bytes = StringCStringConst(&text);
  const uint32_t length = StringLength(text);
  // In "A\r\nB" the first line ends at 1 and the next starts at 3, so B is drawn one advance below
  // A.
  const int32_t advance = graphics->TextHeight() + graphics->TextLeading();
  uint32_t start = 0;
  while (start <= length) {
    uint32_t end = start;
    while (end < length && bytes[end] != '\r' && bytes[end] != '\n') ++end;
    if (end > start) {
      TULOstring line = StringFromBytes(bytes + start, end - start, StringEncoding(text));
      // Rounded up so that right-aligned text does not run past the edge by a fraction of a pixel.
      const int32_t width = static_cast<int32_t>(std::ceil(graphics->StringWidth(line)));
      const int32_t x = mAlign == 1   ? mBounds.left + (mWidth - width) / 2
                        : mAlign == 2 ? mBounds.right - width
                                      : mBounds.left;
      graphics->DrawText(line, x, baseline);
      StringRelease(line);
    }
    baseline += advance;
    if (end >= length) break;
    start = end + (bytes[end] == '\r' && end + 1 < length && bytes[end + 1] == '\n' ? 2 : 1);
  }
}

}  // namespace

StaticText* NewStaticTextGeneric(SubPane* parent, int32_t panelIndex, const Rect& bounds) {
  return new StaticTextGeneric(parent, panelIndex, bounds);
}

}  // namespace kq
