/*
 * Sets up binary streams over a string or a memory block, and answers for their length, position,
 * end, errors, flushing and closing. The stream object holds little itself: the work goes to its
 * mechanism, fetched through StreamMechanism or by a shared helper, and a missing mechanism yields
 * a neutral result. Closing a mechanism passes savedError along with it, and the last error is
 * worked out from both.
 */
#include "files/BinaryStream.h"

#include "files/FileStreamMechanism.h"
#include "files/MechanismStringStorage.h"
#include "files/MemoryBlockMechanism.h"
#include "kernel/exceptions/ExceptionRaise.h"
#include "kernel/exceptions/RuntimeAssert.h"

namespace kq {
// A new stream stores values most significant byte first, raises no I/O exceptions and has no
// error.
void BinaryStreamInitializer(RuntimeObjectHeader* object) {
  auto* stream = reinterpret_cast<BinaryStreamObject*>(object);
  stream->littleEndian = 0;
  stream->useIOExceptions = 0;
  stream->savedError = 0;
}

// Destruction goes through the same close as an explicit Close.
void BinaryStreamDestructor(RuntimeObjectHeader* object) {
  BinaryStreamClose(reinterpret_cast<BinaryStreamObject*>(object));
}

void BinaryStringStringCtor(BinaryStreamObject* stream, TULOstring s) {
  if (!CheckStreamInstance(stream, __LINE__)) return;
  // The new mechanism is filled before the one in place is closed and replaced, so a constructor
  // called again on the same stream swaps its storage and does not leave the earlier mechanism
  // open.
  auto* mechanism = new StringStorageMechanism;
  mechanism->SetString(s);
  CloseStreamMechanism(&stream->mechanism, &stream->savedError);
  stream->mechanism = mechanism;
}

void BinaryStringMemoryBlockCtor(BinaryStreamObject* stream, MemoryBlockObject* block) {
  if (!CheckStreamInstance(stream, __LINE__)) return;
  // The nil test comes before anything is allocated or closed, so a nil block leaves the stream's
  // present mechanism in place. The return is needed because raising does not leave the function
  // by itself.
  if (!block) {
    RaiseNilObjectException();
    return;
  }
  auto* mechanism = new MemoryBlockMechanism;
  mechanism->Attach(block);
  CloseStreamMechanism(&stream->mechanism, &stream->savedError);
  stream->mechanism = mechanism;
  // The stream takes over the block's byte order as a copy made at this moment; the string
  // constructor leaves the order as it was.
  stream->littleEndian = block->littleEndian;
}

// A length the mechanism does not know (-1: a device, a pipe, a kernel file)
// reads as 0, the neutral value of a failed getter, never as -1 made unsigned.
uint64_t BinaryStreamGetLength(BinaryStreamObject* stream, uint32_t) {
  RandomAccessMechanism* mechanism = StreamMechanism(stream, __LINE__);
  const int64_t length = mechanism ? mechanism->Length() : 0;
  return length > 0 ? static_cast<uint64_t>(length) : 0;
}

void BinaryStreamSetLength(BinaryStreamObject* stream, uint32_t, uint64_t length) {
  RandomAccessMechanism* mechanism = StreamMechanism(stream, __LINE__);
  if (mechanism) mechanism->SetLength(static_cast<int64_t>(length));
}

uint64_t BinaryStreamGetPosition(BinaryStreamObject* stream, uint32_t) {
  RandomAccessMechanism* mechanism = StreamMechanism(stream, __LINE__);
  const int64_t position = mechanism ? mechanism->Position() : 0;
  // A negative position reads as 0, by the same rule as the length: -1 made unsigned would be
  // 18446744073709551615.
  return position > 0 ? static_cast<uint64_t>(position) : 0;
}

void BinaryStreamSetPosition(BinaryStreamObject* stream, uint32_t, uint64_t position) {
  RandomAccessMechanism* mechanism = StreamMechanism(stream, __LINE__);
  if (mechanism) mechanism->SetPosition(static_cast<int64_t>(position));
}

// Does not ask StreamMechanism for a mechanism, as the getters above do, but hands the field on as
// it is together with savedError. A nil stream is reported and gives 0, the same value as no
// error.
int32_t BinaryStreamLastErrorGetter(BinaryStreamObject* stream) {
  if (!stream) {
    ReportFailure("Common/FileStreams", __LINE__, "stream", "No binary stream to get last error code on!");
    return 0;
  }
  return StreamLastError(stream->mechanism, stream->savedError);
}

bool BinaryStreamEOF(BinaryStreamObject* stream) {
  RandomAccessMechanism* mechanism = StreamMechanism(stream, __LINE__);
  // No mechanism counts as the end, so a loop that reads until EOF stops instead of running on.
  return !mechanism || mechanism->IsEOF();
}

// The shared helpers take the line number from here, so a failure they report can name this
// function's place rather than their own.
void BinaryStreamFlush(BinaryStreamObject* stream) { FlushStream(stream, __LINE__); }

void BinaryStreamClose(BinaryStreamObject* stream) { CloseStream(stream, __LINE__); }

bool BinaryStreamGetUseIOExceptions(BinaryStreamObject* stream) { return StreamUsesIOExceptions(stream, __LINE__); }

void BinaryStreamSetUseIOExceptions(BinaryStreamObject* stream, int32_t on) {
  SetStreamUsesIOExceptions(stream, on, __LINE__);
}

int32_t BinaryStreamHandleGetter(BinaryStreamObject* stream, int32_t type) {
  return StreamHandle(stream, type, __LINE__);
}

}  // namespace kq
