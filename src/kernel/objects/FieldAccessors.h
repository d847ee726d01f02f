// Property accessors shared by every class whose properties are plain fields:
// the property entry passes the field's byte offset as the parameter.
#pragma once

#include <cstdint>

#include "kernel/objects/RuntimeObject.h"
#include "kernel/containers/Array.h"

namespace kq {

// Exported.
int32_t byteGetter(RuntimeObjectHeader* object, uint32_t offset);
// Keeps the low eight bits only, so 256 is stored as 0.
void byteSetter(RuntimeObjectHeader* object, uint32_t offset, int32_t value);
// Sign-extends the stored byte: test the result against zero, not against 1.
int32_t boolGetter(RuntimeObjectHeader* object, uint32_t offset);
void boolSetter(RuntimeObjectHeader* object, uint32_t offset, int32_t value);
int32_t shortGetter(RuntimeObjectHeader* object, uint32_t offset);
// Keeps the low sixteen bits only, so 65537 is stored as 1.
void shortSetter(RuntimeObjectHeader* object, uint32_t offset, int32_t value);
int32_t intGetter(RuntimeObjectHeader* object, uint32_t offset);
void intSetter(RuntimeObjectHeader* object, uint32_t offset, int32_t value);
// Eight bytes are moved, so the offset must name a field of that full width.
int64_t int64Getter(RuntimeObjectHeader* object, uint32_t offset);
void int64Setter(RuntimeObjectHeader* object, uint32_t offset, int64_t value);
float singleGetter(RuntimeObjectHeader* object, uint32_t offset);
void singleSetter(RuntimeObjectHeader* object, uint32_t offset, float value);
double doubleGetter(RuntimeObjectHeader* object, uint32_t offset);
void doubleSetter(RuntimeObjectHeader* object, uint32_t offset, double value);
// The result carries a reference that the caller must release; the same holds for the array and
// string getters below.
RuntimeObjectHeader* objGetter(RuntimeObjectHeader* object, uint32_t offset);
// The field takes its own reference to the value, so the caller keeps the one it had.
void objSetter(RuntimeObjectHeader* object, uint32_t offset, RuntimeObjectHeader* value);
Array* arrayGetter(RuntimeObjectHeader* object, uint32_t offset);
void arraySetter(RuntimeObjectHeader* object, uint32_t offset, Array* value);
TULOstring stringGetter(RuntimeObjectHeader* object, uint32_t offset);
void stringSetter(RuntimeObjectHeader* object, uint32_t offset, TULOstring value);
// Returns nil when object and offset add up to zero; otherwise it behaves as stringGetter.
TULOstring StringToSSGetter(RuntimeObjectHeader* object, uint32_t offset);
// Replaces the field's string through StringAssign, where stringSetter does the counting itself.
void SSToStringSetter(RuntimeObjectHeader* object, uint32_t offset, TULOstring value);

}  // namespace kq
