/*
 * Makes converter objects and converts strings with them. Both encoding codes are worked out when
 * the converter is made, so it keeps no link to the encoding objects and a later change to them
 * has no effect on it.
 */
#include "lang/TextConverter.h"

#include "kernel/strings/TextEncoding.h"

namespace kq {
namespace {

// Built from base and format, so a Unicode object converts in its own form.
TextEncodingCode ConverterCode(const TextEncodingObject* encoding) {
  return TextEncodingCodeOfFields(encoding->base, encoding->format);
}

}  // namespace

TextConverterObject* getTextConverter(TextEncodingObject* source, TextEncodingObject* destination) {
  if (!source || !destination) return nullptr;
  auto* converter =
      reinterpret_cast<TextConverterObject*>(ObjectDefinitionNewInstance(TextConverterClassDefinition()));
  if (!converter) return nullptr;
  converter->source = ConverterCode(source);
  converter->destination = ConverterCode(destination);
  return converter;
}

TULOstring textConverterConvert(TextConverterObject* converter, TULOstring s) {
  if (!converter || !s) return nullptr;
  if (converter->source == converter->destination) {
    if (s->encoding == converter->destination) return StringShare(s);
    // With equal codes no conversion is needed, but the string's own tag differs, so the same
    // bytes go into a new string tagged with the destination.
    return StringFromBytes(StringBytes(&s), s->length, converter->destination);
  }
  return IconvConvertString(s, converter->source, converter->destination);
}

void textConverterClear(TextConverterObject*) {}

void textConverterDestructor(TextConverterObject*) {}

}  // namespace kq
