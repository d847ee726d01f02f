// Writing a property of a run-time object by name from a plug-in, in the
// plug-in's type: the value is converted to the property's type and handed to
// the property's setter; a class without such a property may have a method
// of that name that takes the value ("Width(Assigns v As Integer)").
// Every one answers true when the value was written.
#pragma once

#include <cstdint>

#include "kernel/objects/RuntimeObject.h"
#include "kernel/strings/StringRecord.h"

namespace kq {

// Exported.
bool TULOSetPropValueInt(RuntimeObjectHeader* object, const char* name, int32_t value);
bool TULOSetPropValueInt8(RuntimeObjectHeader* object, const char* name, int8_t value);
// Also under the name TULOSetPropValueBoolean.
bool TULOSetPropValueUInt8(RuntimeObjectHeader* object, const char* name, uint8_t value);
bool TULOSetPropValueInt16(RuntimeObjectHeader* object, const char* name, int16_t value);
bool TULOSetPropValueUInt16(RuntimeObjectHeader* object, const char* name, uint16_t value);
bool TULOSetPropValueUInt32(RuntimeObjectHeader* object, const char* name, uint32_t value);
bool TULOSetPropValueInt64(RuntimeObjectHeader* object, const char* name, int64_t value);
bool TULOSetPropValueUInt64(RuntimeObjectHeader* object, const char* name, uint64_t value);
bool TULOSetPropValueSingle(RuntimeObjectHeader* object, const char* name, float value);
bool TULOSetPropValueDouble(RuntimeObjectHeader* object, const char* name, double value);
// Only a String property.
bool TULOSetPropValueString(RuntimeObjectHeader* object, const char* name, TULOstring value);
// Only a property of exactly that type.
bool TULOSetPropValueCString(RuntimeObjectHeader* object, const char* name, void* value);
bool TULOSetPropValueWString(RuntimeObjectHeader* object, const char* name, void* value);
bool TULOSetPropValuePtr(RuntimeObjectHeader* object, const char* name, void* value);
bool TULOSetPropValueCFStringRef(RuntimeObjectHeader* object, const char* name, void* value);
// A property of a class or interface type: nil always, else an object of that
// class, a subclass, a class implementing that interface, or any for "Object".
bool TULOSetPropValueObject(RuntimeObjectHeader* object, const char* name, RuntimeObjectHeader* value);

}  // namespace kq
