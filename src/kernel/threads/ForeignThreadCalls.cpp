#include "kernel/threads/ForeignThreadCalls.h"

#include <dlfcn.h>
#include <pthread.h>

#include <cstdio>
#include <cstring>
#include <mutex>
#include <set>
#include <string>

#include "kernel/threads/Scheduler.h"

namespace kq {
namespace {

// The entries reported so far. Foreign threads reach it at any time, so it
// has a lock of its own; it holds no run-time data.
std::mutex gReportedLock;
std::set<std::string>* gReported = new std::set<std::string>;

// Without memory to note it, the call goes unreported: no exception may leave an export.
bool FirstReport(const char* entry) {
  std::lock_guard<std::mutex> hold(gReportedLock);
  try {
    return gReported->insert(entry).second;
  } catch (...) {
    return false;
  }
}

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
  if (!FirstReport(entry)) return;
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
