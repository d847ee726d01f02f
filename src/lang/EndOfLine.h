// The EndOfLine object and the line-ending helpers. The platform end of line
// is LF; Macintosh is CR and Windows CR LF.
#pragma once

#include "kernel/objects/ClassDefinition.h"
#include "kernel/objects/RuntimeObject.h"
#include "kernel/strings/StringRecord.h"

namespace kq {

ObjectDefinition* EndOfLineDefinition();

// Exported. Every string result carries one reference for the caller.
RuntimeObjectHeader* RuntimeGetEndOfLineObject();
TULOstring RuntimeEndOfLine();
TULOstring getMacEndOfLine(RuntimeObjectHeader* endOfLine, int32_t parameter);
TULOstring getWin32EndOfLine(RuntimeObjectHeader* endOfLine, int32_t parameter);
TULOstring getUNIXEndOfLine(RuntimeObjectHeader* endOfLine, int32_t parameter);
TULOstring RuntimeEndOfLineAdd(RuntimeObjectHeader* endOfLine, TULOstring text);
TULOstring RuntimeEndOfLineAddRight(RuntimeObjectHeader* endOfLine, TULOstring text);
int32_t RuntimeEndOfLineCompare(RuntimeObjectHeader* endOfLine, TULOstring text);

// CR LF, lone CR and lone LF each become one lineEnding; nil text gives nil.
TULOstring RuntimeReplaceLineEndings(TULOstring text, TULOstring lineEnding);

}  // namespace kq
