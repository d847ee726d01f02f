/*
 * Lists a payload as text by walking each record block from its start with a reader. Records carry
 * no overall size, so every field must be consumed in layout order, even those not printed, or the
 * next record would be read from the wrong place. Import records point into the code and data
 * blocks, which are looked up to show fix-up chains and string constants. The text gathers in one
 * stream, and a PackError on the way means that no listing is returned.
 */
#include "PayloadDump.h"

#include <cctype>
#include <set>
#include <sstream>

#include "ByteReader.h"
#include "HexText.h"
#include "PackError.h"

namespace kq {

namespace {

std::string Quoted(const std::string& text) { return "\"" + text + "\""; }

std::string UpToNul(const std::string& text) { return text.substr(0, text.find('\0')); }

class PayloadDumper {
 public:
  explicit PayloadDumper(const Payload& payload) : payload_(payload) {}

  std::string Dump() {
    for (int block = 0; block < kPayloadBlockCount; ++block)
      out_ << kPayloadBlockNames[block] << " " << payload_.blocks[block].size() << " bytes\n";
    DumpImports();
    DumpSymbols();
    DumpResources();
    DumpOptions();
    return out_.str();
  }

 private:
  const Bytes& Block(PayloadBlock block) const { return payload_.blocks[block]; }

  // Sites in chain order; a chain that leaves the code block or comes back on itself is refused.
  std::string ChainSites(uint32_t site, const std::string& name) const {
    if (site == kChainEnd) return " none";
    std::string sites;
    // A chain is followed through words of the code itself: head 0x30, with 0x10 stored there and
    // 0 stored at 0x10, lists 0x30 and then 0x10. Remembering the visited sites makes a loop end
    // in an error rather than run forever.
    std::set<uint32_t> seen;
    for (; site != kChainEnd; site = LoadU32(Block(kBlockCode), site, "code")) {
      if (uint64_t(site) + 4 > Block(kBlockCode).size())
        throw PackError("the chain of " + name + " leaves the code block at " + Hex(site));
      if (!seen.insert(site).second) throw PackError("the chain of " + name + " comes back to " + Hex(site));
      sites += " " + Hex(site);
    }
    return sites;
  }

  uint32_t SiteWord(uint32_t site) const {
    if (uint64_t(site) + 4 > Block(kBlockCode).size())
      throw PackError("an import site lies outside the code block: " + Hex(site));
    return LoadU32(Block(kBlockCode), site, "code");
  }

  // A bad offset or length gives a remark in the listing instead of an error. The length comes
  // from the word at byte 12 of the record, and the text starts after the 20-byte record and the
  // length byte. For offset 0x40 and length 5 the text runs from 0x55 up to 0x5A, which the data
  // block must reach.
  std::string StringConstantAt(uint32_t offset) const {
    const Bytes& data = Block(kBlockData);
    if (uint64_t(offset) + kStringRecordSize + 1 > data.size()) return "(outside the data block)";
    uint32_t length = LoadU32(data, offset + 12, "data");
    if (uint64_t(offset) + kStringRecordSize + 1 + length > data.size()) return "(runs past the data block)";
    auto text = data.begin() + offset + kStringRecordSize + 1;
    return "count " + Hex(LoadU32(data, offset, "data")) + " " + Quoted(std::string(text, text + length));
  }

  void DumpImports() {
    ByteReader in(Block(kBlockImports), "the imports block");
    while (!in.AtEnd()) {
      uint8_t kind = in.U8();
      out_ << "import kind " << unsigned(kind);
      if (kind == kImportRuntimeFunction) {
        unsigned mode = in.U8();
        uint32_t head = in.U32();
        std::string name = in.Text(in.U8());
        // Steps over the NUL, which the length byte does not count.
        in.U8();
        out_ << " name " << name << " mode " << mode << " sites" << ChainSites(head, name);
      } else if (kind == kImportLibraryFunction) {
        uint32_t head = in.U32();
        std::string function = in.Text(in.U8());
        in.U8();
        std::string library = in.Text(in.U8());
        in.U8();
        out_ << " name " << function << " library " << library << " sites" << ChainSites(head, function);
      } else if (kind == kImportDataAddress || kind == kImportCodeAddress || kind == kImportStringConstant) {
        uint32_t site = in.U32();
        // The word is shown as stored, before a loader has added any base.
        out_ << " site " << Hex(site) << " -> " << Hex(SiteWord(site));
        if (kind == kImportStringConstant) out_ << " " << StringConstantAt(SiteWord(site));
      } else {
        // An unknown kind is a single byte with no fields, so reading goes on with the very next
        // byte.
        out_ << " skipped";
      }
      out_ << "\n";
    }
  }

