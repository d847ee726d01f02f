// Setting many properties at once from one string of records, each a
// property's name and its value in the form its type gives; compiled code
// sets a control's designed properties this way.
#include <cstring>
#include <string>

#include "kernel/exceptions/RuntimeAssert.h"
#include "kernel/objects/RuntimeClass.h"
#include "kernel/strings/TextEncoding.h"
#include "ui/ControlClass.h"
#include "ui/ControlWindow.h"

namespace kq {
namespace {

using IntSetter = void (*)(RuntimeObjectHeader* object, uint32_t parameter, uint32_t value);
using DoubleSetter = void (*)(RuntimeObjectHeader* object, uint32_t parameter, double value);
using StringSetter = void (*)(RuntimeObjectHeader* object, uint32_t parameter, TULOstring value);

class Reader {
 public:
  Reader(const uint8_t* bytes, uint32_t length) : mAt(bytes), mEnd(bytes + length) {}

  bool AtEnd() const { return mAt >= mEnd; }
  bool Has(uint32_t n) const { return static_cast<uint32_t>(mEnd - mAt) >= n; }

  // The name up to a space or NUL, which is skipped.
  std::string Name() {
    const uint8_t* start = mAt;
    while (mAt < mEnd && *mAt != ' ' && *mAt != 0) ++mAt;
    std::string name(reinterpret_cast<const char*>(start), static_cast<size_t>(mAt - start));
    if (mAt < mEnd) ++mAt;
    return name;
  }

  uint32_t BigEndian(uint32_t n) {
    uint32_t value = 0;
    for (uint32_t i = 0; i < n; ++i) value = (value << 8) | *mAt++;
    return value;
  }

  const uint8_t* Take(uint32_t n) {
    const uint8_t* start = mAt;
    mAt += n;
    return start;
  }

 private:
  const uint8_t* mAt;
  const uint8_t* mEnd;
};

const RuntimePropertyEntry* FindProperty(RuntimeObjectHeader* object, TULOstring name) {
  for (RuntimeClass* c = object->classPtr; c; c = c->super) {
    for (uint32_t i = 0; i < c->properties.count; ++i) {
      if (StringCompareNoCase(c->properties.items[i].name, name) == 0) return &c->properties.items[i];
    }
  }
  return nullptr;
}

void Report(int line, const char* condition, const std::string& message) {
  ReportFailure(kControlSource, line, condition, message.c_str());
}

// Applies one value; false when the data ends or its type is unknown.
bool SetValue(RuntimeObjectHeader* object, const RuntimePropertyEntry& property, Reader& data) {
  const char* type = StringCStringConst(&property.signature);
  const auto setInt = reinterpret_cast<IntSetter>(property.setter);
  // The Double's signature is "f8"; a plain "f" is 32 bits.
  const char letter = std::strcmp(type, "f8") == 0 ? 'd' : type[0];
  switch (letter) {
    case 'b':
      if (!data.Has(1)) return false;
      setInt(object, property.parameter, data.BigEndian(1) != 0);
      return true;
    case 'c':
      if (!data.Has(3)) return false;
      setInt(object, property.parameter, data.BigEndian(3));
      return true;
    case 'f':
    case 'i':
      if (!data.Has(4)) return false;
      setInt(object, property.parameter, data.BigEndian(4));
      return true;
    case 'd': {
      if (!data.Has(8)) return false;
      const uint64_t bits = (static_cast<uint64_t>(data.BigEndian(4)) << 32) | data.BigEndian(4);
      double value;
      std::memcpy(&value, &bits, sizeof value);
      reinterpret_cast<DoubleSetter>(property.setter)(object, property.parameter, value);
      return true;
    }
    case 's': {
      if (!data.Has(4)) return false;
      const uint32_t length = data.BigEndian(4);
      if (!data.Has(length)) return false;
      TULOstring text = StringFromBytes(data.Take(length), length, kEncodingUTF8);
      reinterpret_cast<StringSetter>(property.setter)(object, property.parameter, text);
      StringRelease(text);
      return true;
    }
    default: Report(__LINE__, "false", "Illegal type in mass property input."); return false;
  }
}

}  // namespace

// A record that cannot be applied ends the processing: the length of its
// value is unknown.
void RuntimeMassPropertySetter(RuntimeObjectHeader* object, TULOstring data) {
  if (!object || !data) return;
  Reader reader(StringBytes(&data), StringLength(data));
  while (!reader.AtEnd()) {
    const std::string name = reader.Name();
    TULOstring key = StringFromBytes(name.data(), static_cast<uint32_t>(name.size()), kEncodingUTF8);
    const RuntimePropertyEntry* property = FindProperty(object, key);
    StringRelease(key);
    if (!property) {
      Report(__LINE__, "destProperty", "Could not find property " + name);
      return;
    }
    if (!property->setter) {
      Report(__LINE__, "destProperty->setter", "Assignment to read-only property " + name);
      return;
    }
    if (!SetValue(object, *property, reader)) return;
  }
}

}  // namespace kq
