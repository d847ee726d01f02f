/*
 * Turns a double into text by a pattern such as "#,##0.00". FormatNumber picks the section that
 * suits the sign of the value, scans it to count placeholders and apply percent signs, has the
 * magnitude written out as digits, and lets Writer walk the same section again to lay them out.
 * The scan has to finish first, because the digit that the first placeholder stands for depends on
 * the whole section. Both walks step over escapes alike, so a hidden character never counts as a
 * placeholder.
 */
#include <strings.h>

#include "lang/NumberText.h"

namespace kq {
namespace {

struct Pattern {
  const char* bytes;
  size_t size;
  bool utf8;
};

// Bytes of the character at i: a whole UTF-8 sequence in a UTF-8 pattern, else one.
size_t CharSize(const Pattern& pattern, size_t i) {
  size_t size = 1;
  // A lead byte takes its continuation bytes along, stopping at the pattern's end when the
  // sequence is cut short.
  if (pattern.utf8 && static_cast<uint8_t>(pattern.bytes[i]) >= 0xC0) {
    while (i + size < pattern.size && (static_cast<uint8_t>(pattern.bytes[i + size]) & 0xC0) == 0x80) ++size;
  }
  return size;
}

// Index just past a backslash and the character it hides.
size_t SkipEscape(const Pattern& pattern, size_t i) { return i + 1 < pattern.size ? i + 1 + CharSize(pattern, i + 1) : i + 1; }

// The section of the pattern for the value: part of the pattern itself, or
// the pattern that "Scientific" names.
Pattern ChooseSection(const Pattern& pattern, double value) {
  static const char kScientific[] = "-#.000000E+";
  if (pattern.size == 10 && strncasecmp(pattern.bytes, "Scientific", 10) == 0) {
    return {kScientific, sizeof kScientific - 1, pattern.utf8};
  }
  size_t semicolons[2];
  int found = 0;
  for (size_t i = 0; i < pattern.size && found < 2;) {
    if (pattern.bytes[i] == '\\') {
      i = SkipEscape(pattern, i);
      continue;
    }
    if (pattern.bytes[i] == ';') semicolons[found++] = i;
    ++i;
  }
  auto part = [&pattern](size_t begin, size_t end) { return Pattern{pattern.bytes + begin, end - begin, pattern.utf8}; };
  if (found == 0) return pattern;
  // With "#;(#);\z", 7 gives "7", -7 gives "(7)" and 0 gives "z". With a single semicolon zero
  // uses the first section.
  if (value < 0) return part(semicolons[0] + 1, found == 2 ? semicolons[1] : pattern.size);
  if (value == 0 && found == 2) return part(semicolons[1] + 1, pattern.size);
  return part(0, semicolons[0]);
}

struct Layout {
  int32_t integerPlaceholders = 0;
  int32_t decimalPlaceholders = 0;
  bool grouping = false;
  bool exponent = false;
};

// Changes value as well: 0.25 under "0%" becomes 25, and the digits are made from that.
Layout ScanSection(const Pattern& section, double* value) {
  Layout layout;
  bool decimalPart = false;
  for (size_t i = 0; i < section.size;) {
    const char c = section.bytes[i];
    if (c == '\\') {
      i = SkipEscape(section, i);
      continue;
    }
    if ((c == '#' || c == '0') && !layout.exponent) {
      ++(decimalPart ? layout.decimalPlaceholders : layout.integerPlaceholders);
    } else if (c == '.') {
      decimalPart = true;
    } else if (c == '%') {
      *value = Rounded(*value * 100);
    } else if (c == ',') {
      // One unescaped comma anywhere in the section turns grouping on for its integer digits.
      layout.grouping = true;
    } else if (c == 'e' || c == 'E') {
      layout.exponent = true;
    }
    ++i;
  }
  return layout;
}

// The digit text with the positions the output walk needs.
struct Digits {
  std::string text;
  int32_t point;     // index of "." (or of the exponent when there is none)
  int32_t exponent;  // index of "e", or the length without an exponent
  bool exponentForm;
};

Digits MakeDigits(const Layout& layout, double value) {
  Digits digits;
  digits.text = layout.exponent ? NumberToFixedOrExp(false, layout.decimalPlaceholders + 1, value)
                                : NumberToFixedOrExp(true, layout.decimalPlaceholders, value);
  std::string& text = digits.text;
  // Trailing zeros go, so that the placeholders decide: from "2.5" a second decimal "0" writes a
  // zero and "#" nothing. Without decimals the zeros belong to the integer, and 100 must not
  // shrink to 1.
  if (layout.decimalPlaceholders > 0) {
    size_t end = layout.exponent ? text.find('e') : text.size();
    if (end == std::string::npos) end = text.size();
    size_t start = end;
    while (start > 0 && text[start - 1] == '0') --start;
    text.erase(start, end - start);
  }
  const size_t e = text.find('e');
  digits.exponentForm = layout.exponent && e != std::string::npos;
  if (digits.exponentForm) {
    // Completes a bare "e" or sign, so that the exponent has at least one digit.
    if (text.back() == 'e') text += "+0";
    if (text.back() == '+' || text.back() == '-') text += "0";
  }
  digits.exponent = static_cast<int32_t>(digits.exponentForm ? e : text.size());
  const size_t point = text.find('.');
  // Without a point the integer digits run up to the exponent or the end of the text.
  digits.point = point == std::string::npos || static_cast<int32_t>(point) > digits.exponent
                     ? digits.exponent
                     : static_cast<int32_t>(point);
  return digits;
}

// The locale's texts, which stay valid while the locale is unchanged.
struct Separators {
  const char* thousands;
  const char* decimal;
};

Separators ReadSeparators() {
  Separators separators{nullptr, nullptr};
  LocaleNumberSeparatorTexts(&separators.thousands, &separators.decimal);
  return separators;
}

// Builds the output in one walk. It refers to the section, layout and digits, which must outlive
// it, and never resets its state, so a Writer serves for one Write.
class Writer {
 public:
  Writer(const Pattern& section, const Layout& layout, const Digits& digits, bool negative, bool zero)
      : section_(section),
        layout_(layout),
        digits_(digits),
        negative_(negative),
        zero_(zero),
        separators_(ReadSeparators()) {}

