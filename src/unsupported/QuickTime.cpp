/*
 * Answers every QuickTime call with 0, false or nil, or by doing nothing, and keeps no movie
 * state.
 */
#include "unsupported/QuickTime.h"

namespace kq {

int32_t QTStubInitialize() { return 0; }

bool QTStubIsAvailable() {
  // Evaluated on the first call only; 0 != 0 makes it false, and later calls reuse that.
  static const bool initialised = QTStubInitialize() != 0;
  return initialised;
}

bool QTStubIsAvailableForward() { return QTStubIsAvailable(); }

int32_t QTStubExportPicture(void*, void*, int32_t) { return 0; }

void* QTStubMovieListFind(void*) { return nullptr; }

void QTStubReleasePaneMovie(void*) {}

void QTStubReleaseWindowMovie(void*) {}

void QTStubMediaStateOn(void*) {}

void QTStubMediaStateOff(void*) {}

void QTStubMoviePlay(void*) {}

void QTStubMovieStop(void*) {}

void QTStubMovieDraw(void*) {}

void QTStubMovieSetBounds(void*, int32_t, int32_t, int32_t, int32_t) {}

void QTStubLoadMovie(void*) {}

}  // namespace kq
