#include "kernel/application/DebugMode.h"

namespace kq {
namespace {

bool gDebugMode = false;

}  // namespace

void RuntimeSetDebugMode() { gDebugMode = true; }

bool RuntimeInDebugMode() { return gDebugMode; }

bool TULOInDebugMode() { return gDebugMode; }

}  // namespace kq
