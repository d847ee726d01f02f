// Text measured against a width and running text laid out in lines, built on
// the measuring and drawing operations of any drawing context.
#include "graphics/DrawingTargetPoint.h"
#include "graphics/Graphics.h"
#include "kernel/strings/TextEncodingCodes.h"

namespace kq {

namespace {

struct SearchStart {
  double factor;  // how much wider than "a" an average byte of the encoding draws
  int32_t step;
};

SearchStart SearchStartFor(TextEncodingCode encoding) {
  switch (encoding) {
    case kEncodingASCII: return {1.0, 1};
    case kEncodingUTF8: return {1.1, 6};
    case kEncodingUTF16: return {2.0, 2};
    default: return {1.8, 2};
  }
}

bool IsUTF8Continuation(uint8_t byte) { return (byte & 0xC0) == 0x80; }

// Moves the byte count back to the start of the character it falls into.
// Encodings other than UTF-8 and UTF-16 are taken a byte a character.
int32_t CharacterBoundary(TULOstring text, int32_t n) {
  const uint32_t length = StringLength(text);
  switch (StringEncoding(text)) {
    case kEncodingUTF8: {
      const uint8_t* bytes = StringBytes(&text);
      while (n > 0 && static_cast<uint32_t>(n) < length && IsUTF8Continuation(bytes[n])) --n;
      return n;
    }
    case kEncodingUTF16: return n & ~1;
    default: return n;
  }
}

bool LeadingBytesFit(Graphics* graphics, TULOstring text, int32_t n, int32_t width) {
  TULOstring leading = StringLeftBytes(text, n);
  const bool fits = graphics->StringWidth(leading) <= width;
  StringRelease(leading);
  return fits;
}

// Probes grow (or shrink) by doubling steps until the answer is bracketed,
// then halve the bracket.
int32_t SearchFit(Graphics* graphics, TULOstring text, int32_t width, int32_t probe, int32_t step) {
  const int32_t length = static_cast<int32_t>(StringLength(text));
  int32_t low = 0;
  int32_t high = length;
  bool seenFit = false;
  bool seenMiss = false;
  for (bool first = true; low < high; first = false) {
    probe = CharacterBoundary(text, probe < 0 ? 0 : probe > length ? length : probe);
    if (!first && probe == low) break;
    if (LeadingBytesFit(graphics, text, probe, width)) {
      low = probe;
      seenFit = true;
    } else {
      high = probe;
      seenMiss = true;
    }
    if (seenFit && seenMiss) {
      probe = (low + high) / 2;
    } else {
      step *= 2;
      probe = seenFit ? probe + step : probe - step < 1 ? 0 : probe - step;
    }
  }
  return low;
}

bool IsBlank(uint8_t byte) { return byte == ' ' || byte == '\t'; }

// Back to the last blank at or before the count, then past the run of blanks there.
int32_t WordBoundary(TULOstring text, int32_t n) {
  const uint8_t* bytes = StringBytes(&text);
  const int32_t length = static_cast<int32_t>(StringLength(text));
  int32_t blank = n < length ? n : length - 1;
  while (blank >= 0 && !IsBlank(bytes[blank])) --blank;
  if (blank < 0) return n;
  while (blank < length && IsBlank(bytes[blank])) ++blank;
  return blank;
}

}  // namespace

int32_t GraphicsCharsThatFit(Graphics* graphics, TULOstring text, int32_t width, bool breakAtWord) {
  const int32_t length = static_cast<int32_t>(StringLength(text));
  if (graphics->StringWidth(text) <= width) return length;
  const SearchStart start = SearchStartFor(StringEncoding(text));
  TULOstring a = StringFromLiteral("a");
  const double widthOfA = graphics->StringWidth(a);
  StringRelease(a);
  if (widthOfA <= 0) return 0;
  const auto estimate = static_cast<int32_t>(width / (widthOfA * start.factor));
  const int32_t fit = SearchFit(graphics, text, width, estimate, start.step);
  return breakAtWord ? WordBoundary(text, fit) : fit;
}

void GraphicsTruncateToWidth(Graphics* graphics, TULOstring* text, int32_t x, int32_t y, int32_t width,
                             TULOstring ellipsis) {
  if (graphics->mOwner) graphics->UpdateFont();
  const uint8_t face = graphics->mTextFace;
  if (graphics->StringWidth(*text) > width) {
    const double ellipsisWidth = graphics->StringWidth(ellipsis);
    TULOstring shortened = nullptr;
    if (width > ellipsisWidth) {
      const int32_t fit = GraphicsCharsThatFit(graphics, *text, static_cast<int32_t>(width - ellipsisWidth), false);
      TULOstring leading = StringLeftBytes(*text, fit);
      shortened = StringConcat(leading, ellipsis);
      StringRelease(leading);
    }
    StringRelease(*text);
    *text = shortened;
  }
  if (StringLength(*text) > 0) graphics->DrawText(*text, x, y);
  graphics->SetTextFace(face);
}

void GraphicsDrawTextLine(Graphics* graphics, TULOstring text, int32_t xOffset, int32_t lineGap) {
  Pane* owner = graphics->mOwner;
  if (!owner) return;
  const int32_t needed = graphics->mPenY + graphics->TextHeight() + lineGap - graphics->mOriginY;
  const int32_t room = DrawingTargetArea(owner).height - graphics->mTextMargin;
  if (room < needed + graphics->mTextMargin) {
    gDrawingTarget->nextPage(owner);
    graphics->mPenY = 0;
  }
  const int32_t baseline = graphics->mPenY - graphics->mOriginY + graphics->TextAscent() + graphics->mTextMargin;
  graphics->DrawText(text, graphics->mTextMargin + xOffset, baseline);
  graphics->mPenY += graphics->TextHeight();
}

}  // namespace kq
