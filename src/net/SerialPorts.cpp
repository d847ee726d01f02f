#include "net/SerialPorts.h"

namespace kq {

void SerialTickAll() {}

}  // namespace kq
