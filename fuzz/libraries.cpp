// Linker scripts and lines of the loader cache listing: every name or path
// found is a non-empty part of the text, on one line.
#include "FuzzInput.h"
#include "kernel/platform/LdconfigListing.h"
#include "kernel/platform/LinkerScript.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace kq;
  fuzz::PrepareRuntime();
  fuzz::FuzzInput input(data, size);
  const std::string name = input.Text();
  const std::string text = input.Rest();
  for (const std::string& library : LinkerScriptGroup(text)) {
    FUZZ_CHECK(!library.empty() && library.find(' ') == std::string::npos);
    FUZZ_CHECK(text.find(library) != std::string::npos);
  }
  for (const std::string& path : LdconfigLibraryPaths(text, name)) {
    FUZZ_CHECK(!path.empty() && path.find('\n') == std::string::npos);
    FUZZ_CHECK(text.find(path) != std::string::npos);
  }
  return 0;
}
