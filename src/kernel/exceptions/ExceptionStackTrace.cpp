/*
 * Collects the names of the functions that the frames return into, then puts them into the
 * exception as one array. CollectName returns false each time, so the walk runs to its end instead
 * of stopping at a match.
 */
#include "kernel/exceptions/ExceptionStackTrace.h"

#include <vector>

#include "kernel/loader/Loader.h"
#include "kernel/containers/Array.h"

namespace kq {
namespace {

bool CollectName(StackFrame* frame, void* names) {
  if (!frame->link || !frame->returnAddress) return false;
  TULOstring name = nullptr;
  if (LookupSymbolForAddress(frame->returnAddress, &name, nullptr) && StringLength(name) != 0) {
    static_cast<std::vector<TULOstring>*>(names)->push_back(name);
  } else {
    StringRelease(name);
  }
  return false;
}

// A String array whose elements take over the names' references.
Array* StringArrayOf(const std::vector<TULOstring>& names) {
  // The last argument is one less than the count: three names give 2, none gives -1.
  Array* array = CreateArray(1, kArrayString, int32_t(names.size()) - 1);
  if (!array) {
    for (TULOstring name : names) StringRelease(name);
    return nullptr;
  }
  auto* elements = static_cast<TULOstring*>(array->buffer);
  // Plain copies without a lock, since each name's reference moves into the array.
  for (size_t i = 0; i < names.size(); ++i) elements[i] = names[i];
  return array;
}

}  // namespace

void ExceptionFillStack(RuntimeException* exception, StackFrame* start) {
  std::vector<TULOstring> names;
  ExceptionFrameWalk(start, ExceptionStackBase(), CollectName, &names);
  Array* stack = StringArrayOf(names);
  RuntimeUnlockArray(exception->stack);
  exception->stack = stack;
}

}  // namespace kq
