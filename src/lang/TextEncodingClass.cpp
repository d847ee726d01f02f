/*
 * Makes text encoding objects and uses them to read, retag and convert the encoding of strings. An
 * encoding is known by one code, which is either split into base, variant and format or worked out
 * from base and format. Objects asked for by code are shared through a map, while those made from
 * fields or a font name are new each time, so equality goes by code.
 */
#include "lang/TextEncodingClass.h"

#include "kernel/containers/IntMap.h"
#include "kernel/strings/TextEncoding.h"

namespace kq {
namespace {

struct UnicodeFormatCode {
  uint32_t format;
  TextEncodingCode code;
};

constexpr UnicodeFormatCode kFormatCodes[] = {
    {2, kEncodingUTF8},    {3, kEncodingUTF32},   {4, kEncodingUTF16BE},
    {5, kEncodingUTF16LE}, {6, kEncodingUTF32BE}, {7, kEncodingUTF32LE},
};

// Holds the one reference of each shared object for the rest of the process.
IntMap<TextEncodingObject*>& SharedObjects() {
  static IntMap<TextEncodingObject*> objects;
  return objects;
}

TextEncodingObject* NewObjectForCode(TextEncodingCode code) {
  uint32_t base, variant, format;
  TextEncodingSplit(code, &base, &variant, &format);
  return NewTextEncodingObject(code, base, variant, format);
}

// A nil object counts as kEncodingUnspecified, so the string functions below accept nil as an
// encoding.
TextEncodingCode CodeOf(const TextEncodingObject* encoding) {
  return encoding ? encoding->code : kEncodingUnspecified;
}

}  // namespace

TextEncodingObject* NewTextEncodingObject(TextEncodingCode code, uint32_t base, uint32_t variant, uint32_t format) {
  auto* object = reinterpret_cast<TextEncodingObject*>(ObjectDefinitionNewInstance(TextEncodingClassDefinition()));
  if (!object) return nullptr;
  object->base = base;
  object->variant = variant;
  object->format = format;
  object->made = 1;
  object->code = code;
  return object;
}

TextEncodingObject* TextEncodingObjectForCode(TextEncodingCode code) {
  if (code == kEncodingUnspecified) return nullptr;
  TextEncodingObject* object = nullptr;
  if (!SharedObjects().Lookup(code, &object)) {
    object = NewObjectForCode(code);
    if (!object) return nullptr;
    // The reference a new object is made with stays with the map; the lock below adds one for the
    // caller, on a hit as on a miss.
    SharedObjects().Set(code, object);
  }
  RuntimeLockObject(&object->header);
  return object;
}

// Only kEncodingUTF16 as base looks at the format: format 4 gives kEncodingUTF16BE, and a format
// not in the table gives kEncodingUTF16. Any other base is itself the code.
TextEncodingCode TextEncodingCodeOfFields(uint32_t base, uint32_t format) {
  if (base != kEncodingUTF16) return base;
  for (const UnicodeFormatCode& entry : kFormatCodes) {
    if (entry.format == format) return entry.code;
  }
  return kEncodingUTF16;
}

TextEncodingObject* getTextEncoding(uint32_t base, uint32_t variant, uint32_t format) {
  return NewTextEncodingObject(TextEncodingCodeOfFields(base, format), base, variant, format);
}

TextEncodingObject* getFontTextEncoding(TULOstring fontName) {
  const TextEncodingCode code = TextEncodingForName(fontName);
  return code == kEncodingUnspecified ? nullptr : NewObjectForCode(code);
}

TextEncodingObject* getInternetTextEncoding(TULOstring) { return nullptr; }

TextEncodingObject* StringGetEncoding(TULOstring s) { return TextEncodingObjectForCode(StringEncoding(s)); }

// Changes the tag only: the same bytes go into a new string and s itself keeps its encoding.
// StringConvertEncoding is the one that rewrites the bytes.
TULOstring StringSetEncoding(TULOstring s, TextEncodingObject* encoding) {
  const TextEncodingCode code = CodeOf(encoding);
  if (!s || s->encoding == code) return StringShare(s);
  return StringFromBytes(StringBytes(&s), s->length, code);
}

TULOstring StringConvertEncoding(TULOstring s, TextEncodingObject* encoding) {
  const TextEncodingCode code = CodeOf(encoding);
  // A nil string, or one already in the wanted encoding, is shared instead of converted.
  if (!s || s->encoding == code) return StringShare(s);
  return ConvertStringEncoding(s, code);
}

TextEncodingCode GetEncodingFromTEObject(TextEncodingObject* encoding) { return CodeOf(encoding); }

bool TextEncodingEquals(TextEncodingObject* a, TextEncodingObject* b) {
  // Also makes two nil objects equal; past this line a single nil is unequal to any object.
  if (a == b) return true;
  return a && b && a->code == b->code;
}

uint32_t textEncodingBaseGetter(TextEncodingObject* encoding, uint32_t) { return encoding ? encoding->base : 0; }

uint32_t textEncodingVariantGetter(TextEncodingObject* encoding, uint32_t) {
  return encoding ? encoding->variant : 0;
}

uint32_t textEncodingFormatGetter(TextEncodingObject* encoding, uint32_t) { return encoding ? encoding->format : 0; }

}  // namespace kq
