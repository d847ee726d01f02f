#include "kernel/platform/ThreadPointerUnix.h"

#include <asm/ldt.h>
#include <pthread.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace kq {

void KeepThreadPointerAcrossHandlerReturn() {
  unsigned short selector;
  __asm__ volatile("mov %%gs, %0" : "=r"(selector));
  // The descriptor the C library gives each thread: flat 4 GB from the thread's own record.
  user_desc descriptor = {};
  descriptor.entry_number = selector >> 3;
  descriptor.base_addr = static_cast<unsigned>(pthread_self());
  descriptor.limit = 0xfffff;
  descriptor.seg_32bit = 1;
  descriptor.limit_in_pages = 1;
  descriptor.useable = 1;
  syscall(SYS_set_thread_area, &descriptor);
}

}  // namespace kq
