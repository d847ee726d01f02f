// The interpreter of the front end's requests. Each handler returns whether
// the program resumes.
#pragma once

#include <string>

#include "debugger/DebuggerRequest.h"
#include "kernel/threads/Scheduler.h"

namespace kq {

// Tags are matched without regard to letter case; an unknown tag does nothing.
bool DebuggerCommandDispatch(const std::string& tag, const std::string& arguments);

// Whether the front end's identifier names a record of the thread list:
// only such a record may be read.
bool DebuggerIsThreadRecord(RuntimeThreadImp* candidate);

// Control: run, quit, stop request, steps, breakpoints, exceptions.
bool DebuggerRun(const DebuggerRequest& request);
bool DebuggerQuit(const DebuggerRequest& request);
bool DebuggerBreak(const DebuggerRequest& request);
bool DebuggerStep(const DebuggerRequest& request);
bool DebuggerStepOver(const DebuggerRequest& request);
bool DebuggerStepOut(const DebuggerRequest& request);
bool DebuggerBreakpointSetCommand(const DebuggerRequest& request);
bool DebuggerBreakpointClearCommand(const DebuggerRequest& request);
bool DebuggerTrap(const DebuggerRequest& request);

// Memory.
bool DebuggerReadByte(const DebuggerRequest& request);
bool DebuggerReadHalf(const DebuggerRequest& request);
bool DebuggerReadWord(const DebuggerRequest& request);
bool DebuggerReadLong(const DebuggerRequest& request);
bool DebuggerReadBlockGuarded(const DebuggerRequest& request);
bool DebuggerReadBlock(const DebuggerRequest& request);
bool DebuggerWriteByte(const DebuggerRequest& request);
bool DebuggerWriteHalf(const DebuggerRequest& request);
bool DebuggerWriteWord(const DebuggerRequest& request);
bool DebuggerWriteLong(const DebuggerRequest& request);
bool DebuggerWriteBytes(const DebuggerRequest& request);

// Variables.
bool DebuggerReadStringVariable(const DebuggerRequest& request);
bool DebuggerReadCStringVariable(const DebuggerRequest& request);
bool DebuggerReadCFStringVariable(const DebuggerRequest& request);
bool DebuggerReadPStringVariable(const DebuggerRequest& request);
bool DebuggerReadWStringVariable(const DebuggerRequest& request);
bool DebuggerReadObjectVariable(const DebuggerRequest& request);
bool DebuggerReadVariantVariable(const DebuggerRequest& request);
bool DebuggerWriteStringVariable(const DebuggerRequest& request);

// Objects.
bool DebuggerObjectClass(const DebuggerRequest& request);
bool DebuggerObjectString(const DebuggerRequest& request);
bool DebuggerArrayBounds(const DebuggerRequest& request);
bool DebuggerPictureMask(const DebuggerRequest& request);
bool DebuggerWatchAdd(const DebuggerRequest& request);
bool DebuggerWatchRemove(const DebuggerRequest& request);

// Properties and exported functions.
bool DebuggerPropertyValue(const DebuggerRequest& request);
bool DebuggerCallExport(const DebuggerRequest& request);

// Process and threads.
bool DebuggerProcessId(const DebuggerRequest& request);
bool DebuggerDataBase(const DebuggerRequest& request);
bool DebuggerListThreads(const DebuggerRequest& request);
bool DebuggerStackCrawl(const DebuggerRequest& request);

}  // namespace kq
