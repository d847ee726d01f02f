// Str and CStr of a variant. CStr writes fractional numbers with the locale's
// decimal point, where Str always uses ".".
#include <clocale>
#include <string>

#include "lang/NumberText.h"
#include "lang/Variant.h"
#include "lang/VariantConvert.h"

namespace kq {
namespace {

// Turns a variant into text for Str and CStr. Str hands the variant straight to VariantToString;
// CStr does so too, except that Single, Double and Currency are converted to a Double, written
// with a dot, and given the locale's decimal point.
bool IsFractional(RuntimeObjectHeader* v) {
  const int32_t type = VarType(v);
  return type == kVarTypeSingle || type == kVarTypeDouble || type == kVarTypeCurrency;
}

std::string LocaleDecimalPoint() {
  const lconv* locale = std::localeconv();
  // A missing or empty decimal point falls back to the dot.
  return locale && locale->decimal_point && *locale->decimal_point ? locale->decimal_point : ".";
}

TULOstring LocalizedNumberText(double value) {
  TULOstring dotted = DoubleToString(value, -1, 7);
  std::string text(StringCStringConst(&dotted), StringLength(dotted));
  StringRelease(dotted);
  // With a decimal comma "1.5" becomes "1,5"; text without a dot is left as it is.
  const size_t dot = text.find('.');
  if (dot != std::string::npos) text.replace(dot, 1, LocaleDecimalPoint());
  return StringFromBytes(text.data(), static_cast<uint32_t>(text.size()), kEncodingUTF8);
}

}  // namespace

TULOstring StringStrVariant(RuntimeObjectHeader* v) { return VariantToString(v); }

TULOstring runCStr(RuntimeObjectHeader* v) {
  if (!v) return nullptr;
  if (IsFractional(v)) return LocalizedNumberText(VariantToDouble(v));
  return VariantToString(v);
}

}  // namespace kq
