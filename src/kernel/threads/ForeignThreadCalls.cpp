#include "kernel/threads/ForeignThreadCalls.h"

#include <dlfcn.h>
#include <pthread.h>

#include <atomic>
#include <cstdio>
#include <cstring>

#include "kernel/threads/Scheduler.h"

namespace kq {
namespace {

std::atomic<bool> gReported{false};

// The file name of the object that holds the address; nil when none does.
const char* FileNameOf(const void* address) {
  Dl_info info;
  if (!address || dladdr(address, &info) == 0 || !info.dli_fname) return nullptr;
  const char* slash = std::strrchr(info.dli_fname, '/');
  return slash ? slash + 1 : info.dli_fname;
}

}  // namespace

bool ThreadCallerHoldsProcessor() {
  const RuntimeThreadImp* current = ThreadCurrentRecord();
  return current && pthread_equal(pthread_self(), current->mThreadID);
}

void ThreadReportForeignCall(const char* entry, const char* library) {
  if (gReported.exchange(true)) return;
  if (library && *library) {
    std::fprintf(stderr, "%s called by %s from a thread that is not the main thread: the call does nothing.\n", entry,
                 library);
  } else {
    std::fprintf(stderr, "%s called from a thread that is not the main thread: the call does nothing.\n", entry);
  }
}

bool ThreadCallIsOwn(const char* entry, const void* caller) {
  if (ThreadCallerHoldsProcessor()) return true;
  ThreadReportForeignCall(entry, FileNameOf(caller));
  return false;
}

}  // namespace kq
