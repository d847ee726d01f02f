#include "kernel/LoaderUnavailable.h"

#include <cstdio>
#include <cstdlib>

#include "kernel/ShutdownTask.h"

namespace kq {

// Every unlinked site shares this one function, so the name is not known here;
// the load already reported it.
void LoaderUnavailableFunction() {
  std::fputs("kqrt: the application called a function that is not available\n", stderr);
  std::fflush(stderr);
  RunShutdownTasks();
  std::exit(1);
}

}  // namespace kq
