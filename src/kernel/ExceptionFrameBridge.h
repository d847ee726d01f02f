// GLib and GTK keep no frame pointers, so the chain of saved frames that an
// exception walks is broken wherever they sit between two run-time frames.
// The run-time marks both ends of such a gap: a ForeignCallGuard in the
// function that calls into GLib or GTK records that function's frame, and a
// ForeignCallbackGuard in the function that GLib or GTK calls back links the
// callback's frame to that record. A walk reaching the callback's frame then
// goes on in the frame that made the call.
//
//   ForeignCallGuard call(__builtin_frame_address(0));
//   g_main_context_iteration(nullptr, FALSE);
#pragma once

namespace kq {

class ForeignCallGuard {
 public:
  explicit ForeignCallGuard(void* callerFrame);
  ~ForeignCallGuard();
  ForeignCallGuard(const ForeignCallGuard&) = delete;
  ForeignCallGuard& operator=(const ForeignCallGuard&) = delete;

  void* Frame() const { return mFrame; }

 private:
  void* mFrame;
  ForeignCallGuard* mOuter;
};

class ForeignCallbackGuard {
 public:
  explicit ForeignCallbackGuard(void* callbackFrame);
  ~ForeignCallbackGuard();
  ForeignCallbackGuard(const ForeignCallbackGuard&) = delete;
  ForeignCallbackGuard& operator=(const ForeignCallbackGuard&) = delete;

  void* Frame() const { return mFrame; }
  void* CallerFrame() const { return mCallerFrame; }
  const ForeignCallbackGuard* Outer() const { return mOuter; }

 private:
  void* mFrame;
  void* mCallerFrame;  // nil when GLib or GTK was not entered through a guarded call
  ForeignCallbackGuard* mOuter;
};

// The innermost callback of the current thread that is still running, or nil.
const ForeignCallbackGuard* InnermostForeignCallback();

}  // namespace kq
