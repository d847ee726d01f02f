// The application's Movie class: a movie file (or URL) for a MoviePlayer to show.
#pragma once

#include <cstddef>
#include <cstdint>

#include "files/FolderItemImp.h"
#include "kernel/objects/ClassDefinition.h"
#include "kernel/objects/RuntimeObject.h"

namespace kq {

struct MovieObject {
  RuntimeObjectHeader header;
  FolderItemImp* file;  // owned, or nil
  TULOstring url;
  uint8_t player[24];  // left to the movie players
  uint32_t typeCode;   // of the file's contents, as a four-character code
};
static_assert(sizeof(MovieObject) == 60, "Movie object");
static_assert(offsetof(MovieObject, file) == 24 && offsetof(MovieObject, url) == 28 &&
                  offsetof(MovieObject, typeCode) == 56,
              "Movie fields");

ObjectDefinition* MovieClassDefinition();

// A new Movie (one reference, the caller's) that takes over the file; nil,
// with the file deleted, when none can be made.
RuntimeObjectHeader* NewMovieOfFile(FolderItemImp* file, uint32_t typeCode);

// Exported.
void RuntimeMovieDestructor(RuntimeObjectHeader* movie);
// A new Movie of the application's movie resource of that id, or nil.
RuntimeObjectHeader* RuntimeGetMovieFromResource(int16_t id);
// Nil: no movie is opened from a URL on this system.
RuntimeObjectHeader* openURLMovie(TULOstring url);
// The movie's size and handle are not known here: 0.
int32_t movieWidthGetter(RuntimeObjectHeader* movie, int32_t parameter = 0);
int32_t movieHeightGetter(RuntimeObjectHeader* movie, int32_t parameter = 0);
int32_t movieBaseWidthGetter(RuntimeObjectHeader* movie, int32_t parameter = 0);
int32_t movieBaseHeightGetter(RuntimeObjectHeader* movie, int32_t parameter = 0);
int32_t movieHandleGetter(RuntimeObjectHeader* movie, int32_t parameter = 0);

}  // namespace kq
