// The DataControl pane's widget and look: a drawing area whose exposures
// draw the four theme buttons with the stock navigation icons and the
// caption in its framed white box.
#include <algorithm>

#include "database/DataControlPane.h"
#include "database/DatabaseCursor.h"
#include "graphics/Graphics.h"
#include "graphics/GraphicsGDKCoordinates.h"
#include "ui/GTKHelpers.h"
#include "ui/PaneChainHold.h"
#include "ui/SignalConnectGTK.h"

namespace kq {
namespace {

constexpr RGBColor kFrameColor = {0x1313, 0x1313, 0x1313};
// Taken off on every side: a button 20 wide gets an icon 14 wide.
constexpr int32_t kIconInset = 3;
constexpr uint32_t kDimmedOffset = 0x18000;

// The stock icons, rendered once per process, and the first one's size,
// which every icon is scaled from.
struct NavigationIcons {
  // In the order of DataControlButton from kFirstButton on, so a button's icon is at its value
  // less one. An entry stays null when its icon could not be rendered.
  GdkPixbuf* icons[4] = {};
  int32_t width = 0;
  int32_t height = 0;
};

const NavigationIcons& IconsFor(GtkWidget* widget) {
  static NavigationIcons loaded;
  static bool tried = false;
  // The flag is set before rendering, so a failed attempt is not repeated. The icons keep the look
  // of the first widget that asked, and later widgets share them.
  if (tried) return loaded;
  tried = true;
  static const char* const kStock[] = {GTK_STOCK_GOTO_FIRST, GTK_STOCK_GO_BACK, GTK_STOCK_GO_FORWARD,
                                       GTK_STOCK_GOTO_LAST};
  for (int32_t i = 0; i < 4; ++i) loaded.icons[i] = gtk_widget_render_icon(widget, kStock[i], GTK_ICON_SIZE_MENU, nullptr);
  if (loaded.icons[0]) {
    loaded.width = gdk_pixbuf_get_width(loaded.icons[0]);
    loaded.height = gdk_pixbuf_get_height(loaded.icons[0]);
  }
  return loaded;
}

// Below a pixel there is nothing to scale into.
void DrawIcon(Graphics* graphics, GdkDrawable* drawable, GtkWidget* widget, DataControlButton button,
              const GdkRectangle& area) {
  const int32_t width = area.width - 2 * kIconInset;
  const int32_t height = area.height - 2 * kIconInset;
  if (width < 1 || height < 1) return;
  const NavigationIcons& icons = IconsFor(widget);
  // The button must be one of the four real ones, as kNoButton would index -1.
  GdkPixbuf* icon = icons.icons[button - 1];
  if (!icon || icons.width < 1 || icons.height < 1) return;
  GdkPixbuf* scaled = gdk_pixbuf_new(GDK_COLORSPACE_RGB, TRUE, 8, width, height);
  if (!scaled) return;
  // The scale is target over source: 14 from an icon of 16 is 0.875. The new pixbuf starts with
  // undefined pixels, which this call overwrites over the full width and height; its alpha channel
  // keeps the icon's transparent parts.
  gdk_pixbuf_scale(icon, scaled, 0, 0, width, height, 0, 0, static_cast<double>(width) / icons.width,
                   static_cast<double>(height) / icons.height, GDK_INTERP_BILINEAR);
  auto* gc = reinterpret_cast<GdkGC*>(graphics->GetHandle(kHandleGC));
  gdk_draw_pixbuf(drawable, gc, scaled, 0, 0, area.x + kIconInset, area.y + kIconInset, width, height,
                  GDK_RGB_DITHER_NONE, 0, 0);
  g_object_unref(scaled);
}

// Multiplying by 257 spreads 8 bits over 16, so 0xFF becomes 0xFFFF. Dimming squeezes the range
// towards middle grey: 0 becomes 0x18000 / 4 = 0x6000 and 0xFF becomes 0x9FFF.
uint16_t CaptionComponent(uint32_t component, bool dimmed) {
  const uint32_t wide = component * 257;
  return static_cast<uint16_t>(dimmed ? (wide + kDimmedOffset) / 4 : wide);
}

}  // namespace

DataControl::DataControl(DataControlDelegate* delegate, SubPane* parent, int32_t panelIndex, const Rect& bounds)
    : SubPane(parent, panelIndex, bounds), mDataDelegate(delegate) {
  TextStyleInit(&mStyle);
  // A hold keeps the pane past its window's end, and the window takes its
  // widgets with it: the pane keeps a reference of its own.
  mWidget = GTK_WIDGET(g_object_ref_sink(gtk_drawing_area_new()));
  PanePutInWindow(this, true);
  // The pointer passes through void*, so it is handed over as Pane* and Exposed must cast it back
  // to Pane* first, then to DataControl*.
  SignalConnectBridged<&DataControl::Exposed>(mWidget, "expose-event", static_cast<Pane*>(this));
}

DataControl::~DataControl() {
  GtkWidget* widget = mWidget;
  // Cleared first, so that whatever runs while the widget is destroyed finds no widget in the
  // pane. Destroying detaches it from its window; the unref then gives up the reference taken in
  // the constructor.
  mWidget = nullptr;
  gtk_widget_destroy(widget);
  g_object_unref(widget);
  CloseCursor();
  ReleaseFieldNames();
  StringRelease(mCaption);
  StringRelease(mTableName);
  StringRelease(mQuery);
  StringRelease(mStyle.fontName);
}

gboolean DataControl::Exposed(GtkWidget*, GdkEventExpose*, gpointer data) {
  auto* self = static_cast<DataControl*>(static_cast<Pane*>(data));
  // A held pane can still get an exposure after closing began. FALSE lets GTK go on with its other
  // handlers.
  if (self->mClosing) return FALSE;
  if (Graphics* graphics = self->NewGraphics()) {
    self->Draw(graphics);
    GraphicsDelete(graphics);
  }
  return FALSE;
}

void DataControl::Draw(Graphics* graphics) {
  if (!IsVisible()) return;
  graphics->SetTextFont(mStyle.fontName);
  graphics->SetTextSize(mStyle.size);
  graphics->SetTextUnit(mStyle.unit);
  graphics->SetTextFace(TextStyleFlagsPack(&mStyle));
  graphics->SetForeColor(kFrameColor);
  for (DataControlButton button : {kFirstButton, kPreviousButton, kLastButton, kNextButton}) {
    DrawButton(graphics, button);
  }
  // Drawn after the buttons because it overlaps the inner two by 2 pixels. The frame goes on
  // first, then the white fill one pixel inside it.
  Rect box = DataControlCaptionBox(mBounds);
  graphics->SetForeColor(kFrameColor);
  graphics->FrameRect(box);
  InsetRect(&box, 1, 1);
  graphics->SetForeColor(kWhiteColor);
  graphics->PaintRect(box);
  DrawCaption(graphics);
}

void DataControl::DrawButton(Graphics* graphics, DataControlButton button) {
  // Painting needs the widget's window and style, so an unrealized widget is realized here; if it
  // still has no window, the button is skipped.
  if (!mWidget->window) gtk_widget_realize(mWidget);
  auto* drawable = reinterpret_cast<GdkDrawable*>(graphics->GetHandle(kHandleDrawable));
  if (!drawable || !mWidget->window) return;
  // The button's rectangle is in pane coordinates, while GTK paints in the window's. The result
  // also serves as the clip area.
  GdkRectangle area = GraphicsRectToWindow(graphics, DataControlButtonRect(mBounds, button));
  if (area.width < 1 || area.height < 1) return;
  gtk_paint_box(mWidget->style, drawable, ButtonState(button), GTK_SHADOW_OUT, &area, mWidget, nullptr, area.x,
                area.y, area.width, area.height);
  DrawIcon(graphics, drawable, mWidget, button, area);
}

void DataControl::DrawCaption(Graphics* graphics) {
  int32_t baseline = 0;
  // Measures with a Graphics of its own; if none can be had, the baseline stays 0.
  GetBaseline(&baseline);
  const bool dimmed = !mActive || !mEnabled;
  graphics->SetForeColor(RGBColor{CaptionComponent(mColor >> 16 & 0xFF, dimmed),
                                  CaptionComponent(mColor >> 8 & 0xFF, dimmed), CaptionComponent(mColor & 0xFF, dimmed)});
  const int32_t b = DataControlButtonWidth(mBounds);
  // Repeats the start and the margin of 5 used by DataControlCaptionLeft, so the two must change
  // together. For 0 to 200 with buttons of 20, x0 is 45 and the room passed below is 200 - 40 - 45
  // - 5 = 110. Measuring from x0 rather than x is enough: a text wider than that starts at x0 in
  // every alignment.
  const int32_t x0 = mBounds.left + 2 * b + 5;
  const int32_t textWidth = static_cast<int32_t>(graphics->StringWidth(mCaption));
  const int32_t x = DataControlCaptionLeft(mBounds, mAlignment, textWidth);
  // Truncation gets the address of this second reference and may put another string there, while
  // mCaption keeps the full text. Whatever it holds afterwards is released.
  TULOstring shown = StringShare(mCaption);
  TULOstring ellipsis = StringFromLiteral("...");
  GraphicsTruncateToWidth(graphics, &shown, x, mBounds.top + baseline, mBounds.right - 2 * b - x0 - 5, ellipsis);
  StringRelease(ellipsis);
  StringRelease(shown);
}

bool DataControl::GetBaseline(int32_t* y) {
  *y = 0;
  // The font must be set before measuring, as in Draw. The answer counts from the pane's top and
  // centres the text: height 24, text height 14 and ascent 11 give 11 + 10 / 2 = 16.
  Graphics* graphics = NewGraphics();
  if (!graphics) return false;
  graphics->SetTextFont(mStyle.fontName);
  graphics->SetTextSize(mStyle.size);
  graphics->SetTextUnit(mStyle.unit);
  graphics->SetTextFace(TextStyleFlagsPack(&mStyle));
  *y = graphics->TextAscent() + (mHeight - graphics->TextHeight()) / 2;
  GraphicsDelete(graphics);
  return true;
}

void DataControl::GetBounds(Rect* rect) { *rect = mBounds; }

// The order of the tests decides: a pressed button looks pressed even if it has become unusable,
// and hovering shows just on a usable button of an enabled pane.
GtkStateType DataControl::ButtonState(DataControlButton button) const {
  if (mPressed == button) return GTK_STATE_ACTIVE;
  if (!mEnabled || !Usable(button)) return GTK_STATE_INSENSITIVE;
  if (mHovered == button) return GTK_STATE_PRELIGHT;
  return GTK_STATE_NORMAL;
}

bool DataControl::Usable(DataControlButton button) const {
  if (button == kFirstButton || button == kPreviousButton) return mCanGoBack;
  if (button == kNextButton || button == kLastButton) return mCanGoForward;
  return false;
}

void DataControl::SetEnabled(bool enabled, bool redraw) {
  // An unchanged state returns early, so neither the base class nor a redraw runs for it.
  if (enabled == (mEnabled != 0)) return;
  // A plug-in control inside may close the window on hearing of it.
  PaneChainHold hold(this);
  SubPane::SetEnabled(enabled, redraw);
  if (redraw && !hold.ClosedMeanwhile()) Refresh(true);
}

// The delegate goes together with the owner, which deletes it. From here on Live() is false, and
// running steps stop at their next test.
void DataControl::ForgetOwner() {
  mOwner = nullptr;
  mDataDelegate = nullptr;
}

// The object keeps no pointer to a closed pane.
void DataControl::Close() {
  // Must come before ForgetOwner, which clears mOwner. The comparison leaves the object's pointer
  // alone when it already names another pane.
  if (mOwner && mOwner->control.pane == this) mOwner->control.pane = nullptr;
  ForgetOwner();
  SubPane::Close();
}

void DataControl::SetCaption(TULOstring caption) { StringAssign(&mCaption, &caption); }
void DataControl::SetTableName(TULOstring name) { StringAssign(&mTableName, &name); }
void DataControl::SetQuery(TULOstring query) { StringAssign(&mQuery, &query); }
// Passes on whether anything changed, so DataControlCopyStyleToPane can skip the redraw when
// nothing did.
bool DataControl::SetCaptionStyle(const TextStyle& style) { return TextStyleAssign(&mStyle, &style); }

}  // namespace kq
