// Text on GDK: the Pango font and layout built from the text fields, the
// metrics, drawing and measuring.
#include "graphics/FontDescriptionsGTK.h"
#include "graphics/GraphicsGDK.h"
#include "graphics/GraphicsGDKCoordinates.h"
#include "kernel/strings/UTF8DisplayText.h"

namespace kq {

namespace {

// Pango units are 1/1024 pixel; adding a half rounds to the nearest pixel.
int32_t PangoUnitsToPixels(int units) { return (units + PANGO_SCALE / 2) >> 10; }

// One single underline over a whole text, made once and reused.
struct UnderlineList {
  PangoAttrList* list;
  PangoAttribute* underline;
};

UnderlineList MakeUnderlineList() {
  UnderlineList made = {pango_attr_list_new(), pango_attr_underline_new(PANGO_UNDERLINE_SINGLE)};
  pango_attr_list_insert(made.list, made.underline);
  return made;
}

// DrawText and DrawTextInBox each have their own.
UnderlineList& TextUnderline() {
  static UnderlineList list = MakeUnderlineList();
  return list;
}

UnderlineList& BoxUnderline() {
  static UnderlineList list = MakeUnderlineList();
  return list;
}

// The text in UTF-8 on the layout, underlined through the shared list when
// one is given; true when the list was attached. Pango refuses ill-formed
// text, which therefore shows its bad bytes as U+FFFD.
bool SetLayoutText(PangoLayout* layout, TULOstring text, UnderlineList* underline) {
  TULOstring utf8 = StringToUTF8(text);
  const std::string shown = UTF8DisplayText(StringBytes(&utf8), StringLength(utf8));
  StringRelease(utf8);
  const auto length = static_cast<int>(shown.size());
  pango_layout_set_text(layout, shown.data(), length);
  if (!underline) return false;
  underline->underline->start_index = 0;
  underline->underline->end_index = static_cast<guint>(length);
  pango_layout_set_attributes(layout, underline->list);
  return true;
}

}  // namespace

void GraphicsGTK::UpdateFont() {
  if (!mOwner || (mFontValid && mFontDescription)) return;
  TextStyle style = {mFontName, 0, 0, 0, mTextUnit, mTextSize};
  TextStyleFlagsUnpack(&style, mTextFace);
  if (mFontDescription) pango_font_description_free(mFontDescription);
  mFontDescription = FontDescriptionFromTextStyle(style);
  g_object_unref(mLayout);
  mLayout = pango_layout_new(mPangoContext);
  pango_layout_set_font_description(mLayout, mFontDescription);
  mFontValid = 1;
  mMetricsValid = 0;
}

// A font that does not load gives -1 for every metric, and is tried again next time.
void GraphicsGTK::LoadMetrics() {
  UpdateFont();
  if (mMetricsValid || !mFontDescription) return;
  pango_context_set_font_description(mPangoContext, mFontDescription);
  PangoFont* font = pango_context_load_font(mPangoContext, mFontDescription);
  if (!font) {
    mAscent = mDescent = mHeight = -1;
    return;
  }
  PangoFontMetrics* metrics = pango_font_get_metrics(font, nullptr);
  mAscent = PangoUnitsToPixels(pango_font_metrics_get_ascent(metrics));
  mDescent = PangoUnitsToPixels(pango_font_metrics_get_descent(metrics));
  mHeight = mAscent + mDescent;
  pango_font_metrics_unref(metrics);
  g_object_unref(font);
  mMetricsValid = 1;
}

int32_t GraphicsGTK::TextAscent() {
  if (!mOwner) return 0;
  LoadMetrics();
  return mAscent;
}

int32_t GraphicsGTK::TextDescent() {
  if (!mOwner) return 0;
  LoadMetrics();
  return mDescent;
}

int32_t GraphicsGTK::TextHeight() {
  if (!mOwner) return 0;
  LoadMetrics();
  return mHeight;
}

void GraphicsGTK::SetTextFont(TULOstring name) {
  if (StringCompareNoCase(name, mFontName) == 0) return;
  StringRelease(mFontName);
  mFontName = StringToUTF8(name);
  mFontValid = 0;
}

void GraphicsGTK::SetTextSize(float size) {
  if (size == mTextSize) return;
  mTextSize = size;
  mFontValid = 0;
}

void GraphicsGTK::SetTextFace(uint8_t face) {
  if (face == mTextFace) return;
  mTextFace = face;
  mFontValid = 0;
}

void GraphicsGTK::SetTextUnit(uint8_t unit) {
  if (unit == mTextUnit) return;
  mTextUnit = unit;
  mFontValid = 0;
}

bool GraphicsGTK::CanDraw() { return GraphicsGTKApplyForeColor() != nullptr; }

void GraphicsGTK::ShowLayout(PangoLayout* layout, int32_t left, int32_t top) {
  gdk_draw_layout(TargetDrawable(), GraphicsGTKApplyForeColor(), left, top, layout);
}

void GraphicsGTK::DrawText(TULOstring text, int32_t x, int32_t y) {
  if (!CanDraw()) return;
  const DevicePoint baseline = GraphicsPointToDrawable(this, x, y);
  UpdateFont();
  pango_layout_set_width(mLayout, -1);
  const bool underlined = SetLayoutText(mLayout, text, Underlined() ? &TextUnderline() : nullptr);
  ShowLayout(mLayout, baseline.x, baseline.y - TextAscent());
  // The attributes stay on the layout; the next UpdateFont makes a fresh one.
  if (underlined) mFontValid = 0;
}

double GraphicsGTK::StringWidth(TULOstring text) {
  if (!mOwner) return 0.0;
  UpdateFont();
  pango_layout_set_width(mLayout, -1);
  SetLayoutText(mLayout, text, nullptr);
  int width = 0;
  pango_layout_get_pixel_size(mLayout, &width, nullptr);
  return width;
}

int32_t GraphicsGTK::StringHeight(TULOstring text, int32_t wrapWidth) {
  if (!mOwner) return 0;
  UpdateFont();
  pango_layout_set_width(mLayout, wrapWidth * PANGO_SCALE);
  pango_layout_set_wrap(mLayout, PANGO_WRAP_WORD);
  SetLayoutText(mLayout, text, nullptr);
  int height = 0;
  pango_layout_get_pixel_size(mLayout, nullptr, &height);
  return height;
}

// Left alignment is set explicitly: the layout outlives a single call.
void GraphicsGTK::DrawTextInBox(TULOstring text, const Rect& box, int32_t alignment) {
  if (!CanDraw()) return;
  const DeviceRect device = GraphicsRectToDrawable(this, box, false);
  UpdateFont();
  if (SetLayoutText(mLayout, text, Underlined() ? &BoxUnderline() : nullptr)) mFontValid = 0;
  pango_layout_set_alignment(mLayout, alignment == kAlignCentre  ? PANGO_ALIGN_CENTER
                                      : alignment == kAlignRight ? PANGO_ALIGN_RIGHT
                                                                 : PANGO_ALIGN_LEFT);
  pango_layout_set_width(mLayout, device.Width() * PANGO_SCALE);
  pango_layout_set_wrap(mLayout, PANGO_WRAP_WORD);
  ShowLayout(mLayout, device.left, device.top);
}

}  // namespace kq