  std::string Write() {
    for (size_t i = 0; i < section_.size;) i = WriteAt(i);
    return out_;
  }

 private:
  // Returns the position after what it handled. Commas and characters without a meaning write
  // nothing; literal text needs a backslash.
  size_t WriteAt(size_t i) {
    const char c = section_.bytes[i];
    if (c == '\\') {
      const size_t next = SkipEscape(section_, i);
      out_.append(section_.bytes + i + 1, next - i - 1);
      return next;
    }
    if (c == '#' || c == '0') {
      Placeholder(c == '0');
    } else if (c == '.') {
      if (!decimalPart_) out_ += separators_.decimal;
      decimalPart_ = true;
      n_ = 0;
    } else if (c == '+') {
      // The digits are those of the magnitude, so a negative value shows its sign only through "+"
      // or "-" here.
      if (!zero_) out_ += negative_ ? "-" : "+";
    } else if (c == '-') {
      if (negative_) out_ += "-";
    } else if (c == '%' || c == '(' || c == ')') {
      out_ += c;
    } else if ((c == 'e' || c == 'E') && digits_.exponentForm && !exponentDone_) {
      return Exponent(i);
    }
    return i + 1;
  }

  // Integer placeholders are matched to digits from the right: with four of them and 42, the first
  // two get negative indexes and the last two take "4" and "2".
  void Placeholder(bool zeroFill) {
    if (exponentDone_) return;
    if (decimalPart_) {
      Emit(digits_.point + n_ + 1, zeroFill, false);
    } else if (n_ == 0 && digits_.point > layout_.integerPlaceholders) {
      LeadingDigits();
    } else {
      Emit(digits_.point - (layout_.integerPlaceholders - n_), zeroFill, layout_.grouping);
    }
    ++n_;
  }

  // The digits that have no placeholder of their own come out at the first one.
  void LeadingDigits() {
    // 12345 under "#,##0" has five digits for four placeholders, so the first writes "12" and the
    // others one digit each.
    const int32_t count = digits_.point - layout_.integerPlaceholders + 1;
    for (int32_t index = 0; index < count; ++index) {
      if (index > 0) GroupSeparator(index);
      out_ += digits_.text[index];
    }
    digitEmitted_ = true;
  }

  // A separator goes before a digit when a multiple of three digits is left up to the point: in
  // 12345 that is index 2.
  void GroupSeparator(int32_t index) {
    if (layout_.grouping && (digits_.point - index) % 3 == 0) out_ += separators_.thousands;
  }

  // A position without a digit becomes "0" or nothing. Filled zeros leave digitEmitted_ unset, so
  // no separator directly follows them.
  void Emit(int32_t index, bool zeroFill, bool grouped) {
    const int32_t end = decimalPart_ ? digits_.exponent : digits_.point;
    if (index < 0 || index >= end) {
      if (zeroFill) out_ += '0';
      return;
    }
    if (grouped && digitEmitted_) GroupSeparator(index);
    out_ += digits_.text[index];
    digitEmitted_ = true;
  }

  // "E+" makes sure of a sign, "E-" drops a plus, and with neither the digit text's own sign
  // stays.
  size_t Exponent(size_t i) {
    out_ += section_.bytes[i];
    std::string exponent = digits_.text.substr(digits_.exponent + 1);
    const char sign = i + 1 < section_.size ? section_.bytes[i + 1] : '\0';
    const bool hasSign = !exponent.empty() && (exponent[0] == '+' || exponent[0] == '-');
    if (sign == '+' && !hasSign) exponent.insert(0, "+");
    if (sign == '-' && hasSign && exponent[0] == '+') exponent.erase(0, 1);
    out_ += exponent;
    exponentDone_ = true;
    // The sign is used up here; otherwise WriteAt would write the number's own sign for it.
    return sign == '+' || sign == '-' ? i + 2 : i + 1;
  }

  const Pattern& section_;
  const Layout& layout_;
  const Digits& digits_;
  const bool negative_;
  const bool zero_;
  const Separators separators_;
  std::string out_;
  int32_t n_ = 0;
  bool decimalPart_ = false;
  bool digitEmitted_ = false;
  bool exponentDone_ = false;
};

}  // namespace

TULOstring FormatNumber(double value, TULOstring pattern) {
  const TextEncodingCode encoding = StringEncoding(pattern);
  const Pattern whole{StringCStringConst(&pattern), StringLength(pattern), encoding == kEncodingUTF8};
  const Pattern section = ChooseSection(whole, value);
  const bool negative = value < 0;
  const bool zero = value == 0;
  double magnitude = negative ? -value : value;
  const Layout layout = ScanSection(section, &magnitude);
  const Digits digits = MakeDigits(layout, magnitude);
  const std::string text = Writer(section, layout, digits, negative, zero).Write();
  return StringFromBytes(text.data(), static_cast<uint32_t>(text.size()), encoding);
}

TULOstring StringFormat(double value, TULOstring pattern) { return FormatNumber(value, pattern); }

}  // namespace kq
