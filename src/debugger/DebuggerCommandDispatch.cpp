/*
 * Turns a tag and its argument text into a call of one handler. The tag is looked up in a fixed
 * table, whose row also says which fields must be hexadecimal; these are checked before the
 * handler runs. The handler's result goes back to the caller, where true resumes the program, so
 * an unknown tag or a refused number leaves it stopped.
 */
#include <strings.h>

#include <cstring>

#include "debugger/DebuggerCommands.h"
#include "debugger/DebuggerWireFields.h"

namespace kq {
namespace {

using Handler = bool (*)(const DebuggerRequest&);

// Bit n set: field n + 1, when present, is a number. A request whose number
// holds a character that is no hexadecimal digit is refused whole, rather
// than read as 0 (a breakpoint at offset 0, a write of 0).
constexpr uint8_t kField1 = 1, kField2 = 2, kField3 = 4;

// One row of the table: the handler is reached only when the fields marked in numbers pass the
// check.
struct Command {
  const char* tag;
  Handler handler;
  uint8_t numbers;
};

// Tags are compared whole, so the order of the rows does not matter as long as no tag appears
// twice. Where several tags share a handler, the request it gets still carries the tag. A field
// that is not hexadecimal must stay unmarked, or the request would be refused: SS marks only its
// first field and DMVI only its second.
const Command kCommands[] = {
    {"RUN", DebuggerRun, 0},
    {"QUIT", DebuggerQuit, 0},
    {"BREAK", DebuggerBreak, 0},
    {"STEP", DebuggerStep, kField1},
    {"STEPOVER", DebuggerStepOver, kField1},
    {"STEPOUT", DebuggerStepOut, kField1},
    {"BPS", DebuggerBreakpointSetCommand, kField1},
    {"BPC", DebuggerBreakpointClearCommand, kField1},
    {"TRAP", DebuggerTrap, kField1},
    {"DB", DebuggerReadByte, kField1},
    {"DH", DebuggerReadHalf, kField1},
    {"DW", DebuggerReadWord, kField1},
    {"DL", DebuggerReadLong, kField1},
    {"GAD", DebuggerReadBlockGuarded, kField1 | kField2},
    {"DSS", DebuggerReadBlock, kField1 | kField2},
    {"DS", DebuggerReadStringVariable, kField1 | kField2},
    {"DCS", DebuggerReadCStringVariable, kField1},
    {"DCFS", DebuggerReadCFStringVariable, kField1},
    {"DPS", DebuggerReadPStringVariable, kField1},
    {"DWS", DebuggerReadWStringVariable, kField1},
    {"DO", DebuggerReadObjectVariable, kField1},
    {"DV", DebuggerReadVariantVariable, kField1},
    {"DOC", DebuggerObjectClass, kField1},
    {"DDSG", DebuggerObjectString, kField1},
    {"DABB", DebuggerArrayBounds, kField1},
    {"PMG", DebuggerPictureMask, kField1},
    {"DPVB", DebuggerPropertyValue, kField1 | kField3},
    {"DPVH", DebuggerPropertyValue, kField1 | kField3},
    {"DPVI", DebuggerPropertyValue, kField1 | kField3},
    {"DPVL", DebuggerPropertyValue, kField1 | kField3},
    {"DPVF", DebuggerPropertyValue, kField1 | kField3},
    {"DPVD", DebuggerPropertyValue, kField1 | kField3},
    {"DPVS", DebuggerPropertyValue, kField1 | kField3},
    {"DPVCS", DebuggerPropertyValue, kField1 | kField3},
    {"DPVWS", DebuggerPropertyValue, kField1 | kField3},
    {"DPVPS", DebuggerPropertyValue, kField1 | kField3},
    {"DPVCFS", DebuggerPropertyValue, kField1 | kField3},
    {"DPVO", DebuggerPropertyValue, kField1 | kField3},
    {"DPVV", DebuggerPropertyValue, kField1 | kField3},
    {"DMVI", DebuggerCallExport, kField2},
    {"SB", DebuggerWriteByte, kField1 | kField2},
    {"SH", DebuggerWriteHalf, kField1 | kField2},
    {"SW", DebuggerWriteWord, kField1 | kField2},
    {"SF", DebuggerWriteWord, kField1 | kField2},
    {"SL", DebuggerWriteLong, kField1 | kField2},
    {"SLW", DebuggerWriteLong, kField1 | kField2},
    {"SS", DebuggerWriteStringVariable, kField1},
    {"SSS", DebuggerWriteBytes, kField1},
    {"OWLS", DebuggerWatchAdd, kField1},
    {"AWLS", DebuggerWatchAdd, kField1},
    {"OWLR", DebuggerWatchRemove, kField1},
    {"AWLR", DebuggerWatchRemove, kField1},
    {"PID", DebuggerProcessId, 0},
    {"TOC", DebuggerDataBase, 0},
    {"LTI", DebuggerListThreads, 0},
    {"SC", DebuggerStackCrawl, kField1},
};

// Shifts the mask down one bit for each field, counting fields from 1, and stops when no marked
// field is left. For kField1 | kField3 (5) it reads field 1, skips field 2 and reads field 3. The
// parsed value is dropped, as only its form matters here.
bool NumbersAreHexadecimal(const DebuggerRequest& request, uint8_t numbers) {
  for (size_t index = 1; numbers != 0; ++index, numbers >>= 1) {
    uint64_t unused;
    if ((numbers & 1) && !ReadDebuggerHexField(request.Field(index), 8, &unused)) return false;
  }
  return true;
}

}  // namespace

bool DebuggerCommandDispatch(const std::string& tag, const std::string& arguments) {
  for (const Command& command : kCommands) {
    // The lengths must agree first, since strncasecmp looks at no more than the received tag's
    // length: without that test DS would also match DSS.
    const bool same = tag.size() == std::strlen(command.tag) && strncasecmp(tag.data(), command.tag, tag.size()) == 0;
    if (!same) continue;
    const DebuggerRequest request(tag, arguments);
    // The check stands first so that a handler that writes memory or sets a breakpoint never
    // starts on a malformed number.
    return NumbersAreHexadecimal(request, command.numbers) && command.handler(request);
  }
  return false;
}

}  // namespace kq