  void DumpSymbols() {
    const Bytes& block = Block(kBlockSymbols);
    // An empty block is valid and holds not even a count.
    if (block.empty()) return;
    ByteReader in(block, "the symbols block");
    uint32_t count = in.U32();
    // Names follow the count and the 8-byte entries, and name offsets count from there. With two
    // symbols the names start at byte 20, so name offset 5 means byte 25. The 64-bit sum keeps a
    // huge count from wrapping past the check.
    uint64_t names = 4 + uint64_t(count) * 8;
    if (names > block.size()) throw PackError("the symbols block is truncated");
    for (uint32_t i = 0; i < count; ++i) {
      uint32_t offset = in.U32();
      uint32_t name = in.U32();
      out_ << "symbol " << Hex(offset) << " " << NameAt(block, names + name) << "\n";
    }
  }

  // Searches for the NUL before cutting the name, so an unterminated last name is reported rather
  // than shown.
  static std::string NameAt(const Bytes& block, uint64_t at) {
    if (at >= block.size()) throw PackError("a symbol name lies outside the symbols block");
    std::string rest(block.begin() + size_t(at), block.end());
    if (rest.find('\0') == std::string::npos) throw PackError("a symbol name in the symbols block is not terminated");
    return UpToNul(rest);
  }

  // Shows the most significant byte first, so 0x49434F4E reads "ICON". One unprintable character
  // turns the whole type into a hex number.
  static std::string TypeText(uint32_t type) {
    std::string text;
    for (int shift = 24; shift >= 0; shift -= 8) text += char(type >> shift);
    for (char c : text)
      if (!std::isprint(static_cast<unsigned char>(c))) return Hex(type);
    return Quoted(text);
  }

  void DumpResources() {
    ByteReader in(Block(kBlockResources), "the resources block");
    while (!in.AtEnd()) {
      uint32_t type = in.U32();
      uint16_t id = in.U16();
      int32_t nameLength = int32_t(in.U32());
      uint32_t size = in.U32();
      // The data lies between the fixed fields and the name, so it has to be skipped before the
      // name can be read.
      in.Take(size);
      if (nameLength < 1)
        out_ << "resource " << TypeText(type) << " " << id;
      else
        out_ << "resource kind " << type << " " << Quoted(UpToNul(in.Text(uint32_t(nameLength))));
      out_ << " " << size << " bytes\n";
    }
  }

  void DumpOptions() {
    ByteReader in(Block(kBlockOptions), "the options block");
    while (!in.AtEnd()) {
      uint8_t kind = in.U8();
      if (kind == kOptionIcon) {
        unsigned width = in.U8();
        unsigned height = in.U8();
        // The pixel size is not stored but follows from the dimensions: a 16x16 icon takes 1024
        // bytes.
        in.Take(size_t(width) * height * kIconBytesPerPixel);
        out_ << "icon " << width << "x" << height << "\n";
      } else if (kind == kOptionVersion) {
        out_ << "version";
        for (int i = 0; i < kVersionNumberCount; ++i) out_ << " " << in.U32();
        for (int i = 0; i < 3; ++i) out_ << " " << Quoted(in.Text(in.U8()));
        out_ << "\n";
      } else {
        out_ << "option kind " << unsigned(kind) << " skipped\n";
      }
    }
  }

  // Held by reference, so the payload must outlive the dumper.
  const Payload& payload_;
  std::ostringstream out_;
};

}  // namespace

std::string DumpPayload(const Payload& payload) { return PayloadDumper(payload).Dump(); }

}  // namespace kq
