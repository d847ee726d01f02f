// The script entry points of compiled code. Scripts cannot run on this
// platform, so each accepts its call and does nothing; whatever arguments the
// caller pushes it pops again itself (cdecl).
#pragma once

#include <cstdint>

namespace kq {

// Exported.
void RuntimeScriptExecute();
void RuntimeAddStringScriptParam();
void RuntimeAddIntegerScriptParam();
void RuntimeCompleteParamScriptExecute();
int32_t RuntimeScriptFunction();
int32_t RuntimeStartParamScript();
int32_t RuntimeCompleteParamScriptFunction();

}  // namespace kq
