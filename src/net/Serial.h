// The Serial class: a serial line over a terminal device, with a send and a
// receive buffer that a tick moves to and from the device. Compiled code reads
// the record's fields through the generic accessors, so its layout is fixed.
#pragma once

#include <cstddef>
#include <cstdint>

#include "kernel/containers/Array.h"
#include "kernel/containers/IntMap.h"
#include "kernel/objects/RuntimeObject.h"
#include "lang/TextEncodingClass.h"
#include "net/SerialPortClass.h"

namespace kq {

struct SerialDevice;
struct SerialQueues;

struct SerialObject {
  RuntimeObjectHeader header;
  int16_t bits;    // data-size code: 0 five, 1 six, 2 seven, else eight
  int16_t stop;    // 0 one, 1 one and a half, 2 two
  int16_t parity;  // 0 none, 1 odd, else even
  int16_t port;    // device number when no SerialPort is set
  int32_t baud;    // speed code, or a termios speed from 50 on
  uint8_t desiredDTR;
  uint8_t desiredRTS;
  uint8_t dtr;  // no effect on Linux: its BSD flag lies inside CIBAUD
  uint8_t cts;
  uint8_t xon;
  uint8_t open;
  uint8_t leaveDTROnClose;
  SerialPortObject* serialPort;
  int32_t lastErrorCode;
  IntMap<uint8_t>* lineStates;
  uint32_t watchMask;
  int32_t descriptor;
  SerialDevice* device;  // starts with the settings found at Open; owned while open
  uint8_t dataAvailablePending;
  TULOstring sendBuffer;     // stays nil: the bytes queue in queues
  TULOstring receiveBuffer;  // what LookAhead last handed out, while still current
  SerialObject* next;
  uint8_t breakOn;
  SerialQueues* queues;  // the two buffers' bytes; owned
};
static_assert(offsetof(SerialObject, bits) == 24 && offsetof(SerialObject, stop) == 26 &&
                  offsetof(SerialObject, parity) == 28 && offsetof(SerialObject, port) == 30 &&
                  offsetof(SerialObject, baud) == 32 && offsetof(SerialObject, desiredDTR) == 36 &&
                  offsetof(SerialObject, desiredRTS) == 37 && offsetof(SerialObject, dtr) == 38 &&
                  offsetof(SerialObject, cts) == 39 && offsetof(SerialObject, xon) == 40 &&
                  offsetof(SerialObject, open) == 41 && offsetof(SerialObject, leaveDTROnClose) == 42 &&
                  offsetof(SerialObject, serialPort) == 44 && offsetof(SerialObject, lastErrorCode) == 48 &&
                  offsetof(SerialObject, lineStates) == 52 && offsetof(SerialObject, watchMask) == 56 &&
                  offsetof(SerialObject, descriptor) == 60 && offsetof(SerialObject, device) == 64 &&
                  offsetof(SerialObject, dataAvailablePending) == 68 && offsetof(SerialObject, sendBuffer) == 72 &&
                  offsetof(SerialObject, receiveBuffer) == 76 && offsetof(SerialObject, next) == 80 &&
                  offsetof(SerialObject, breakOn) == 84 && offsetof(SerialObject, queues) == 88 && sizeof(SerialObject) <= 100,
              "Serial record");

// The declared instance size, which compiled subclasses place their fields after.
constexpr uint32_t kSerialInstanceSize = 100;

// Event rows of the class.
enum SerialEvent : int32_t { kSerialDataAvailable = 0, kSerialError = 1, kSerialLineStateChanged = 2 };

// Modem-line codes; line index i has code 1 << i.
constexpr int32_t kSerialLineCount = 6;

ObjectDefinition* SerialClassDefinition();

// Exported. The initializer and finalizer are called with the object's header.
void RuntimeSerialInitializer(RuntimeObjectHeader* object);
void RuntimeSerialFinalizer(RuntimeObjectHeader* object);
bool serialOpen(SerialObject* serial);
void serialClose(SerialObject* serial);
void serialReset(SerialObject* serial);
void serialLeaveDTROnClose(SerialObject* serial);
void serialTick(SerialObject* serial);
void serialWrite(SerialObject* serial, TULOstring text);
TULOstring serialRead(SerialObject* serial, int32_t byteCount, TextEncodingObject* encoding);
TULOstring serialReadAll(SerialObject* serial, TextEncodingObject* encoding);
TULOstring serialLookahead(SerialObject* serial, TextEncodingObject* encoding);
void serialXmitWait(SerialObject* serial);
void serialFlush(SerialObject* serial);
void serialSetBreak(SerialObject* serial);
void serialClearBreak(SerialObject* serial);
bool SerialEof(SerialObject* serial);
bool SerialError(SerialObject* serial);
int32_t SerialBytesAvailable(SerialObject* serial);
int32_t SerialBytesLeftToSend(SerialObject* serial);
bool LineStateGetter(SerialObject* serial, int32_t code);
void LineStateSetter(SerialObject* serial, int32_t code, int32_t value);
void SerialWatchLines(SerialObject* serial, Array* lines);
int32_t GetWin32DriverHandle(SerialObject* serial);
int32_t GetPosixDescriptor(SerialObject* serial);
// Calls the compiled Error handler.
void SerialFireEvent(SerialObject* serial);

}  // namespace kq
