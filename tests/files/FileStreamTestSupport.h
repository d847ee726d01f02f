// Stream objects over in-memory mechanisms for the stream tests, and the
// bytes such a mechanism holds.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "files/FileStreams.h"
#include "files/MechanismFileHandle.h"
#include "files/MechanismFilePtr.h"

namespace kq::test {

// Owns one reference to a stream object and gives it back at the end of its scope.
template <typename Stream>
struct OwnedStream {
  Stream* s;
  explicit OwnedStream(RuntimeObjectHeader* object) : s(reinterpret_cast<Stream*>(object)) {}
  OwnedStream(const OwnedStream&) = delete;
  OwnedStream& operator=(const OwnedStream&) = delete;
  ~OwnedStream() { RuntimeUnlockObject(reinterpret_cast<RuntimeObjectHeader*>(s)); }
};

// A growable in-memory stream holding the bytes, positioned at its start.
inline FileHandle* MemoryStreamWith(const std::string& bytes) {
  auto* memory = new FileHandle;
  if (!bytes.empty()) memory->Write(bytes.data(), static_cast<uint32_t>(bytes.size()));
  memory->SetPosition(0);
  return memory;
}

// Every byte the mechanism holds; its position is kept.
inline std::string StoredBytes(RandomAccessMechanism& mechanism) {
  const int64_t position = mechanism.Position();
  std::string bytes(static_cast<size_t>(mechanism.Length()), '\0');
  mechanism.SetPosition(0);
  uint32_t got = 0;
  if (!bytes.empty()) mechanism.Read(&bytes[0], static_cast<uint32_t>(bytes.size()), &got);
  mechanism.SetPosition(position);
  bytes.resize(got);
  return bytes;
}

// Bytes that come in pieces of the given sizes, in turn, as from a pipe; with
// unknownLength the stream has no length, and its end is known only once a
// read came back short.
class PieceReads final : public FilePtr {
 public:
  PieceReads(std::string bytes, std::vector<uint32_t> pieces, bool unknownLength = false)
      : mBytes(std::move(bytes)), mPieces(std::move(pieces)), mUnknownLength(unknownLength) {
    SetBuffer(mBytes.data(), static_cast<int32_t>(mBytes.size()));
  }
  bool Read(void* buffer, uint32_t count, uint32_t* got) override {
    mLargestRequest = count > mLargestRequest ? count : mLargestRequest;
    const uint32_t piece = mPieces.empty() ? count : mPieces[mNextPiece++ % mPieces.size()];
    uint32_t read = 0;
    const bool result = FilePtr::Read(buffer, count < piece ? count : piece, &read);
    if (got) *got = read;
    mShortRead = read < count;
    return result;
  }
  bool IsEOF() override { return mUnknownLength ? mShortRead && FilePtr::IsEOF() : FilePtr::IsEOF(); }
  int64_t Length() override { return mUnknownLength ? -1 : FilePtr::Length(); }
  // The largest count one read asked for: what a reader's buffer had to hold.
  uint32_t LargestRequest() const { return mLargestRequest; }

 private:
  std::string mBytes;
  std::vector<uint32_t> mPieces;
  bool mUnknownLength;
  size_t mNextPiece = 0;
  bool mShortRead = false;
  uint32_t mLargestRequest = 0;
};

// A source that never ends, as /dev/zero: every read is answered whole.
// The bytes are claimed, not written, so that a reader's buffer costs
// address space but no pages. length is what Length claims (-1: unknown).
class EndlessSource final : public RandomAccessMechanism {
 public:
  explicit EndlessSource(int64_t length = -1) : mLength(length) {}
  bool Read(void*, uint32_t count, uint32_t* got) override {
    mDelivered += count;
    if (got) *got = count;
    return count > 0;
  }
  bool Write(const void*, uint32_t) override { return false; }
  bool Close() override { return true; }
  bool IsEOF() override { return false; }
  bool SetPosition(int64_t) override { return false; }
  int64_t Length() override { return mLength; }
  bool SetLength(int64_t) override { return false; }
  int64_t Position() override { return 0; }
  // The bytes all reads were answered with.
  uint64_t Delivered() const { return mDelivered; }

 private:
  int64_t mLength;
  uint64_t mDelivered = 0;
};

}  // namespace kq::test
