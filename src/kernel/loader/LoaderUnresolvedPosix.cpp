#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "kernel/exceptions/ExceptionRaise.h"
#include "kernel/loader/LoaderUnresolved.h"
#include "kernel/platform/JumpEntriesPosix.h"
#include "kernel/strings/StringUTF8Text.h"

// The shared tail of every entry (LoaderUnresolvedEntry.S), which finds the
// entry's number in %eax.
extern "C" void kqUnresolvedImportCommon();

namespace kq {
namespace {

struct UnresolvedImport {
  std::string name;
  std::string library;
};

std::vector<UnresolvedImport>& UnresolvedImports() {
  static auto* imports = new std::vector<UnresolvedImport>;
  return *imports;
}

}  // namespace

void* UnresolvedImportEntry(std::string_view name, std::string_view library) {
  void* entry = NewJumpEntry(static_cast<uint32_t>(UnresolvedImports().size()),
                             reinterpret_cast<const void*>(&kqUnresolvedImportCommon));
  if (!entry) return nullptr;
  UnresolvedImports().push_back({std::string(name), std::string(library)});
  return entry;
}

}  // namespace kq

// Called by kqUnresolvedImportCommon with the number of the entry that the
// compiled code called.
extern "C" void kqRaiseUnresolvedImport(uint32_t number) {
  const kq::UnresolvedImport& import = kq::UnresolvedImports()[number];
  kq::TULOstring name = kq::StringFromUTF8Text(import.name);
  kq::TULOstring library = kq::StringFromUTF8Text(import.library);
  kq::RuntimeRaiseFunctionNotFoundException(name, library);
  kq::StringRelease(name);
  kq::StringRelease(library);
}
