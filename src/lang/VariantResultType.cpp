// The common type of two variants' VarType codes, as data.
#include "kernel/exceptions/RuntimeAssert.h"
#include "lang/Variant.h"
#include "lang/VariantOperators.h"

namespace kq {
namespace {

const char kSourcePath[] = "../Common/variant";

// Both axes of the table have this length, and the last index, 19, also appears in the condition
// texts that CheckCode reports.
constexpr int32_t kCodes = 20;

// The rows and columns of the table, in order. Codes 1 and 17 belong to no
// variant but the table answers for them.
constexpr int32_t kRowCodes[kCodes] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 11, 16, 17, 18, 19, 20, 21, 22, 23, 26, 36};

constexpr int32_t N = kNoCommonType;

// Row and column follow kRowCodes, not the codes themselves: codes 2 and 4 sit at indexes 1 and 3,
// and that cell holds 5. The table is symmetric, so a change to one cell needs the same change in
// its mirror cell to keep the result independent of operand order.
constexpr int32_t kResultTypes[kCodes][kCodes] = {
    /*  1 */ {1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
    /*  2 */ {0, 2, 3, 5, 5, 6, 3, 8, N, 2, 2, 2, 8, 8, 8, 8, N, 2, 26, N},
    /*  3 */ {0, 3, 3, 5, 5, 6, 3, 8, N, 3, 3, 3, 8, 8, 8, 8, N, 3, 3, N},
    /*  4 */ {0, 5, 5, 4, 5, 6, 5, 8, N, 4, 4, 4, 8, 8, 8, 8, N, N, N, N},
    /*  5 */ {0, 5, 5, 5, 5, 5, 5, 8, N, 5, 5, 5, 8, 8, 8, 8, N, N, N, N},
    /*  6 */ {0, 6, 6, 6, 5, 6, N, 8, N, N, N, 6, 8, 8, 8, 8, N, N, N, N},
    /*  7 */ {0, 3, 3, 5, 5, N, 7, 8, 9, N, N, 3, 8, 8, 8, 8, N, N, N, N},
    /*  8 */ {0, 8, 8, 8, 8, 8, 8, 8, N, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8},
    /*  9 */ {0, N, N, N, N, N, 9, N, 9, N, N, N, N, N, N, N, N, N, N, N},
    /* 11 */ {0, 2, 3, 4, 5, N, N, 8, N, 11, 16, 17, 8, 8, 8, 8, N, N, N, N},
    /* 16 */ {0, 2, 3, 4, 5, N, N, 8, N, 16, 16, 16, 8, 8, 8, 8, N, N, N, N},
    /* 17 */ {0, 2, 3, 4, 5, 6, 3, 8, N, 17, 16, 17, 8, 8, 8, 8, N, N, N, N},
    /* 18 */ {0, 8, 8, 8, 8, 8, 8, 8, N, 8, 8, 8, 18, 8, 8, 8, N, N, 26, N},
    /* 19 */ {0, 8, 8, 8, 8, 8, 8, 8, N, 8, 8, 8, 8, 19, 8, 8, N, N, 26, N},
    /* 20 */ {0, 8, 8, 8, 8, 8, 8, 8, N, 8, 8, 8, 8, 8, 20, 8, N, N, 26, N},
    /* 21 */ {0, 8, 8, 8, 8, 8, 8, 8, N, 8, 8, 8, 8, 8, 8, 21, N, N, 26, N},
    /* 22 */ {0, N, N, N, N, N, N, 8, N, N, N, N, N, N, N, N, 22, N, N, N},
    /* 23 */ {0, 2, 3, N, N, N, N, 8, N, N, N, N, N, N, N, N, N, 23, N, N},
    /* 26 */ {0, 26, 3, N, N, N, N, 8, N, N, N, N, 26, 26, 26, 26, N, N, 26, N},
    /* 36 */ {0, N, N, N, N, N, N, 8, N, N, N, N, N, N, N, N, N, N, N, 36},
};

// Gives a position in kRowCodes, so code 11 gives 9; -1 means the code has no row.
int32_t IndexOfCode(int32_t code) {
  for (int32_t i = 0; i < kCodes; ++i) {
    if (kRowCodes[i] == code) return i;
  }
  return -1;
}

// The two tests report different conditions: 37 fails the range, while 10 is in range but has no
// row.
bool CheckCode(int32_t code, const char* rangeCondition, const char* indexCondition) {
  if (code < 0 || code > kVarTypeStructure) {
    ReportFailure(kSourcePath, 0, rangeCondition);
    return false;
  }
  if (IndexOfCode(code) < 0) {
    ReportFailure(kSourcePath, 0, indexCondition);
    return false;
  }
  return true;
}

}  // namespace

int32_t VariantResultType(int32_t a, int32_t b) {
  // Equal codes return before any check, so two arrays with the same element type keep their array
  // code.
  if (a == b) return a;
  // Array codes are not in the table; testing the flag here keeps two different array types from
  // being reported as bad codes.
  if ((a & kVarTypeArray) || (b & kVarTypeArray)) return kNoCommonType;
  if (!CheckCode(a, "a >= 0 && a <= 36", "aindex >= 0 && aindex <= 19") ||
      !CheckCode(b, "b >= 0 && b <= 36", "bindex >= 0 && bindex <= 19")) {
    return kNoCommonType;
  }
  // Both indexes are known to be 0 to 19 here, because CheckCode has turned away codes for which
  // IndexOfCode gives -1.
  return kResultTypes[IndexOfCode(a)][IndexOfCode(b)];
}

int32_t VariantResultTypeOf(RuntimeObjectHeader* a, RuntimeObjectHeader* b) {
  // Nil is settled first because its code, 0, has no row and would be reported when paired with
  // another type.
  if (!a || !b) return kVarTypeNil;
  return VariantResultType(VarType(a), VarType(b));
}

}  // namespace kq
