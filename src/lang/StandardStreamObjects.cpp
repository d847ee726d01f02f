/*
 * Hands out the process's input, output and error stream objects, each created by the first call
 * that asks for it.
 */
#include "lang/StandardStreams.h"

namespace kq {
namespace {

// Made on first use and kept for the life of the process.
RuntimeObjectHeader* NewOutputStream(bool toStandardError) {
  RuntimeObjectHeader* stream = ObjectDefinitionNewInstance(StandardOutputStreamClassDefinition());
  if (stream) reinterpret_cast<StandardOutputStreamObject*>(stream)->toStandardError = toStandardError;
  return stream;
}

// Adds the caller's reference on every call, so that a caller's release leaves the one the static
// variable holds.
RuntimeObjectHeader* Shared(RuntimeObjectHeader* stream) {
  RuntimeLockObject(stream);
  return stream;
}

}  // namespace

RuntimeObjectHeader* RuntimeGetStdIn() {
  // Initialized once, so a null result of the creation would also be kept.
  static RuntimeObjectHeader* const stream = ObjectDefinitionNewInstance(StandardInputStreamClassDefinition());
  return Shared(stream);
}

RuntimeObjectHeader* RuntimeGetStdOut() {
  static RuntimeObjectHeader* const stream = NewOutputStream(false);
  return Shared(stream);
}

RuntimeObjectHeader* RuntimeGetStdErr() {
  static RuntimeObjectHeader* const stream = NewOutputStream(true);
  return Shared(stream);
}

}  // namespace kq
