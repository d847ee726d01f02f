// Members that have no answer on this platform.
#include "lang/SystemModule.h"

namespace kq {

int32_t systemGestalt(RuntimeObjectHeader*, int32_t, int32_t* result) {
  if (result) *result = 0;
  return 0;
}

int32_t systemGetKeyScript(RuntimeObjectHeader*, int32_t) { return 0; }

void systemSetKeyScript(RuntimeObjectHeader*, int32_t, int32_t) {}

}  // namespace kq
