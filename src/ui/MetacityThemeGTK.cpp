// The only metacity theme library on this platform is built for GTK 3, and
// loading it into this GTK+ 2 process would break it; so there is never a
// theme, and callers fall back to their own window metrics.
#include "ui/MetacityTheme.h"

namespace kq {

int32_t MetacityGetFrameBorders(int32_t, int32_t*, int32_t*, int32_t*, int32_t*) { return 0; }

DrawablePane* MetacityDrawFrame(TULOstring, int32_t, int32_t, int32_t, bool, bool, bool, bool, RuntimeObjectHeader*,
                                bool) {
  return nullptr;
}

}  // namespace kq
