#include "database/DatabaseEngine.h"

namespace kq {

// Data sources come only from plug-ins, and none can be loaded yet.
RuntimeObjectHeader* DatabaseEngineOpen(TULOstring, const void*, uint32_t) { return nullptr; }

}  // namespace kq
