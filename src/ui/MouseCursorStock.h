// The stock cursors: the global functions ArrowCursor, WatchCursor and
// IBeamCursor, and the "_Cursors" class object behind System.Cursors.
#pragma once

#include <cstdint>

#include "kernel/objects/ClassDefinition.h"
#include "kernel/objects/RuntimeObject.h"

namespace kq {

ObjectDefinition* CursorsClassDefinition();

// Exported. The global functions make a new MouseCursor on every call.
RuntimeObjectHeader* getArrowCursor();
RuntimeObjectHeader* getWatchCursor();
RuntimeObjectHeader* getIBeamCursor();
// The one "_Cursors" object, with a reference for the caller.
RuntimeObjectHeader* GetCursorsClass();
void ShowMouseCursor(RuntimeObjectHeader* cursors);
void HideMouseCursor(RuntimeObjectHeader* cursors);
// The properties of "_Cursors": each cursor is made once and kept; every call
// adds a reference for the caller.
RuntimeObjectHeader* GetHandOpenCursor(RuntimeObjectHeader* cursors, int32_t parameter);
RuntimeObjectHeader* GetHandClosedCursor(RuntimeObjectHeader* cursors, int32_t parameter);
RuntimeObjectHeader* GetFingerPointerCursor(RuntimeObjectHeader* cursors, int32_t parameter);
RuntimeObjectHeader* GetEastWestCursor(RuntimeObjectHeader* cursors, int32_t parameter);
RuntimeObjectHeader* GetNorthSouthCursor(RuntimeObjectHeader* cursors, int32_t parameter);
RuntimeObjectHeader* GetNorthEastSouthWestCursor(RuntimeObjectHeader* cursors, int32_t parameter);
RuntimeObjectHeader* GetNorthWestSouthEastCursor(RuntimeObjectHeader* cursors, int32_t parameter);
RuntimeObjectHeader* GetAllDirectionsCursor(RuntimeObjectHeader* cursors, int32_t parameter);
RuntimeObjectHeader* GetSplitterEastWestCursor(RuntimeObjectHeader* cursors, int32_t parameter);
RuntimeObjectHeader* GetSplitterNorthSouthCursor(RuntimeObjectHeader* cursors, int32_t parameter);
RuntimeObjectHeader* GetStandardPointerCursor(RuntimeObjectHeader* cursors, int32_t parameter);
RuntimeObjectHeader* GetTheIBeamCursor(RuntimeObjectHeader* cursors, int32_t parameter);
RuntimeObjectHeader* GetWaitCursor(RuntimeObjectHeader* cursors, int32_t parameter);
RuntimeObjectHeader* GetMagLargeCursor(RuntimeObjectHeader* cursors, int32_t parameter);
RuntimeObjectHeader* GetMagSmallCursor(RuntimeObjectHeader* cursors, int32_t parameter);
RuntimeObjectHeader* GetInvisibleCursor(RuntimeObjectHeader* cursors, int32_t parameter);

}  // namespace kq
