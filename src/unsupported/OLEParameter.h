// The OLEParameter class: one parameter of an OLE call. It only keeps what it
// is given, as no call can be made with it on Linux.
#pragma once

#include <cstddef>
#include <cstdint>

#include "kernel/containers/Array.h"
#include "kernel/objects/ClassDefinition.h"
#include "kernel/objects/RuntimeObject.h"

namespace kq {

struct OLEParameterRecord {
  RuntimeObjectHeader header;
  uint8_t passByref;
  uint8_t isArray;  // whether ValueArray was set last
  int32_t position;
  int32_t type;
  RuntimeObjectHeader* value;  // a Variant; held
  Array* valueArray;           // held
};
static_assert(sizeof(OLEParameterRecord) == 44 && offsetof(OLEParameterRecord, passByref) == 24 &&
                  offsetof(OLEParameterRecord, isArray) == 25 && offsetof(OLEParameterRecord, position) == 28 &&
                  offsetof(OLEParameterRecord, type) == 32 && offsetof(OLEParameterRecord, value) == 36 &&
                  offsetof(OLEParameterRecord, valueArray) == 40,
              "OLEParameter instance");

ObjectDefinition* OLEParameterClassDefinition();

// Exported.
void OLEParameterDestructor(RuntimeObjectHeader* parameter);
RuntimeObjectHeader* OLEParameterValueGetter(RuntimeObjectHeader* parameter, int32_t param);
void OLEParameterValueSetter(RuntimeObjectHeader* parameter, int32_t param, RuntimeObjectHeader* value);
void OLEParameterValueArraySetter(RuntimeObjectHeader* parameter, int32_t param, Array* values);

}  // namespace kq
