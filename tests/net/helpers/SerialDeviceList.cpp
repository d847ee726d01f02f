// Lists the serial devices as the run-time finds them, one line each, for
// the enumeration tests, which run it in a mount namespace of their own with
// devices of their making: "count N", then "port I PATH" for every index,
// then what asking for the index past the end raised.
#include <cstdio>

#include "app/Subsystems.h"
#include "kernel/exceptions/ExceptionRaise.h"
#include "net/SerialPortClass.h"

namespace {

void SayRaised(kq::RuntimeObjectHeader* exception) {
  const kq::TULOstring name = exception->classPtr->name;
  std::printf("raised %s\n", kq::StringCStringConst(&name));
}

bool TakeUnhandled(kq::RuntimeObjectHeader*) { return true; }

}  // namespace

int main() {
  kq::InstallSubsystemsIntoKernel();
  kq::SetExceptionRaisedHook(&SayRaised);
  kq::SetUnhandledExceptionHandler(&TakeUnhandled);
  const int32_t count = kq::getSerialPortCount();
  std::printf("count %d\n", count);
  for (int32_t index = 0; index < count; ++index) {
    auto* port = reinterpret_cast<kq::SerialPortObject*>(kq::getSerialPort(nullptr, index));
    std::printf("port %d %s\n", index, kq::StringCStringConst(&port->name));
    kq::RuntimeUnlockObject(&port->header);
  }
  if (kq::getSerialPort(nullptr, count) == nullptr) std::printf("nil past the end\n");
  return 0;
}
