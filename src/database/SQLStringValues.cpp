/*
 * Turns a string handle into bytes that outlive it, and back again. The keeping side writes an
 * encoding code and then the text, with no length between them; the making side reads the same
 * layout, so the two must change together.
 */
#include "database/SQLStringValues.h"

#include <cstring>

#include "database/DatabaseEngineRecords.h"
#include "kernel/strings/ExportedStrings.h"
#include "kernel/strings/TextEncoding.h"
#include "kernel/strings/TextEncodingCodes.h"

namespace kq {

void SQLKeepStringHandle(const void* bytes, uint32_t length, SQLValue* value) {
  value->type = kDBStringHandle;
  // The append adds to what is there, so a reused value is emptied first.
  value->bytes.clear();
  SQLAppendStringHandle(bytes, length, &value->bytes);
}

namespace {

// The string in UTF-8, shared when it is already, or when its encoding is
// unknown or its bytes do not convert.
TULOstring InUTF8(TULOstring handle) {
  const TextEncodingCode encoding = StringEncoding(handle);
  if (encoding == kEncodingUTF8 || encoding == kEncodingASCII || encoding == kEncodingUnspecified)
    return StringShare(handle);
  return IconvConvertString(handle, encoding, kEncodingUTF8);
}

}  // namespace

void SQLAppendStringHandle(const void* bytes, uint32_t length, std::string* to) {
  TULOstring handle = nullptr;
  if (!bytes || length < sizeof handle) return;
  std::memcpy(&handle, bytes, sizeof handle);
  if (!handle) return;
  TULOstring text = InUTF8(handle);
  // Taken from the converted text, as the handle's own encoding may differ.
  const TextEncodingCode encoding = StringEncoding(text);
  // Written even for an empty text, which so stays distinct from a nil handle.
  to->append(reinterpret_cast<const char*>(&encoding), sizeof encoding);
  to->append(reinterpret_cast<const char*>(StringBytes(&text)), StringLength(text));
  StringRelease(text);
}

TULOstring SQLStringOfValue(const SQLValueView& value) {
  TextEncodingCode encoding = 0;
  if (value.bytes.size() < sizeof encoding) return nullptr;
  std::memcpy(&encoding, value.bytes.data(), sizeof encoding);
  return StringFromBytes(value.bytes.data() + sizeof encoding, static_cast<uint32_t>(value.bytes.size() - sizeof encoding),
                         encoding);
}

void SQLHandOutValue(const SQLValueView& value, TULOstring* string, const void** bytes, uint8_t* type,
                     uint32_t* length) {
  *type = value.type;
  if (value.type == kDBStringHandle) {
    // A filled slot is reused, so it must be nil again for another value; *bytes then points at
    // the slot itself, which has to outlive its use.
    if (!*string) *string = SQLStringOfValue(value);
    *bytes = string;
    *length = sizeof(TULOstring);
    return;
  }
  *bytes = value.bytes.data();
  *length = static_cast<uint32_t>(value.bytes.size());
}

void SQLReleaseStrings(std::vector<TULOstring>* strings) {
  for (TULOstring string : *strings) RuntimeUnlockString(string);
  // A second call then releases nothing twice.
  strings->clear();
}

}  // namespace kq
