#include "kernel/threads/ThreadHandlerVariables.h"

#include "kernel/threads/Scheduler.h"

namespace kq {
namespace {

// The frames that hold one are nested, so few are kept at once; a thread that
// somehow notes more forgets the oldest, at the cost of a reference that a
// kill then leaves.
constexpr uint32_t kMostHandlerVariables = 256;

// A frame deeper than another one that a raise enters has returned by the
// time the handler runs, or runs its own handler to its end.
bool SupersededBy(const HandlerVariable& kept, const void* frame, RuntimeObjectHeader** variable) {
  return reinterpret_cast<uintptr_t>(kept.frame) < reinterpret_cast<uintptr_t>(frame) || kept.variable == variable;
}

}  // namespace

void ThreadNoteHandlerVariable(void* frame, RuntimeObjectHeader** variable, const uint8_t* codeStart,
                               const uint8_t* codeEnd) {
  RuntimeThreadImp* record = ThreadCurrentRecord();
  if (!record->mRunExit) return;
  SimpleVector<HandlerVariable>& kept = record->mHandlerVariables;
  for (uint32_t i = kept.Count(); i > 0; --i) {
    if (SupersededBy(kept[i - 1], frame, variable)) kept.RemoveAt(i - 1);
  }
  if (kept.Count() >= kMostHandlerVariables) kept.RemoveAt(0);
  kept.Append(HandlerVariable{frame, variable, *variable, codeStart, codeEnd});
}

void ThreadReleaseAbandonedHandlerVariables(StackFrame* innermost, const uint8_t* resumeAt) {
  RuntimeThreadImp* record = ThreadCurrentRecord();
  SimpleVector<HandlerVariable>& kept = record->mHandlerVariables;
  const uintptr_t base = record->mStackBase;
  StackFrame* frame = innermost;
  while (kept.Count() > 0 && frame && reinterpret_cast<uintptr_t>(frame) < base) {
    if (InCompiledCode(resumeAt)) {
      for (uint32_t i = kept.Count(); i > 0; --i) {
        const HandlerVariable held = kept[i - 1];
        if (held.frame != frame || resumeAt < held.codeStart || resumeAt >= held.codeEnd) continue;
        kept.RemoveAt(i - 1);
        if (*held.variable == held.exception) RuntimeUnlockObject(held.exception);
      }
    }
    if (reinterpret_cast<uintptr_t>(frame->link) <= reinterpret_cast<uintptr_t>(frame)) break;
    resumeAt = frame->returnAddress;
    frame = frame->link;
  }
  ThreadForgetHandlerVariables();
}

void ThreadForgetHandlerVariables() {
  SimpleVector<HandlerVariable>& kept = ThreadCurrentRecord()->mHandlerVariables;
  while (kept.Count() > 0) kept.RemoveLast();
}

}  // namespace kq
