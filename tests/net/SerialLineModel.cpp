/*
 * Stands between the port code and the system's ioctl and tcsetattr. The wrappers ask Modelled
 * whether a descriptor belongs to the registered terminal; if so, line and break requests are
 * answered from gLines, which tests read and change through ModelledLinesNow. One terminal is
 * modelled at a time, and registering another starts from a fresh model.
 */
#include "net/SerialLineModel.h"

#include <sys/ioctl.h>
#include <sys/stat.h>

#include <cstdarg>

// The linker's wrap option sends calls to the __wrap_ names and keeps the system's functions under
// __real_.
extern "C" int __real_ioctl(int descriptor, unsigned long request, ...);
extern "C" int __real_tcsetattr(int descriptor, int when, const termios* settings);

namespace kq::test {

namespace {

bool gModelling = false;
dev_t gModelledDevice = 0;
ModelledLines gLines;

// Compares device numbers rather than descriptors, so the port's own descriptor and the test's
// both match.
bool Modelled(int descriptor) {
  struct stat status;
  return gModelling && fstat(descriptor, &status) == 0 && S_ISCHR(status.st_mode) &&
         status.st_rdev == gModelledDevice;
}

int AnswerLineRequest(unsigned long request, int* bits) {
  ++gLines.lineRequests;
  switch (request) {
    case TIOCMGET:
      *bits = gLines.bits;
      break;
    case TIOCMSET:
      gLines.bits = *bits;
      break;
    case TIOCMBIS:
      gLines.bits |= *bits;
      break;
    // Only TIOCMBIC gets here, as __wrap_ioctl passes on just four requests.
    default:
      gLines.bits &= ~*bits;
      break;
  }
  return 0;
}

}  // namespace

void ModelLinesOf(const std::string& path) {
  struct stat status;
  gModelling = stat(path.c_str(), &status) == 0;
  gModelledDevice = status.st_rdev;
  gLines = ModelledLines{};
}

void StopModellingLines() { gModelling = false; }

ModelledLines& ModelledLinesNow() { return gLines; }

}  // namespace kq::test

extern "C" int __wrap_ioctl(int descriptor, unsigned long request, ...) {
  va_list arguments;
  va_start(arguments, request);
  void* argument = va_arg(arguments, void*);
  va_end(arguments);
  if (kq::test::Modelled(descriptor)) {
    switch (request) {
      case TIOCMGET:
      case TIOCMSET:
      case TIOCMBIS:
      case TIOCMBIC:
        return kq::test::AnswerLineRequest(request, static_cast<int*>(argument));
      case TIOCSBRK:
        ++kq::test::gLines.breakStarts;
        return 0;
      case TIOCCBRK:
        ++kq::test::gLines.breakEnds;
        return 0;
      default:
        break;
    }
  }
  return __real_ioctl(descriptor, request, argument);
}

extern "C" int __wrap_tcsetattr(int descriptor, int when, const termios* settings) {
  // Recorded before the real call, which may alter or drop what was asked.
  if (kq::test::Modelled(descriptor)) kq::test::gLines.requested = *settings;
  return __real_tcsetattr(descriptor, when, settings);
}
