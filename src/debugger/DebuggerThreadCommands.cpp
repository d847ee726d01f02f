/*
 * Answers the front end's questions about the process, its threads and their stacks. Lists go out
 * as one reply per item and are closed by a reply with another tag: TIE lines end with LTI, SFR
 * lines with SC. A crawl accepts only a record found in the thread list and starts from the stack
 * pointer saved for that thread, which a stop records for the thread it stops.
 */
#include <string>

#include "debugger/DebuggerCommands.h"
#include "debugger/DebuggerState.h"
#include "debugger/DebuggerValueText.h"
#include "debugger/DebuggerWireFields.h"
#include "kernel/exceptions/FrameSymbolLookup.h"
#include "kernel/threads/Scheduler.h"

namespace kq {
namespace {

// Caps the replies on deep recursion: SendFrame asks the walk to end at the 64th frame, counting
// frames without a symbol too.
constexpr int kMostFramesVisited = 64;

std::string HexOf(const void* pointer) { return DebuggerHexField(reinterpret_cast<uintptr_t>(pointer), 4); }

struct Crawl {
  int visited = 0;
};

bool SendFrame(StackFrame* frame, void* context) {
  auto* crawl = static_cast<Crawl*>(context);
  TULOstring name = nullptr;
  uint32_t offset = 0;
  uint8_t* returnAddress = nullptr;
  if (FrameSymbolLookup(frame, &name, &offset, &returnAddress)) {
    DebuggerSendReply("SFR", HexOf(frame->link) + ' ' + DebuggerEncodedString(name) + ' ' +
                                 DebuggerHexField(offset, 4));
  }
  StringRelease(name);
  return ++crawl->visited >= kMostFramesVisited;
}

}  // namespace

// Compares pointers and never reads through the candidate, so any number the front end sends can
// be tested.
bool DebuggerIsThreadRecord(RuntimeThreadImp* candidate) {
  RuntimeThreadImp* record;
  RuntimeObjectHeader* threadObject;
  uint32_t state;
  for (int32_t i = 0, n = ThreadCount(); i < n; ++i) {
    if (ThreadListEntryAt(i, &record, &threadObject, &state) && record == candidate) return true;
  }
  return false;
}

bool DebuggerProcessId(const DebuggerRequest&) {
  DebuggerSendReply("PID", "");
  return false;
}

bool DebuggerDataBase(const DebuggerRequest&) {
  DebuggerSendReply("TOC", HexOf(gDebugger.dataBase));
  return false;
}

bool DebuggerListThreads(const DebuggerRequest&) {
  RuntimeThreadImp* record;
  RuntimeObjectHeader* threadObject;
  uint32_t state;
  for (int32_t i = 0, n = ThreadCount(); i < n; ++i) {
    // The count was taken before the loop. An entry that can no longer be had ends the list early,
    // but the closing LTI is still sent.
    if (!ThreadListEntryAt(i, &record, &threadObject, &state)) break;
    std::string line = HexOf(record) + ' ' + DebuggerHexField(state, 4) + ' ' + HexOf(threadObject);
    std::string name;
    // The class name is an optional fourth field, left out when there is no thread object or its
    // name cannot be read.
    if (threadObject && DebuggerClassNameText(reinterpret_cast<uintptr_t>(threadObject), &name)) line += ' ' + name;
    DebuggerSendReply("TIE", line);
  }
  DebuggerSendReply("LTI", HexOf(ThreadCurrentRecord()));
  return false;
}

// A thread argument that is no record of the thread list gets no answer: its
// stack would be garbage.
bool DebuggerStackCrawl(const DebuggerRequest& request) {
  auto* thread = reinterpret_cast<RuntimeThreadImp*>(request.Address(1));
  // Address 0, which a missing or malformed field also gives, selects the current thread.
  if (!thread) thread = ThreadCurrentRecord();
  if (!DebuggerIsThreadRecord(thread)) return false;
  Crawl crawl;
  auto* start = reinterpret_cast<StackFrame*>(static_cast<uintptr_t>(thread->SavedStackPointer()));
  // A thread without a saved stack pointer sends no frames, yet still gets the closing SC.
  if (start) ExceptionFrameWalk(start, reinterpret_cast<void*>(static_cast<uintptr_t>(thread->StackBase())), SendFrame, &crawl);
  DebuggerSendReply("SC", request.arguments);
  return false;
}

}  // namespace kq
