/*
 * Compares, copies and packs text styles, and holds the process's default style, which is all zero
 * until InitDefaultTextStyle has run.
 */
#include "graphics/TextStyle.h"

namespace kq {
namespace {

TextStyle gDefaultTextStyle = {};

// Names are compared by content, so equal text in two separate string records counts as the same
// font.
bool SameStyle(const TextStyle* a, const TextStyle* b) {
  return StringCompareBinary(a->fontName, b->fontName) == 0 && a->size == b->size && a->bold == b->bold &&
         a->italic == b->italic && a->underline == b->underline && a->unit == b->unit;
}

}  // namespace

// Overwrites the name without releasing it, so a style that already holds a font name must give it
// up first.
void TextStyleInit(TextStyle* style) {
  style->fontName = nullptr;
  style->bold = 0;
  style->italic = 0;
  style->underline = 0;
  style->size = 0.0f;
}

bool TextStyleAssign(TextStyle* target, const TextStyle* source) {
  if (SameStyle(target, source)) return false;
  StringAssign(&target->fontName, &source->fontName);
  target->bold = source->bold;
  target->italic = source->italic;
  target->underline = source->underline;
  target->unit = source->unit;
  target->size = source->size;
  return true;
}

// Any nonzero face byte counts as set; bold with underline packs to 1 | 4 = 5.
uint8_t TextStyleFlagsPack(const TextStyle* style) {
  uint8_t bits = 0;
  if (style->bold) bits |= kTextFaceBold;
  if (style->italic) bits |= kTextFaceItalic;
  if (style->underline) bits |= kTextFaceUnderline;
  return bits;
}

void TextStyleFlagsUnpack(TextStyle* style, uint8_t bits) {
  if (bits & kTextFaceBold) style->bold = 1;
  if (bits & kTextFaceItalic) style->italic = 1;
  if (bits & kTextFaceUnderline) style->underline = 1;
}

void InitDefaultTextStyle() {
  TextStyle style = {StringFromLiteral("System"), 0, 0, 0, 0, 10.0f};
  TextStyleAssign(&gDefaultTextStyle, &style);
  // The default style holds its own reference by now, so the local one is given back.
  StringRelease(style.fontName);
}

const TextStyle& DefaultTextStyle() { return gDefaultTextStyle; }

}  // namespace kq
