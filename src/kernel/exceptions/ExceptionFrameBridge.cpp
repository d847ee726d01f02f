/*
 * Keeps two chains of guards per thread, one for calls out and one for callbacks in. Constructors
 * push and destructors restore the outer guard, so guards must end in reverse order of creation,
 * as local variables do.
 */
#include "kernel/exceptions/ExceptionFrameBridge.h"

namespace kq {
namespace {

// Each thread runs on its own stack, so each keeps its own records.
thread_local ForeignCallGuard* tInnermostCall = nullptr;
thread_local ForeignCallbackGuard* tInnermostCallback = nullptr;

}  // namespace

ForeignCallGuard::ForeignCallGuard(void* callerFrame) : mFrame(callerFrame), mOuter(tInnermostCall) {
  tInnermostCall = this;
}

ForeignCallGuard::~ForeignCallGuard() { tInnermostCall = mOuter; }

// The caller's frame is fixed here; guarded calls made later inside the callback do not change it.
ForeignCallbackGuard::ForeignCallbackGuard(void* callbackFrame)
    : mFrame(callbackFrame),
      mCallerFrame(tInnermostCall ? tInnermostCall->Frame() : nullptr),
      mOuter(tInnermostCallback) {
  tInnermostCallback = this;
}

ForeignCallbackGuard::~ForeignCallbackGuard() { tInnermostCallback = mOuter; }

const ForeignCallGuard* InnermostForeignCall() { return tInnermostCall; }

const ForeignCallbackGuard* InnermostForeignCallback() { return tInnermostCallback; }

}  // namespace kq
