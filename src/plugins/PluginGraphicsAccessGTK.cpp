/*
 * Lets plug-ins read and set a Graphics object's origin and text style, and hands them the GDK
 * handles beneath it. Each exported function first checks its caller, then goes from the object to
 * its drawing context, which may be nil. Origin and style work with any kind of context; the two
 * handle functions need a GTK one. The style functions go through the property accessors of the
 * Graphics class.
 */
#include "graphics/GraphicsGDK.h"
#include "graphics/GraphicsObject.h"
#include "plugins/PluginGraphicsAccess.h"
#include "plugins/PluginThreadCalls.h"

namespace kq {
namespace {

Graphics* ContextOf(RuntimeObjectHeader* graphics) {
  return graphics ? AsGraphicsObject(graphics)->graphics : nullptr;
}

// The cast gives nil both for a nil context and for one that is not a GTK context, so callers test
// only once.
GraphicsGTK* GTKContextOf(RuntimeObjectHeader* graphics) { return dynamic_cast<GraphicsGTK*>(ContextOf(graphics)); }

}  // namespace

void TULOGetGraphicsOrigin(RuntimeObjectHeader* graphics, int32_t* x, int32_t* y) {
  // The return address must be taken in the exported function itself; in a helper it would point
  // into this code and not at the caller.
  if (!PluginCallIsOwn("TULOGetGraphicsOrigin", __builtin_return_address(0))) return;
  const Graphics* context = ContextOf(graphics);
  // Either pointer may be nil. A call turned away above leaves both outputs untouched, while a
  // missing context sets them to 0.
  if (x) *x = context ? context->mOriginX : 0;
  if (y) *y = context ? context->mOriginY : 0;
}

void TULOSetGraphicsOrigin(RuntimeObjectHeader* graphics, int32_t x, int32_t y) {
  if (!PluginCallIsOwn("TULOSetGraphicsOrigin", __builtin_return_address(0))) return;
  if (Graphics* context = ContextOf(graphics)) GraphicsSetOrigin(context, x, y);
}

void* TULOGraphicsDC(RuntimeObjectHeader* graphics) {
  if (!PluginCallIsOwn("TULOGraphicsDC", __builtin_return_address(0))) return nullptr;
  GraphicsGTK* context = GTKContextOf(graphics);
  return context ? reinterpret_cast<void*>(context->GetHandle(kHandleGC)) : nullptr;
}

void* TULOGraphicsGdkDrawable(RuntimeObjectHeader* graphics) {
  if (!PluginCallIsOwn("TULOGraphicsGdkDrawable", __builtin_return_address(0))) return nullptr;
  GraphicsGTK* context = GTKContextOf(graphics);
  return context ? reinterpret_cast<void*>(context->GetHandle(kHandleDrawable)) : nullptr;
}

void TULOGetGraphicsFontStyle(RuntimeObjectHeader* graphics, PluginGraphicsStyle* style) {
  if (!PluginCallIsOwn("TULOGetGraphicsFontStyle", __builtin_return_address(0))) return;
  if (!style || !ContextOf(graphics)) return;
  // The record holds its font, so the old one is released before the field is overwritten. The
  // caller must not pass a record with uninitialised bytes here.
  StringRelease(style->font);
  style->font = graphicsTextFontGetter(graphics, 0);
  style->size = static_cast<int32_t>(graphicsTextSizeGetter(graphics, 0));
  style->foreColor = graphicsForeColorGetter(graphics, 0);
  style->bold = graphicsBoldGetter(graphics, 0);
  style->italic = graphicsItalicGetter(graphics, 0);
  style->underline = graphicsUnderlineGetter(graphics, 0);
  style->textUnit = GraphicsTextUnitGetter(graphics, 0);
}

void TULOSetGraphicsStyle(RuntimeObjectHeader* graphics, const PluginGraphicsStyle* style) {
  if (!PluginCallIsOwn("TULOSetGraphicsStyle", __builtin_return_address(0))) return;
  if (!style || !ContextOf(graphics)) return;
  // A nil font keeps the current one. The other fields have no such unset value and are applied as
  // they stand, zeros included.
  if (style->font) graphicsTextFontSetter(graphics, 0, style->font);
  graphicsTextSizeSetter(graphics, 0, static_cast<float>(style->size));
  GraphicsTextUnitSetter(graphics, 0, style->textUnit);
  graphicsForeColorSetter(graphics, 0, style->foreColor);
  graphicsBoldSetter(graphics, 0, style->bold != 0);
  graphicsItalicSetter(graphics, 0, style->italic != 0);
  graphicsUnderlineSetter(graphics, 0, style->underline != 0);
}

}  // namespace kq
