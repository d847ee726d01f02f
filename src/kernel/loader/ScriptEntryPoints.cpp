/*
 * Takes script calls without effect: none keeps any state, and those with a result return 0.
 */
#include "kernel/loader/ScriptEntryPoints.h"

namespace kq {

void RuntimeScriptExecute() {}

void RuntimeAddStringScriptParam() {}

void RuntimeAddIntegerScriptParam() {}

void RuntimeCompleteParamScriptExecute() {}

int32_t RuntimeScriptFunction() { return 0; }

int32_t RuntimeStartParamScript() { return 0; }

int32_t RuntimeCompleteParamScriptFunction() { return 0; }

}  // namespace kq
