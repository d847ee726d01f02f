// The group box's pane over a GtkFrame.
#include <cstring>

#include "controls/ControlTextStyle.h"
#include "controls/GroupBox.h"
#include "controls/HandlerCalls.h"
#include "controls/WidgetPaint.h"
#include "lang/StringFunctions.h"
#include "ui/GTKHelpers.h"
#include "ui/GTKHelpersFonts.h"
#include "ui/PaneSlots.h"

namespace kq {
namespace {

// Indexes for GroupBoxEventHook, in the row order of the class's event table.
enum : int32_t { kMouseDown = 0, kMouseDrag, kMouseUp };

// Both are pixels from the frame's left edge. The gap in the top edge starts one pixel before the
// caption text.
constexpr int32_t kGapStart = 4;
constexpr int32_t kCaptionIndent = 5;

class GroupBoxGTK final : public GroupBox {
 public:
  GroupBoxGTK(RuntimeObjectHeader* owner, SubPane* parent, int32_t panelIndex, const Rect& bounds, TULOstring caption,
              const TextStyle& style)
      : GroupBox(parent, panelIndex, bounds), mCaption(StringAddRef(&caption)), mOwner(owner) {
    // The empty string matters: GTK creates a label widget for it, whereas NULL would leave the
    // frame without one and Label() with nothing to return.
    mWidget = gtk_frame_new("");
    PanePutInWindow(this, true);
    SetTextStyle(style);
    // Comes after SetTextStyle because SetCaption passes mStyle to the label.
    SetCaption(caption);
  }
  ~GroupBoxGTK() override {
    StringRelease(mCaption);
    StringRelease(mStyle.fontName);
  }

  TULOstring GetCaption() override {
    // The text belongs to GTK, so it is copied into a new string that the caller owns.
    const char* label = gtk_frame_get_label(GTK_FRAME(mWidget));
    return label ? StringFromBytes(label, static_cast<uint32_t>(strlen(label)), kEncodingASCII) : nullptr;
  }
  void SetCaption(TULOstring caption) override {
    StringAssign(&mCaption, &caption);
    LabelSetTextWithMnemonic(Label(), caption, mStyle);
  }
  void SetTextStyle(const TextStyle& style) override {
    PaneStyleAssign(&mStyle, style);
    WidgetApplyTextStyle(GTK_WIDGET(Label()), mStyle);
  }

  bool MouseDown(int32_t x, int32_t y, uint16_t) override {
    // The point is made relative to the pane here, since FirePaneMouseDown passes it on unchanged.
    // With the pane's left at 100, an x of 130 reaches the handler as 30.
    return FirePaneMouseDown(mOwner, GroupBoxEventHook(kMouseDown), this, x - mBounds.left, y - mBounds.top);
  }
  void MouseDrag(int32_t x, int32_t y) override { CallPointHandler(kMouseDrag, x, y); }
  void MouseUp(int32_t x, int32_t y) override { CallPointHandler(kMouseUp, x, y); }
  bool PassesClicksThrough() override { return true; }
  void DrawInto(Graphics* graphics) override;

 private:
  GtkLabel* Label() const { return GTK_LABEL(gtk_frame_get_label_widget(GTK_FRAME(mWidget))); }
  void CallPointHandler(int32_t event, int32_t x, int32_t y) {
    // Passes the point unconverted: FirePaneDragHandler subtracts the pane's origin itself, and
    // doing it here too would shift the point twice.
    FirePaneDragHandler(mOwner, GroupBoxEventHook(event), this, x, y);
  }

  TULOstring mCaption;
  TextStyle mStyle{};
  RuntimeObjectHeader* mOwner;  // not held
};

void GroupBoxGTK::DrawInto(Graphics* graphics) {
  WidgetPaintTarget target(graphics, this);
  // Without a drawable the frame and caption are skipped, but SubPane::DrawInto still runs.
  if (target.drawable) {
    const RGBColor oldColor = graphics->mForeColor;
    graphics->SetTextStyle(mStyle);
    graphics->SetForeColor(kBlackColor);
    TULOstring shown = CaptionWithConvertedAmpersands(mCaption);
    const int32_t textHeight = graphics->TextHeight();
    const int32_t captionWidth = static_cast<int32_t>(graphics->StringWidth(shown));
    // The top edge runs through the middle of the caption. With a text height of 16 the frame
    // starts 8 lower and is 8 shorter, so its bottom stays put. A caption 40 wide gives a gap of
    // 42 from 4 to 46, around text from 5 to 45.
    gtk_paint_shadow_gap(mWidget->style, target.drawable, static_cast<GtkStateType>(GTK_WIDGET_STATE(mWidget)),
                         GTK_SHADOW_ETCHED_IN, &target.area, mWidget, "frame", target.area.x,
                         target.area.y + textHeight / 2, mWidth, mHeight - textHeight / 2, GTK_POS_TOP, kGapStart,
                         captionWidth + 2);
    // Keeps a caption wider than the box from running past its bounds.
    graphics->SetClipRect(mBounds);
    graphics->DrawText(shown, mBounds.left + kCaptionIndent, mBounds.top + graphics->TextAscent());
    graphics->ClearClip();
    graphics->SetForeColor(oldColor);
    StringRelease(shown);
  }
  SubPane::DrawInto(graphics);
}

}  // namespace

GroupBox* GroupBoxNew(RuntimeObjectHeader* owner, SubPane* parent, int32_t panelIndex, const Rect& bounds,
                      TULOstring caption, const TextStyle& style) {
  return new GroupBoxGTK(owner, parent, panelIndex, bounds, caption, style);
}

}  // namespace kq
