// The SerialPort class, which names one serial device, and the enumeration of
// the devices.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "kernel/objects/RuntimeObject.h"

namespace kq {

struct SerialPortObject {
  RuntimeObjectHeader header;
  TULOstring name;
  TULOstring inputDriverName;
  TULOstring outputDriverName;
  int32_t ratedSpeed;
  int32_t maximumSpeed;
};
static_assert(sizeof(SerialPortObject) == 44 && offsetof(SerialPortObject, name) == 24 &&
                  offsetof(SerialPortObject, inputDriverName) == 28 &&
                  offsetof(SerialPortObject, outputDriverName) == 32 && offsetof(SerialPortObject, ratedSpeed) == 36 &&
                  offsetof(SerialPortObject, maximumSpeed) == 40,
              "SerialPort record");

ObjectDefinition* SerialPortClassDefinition();

// The path of device number n: "/dev/tts/" n when "/dev/tts" is a folder,
// else "/dev/ttyS" n; which of the two is decided once per process.
std::string SerialDevicePath(int32_t number);

// Exported.
void SerialPortDestructor(RuntimeObjectHeader* object);
// The devices numbered from 0 up to the first that does not exist.
int32_t getSerialPortCount();
// A new SerialPort; an index outside the count raises OutOfBoundsException.
RuntimeObjectHeader* getSerialPort(RuntimeObjectHeader* ignored, int32_t index);
// A new SerialPort for any path; nil for nil.
RuntimeObjectHeader* getSerialPortByPath(RuntimeObjectHeader* ignored, TULOstring path);

}  // namespace kq
