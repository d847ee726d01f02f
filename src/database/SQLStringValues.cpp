#include "database/SQLStringValues.h"

#include <cstring>

#include "database/DatabaseEngineRecords.h"

namespace kq {

void SQLKeepStringHandle(const void* bytes, uint32_t length, SQLValue* value) {
  value->type = kDBStringHandle;
  value->bytes.clear();
  SQLAppendStringHandle(bytes, length, &value->bytes);
}

void SQLAppendStringHandle(const void* bytes, uint32_t length, std::string* to) {
  TULOstring handle = nullptr;
  if (!bytes || length < sizeof handle) return;
  std::memcpy(&handle, bytes, sizeof handle);
  if (!handle) return;
  const TextEncodingCode encoding = StringEncoding(handle);
  to->append(reinterpret_cast<const char*>(&encoding), sizeof encoding);
  to->append(reinterpret_cast<const char*>(StringBytes(&handle)), StringLength(handle));
}

TULOstring SQLStringOfValue(const SQLValueView& value) {
  TextEncodingCode encoding = 0;
  if (value.bytes.size() < sizeof encoding) return nullptr;
  std::memcpy(&encoding, value.bytes.data(), sizeof encoding);
  return StringFromBytes(value.bytes.data() + sizeof encoding, static_cast<uint32_t>(value.bytes.size() - sizeof encoding),
                         encoding);
}

}  // namespace kq
