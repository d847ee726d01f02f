// Conversion of strings between text encodings through iconv, and the rules
// that bring two strings to one encoding before they are joined or compared.
#pragma once

#include "kernel/strings/StringRecord.h"

namespace kq {

TULOstring ConvertStringEncoding(TULOstring source, TextEncodingCode target);
// source converted to target with nothing lost, one reference in *converted; false, with
// *converted nil, when target cannot hold a character of source. Text of no stated encoding,
// or no stated target, is taken as it stands.
bool ConvertStringEncodingExactly(TULOstring source, TextEncodingCode target, TULOstring* converted);
// Encodings in which ASCII text has the same bytes, so a conversion only relabels.
bool HoldsASCIIUnchanged(TextEncodingCode target);
StringRecord* IconvConvertString(StringRecord* source, TextEncodingCode from, TextEncodingCode to);
const char* IconvNameForEncoding(TextEncodingCode code);
TextEncodingCode TextEncodingsCompatible(TextEncodingCode a, TextEncodingCode b, bool allowConversion);
TextEncodingCode CompareStringsAcrossEncodings(TULOstring* s1, TULOstring* s2);
TULOstring ConvertStringToSystemEncoding(TULOstring s);
TextEncodingCode SystemTextEncoding();
TextEncodingCode DefaultTextEncoding();
TextEncodingCode TextEncodingForName(TULOstring name);
void TextEncodingSplit(TextEncodingCode code, uint32_t* base, uint32_t* variant, uint32_t* format);
StringRecord* SwapUTF16Units(StringRecord* s);

}  // namespace kq
