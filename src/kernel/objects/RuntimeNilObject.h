// What compiled code calls when it dereferences nil.
#pragma once

namespace kq {

// Exported. Raises NilObjectException and returns.
void RuntimeNilObject();

}  // namespace kq
