#include "kernel/platform/SharedLibraryPosix.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <string>

#include "kernel/platform/LdconfigListing.h"
#include "kernel/platform/LinkerScript.h"
#include "kernel/strings/StringMap.h"
#include "kernel/platform/SymbolicLinkPosix.h"

namespace kq {

namespace {

constexpr uint32_t kLinkerScriptReadSize = 10240;
constexpr uint32_t kCacheBuckets = 256;

void* OpenLazily(const std::string& path) { return dlopen(path.c_str(), RTLD_LAZY); }

bool Exists(const std::string& path) {
  struct stat status;
  return lstat(path.c_str(), &status) == 0;
}

// A name without a folder would be looked up in the current folder, which
// whoever started the application may not control: only a path is a file.
bool IsPath(const std::string& name) { return name.find('/') != std::string::npos; }

// Opens the targets of the chain of symbolic links that starts at path (or
// path + ".so"). Relative targets are taken from the link's own folder.
void* OpenThroughLinks(std::string path) {
  if (!IsPath(path)) return nullptr;
  for (int hop = 0; hop < kMaxSymbolicLinkSteps; ++hop) {
    if (!Exists(path)) path += ".so";
    std::string target;
    if (!IsSymbolicLink(path) || !ReadLinkTarget(path, &target)) return nullptr;
    if (void* handle = OpenLazily(target)) return handle;
    path = target;
  }
  return nullptr;
}

void* OpenThroughLdconfigListing(const std::string& name) {
  for (const std::string& path : LdconfigLibraryPaths(LdconfigListing(), name)) {
    if (path[0] != '/') continue;
    if (void* handle = OpenLazily(path)) return handle;
    if (void* handle = OpenThroughLinks(path)) return handle;
  }
  return nullptr;
}

// A plain file's descriptor, or -1: a folder or device named like a library
// is not a linker script.
int OpenPlainFile(const std::string& path) {
  const int descriptor = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (descriptor < 0) return -1;
  struct stat status;
  if (fstat(descriptor, &status) == 0 && S_ISREG(status.st_mode)) return descriptor;
  close(descriptor);
  return -1;
}

// A bare name is looked for in the system's library folders only.
int OpenLinkerScriptCandidate(const std::string& name) {
  static const char* const kFolders[] = {"", "/usr/local/lib/", "/usr/lib/", "/lib/"};
  for (const std::string& fileName : {name, name + ".so"}) {
    for (const char* folder : kFolders) {
      if (!*folder && !IsPath(fileName)) continue;
      const int descriptor = OpenPlainFile(folder + fileName);
      if (descriptor >= 0) return descriptor;
    }
  }
  return -1;
}

// The start of the file as text, up to its first NUL.
std::string ReadLinkerScript(const std::string& name) {
  const int descriptor = OpenLinkerScriptCandidate(name);
  if (descriptor < 0) return std::string();
  char buffer[kLinkerScriptReadSize];
  const ssize_t got = read(descriptor, buffer, sizeof buffer);
  close(descriptor);
  if (got <= 0) return std::string();
  return std::string(buffer, strnlen(buffer, static_cast<size_t>(got)));
}

// The first of the script's GROUP libraries that opens.
void* OpenLinkerScriptGroup(const std::string& script) {
  for (const std::string& library : LinkerScriptGroup(script)) {
    if (void* handle = dlopen(library.c_str(), RTLD_LAZY)) return handle;
  }
  return nullptr;
}

// Library and function names are file and symbol names: letter case matters.
template <typename T>
class ExactStringMap final : public StringMap<T> {
 public:
  ExactStringMap() : StringMap<T>(kCacheBuckets) {}
  bool KeyEquals(TULOstring a, TULOstring b) const override { return StringCompareBinary(a, b) == 0; }
};

struct CachedLibrary {
  void* handle;
  ExactStringMap<void*> functions;
};

// Never destroyed: external functions may be called until the very end.
ExactStringMap<CachedLibrary*>& LibraryCache() {
  static ExactStringMap<CachedLibrary*>* libraries = new ExactStringMap<CachedLibrary*>;
  return *libraries;
}

CachedLibrary* CachedLibraryNamed(StringRecord* library) {
  CachedLibrary* cached = nullptr;
  if (LibraryCache().Lookup(library, &cached)) return cached;
  TULOstring name = StringToUTF8(library);
  cached = new CachedLibrary{OpenExternalLibrary(StringRecordCString(name)), {}};
  StringRelease(name);
  LibraryCache().Insert(library, cached);
  return cached;
}

}  // namespace

void* LoadSharedLibrary(const char* name) {
  std::string path(name);
  if (void* handle = OpenLazily(path)) return handle;
  if (path.find(".so") == std::string::npos) {
    if (void* handle = OpenLazily(path + ".so")) return handle;
  }
  if (void* handle = OpenThroughLinks(path)) return handle;
  return OpenThroughLdconfigListing(path);
}

void* OpenExternalLibrary(const char* name) {
  if (void* handle = LoadSharedLibrary(name)) return handle;
  return OpenLinkerScriptGroup(ReadLinkerScript(name));
}

void* LoadFunctionPointerFromLibrary(StringRecord* function, StringRecord* library) {
  try {
    CachedLibrary* cached = CachedLibraryNamed(library);
    if (!cached->handle) return nullptr;
    void* address = nullptr;
    if (cached->functions.Lookup(function, &address)) return address;
    TULOstring name = StringToUTF8(function);
    address = dlsym(cached->handle, StringRecordCString(name));
    StringRelease(name);
    cached->functions.Insert(function, address);
    return address;
  } catch (...) {
    return nullptr;
  }
}

bool IsFunctionAvailable(void*, StringRecord* function, StringRecord* library) {
  return LoadFunctionPointerFromLibrary(function, library) != nullptr;
}

}  // namespace kq
