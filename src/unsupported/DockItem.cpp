#include "unsupported/DockItem.h"

#include "kernel/exceptions/RuntimeAssert.h"

namespace kq {

RuntimeObjectHeader* AppDockItemGetter(RuntimeObjectHeader* application, int32_t) {
  if (!application) ReportFailure("Common/DockItem", __LINE__, "app");
  return nullptr;
}

}  // namespace kq
