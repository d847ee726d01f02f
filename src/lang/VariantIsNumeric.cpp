// IsNumeric: numbers are, and so is text that reads wholly as a number once
// the locale's separators are taken out.
#include <cstring>
#include <string>

#include "kernel/exceptions/ExceptionRaise.h"
#include "lang/NumberText.h"
#include "lang/Variant.h"
#include "lang/VariantConvert.h"
#include "lang/VariantOperators.h"

namespace kq {
namespace {

// Decides from the VarType whether a variant is numeric: number types are at once, while text
// types go to TextIsNumeric. There the text is copied out as UTF-8, checked for special values,
// stripped of the locale's separators and given to the number parser. A conversion that raises
// makes the answer false.
constexpr int32_t kFirstNonNumericCode = 27;

std::string BytesOf(TULOstring s) { return std::string(StringCStringConst(&s), StringLength(s)); }

bool EqualsNoCase(const std::string& text, const char* word) {
  return text.size() == std::strlen(word) && strncasecmp(text.data(), word, text.size()) == 0;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// "NaN", "Inf", and either followed by a three-digit code in parentheses.
bool IsSpecialValue(const std::string& text) {
  // The length picks the form: three characters for "NaN", eight for one like "NaN(123)".
  if (text.size() == 3) return EqualsNoCase(text, "NaN") || EqualsNoCase(text, "Inf");
  if (text.size() != 8) return false;
  const std::string head = text.substr(0, 3);
  return (EqualsNoCase(head, "NaN") || EqualsNoCase(head, "Inf")) && text[3] == '(' && IsDigit(text[4]) &&
         IsDigit(text[5]) && IsDigit(text[6]) && text[7] == ')';
}

void ReplaceEvery(std::string& text, const std::string& find, const std::string& replacement) {
  // An empty search text would match at every position.
  if (find.empty()) return;
  // The search resumes after the inserted text, so replacing "." with "." still moves on and ends.
  for (size_t at = text.find(find); at != std::string::npos; at = text.find(find, at + replacement.size())) {
    text.replace(at, find.size(), replacement);
  }
}

bool ParsesWhole(const std::string& text) {
  TULOstring s = StringFromBytes(text.data(), static_cast<uint32_t>(text.size()), kEncodingUTF8);
  bool error = false;
  StringParseNumber(s, &error);
  StringRelease(s);
  return !error;
}

bool TextIsNumeric(RuntimeObjectHeader* v) {
  // The watch must exist before the conversion for a raise in it to be noticed.
  const RaiseWatch watch;
  TULOstring converted = VariantToString(v);
  TULOstring utf8 = StringToUTF8(converted);
  std::string text = BytesOf(utf8);
  StringRelease(utf8);
  StringRelease(converted);
  if (watch.Raised() || text.empty()) return false;
  if (IsSpecialValue(text)) return true;
  TULOstring thousands = nullptr;
  TULOstring decimal = nullptr;
  LocaleSeparators(&thousands, &decimal, nullptr, nullptr);
  const std::string thousandsText = BytesOf(thousands);
  const std::string decimalText = BytesOf(decimal);
  StringRelease(thousands);
  StringRelease(decimal);
  // A leading thousands separator is refused before the separators are removed: with a comma,
  // ",123" is not numeric though "1,234" is.
  if (!thousandsText.empty() && text.compare(0, thousandsText.size(), thousandsText) == 0) return false;
  // Thousands separators go first. Where they are dots and the decimal point is a comma, "1.234,5"
  // becomes "1234,5" and then "1234.5"; the other order would remove the decimal point too.
  ReplaceEvery(text, thousandsText, "");
  ReplaceEvery(text, decimalText, ".");
  return ParsesWhole(text);
}

}  // namespace

bool RuntimeIsNumeric(RuntimeObjectHeader* v) {
  if (!v) return false;
  const int32_t type = VarType(v);
  // Codes from 27 up are refused here, whatever the switch below lists.
  if (type >= kFirstNonNumericCode) return false;
  switch (type) {
    case kVarTypeInt32:
    case kVarTypeInt64:
    case kVarTypeSingle:
    case kVarTypeDouble:
    case kVarTypeCurrency:
    case 17:
    case kVarTypeOSType:
    case kVarTypePtr:
      return true;
    case kVarTypeString:
    case kVarTypeCString:
    case kVarTypeWString:
    case kVarTypePString:
    case kVarTypeCFStringRef:
      return TextIsNumeric(v);
    default:
      return false;
  }
}

}  // namespace kq
