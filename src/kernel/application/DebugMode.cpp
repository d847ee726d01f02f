/*
 * Keeps one process-wide flag, false until set, behind a getter and setter.
 */
#include "kernel/application/DebugMode.h"

namespace kq {
namespace {

bool gDebugging = false;

}  // namespace

bool RuntimeInDebugMode() { return gDebugging; }

void RuntimeSetDebugMode(bool debugging) { gDebugging = debugging; }

}  // namespace kq
