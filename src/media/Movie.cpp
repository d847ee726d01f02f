/*
 * Defines the runtime class for an object that carries a file, a URL string and a type code, and
 * makes and tears down its instances. FillMovie completes the definition from the property table
 * and names RuntimeMovieDestructor as finalizer. NewMovieOfFile puts the file into a fresh
 * instance, which owns it until that destructor deletes it. The size and handle getters answer 0
 * for every instance.
 */
#include "media/Movie.h"

#include "kernel/objects/ClassDefBuilder.h"
#include "kernel/objects/ClassDefTables.h"
#include "kernel/resources/ResourceManager.h"
#include "kernel/strings/ExportedStrings.h"

namespace kq {
namespace {

// Yields a function's address followed by its name as text, so one macro argument fills two
// neighbouring initialisers of a table entry.
#define KQ_ACCESSOR(function) CodeAddress(&function), #function
#define KQ_GETTER(name, getter) \
  { 0, name, &kIntegerType, KQ_ACCESSOR(getter), nullptr, nullptr, 0, 0 }

// The last entry has neither getter nor setter, so it gives the runtime no function to read or
// write that property.
const ClassPropertyEntry kMovieProperties[] = {
    KQ_GETTER("MovieWidth", movieWidthGetter),
    KQ_GETTER("MovieHeight", movieHeightGetter),
    KQ_GETTER("BaseMovieWidth", movieBaseWidthGetter),
    KQ_GETTER("BaseMovieHeight", movieBaseHeightGetter),
    KQ_GETTER("Handle", movieHandleGetter),
    {0, "_kqf_mImp", &kIntegerType, nullptr, nullptr, nullptr, nullptr, 0, 0},
};

void FillMovie(ObjectDefinition* definition) {
  definition->finalizer = FunctionRecordOf(KQ_ACCESSOR(RuntimeMovieDestructor));
  ObjectDefinitionSetIvars(definition, ClassDefPropertiesFromTable(kMovieProperties, CountOf(kMovieProperties)));
}

#undef KQ_GETTER
#undef KQ_ACCESSOR

ObjectDefinition* gMovie = nullptr;

MovieObject* AsMovie(RuntimeObjectHeader* movie) { return reinterpret_cast<MovieObject*>(movie); }

}  // namespace

ObjectDefinition* MovieClassDefinition() {
  return BuildDefinitionOnce(&gMovie, "Movie", nullptr, sizeof(MovieObject), &FillMovie);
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
  // Cleared after the delete, so a second pass would delete a null pointer, which does nothing.
  AsMovie(movie)->file = nullptr;
  RuntimeUnlockString(AsMovie(movie)->url);
  AsMovie(movie)->url = nullptr;
}

RuntimeObjectHeader* RuntimeGetMovieFromResource(int16_t id) {
  // The id's 16 bits are kept and read as unsigned: -1 asks for 65535.
  return TheResourceManager().GetMovie(static_cast<uint16_t>(id));
}

RuntimeObjectHeader* openURLMovie(TULOstring) { return nullptr; }

int32_t movieWidthGetter(RuntimeObjectHeader*, int32_t) { return 0; }

int32_t movieHeightGetter(RuntimeObjectHeader*, int32_t) { return 0; }

int32_t movieBaseWidthGetter(RuntimeObjectHeader*, int32_t) { return 0; }

int32_t movieBaseHeightGetter(RuntimeObjectHeader*, int32_t) { return 0; }

int32_t movieHandleGetter(RuntimeObjectHeader*, int32_t) { return 0; }

}  // namespace kq
