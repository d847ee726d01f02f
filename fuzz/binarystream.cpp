// BinaryStream over any bytes and over its own writes. The first part of the
// input chooses operations: reads of every width, strings and short strings
// of claimed lengths, seeks and truncation, over a stream of the rest of the
// input; then values from the input are written in the chosen byte order and
// must read back the same.
#include <cmath>

#include "FuzzInput.h"
#include "files/BinaryStream.h"
#include "files/FileStreamTestSupport.h"

namespace {

using namespace kq;
using namespace kq::fuzz;

void ReadOne(BinaryStreamObject* stream, FuzzInput& choices) {
  const uint64_t before = BinaryStreamGetPosition(stream, 0);
  const uint64_t length = BinaryStreamGetLength(stream, 0);
  switch (choices.Below(10)) {
    case 0: BinaryStreamReadByte(stream); break;
    case 1: BinaryStreamReadShort(stream); break;
    case 2: BinaryStreamReadLong(stream); break;
    case 3: BinaryStreamReadInt64(stream); break;
    case 4: BinaryStreamReadDouble(stream); break;
    case 5: BinaryStreamReadFloat(stream); break;
    case 6: {
      OwnedString text(BinaryStreamReadPString(stream, nullptr));
      FUZZ_CHECK(StringLength(text.s) <= length - before);
      break;
    }
    case 7: {
      OwnedString text(BinaryStreamRead(stream, int32_t(choices.U32()), nullptr));
      FUZZ_CHECK(StringLength(text.s) <= length - before);
      break;
    }
    case 8: BinaryStreamSetPosition(stream, 0, choices.U32()); break;
    default: stream->littleEndian = choices.Flag();
  }
  FUZZ_CHECK(BinaryStreamGetPosition(stream, 0) <= length);
}

// Every value written is read back as it was, in either byte order.
void RoundTrip(FuzzInput& input) {
  auto* memory = test::MemoryStreamWith("");
  auto* stream = reinterpret_cast<BinaryStreamObject*>(NewBinaryStream(memory));
  stream->littleEndian = input.Flag();
  const int32_t long1 = int32_t(input.U32());
  const uint64_t wide = (uint64_t(input.U32()) << 32) | input.U32();
  const double number = input.Double();
  OwnedString text(input.String());
  BinaryStreamWriteLong(stream, long1);
  BinaryStreamWriteUInt64(stream, wide);
  BinaryStreamWriteDouble(stream, number);
  BinaryStreamWriteShort(stream, long1);
  BinaryStreamWritePString(stream, text.s);
  BinaryStreamWrite(stream, text.s);
  BinaryStreamSetPosition(stream, 0, 0);
  FUZZ_CHECK(BinaryStreamReadLong(stream) == long1);
  FUZZ_CHECK(BinaryStreamReadUInt64(stream) == wide);
  const double read = BinaryStreamReadDouble(stream);
  FUZZ_CHECK(read == number || (std::isnan(read) && std::isnan(number)));
  FUZZ_CHECK(BinaryStreamReadShort(stream) == int16_t(long1));
  const std::string bytes = text.Bytes();
  OwnedString shortText(BinaryStreamReadPString(stream, nullptr));
  FUZZ_CHECK(shortText.Bytes() == bytes.substr(0, 255));
  OwnedString whole(BinaryStreamRead(stream, int32_t(bytes.size()) + 1, nullptr));
  FUZZ_CHECK(whole.Bytes() == bytes);
  FUZZ_CHECK(BinaryStreamEOF(stream));
  RuntimeUnlockObject(&stream->header);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  PrepareRuntime();
  FuzzInput input(data, size);
  const std::string choices = input.Text();
  RoundTrip(input);
  const std::string rest = input.Rest();
  OwnedString bytes(StringFromBytes(rest.data(), uint32_t(rest.size()), kEncodingUnspecified));
  auto* stream = reinterpret_cast<BinaryStreamObject*>(ObjectDefinitionNewInstance(BinaryStreamClassDefinition()));
  BinaryStringStringCtor(stream, bytes.s);
  FuzzInput picks(reinterpret_cast<const uint8_t*>(choices.data()), choices.size());
  while (!picks.Empty()) ReadOne(stream, picks);
  BinaryStreamWriteLong(stream, 1);
  FUZZ_CHECK(BinaryStreamLastErrorGetter(stream) == 100);
  RuntimeUnlockObject(&stream->header);
  return 0;
}
