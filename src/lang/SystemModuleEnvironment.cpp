/*
 * Answers the command line and reads and writes the process environment for the System object. The
 * command line is joined on the first request and kept, while a variable is looked up afresh each
 * time, so a get sees an earlier set.
 */
#include <cstdlib>
#include <cstring>
#include <string>

#include "kernel/application/StartupArguments.h"
#include "lang/SystemModule.h"
#include "kernel/strings/TextEncoding.h"

namespace kq {
namespace {

// Kept for the process and given back at exit.
struct KeptCommandLine {
  TULOstring text = nullptr;
  ~KeptCommandLine() { StringRelease(text); }
};

TULOstring JoinedArguments() {
  std::string joined = RuntimeArgumentZero();
  for (const char* argument : RuntimeDocumentArguments()) {
    joined += ' ';
    joined += argument;
  }
  return StringFromBytes(joined.data(), static_cast<uint32_t>(joined.size()), SystemTextEncoding());
}

}  // namespace

TULOstring SystemGetCommandLine(RuntimeObjectHeader*) {
  static KeptCommandLine kept;
  if (!kept.text) kept.text = JoinedArguments();
  // The caller gets a reference of its own; the one in kept lasts until exit.
  return StringShare(kept.text);
}

TULOstring SystemGetEnvVariable(RuntimeObjectHeader*, TULOstring name) {
  if (!name) return nullptr;
  const char* value = std::getenv(StringCStringConst(&name));
  if (!value) return nullptr;
  return StringFromBytes(value, static_cast<uint32_t>(std::strlen(value)), kEncodingASCII);
}

void SystemSetEnvVariable(RuntimeObjectHeader*, TULOstring name, TULOstring value) {
  if (!name) return;
  // The 1 lets setenv replace a value that is already set.
  setenv(StringCStringConst(&name), StringCStringConst(&value), 1);
}

}  // namespace kq
