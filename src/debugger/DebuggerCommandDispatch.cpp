#include <strings.h>

#include <cstring>

#include "debugger/DebuggerCommands.h"

namespace kq {
namespace {

using Handler = bool (*)(const DebuggerRequest&);

struct Command {
  const char* tag;
  Handler handler;
};

const Command kCommands[] = {
    {"RUN", DebuggerRun},
    {"QUIT", DebuggerQuit},
    {"BREAK", DebuggerBreak},
    {"STEP", DebuggerStep},
    {"STEPOVER", DebuggerStepOver},
    {"STEPOUT", DebuggerStepOut},
    {"BPS", DebuggerBreakpointSetCommand},
    {"BPC", DebuggerBreakpointClearCommand},
    {"TRAP", DebuggerTrap},
    {"DB", DebuggerReadByte},
    {"DH", DebuggerReadHalf},
    {"DW", DebuggerReadWord},
    {"DL", DebuggerReadLong},
    {"GAD", DebuggerReadBlockGuarded},
    {"DSS", DebuggerReadBlock},
    {"DS", DebuggerReadStringVariable},
    {"DCS", DebuggerReadCStringVariable},
    {"DCFS", DebuggerReadCFStringVariable},
    {"DPS", DebuggerReadPStringVariable},
    {"DWS", DebuggerReadWStringVariable},
    {"DO", DebuggerReadObjectVariable},
    {"DV", DebuggerReadVariantVariable},
    {"DOC", DebuggerObjectClass},
    {"DDSG", DebuggerObjectString},
    {"DABB", DebuggerArrayBounds},
    {"PMG", DebuggerPictureMask},
    {"DPVB", DebuggerPropertyValue},
    {"DPVH", DebuggerPropertyValue},
    {"DPVI", DebuggerPropertyValue},
    {"DPVL", DebuggerPropertyValue},
    {"DPVF", DebuggerPropertyValue},
    {"DPVD", DebuggerPropertyValue},
    {"DPVS", DebuggerPropertyValue},
    {"DPVCS", DebuggerPropertyValue},
    {"DPVWS", DebuggerPropertyValue},
    {"DPVPS", DebuggerPropertyValue},
    {"DPVCFS", DebuggerPropertyValue},
    {"DPVO", DebuggerPropertyValue},
    {"DPVV", DebuggerPropertyValue},
    {"DMVI", DebuggerCallExport},
    {"SB", DebuggerWriteByte},
    {"SH", DebuggerWriteHalf},
    {"SW", DebuggerWriteWord},
    {"SF", DebuggerWriteWord},
    {"SL", DebuggerWriteLong},
    {"SLW", DebuggerWriteLong},
    {"SS", DebuggerWriteStringVariable},
    {"SSS", DebuggerWriteBytes},
    {"OWLS", DebuggerWatchAdd},
    {"AWLS", DebuggerWatchAdd},
    {"OWLR", DebuggerWatchRemove},
    {"AWLR", DebuggerWatchRemove},
    {"PID", DebuggerProcessId},
    {"TOC", DebuggerDataBase},
    {"LTI", DebuggerListThreads},
    {"SC", DebuggerStackCrawl},
};

}  // namespace

bool DebuggerCommandDispatch(const std::string& tag, const std::string& arguments) {
  for (const Command& command : kCommands) {
    const bool same = tag.size() == std::strlen(command.tag) && strncasecmp(tag.data(), command.tag, tag.size()) == 0;
    if (same) return command.handler(DebuggerRequest(tag, arguments));
  }
  return false;
}

}  // namespace kq
