// Reading a property of a run-time object by name from a plug-in, in the
// plug-in's type: the property's getter is called and its value converted; a
// class without such a property may have a method of that name that returns
// the value ("Width() As Integer"); and a Variant answers its conversions as
// pseudo-properties ("Value", "IntegerValue", "Type" and the like).
// Every one answers true when out received the value; a nil out is false.
#pragma once

#include <cstdint>

#include "kernel/objects/RuntimeObject.h"
#include "kernel/strings/StringRecord.h"

namespace kq {

// Exported.
bool TULOGetPropValueInt(RuntimeObjectHeader* object, const char* name, int32_t* out);
bool TULOGetPropValueInt8(RuntimeObjectHeader* object, const char* name, int8_t* out);
// Also under the name TULOGetPropValueBool.
bool TULOGetPropValueUInt8(RuntimeObjectHeader* object, const char* name, uint8_t* out);
bool TULOGetPropValueInt16(RuntimeObjectHeader* object, const char* name, int16_t* out);
bool TULOGetPropValueUInt16(RuntimeObjectHeader* object, const char* name, uint16_t* out);
bool TULOGetPropValueUInt32(RuntimeObjectHeader* object, const char* name, uint32_t* out);
bool TULOGetPropValueInt64(RuntimeObjectHeader* object, const char* name, int64_t* out);
bool TULOGetPropValueUInt64(RuntimeObjectHeader* object, const char* name, uint64_t* out);
bool TULOGetPropValueSingle(RuntimeObjectHeader* object, const char* name, float* out);
bool TULOGetPropValueDouble(RuntimeObjectHeader* object, const char* name, double* out);
// Only a property of exactly that type; the string as the getter gives it.
bool TULOGetPropValueString(RuntimeObjectHeader* object, const char* name, TULOstring* out);
bool TULOGetPropValueCString(RuntimeObjectHeader* object, const char* name, void** out);
bool TULOGetPropValueWString(RuntimeObjectHeader* object, const char* name, void** out);
bool TULOGetPropValuePString(RuntimeObjectHeader* object, const char* name, void** out);
bool TULOGetPropValueCFStringRef(RuntimeObjectHeader* object, const char* name, void** out);
bool TULOGetPropValuePtr(RuntimeObjectHeader* object, const char* name, void** out);
bool TULOGetPropValueOSType(RuntimeObjectHeader* object, const char* name, uint32_t* out);
// A property of a class or interface type; "Value" and "ObjectValue" give the
// object itself with one more reference.
bool TULOGetPropValueObject(RuntimeObjectHeader* object, const char* name, RuntimeObjectHeader** out);

}  // namespace kq
