#include "media/Movie.h"

#include "kernel/objects/ClassDefBuilder.h"
#include "kernel/strings/ExportedStrings.h"

namespace kq {
namespace {

MovieObject* AsMovie(RuntimeObjectHeader* movie) { return reinterpret_cast<MovieObject*>(movie); }

ObjectDefinition* BuildMovieClass() {
  ObjectDefinition* definition = NewBuiltDefinition("Movie", nullptr, sizeof(MovieObject));
  definition->finalizer = FunctionRecordOf(CodeAddress(&RuntimeMovieDestructor), "RuntimeMovieDestructor");
  return definition;
}

}  // namespace

ObjectDefinition* MovieClassDefinition() {
  static ObjectDefinition* const definition = BuildMovieClass();
  return definition;
}

RuntimeObjectHeader* NewMovieOfFile(FolderItemImp* file, uint32_t typeCode) {
  RuntimeObjectHeader* movie = ObjectDefinitionNewInstance(MovieClassDefinition());
  if (!movie) {
    delete file;
    return nullptr;
  }
  AsMovie(movie)->file = file;
  AsMovie(movie)->typeCode = typeCode;
  return movie;
}

void RuntimeMovieDestructor(RuntimeObjectHeader* movie) {
  if (!movie) return;
  delete AsMovie(movie)->file;
  AsMovie(movie)->file = nullptr;
  RuntimeUnlockString(AsMovie(movie)->url);
  AsMovie(movie)->url = nullptr;
}

}  // namespace kq
