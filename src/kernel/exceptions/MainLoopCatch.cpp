/*
 * Runs a plain function through a catch method found by name on the application object and hands
 * back that method's result. The pointer found is kept in a static, so later calls skip the
 * search. Reporting a missing piece does not by itself leave the function, so the code after each
 * report still has to handle the null.
 */
#include "kernel/exceptions/MainLoopCatch.h"

#include "kernel/application/ApplicationState.h"
#include "kernel/strings/ExportedStrings.h"
#include "kernel/objects/MemberLookup.h"
#include "kernel/exceptions/RuntimeAssert.h"

namespace kq {

namespace {

constexpr const char* kSourcePath = "Common/runtimemainloop";

using CatchMethod = int32_t (*)(RuntimeObjectHeader* application, CaughtFunction function);

CatchMethod LookUpCatch(RuntimeObjectHeader* application) {
  TULOstring name = StringFromCString("_CallFunctionWithExceptionHandling");
  void* method = ClassLookupMemberByName(application, name);
  RuntimeUnlockString(name);
  return reinterpret_cast<CatchMethod>(method);
}

}  // namespace

int32_t CallWithApplicationCatch(RuntimeObjectHeader* application, CaughtFunction function) {
  if (!application) ReportFailure(kSourcePath, __LINE__, "whichObject");
  if (!function) ReportFailure(kSourcePath, __LINE__, "function");
  if (!function) return 0;
  static CatchMethod catchMethod = nullptr;
  // A failed search leaves the pointer null, so the next call searches and reports again. Once
  // found, the method serves later calls whatever object they pass.
  if (!catchMethod && application) {
    catchMethod = LookUpCatch(application);
    if (!catchMethod) ReportFailure(kSourcePath, __LINE__, "fp");
  }
  // Without the catch the function still runs, so the loop and the start-up go on.
  if (!application || !catchMethod) {
    function();
    return 0;
  }
  return catchMethod(application, function);
}

int32_t CallFunctionWithExceptionHandling(CaughtFunction function) {
  return CallWithApplicationCatch(RuntimeApplicationObject(), function);
}

}  // namespace kq
