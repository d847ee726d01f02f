/*
 * Fills the shared table of libsndfile calls from the shared library; callers may use the table
 * only after SndfileBindLibrary has answered true.
 */
#include "media/SndfileLibrary.h"

#include "kernel/platform/SharedLibraryPosix.h"
#include "media/LibraryEntryPointsPosix.h"

namespace kq {

SndfileFunctions gSndfile = {};

namespace {

bool BindSndfile() {
  void* library = LoadSharedLibrary("libsndfile");
  if (!library) return false;
  bool all = true;
  // &= does not short-circuit: each entry point is tried even after one failed.
  all &= BindEntryPoint(library, "sf_open_fd", gSndfile.openDescriptor);
  all &= BindEntryPoint(library, "sf_close", gSndfile.close);
  all &= BindEntryPoint(library, "sf_command", gSndfile.command);
  all &= BindEntryPoint(library, "sf_seek", gSndfile.seek);
  all &= BindEntryPoint(library, "sf_read_float", gSndfile.readFloat);
  all &= BindEntryPoint(library, "sf_read_short", gSndfile.readShort);
  return all;
}

}  // namespace

bool SndfileBindLibrary() {
  // A failure is kept as well: later calls do not try again.
  static const bool bound = BindSndfile();
  return bound;
}

}  // namespace kq
