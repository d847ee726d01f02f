// The operators of the language when an operand is a variant, and the hash
// and equality that Dictionary keys use. A two-operand operator finds the
// common type of the operands' VarType codes, converts both to it and boxes
// the result in a new variant whose reference the caller owns.
#pragma once

#include <cstdint>

#include "kernel/objects/RuntimeObject.h"

namespace kq {

// The operands have no common type.
constexpr int32_t kNoCommonType = -1;

// The common type of two VarType codes; codes outside the table are reported
// and give kNoCommonType.
int32_t VariantResultType(int32_t a, int32_t b);
// The common type of two variants: 0 when either is nil.
int32_t VariantResultTypeOf(RuntimeObjectHeader* a, RuntimeObjectHeader* b);

// Exported arithmetic. Nil operands raise NilObjectException (Modulo reads
// nil as 0); operands without a conversion to the common type raise
// TypeMismatchException.
RuntimeObjectHeader* VariantAdd(RuntimeObjectHeader* a, RuntimeObjectHeader* b);
RuntimeObjectHeader* VariantAddRight(RuntimeObjectHeader* a, RuntimeObjectHeader* b);
RuntimeObjectHeader* VariantSubtract(RuntimeObjectHeader* a, RuntimeObjectHeader* b);
RuntimeObjectHeader* VariantSubtractRight(RuntimeObjectHeader* a, RuntimeObjectHeader* b);
RuntimeObjectHeader* VariantMultiply(RuntimeObjectHeader* a, RuntimeObjectHeader* b);
RuntimeObjectHeader* VariantDivide(RuntimeObjectHeader* a, RuntimeObjectHeader* b);
RuntimeObjectHeader* VariantDivideRight(RuntimeObjectHeader* a, RuntimeObjectHeader* b);
// Integer division and Mod by zero give 0; the one overflowing quotient gives the dividend.
RuntimeObjectHeader* VariantIntegerDivide(RuntimeObjectHeader* a, RuntimeObjectHeader* b);
RuntimeObjectHeader* VariantIntegerDivideRight(RuntimeObjectHeader* a, RuntimeObjectHeader* b);
RuntimeObjectHeader* VariantModulo(RuntimeObjectHeader* a, RuntimeObjectHeader* b);
RuntimeObjectHeader* VariantModuloRight(RuntimeObjectHeader* a, RuntimeObjectHeader* b);
RuntimeObjectHeader* VariantPower(RuntimeObjectHeader* a, RuntimeObjectHeader* b);
RuntimeObjectHeader* VariantPowerRight(RuntimeObjectHeader* a, RuntimeObjectHeader* b);

// Exported logic: bitwise on integers, else logical on Booleans.
RuntimeObjectHeader* VariantAnd(RuntimeObjectHeader* a, RuntimeObjectHeader* b);
RuntimeObjectHeader* VariantOr(RuntimeObjectHeader* a, RuntimeObjectHeader* b);
RuntimeObjectHeader* VariantXOr(RuntimeObjectHeader* a, RuntimeObjectHeader* b);
RuntimeObjectHeader* VariantNegate(RuntimeObjectHeader* a);
RuntimeObjectHeader* VariantNot(RuntimeObjectHeader* a);

// Exported. -1, 0 or 1; nil sorts after everything.
int32_t VariantCompare(RuntimeObjectHeader* a, RuntimeObjectHeader* b);
bool VariantEqual(RuntimeObjectHeader* a, RuntimeObjectHeader* b);
// Exported. Variants that VariantEqual calls equal hash alike within each
// family: numbers, texts, dates and objects.
int32_t VariantHash(RuntimeObjectHeader* v);
bool RuntimeIsNumeric(RuntimeObjectHeader* v);

}  // namespace kq
