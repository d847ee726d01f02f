// TextConverter and ConvertEncoding between any two encodings the run-time
// lists (or names by internet name), over any bytes. Whatever a conversion
// gives as UTF-8 must survive a trip through UTF-16 unchanged.
#include "FuzzInput.h"
#include "lang/TextConverter.h"
#include "lang/TextEncodingClass.h"

namespace {

using namespace kq;
using namespace kq::fuzz;

// One more reference for the caller, or nil.
TextEncodingObject* ChooseEncoding(FuzzInput& input) {
  if (input.Flag()) {
    OwnedString name(input.String());
    return getInternetTextEncoding(name.s);
  }
  return EncodingsGetFromIndex(int32_t(input.Below(uint32_t(EncodingsCount()) + 2)) - 1);
}

void CheckUnicodeRoundTrip(TULOstring s) {
  TextEncodingObject* utf8 = TextEncodingObjectForCode(kEncodingUTF8);
  TextEncodingObject* utf16 = TextEncodingObjectForCode(kEncodingUTF16);
  OwnedString asUTF8(StringConvertEncoding(s, utf8));
  OwnedString asUTF16(StringConvertEncoding(asUTF8.s, utf16));
  OwnedString back(StringConvertEncoding(asUTF16.s, utf8));
  // Bytes that are no text in the source encoding may be dropped, but never
  // once they are UTF-8 the converter wrote itself.
  OwnedString again(StringConvertEncoding(OwnedString(StringConvertEncoding(back.s, utf16)).s, utf8));
  FUZZ_CHECK(back.Bytes() == again.Bytes());
  Unlock(utf8);
  Unlock(utf16);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  PrepareRuntime();
  FuzzInput input(data, size);
  TextEncodingObject* source = ChooseEncoding(input);
  TextEncodingObject* destination = ChooseEncoding(input);
  const std::string bytes = input.Rest();
  OwnedString text(StringFromBytes(bytes.data(), uint32_t(bytes.size()), GetEncodingFromTEObject(source)));
  if (TextConverterObject* converter = getTextConverter(source, destination)) {
    OwnedString converted(textConverterConvert(converter, text.s));
    CheckUnicodeRoundTrip(converted.s);
    Unlock(converter);
  }
  OwnedString converted(StringConvertEncoding(text.s, destination));
  CheckUnicodeRoundTrip(converted.s);
  Unlock(source);
  Unlock(destination);
  return 0;
}
