// TextInputStream's lines over any bytes that arrive in fills of any size,
// from a stream that knows its length or from one that does not (a pipe), in
// bytes or in UTF-16 units. The lines are exactly the stream without its line
// ends: CR, LF and CR LF each end one line, also across two fills.
#include "FuzzInput.h"
#include "files/FileStreamTestSupport.h"
#include "files/TextInputStream.h"

namespace {

using namespace kq;
using namespace kq::fuzz;

// The lines a reader must give, split the plain way over the whole text; a
// last odd byte of UTF-16 text belongs to the last line.
std::vector<std::string> ExpectedLines(const std::string& text, size_t unit) {
  auto at = [&](size_t offset) {
    return unit == 1 ? uint8_t(text[offset]) : uint16_t(uint8_t(text[offset]) | (uint8_t(text[offset + 1]) << 8));
  };
  std::vector<std::string> lines;
  std::string line;
  size_t offset = 0;
  bool open = false;
  while (offset + unit <= text.size()) {
    const uint16_t value = at(offset);
    if (value != 13 && value != 10) {
      line.append(text, offset, unit);
      offset += unit;
      open = true;
      continue;
    }
    offset += unit;
    if (value == 13 && offset + unit <= text.size() && at(offset) == 10) offset += unit;
    lines.push_back(line);
    line.clear();
    open = false;
  }
  if (offset < text.size()) {
    line.append(text, offset, std::string::npos);
    open = true;
  }
  if (open) lines.push_back(line);
  return lines;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  PrepareRuntime();
  FuzzInput input(data, size);
  const bool utf16 = input.Flag();
  const bool unknownLength = input.Flag();
  std::vector<uint32_t> fills;
  for (uint8_t n = input.Byte() % 8; n > 0; --n) fills.push_back(1 + input.Below(1500));
  const std::string text = input.Rest();
  const size_t unit = utf16 ? 2 : 1;

  auto* stream = reinterpret_cast<TextInputStreamObject*>(
      NewTextInputStream(new test::PieceReads(text, fills, unknownLength)));
  TextEncodingObject* encoding = TextEncodingObjectForCode(utf16 ? kEncodingUTF16 : kEncodingUTF8);
  std::vector<std::string> lines;
  for (size_t reads = 0; !TextInputStreamEOF(stream); ++reads) {
    FUZZ_CHECK(reads <= text.size() + 1);
    OwnedString line(TextInputStreamReadLine(stream, encoding));
    lines.push_back(line.Bytes());
  }
  std::vector<std::string> expected = ExpectedLines(text, unit);
  // A pipe learns of its end only by reading: an empty one gives one empty
  // line, and so may one whose last line end came just as a full read ended.
  if (unknownLength && text.empty()) expected.push_back("");
  const size_t lastUnit = text.size() >= unit && text.size() % unit == 0 ? text.size() - unit : std::string::npos;
  const uint16_t last = lastUnit == std::string::npos ? 0
                        : unit == 1 ? uint8_t(text[lastUnit])
                                    : uint16_t(uint8_t(text[lastUnit]) | (uint8_t(text[lastUnit + 1]) << 8));
  const bool endsInLineEnd = last == 13 || last == 10;
  if (unknownLength && endsInLineEnd && lines.size() == expected.size() + 1 && lines.back().empty()) {
    expected.push_back("");
  }
  FUZZ_CHECK(lines == expected);
  RuntimeUnlockObject(&stream->header);
  RuntimeUnlockObject(&encoding->header);
  return 0;
}
