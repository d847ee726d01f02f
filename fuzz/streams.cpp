// The typed stream readers (numbers, compact integers, strings, Pascal
// strings, scrambled bytes) and the line reader over any bytes. The first
// part of the input chooses the reads, the rest is the stream.
#include "FuzzInput.h"
#include "files/MechanismStringStorage.h"
#include "files/MechanismStrings.h"
#include "files/TypedStreamLineReader.h"
#include "files/TypedStreamReader.h"

namespace {

using namespace kq;
using namespace kq::fuzz;

void ReadOne(FileStreamReader& reader, uint8_t choice) {
  TULOstring text = nullptr;
  int32_t number = 0;
  int16_t shortNumber = 0;
  uint8_t byte = 0;
  uint8_t block[64];
  switch (choice % 9) {
    case 0: reader.ReadByte(&byte); break;
    case 1: reader.ReadShort(&shortNumber); break;
    case 2: reader.ReadLong(&number); break;
    case 3: reader.ReadCompactInt(&number); break;
    case 4: reader.ReadCompactInt16(&shortNumber); break;
    case 5: reader.Read(block, choice % sizeof block); break;
    case 6: reader.SetScramble(!reader.SetScramble(true)); break;
    case 7: MechanismReadPString(*reader.mechanism, &text); break;
    default: reader.ReadString(&text);
  }
  if (text) FUZZ_CHECK(StringLength(text) <= reader.mechanism->Length());
  StringRelease(text);
}

// Every line is a part of the stream, and each read takes at least one byte.
void ReadLines(TULOstring bytes) {
  StringStorageMechanism stream;
  stream.SetString(bytes);
  FileStreamLineReader lines(kEncodingUTF8);
  lines.mechanism = &stream;
  uint64_t taken = 0;
  for (uint32_t reads = 0; !lines.IsEOF(); ++reads) {
    FUZZ_CHECK(reads <= StringLength(bytes));
    OwnedString line(lines.ReadLine());
    taken += StringLength(line.s);
  }
  FUZZ_CHECK(taken <= StringLength(bytes));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  PrepareRuntime();
  FuzzInput input(data, size);
  const std::string reads = input.Text();
  const std::string rest = input.Rest();
  OwnedString bytes(StringFromBytes(rest.data(), uint32_t(rest.size()), kEncodingUnspecified));
  StringStorageMechanism stream;
  stream.SetString(bytes.s);
  FileStreamReader reader;
  reader.mechanism = &stream;
  for (char choice : reads) {
    ReadOne(reader, uint8_t(choice));
    FUZZ_CHECK(stream.Position() <= stream.Length());
  }
  ReadLines(bytes.s);
  return 0;
}
