// Width expressions: parsing, turning them into pixel widths against the
// list's width, reading them back after the user dragged a divider, and
// resizing one column to a pixel width.
#include <cmath>
#include <cstdio>
#include <string>

#include "lang/NumberText.h"
#include "lang/UnsupportedFormatRaise.h"
#include "listbox/CommonListbox.h"

namespace kq {
namespace {

bool IsDigit(uint8_t c) { return c >= '0' && c <= '9'; }

// The remaining pixels of one of the recalculation's pools.
struct WidthPool {
  // Pixels no percent or pixel column has claimed yet; this drops below zero when such columns ask
  // for more than the list has.
  int32_t remaining;
  double starSum;
};

// Charges one expression to its pool and returns its pixels. A percent is taken of the whole
// total, not of what earlier columns left: with a total of 200 and 60 remaining, "25%" still gives
// 50. A star returns 0 and only records its weight, because its share is unknown until the fixed
// columns are counted. columnsLeft must be at least 1, since it divides.
int32_t EvaluateInPool(TULOstring text, WidthPool* pool, int32_t total, int32_t columnsLeft) {
  double value = 0;
  // Fallback for text that cannot be read: an equal part of what remains for this column and those
  // after it, so 90 pixels and 3 columns give 30.
  const int32_t share = pool->remaining / columnsLeft > 0 ? pool->remaining / columnsLeft : 0;
  int32_t width = 0;
  switch (ListParseWidthExpression(text, &value)) {
    case kListWidthPercent:
      width = ListClampedWidth(value / 100 * total);
      break;
    case kListWidthPixels:
      width = ListClampedWidth(value);
      break;
    case kListWidthStar:
      pool->starSum += value;
      return 0;
    case kListWidthError:
      width = share;
      break;
  }
  pool->remaining -= width;
  return width;
}

// Text of a number as the language's Str gives it, then the suffix.
TULOstring NumberWithSuffix(double value, const char* suffix) {
  TULOstring number = DoubleToString(value, -1, 7);
  StringAppendCString(&number, suffix);
  return number;
}

// Takes over the caller's reference to the new text. A caller that was only lent the text passes
// StringShare of it, which runs before the release here, so storing a slot's own text again does
// not free it.
void ReplaceText(TULOstring* slot, TULOstring text) {
  StringRelease(*slot);
  *slot = text;
}

}  // namespace

int32_t ListClampedWidth(double value) {
  // The negated comparison also sends NaN to 0. Both range tests come before the cast, because
  // converting a double outside the int32_t range is undefined.
  if (!(value > 0)) return 0;
  return value >= kListWidthLimit ? kListWidthLimit : static_cast<int32_t>(value);
}

// The last character alone picks the kind and StringVal supplies the number: "40%" is 40 percent,
// "2*" a star of weight 2, "75" is 75 pixels. Empty text counts as a star of weight 1.
ListWidthKind ListParseWidthExpression(TULOstring text, double* value) {
  const uint32_t length = StringLength(text);
  if (length == 0) {
    *value = 1.0;
    return kListWidthStar;
  }
  // Numbers beyond any width (weights included) are clamped, so that
  // neither widths nor the share total can overflow or become NaN.
  const double number = StringVal(text);
  *value = std::isnan(number) || number < 0 ? 0 : number > kListWidthLimit ? kListWidthLimit : number;
  const uint8_t last = StringBytes(&text)[length - 1];
  if (last == '%') return kListWidthPercent;
  if (last == '*') {
    // A bare star carries no number and gets weight 1, whereas "0*" keeps weight 0 and receives no
    // share.
    if (length == 1) *value = 1.0;
    return kListWidthStar;
  }
  if (IsDigit(last)) return kListWidthPixels;
  const std::string message = "Unrecognized expression '" + std::string(StringCStringConst(&text), length) + "'";
  RaiseUnsupportedFormatException(message.c_str());
  return kListWidthError;
}

int32_t CommonListbox::ListContentWidth() {
  Rect content{};
  GetContentRect(&content);
  return content.right - content.left;
}

// Setting pixels directly only stores them and raises the changed flag; the text catches up here,
// on the next read, in the unit it already had. A column dragged to 50 pixels in a content width
// of 200 turns "10%" into "25%". The member pointers let one body serve width, minimum and
// maximum. The caller must release the returned text.
TULOstring CommonListbox::ReadExpression(int32_t column, TULOstring ListColumn::*text, uint8_t ListColumn::*changed,
                                         int32_t ListColumn::*pixels, const char* starText) {
  ListColumn& record = mColumns[column];
  if (record.*changed) {
    double value = 0;
    const int32_t contentWidth = ListContentWidth();
    switch (ListParseWidthExpression(record.*text, &value)) {
      case kListWidthPercent:
        ReplaceText(&(record.*text),
                    NumberWithSuffix(contentWidth > 0 ? 100.0 * record.*pixels / contentWidth : 0, "%"));
        break;
      case kListWidthPixels:
        ReplaceText(&(record.*text), StringFromLiteral(std::to_string(record.*pixels).c_str()));
        break;
      case kListWidthStar:
        ReplaceText(&(record.*text), StringFromLiteral(starText));
        break;
      case kListWidthError:
        break;
    }
    record.*changed = 0;
  }
  return StringShare(record.*text);
}

TULOstring CommonListbox::ListColumnWidthExpression(int32_t column) {
  return ReadExpression(column, &ListColumn::widthExpression, &ListColumn::widthChanged, &ListColumn::width, "100%");
}

TULOstring CommonListbox::ListColumnMinWidthExpression(int32_t column) {
  return ReadExpression(column, &ListColumn::minimumExpression, &ListColumn::minimumChanged, &ListColumn::minimum,
                        "0");
}

TULOstring CommonListbox::ListColumnMaxWidthExpression(int32_t column) {
  return ReadExpression(column, &ListColumn::maximumExpression, &ListColumn::maximumChanged, &ListColumn::maximum,
                        "100%");
}

// The new text is parsed before the old star weight leaves the total, so
// that a text refused leaves the list exactly as it was.
void CommonListbox::ListSetColumnWidthExpression(int32_t column, TULOstring text) {
  double value = 0;
  const ListWidthKind kind = ListParseWidthExpression(text, &value);
  if (kind == kListWidthError) return;
  TULOstring old = ListColumnWidthExpression(column);
  double oldWeight = 0;
  if (ListParseWidthExpression(old, &oldWeight) == kListWidthStar) mStarTotal -= oldWeight;
  StringRelease(old);
  ListColumn& record = mColumns[column];
  switch (kind) {
    case kListWidthPercent:
      record.width = ListClampedWidth(value * ListContentWidth()) / 100;
      break;
    case kListWidthPixels:
      record.width = ListClampedWidth(value);
      break;
    default:
      // A star gets no pixels here; once the total is positive, the recalculation below hands them
      // out.
      mStarTotal += value;
      break;
  }
  ReplaceText(&record.widthExpression, StringShare(text));
  record.widthChanged = 0;
  // While any star weight remains, a change to one column alters what the others share, so the
  // whole list is laid out again.
  if (mStarTotal > 0) ListRecalculateColumnWidths();
}

void CommonListbox::SetLimitExpression(int32_t column, TULOstring text, bool maximum) {
  double value = 0;
  int32_t pixels = 0;
  switch (ListParseWidthExpression(text, &value)) {
    case kListWidthPercent:
      pixels = ListClampedWidth(value * ListContentWidth()) / 100;
      break;
    case kListWidthPixels:
      pixels = ListClampedWidth(value);
      break;
    case kListWidthStar:
      RaiseUnsupportedFormatException(maximum ? "MaxWidthExpression doesn't support the Asterisk ('*') format."
                                              : "MinWidthExpression doesn't support the Asterisk ('*') format.");
      return;
    case kListWidthError:
      return;
  }
  ListColumn& record = mColumns[column];
  // A negative number (the "-1" that means no maximum) reads as no limit.
  if (maximum) {
    // The sign is read from the text again because pixels was already clamped to 0: "-1" stores
    // -1, while "0" stores a real maximum of 0.
    record.maximum = StringVal(text) < 0 ? -1 : pixels;
    ReplaceText(&record.maximumExpression, StringShare(text));
    record.maximumChanged = 0;
  } else {
    record.minimum = pixels;
    ReplaceText(&record.minimumExpression, StringShare(text));
    record.minimumChanged = 0;
  }
}

void CommonListbox::ListSetColumnMinWidthExpression(int32_t column, TULOstring text) {
  SetLimitExpression(column, text, false);
}

void CommonListbox::ListSetColumnMaxWidthExpression(int32_t column, TULOstring text) {
  SetLimitExpression(column, text, true);
}

void CommonListbox::ListSetColumnMinWidthActual(int32_t column, int32_t pixels) {
  // Only the pixels change here; the flag makes the next read of the expression rewrite its text
  // to match.
  mColumns[column].minimum = pixels;
  mColumns[column].minimumChanged = 1;
}

void CommonListbox::ListSetColumnMaxWidthActual(int32_t column, int32_t pixels) {
  mColumns[column].maximum = pixels;
  mColumns[column].maximumChanged = 1;
}

// Works in two passes: the first sizes percent and pixel columns and sums the star weights, the
// second splits what is left by weight. Widths, minimums and maximums draw on separate pools, so a
// limit never uses up pixels meant for a width.
void CommonListbox::ListRecalculateColumnWidths() {
  Rect content{};
  GetContentRect(&content);
  const int32_t total = content.right - content.left + 2;
  mWidthSlack = 2;
  WidthPool widths{total, 0}, minimums{total, 0}, maximums{total, 0};
  for (int32_t i = 0; i < mColumnCount; ++i) {
    const int32_t left = mColumnCount - i;
    ListColumn& record = mColumns[i];
    TULOstring width = ListColumnWidthExpression(i);
    TULOstring minimum = ListColumnMinWidthExpression(i);
    TULOstring maximum = ListColumnMaxWidthExpression(i);
    record.width = EvaluateInPool(width, &widths, total, left);
    record.minimum = EvaluateInPool(minimum, &minimums, total, left);
    record.maximum = StringVal(maximum) >= 0 ? EvaluateInPool(maximum, &maximums, total, left) : -1;
    StringRelease(width);
    StringRelease(minimum);
    StringRelease(maximum);
  }
  // With no star column, the unclaimed pixels go to the record just after the last column, if the
  // array has room for one.
  if (mColumnCount < kListMaxColumns) {
    ListColumn& filler = mColumns[mColumnCount];
    filler.width = widths.remaining > 0 ? widths.remaining : 0;
    filler.minimum = 0;
    filler.maximum = -1;
  }
  mStarTotal = widths.starSum;
  int32_t remaining = widths.remaining;
  if (mStarTotal != 0) {
    // Pixel and percent columns wider than the list leave the shares nothing.
    const double unit = (remaining > 0 ? remaining : 0) / mStarTotal;
    // With 202 pixels left and weights 1 and 2 in the last two columns, unit is 67.33: the first
    // gets 67, and the last gets the remaining 135 although its own share is 134.
    for (int32_t i = 0; i < mColumnCount; ++i) {
      if (remaining < 0) remaining = 0;
      double weight = 0;
      // The stored text can be read directly, since the first pass already brought changed
      // expressions up to date.
      if (ListParseWidthExpression(mColumns[i].widthExpression, &weight) != kListWidthStar) continue;
      const int32_t w = ListClampedWidth(unit * weight);
      if (i != mColumnCount - 1) {
        mColumns[i].width = w;
      } else {
        // The share is kept apart from the width, which also absorbs the rounding pixels;
        // RewriteStarWeights needs the share to keep proportions true.
        mLastStarShare = w;
        mColumns[i].width = remaining;
      }
      remaining -= w;
    }
  }
  ListComputeColumnPositions();
  if (mHeaderPresent) {
    ListRebuildHeader();
  } else {
    mLayoutPending = 1;
  }
}

// Turns the current star widths back into weights, with the narrowest nonzero one as 1: widths of
// 50 and 150 become "1*" and "3*". A column dragged to 0 becomes "0*" and is passed over as the
// unit, which would otherwise divide by zero.
void CommonListbox::RewriteStarWeights() {
  double unit = 0;
  auto starWidth = [this](int32_t i) { return i == mColumnCount - 1 ? mLastStarShare : mColumns[i].width; };
  for (int32_t i = 0; i < mColumnCount; ++i) {
    double weight = 0;
    if (ListParseWidthExpression(mColumns[i].widthExpression, &weight) != kListWidthStar) continue;
    const int32_t w = starWidth(i);
    if (w > 0 && (unit == 0 || w < unit)) unit = w;
  }
  // Shares all dragged down to nothing tell no proportions: rewriting them
  // would leave every weight 0, and the shares would stop filling the list.
  if (unit == 0) return;
  for (int32_t i = 0; i < mColumnCount; ++i) {
    double weight = 0;
    if (ListParseWidthExpression(mColumns[i].widthExpression, &weight) != kListWidthStar) continue;
    ReplaceText(&mColumns[i].widthExpression, NumberWithSuffix(starWidth(i) / unit, "*"));
  }
}

// With stars present, the column trades pixels with its right neighbour so their sum stays the
// same: 100 and 80 become 120 and 60. Without stars only this column changes, and the later ones
// shift.
void CommonListbox::ListResizeColumn(int32_t column, int32_t pixels) {
  pixels = pixels < 0 ? 0 : pixels > kListWidthLimit ? kListWidthLimit : pixels;
  ListColumn& record = mColumns[column];
  if (mStarTotal != 0) {
    // The last column has no right neighbour to trade with.
    if (column + 1 >= mColumnCount) return;
    const int32_t delta = pixels - record.width;
    record.width = pixels;
    mColumns[column + 1].width -= delta;
    // The share moves by the same amount as the width, so the rounding pixels stay out of the new
    // weights.
    if (column + 1 == mColumnCount - 1) mLastStarShare -= delta;
    bool anyStar = false;
    for (int32_t i = column; i <= column + 1; ++i) {
      double weight = 0;
      if (ListParseWidthExpression(mColumns[i].widthExpression, &weight) == kListWidthStar) {
        anyStar = true;
      } else {
        mColumns[i].widthChanged = 1;
      }
    }
    // Weights are relative, so changing one star means rewriting them all; if neither column is a
    // star, the existing weights still hold.
    if (anyStar) RewriteStarWeights();
  } else {
    record.width = pixels;
    record.widthChanged = 1;
  }
  ListComputeColumnPositions();
  if (mHeaderPresent) ListRebuildHeader();
  // Reported last, when positions and header already show the new width.
  ColumnResized(column);
}

}  // namespace kq
