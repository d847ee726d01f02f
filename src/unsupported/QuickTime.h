// The QuickTime layer that the movie control, picture export and the plug-in
// interface call. There is no QuickTime on Linux: it never initialises, its
// movie list stays empty and every movie operation does nothing.
#pragma once

#include <cstdint>

namespace kq {

// 0: QuickTime is not installed.
int32_t QTStubInitialize();
// True only after a successful initialisation, which is tried once.
bool QTStubIsAvailable();
bool QTStubIsAvailableForward();

// 0: there is no QuickTime exporter for the picture.
int32_t QTStubExportPicture(void* picture, void* file, int32_t format);
// The QuickTime movie that plays the given movie: none, as the list is never filled.
void* QTStubMovieListFind(void* movie);
void QTStubReleasePaneMovie(void* pane);
void QTStubReleaseWindowMovie(void* window);
void QTStubMediaStateOn(void* pane);
void QTStubMediaStateOff(void* pane);
void QTStubMoviePlay(void* movie);
void QTStubMovieStop(void* movie);
void QTStubMovieDraw(void* movie);
void QTStubMovieSetBounds(void* movie, int32_t left, int32_t top, int32_t width, int32_t height);
void QTStubLoadMovie(void* movie);

}  // namespace kq
