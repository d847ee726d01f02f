/*
 * Serves the front end's requests to read and write raw memory, as single values of one to eight
 * bytes or as blocks. Each command takes the address from the request's first field and goes
 * through the memory guard, so a bad address ends the request and not the process. Reads answer
 * only on success; writes send no answer, whether or not they took effect.
 */
#include <cstring>
#include <string>

#include "debugger/DebuggerCommands.h"
#include "debugger/DebuggerMemoryGuardPosix.h"
#include "debugger/DebuggerWireFields.h"

namespace kq {
namespace {

template <typename T>
bool AnswerRead(const DebuggerRequest& request, const char* answerTag) {
  T value{};
  if (DebuggerReadValue(request.Address(1), &value)) {
    uint64_t bits = 0;
    // Copying into a zeroed 64-bit integer lets one formatting call serve all widths; the size
    // passed with it tells how many bytes count.
    std::memcpy(&bits, &value, sizeof value);
    request.AnswerValue(answerTag, DebuggerHexField(bits, sizeof value));
  }
  return false;
}

// The bytes as a string of unspecified encoding; nothing when they cannot be read.
void AnswerBlock(const DebuggerRequest& request, const char* answerTag) {
  const uintptr_t address = request.Address(1);
  const uint64_t length = request.Number(2);
  // Checked before the buffer is allocated, since the length is the front end's: 16777216 bytes
  // pass, 16777217 do not. It also keeps the narrowing to 32 bits below lossless.
  if (length > kDebuggerLargestAccess) return;
  std::string bytes(length, '\0');
  if (!DebuggerReadMemory(address, bytes.data(), bytes.size())) return;
  TULOstring block = StringFromBytes(bytes.data(), static_cast<uint32_t>(length), kEncodingUnspecified);
  request.AnswerValue(answerTag, DebuggerEncodedString(block));
  StringRelease(block);
}

template <typename T>
bool Write(const DebuggerRequest& request) {
  const T value = static_cast<T>(request.Number(2, sizeof(T)));
  DebuggerWriteMemory(request.Address(1), &value, sizeof value);
  return false;
}

}  // namespace

bool DebuggerReadByte(const DebuggerRequest& request) { return AnswerRead<uint8_t>(request, "VAL8"); }

bool DebuggerReadHalf(const DebuggerRequest& request) { return AnswerRead<uint16_t>(request, "VAL16"); }

bool DebuggerReadWord(const DebuggerRequest& request) { return AnswerRead<uint32_t>(request, "VAL32"); }

bool DebuggerReadLong(const DebuggerRequest& request) { return AnswerRead<uint64_t>(request, "VAL64"); }

bool DebuggerReadBlockGuarded(const DebuggerRequest& request) {
  AnswerBlock(request, "VALAD");
  return false;
}

bool DebuggerReadBlock(const DebuggerRequest& request) {
  // Address zero is turned away here even for a length of zero, which the guarded variant would
  // answer with an empty block.
  if (request.Address(1) != 0) AnswerBlock(request, "VALSS");
  return false;
}

bool DebuggerWriteByte(const DebuggerRequest& request) { return Write<uint8_t>(request); }

bool DebuggerWriteHalf(const DebuggerRequest& request) { return Write<uint16_t>(request); }

bool DebuggerWriteWord(const DebuggerRequest& request) { return Write<uint32_t>(request); }

bool DebuggerWriteLong(const DebuggerRequest& request) { return Write<uint64_t>(request); }

bool DebuggerWriteBytes(const DebuggerRequest& request) {
  const uintptr_t address = request.Address(1);
  TULOstring bytes = nullptr;
  // The count written is that of the decoded string; the request carries no separate length. With
  // address zero the field is not even decoded, and bytes stays null.
  if (address != 0 && ReadDebuggerEncodedString(request.Field(2), &bytes)) {
    DebuggerWriteMemory(address, StringBytes(&bytes), StringLength(bytes));
  }
  StringRelease(bytes);
  return false;
}

}  // namespace kq
