// The typed stream helpers over bytes that arrive in fills of any size, from a
// stream that knows its length or from one that does not (a pipe): claimed
// string lengths never cost more than the stream holds, and records written
// with scrambling on or off read back the same.
#include "FuzzInput.h"
#include "files/FileStreamTestSupport.h"
#include "files/MechanismStrings.h"
#include "files/TypedStreamReader.h"
#include "files/TypedStreamWriter.h"

namespace {

using namespace kq;
using namespace kq::fuzz;

void ReadAll(FileStreamReader& reader, const std::string& choices, size_t streamSize) {
  for (char choice : choices) {
    TULOstring text = nullptr;
    int32_t number = 0;
    int16_t shortNumber = 0;
    switch (uint8_t(choice) % 5) {
      case 0: reader.ReadLong(&number); break;
      case 1: reader.ReadCompactInt16(&shortNumber); break;
      case 2: reader.ReadCompactInt(&number); break;
      case 3: MechanismReadPString(*reader.mechanism, &text); break;
      default: reader.ReadString(&text);
    }
    FUZZ_CHECK(StringLength(text) <= streamSize);
    StringRelease(text);
  }
}

void RoundTrip(FuzzInput& input) {
  FileHandle memory;
  FileStreamWriter writer{&memory};
  const bool scrambled = input.Flag();
  writer.SetScramble(scrambled);
  OwnedString text(input.String());
  const int32_t number = int32_t(input.U32());
  writer.WriteCompactInt(number);
  writer.WriteString(text.s);
  writer.WriteLong(number);
  memory.SetPosition(0);
  FileStreamReader reader{&memory};
  memory.scramble = 0;
  reader.SetScramble(scrambled);
  int32_t compact = 0, plain = 0;
  TULOstring read = nullptr;
  FUZZ_CHECK(reader.ReadCompactInt(&compact) && compact == number);
  FUZZ_CHECK(reader.ReadString(&read));
  FUZZ_CHECK(OwnedString(read).Bytes() == text.Bytes());
  FUZZ_CHECK(reader.ReadLong(&plain) && plain == number);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  PrepareRuntime();
  FuzzInput input(data, size);
  RoundTrip(input);
  const bool unknownLength = input.Flag();
  std::vector<uint32_t> fills;
  for (uint8_t n = input.Byte() % 4; n > 0; --n) fills.push_back(1 + input.Below(300));
  const std::string choices = input.Text();
  const std::string rest = input.Rest();
  test::PieceReads stream(rest, fills, unknownLength);
  FileStreamReader reader{&stream};
  reader.SetScramble(input.Flag());
  ReadAll(reader, choices, rest.size());
  FUZZ_CHECK(stream.Position() <= int64_t(rest.size()));
  FUZZ_CHECK(stream.LargestRequest() <= 65536 || stream.LargestRequest() <= rest.size());
  return 0;
}
