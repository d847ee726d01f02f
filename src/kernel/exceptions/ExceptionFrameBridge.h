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
//
// Every function handed to GLib or GTK as a callback that may reach compiled
// code is handed as BridgedCallback<&Function>, which keeps the callback guard.
#pragma once

namespace kq {

class ForeignCallGuard {
 public:
  explicit ForeignCallGuard(void* callerFrame);
  ~ForeignCallGuard();
  ForeignCallGuard(const ForeignCallGuard&) = delete;
  ForeignCallGuard& operator=(const ForeignCallGuard&) = delete;

  void* Frame() const { return mFrame; }
  const ForeignCallGuard* Outer() const { return mOuter; }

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

// The innermost guarded call into GLib or GTK of the current thread that is
// still running, or nil.
const ForeignCallGuard* InnermostForeignCall();

// The innermost callback of the current thread that is still running, or nil.
const ForeignCallbackGuard* InnermostForeignCallback();

template <auto Callback>
struct ForeignCallbackEntry;

template <typename Result, typename... Arguments, Result (*Callback)(Arguments...)>
struct ForeignCallbackEntry<Callback> {
  // The frame that GLib or GTK calls: the guard lives exactly as long as the callback.
  static Result Enter(Arguments... arguments) {
    ForeignCallbackGuard callback(__builtin_frame_address(0));
    return Callback(arguments...);
  }
};

// Callback with the same signature, its frame linked to the guarded call
// into GLib or GTK, so that an exception raised in compiled code that it
// reaches finds the handlers of the code that called into GLib or GTK.
template <auto Callback>
constexpr auto BridgedCallback = &ForeignCallbackEntry<Callback>::Enter;

}  // namespace kq
