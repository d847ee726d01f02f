#include <sys/stat.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "kernel/strings/ByteOrder.h"
#include "kernel/application/StartupArguments.h"
#include "kernel/strings/StringMap.h"
#include "lang/SystemModule.h"

namespace kq {
namespace {

constexpr uint32_t kCatalogueMagic = 0x950412de;

// Translations by source text, for the process; both sides are owned.
class LocalizedStringMap : public StringMap<TULOstring> {
 public:
  LocalizedStringMap() : StringMap<TULOstring>(256) {}
  ~LocalizedStringMap() override {
    ForEach(
        [](TULOstring, TULOstring value, void*) {
          StringRelease(value);
          return true;
        },
        nullptr);
  }
  void Store(TULOstring key, TULOstring value) {
    TULOstring old = nullptr;
    if (Lookup(key, &old)) StringRelease(old);
    Insert(key, value);
  }
};

bool IsFolder(const std::string& path) {
  struct stat status;
  return stat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

bool EndsWithNoCase(const std::string& text, const char* suffix) {
  const size_t n = std::strlen(suffix);
  return text.size() >= n && strncasecmp(text.c_str() + text.size() - n, suffix, n) == 0;
}

// Beside the application: "<name less .exe> Resources", else "Resources".
std::string ResourcesFolder() {
  const std::string application = RuntimeArgumentZero();
  const size_t slash = application.rfind('/');
  const std::string folder = slash == std::string::npos ? "." : application.substr(0, slash);
  std::string name = slash == std::string::npos ? application : application.substr(slash + 1);
  if (EndsWithNoCase(name, ".exe")) name.resize(name.size() - 4);
  const std::string named = folder + "/" + name + " Resources";
  return IsFolder(named) ? named : folder + "/Resources";
}

// The language folder, or the language alone when the territory's is missing; "" when neither exists.
std::string LocaleFolder(const std::string& resources, std::string language) {
  if (!EndsWithNoCase(language, ".UTF-8")) language += ".UTF-8";
  if (IsFolder(resources + "/" + language)) return resources + "/" + language;
  const size_t underscore = language.find('_');
  if (underscore != std::string::npos) language = language.substr(0, underscore) + ".UTF-8";
  return IsFolder(resources + "/" + language) ? resources + "/" + language : std::string();
}

class CatalogueReader {
 public:
  explicit CatalogueReader(std::vector<uint8_t> bytes) : mBytes(std::move(bytes)) {}

  // Either byte order of the format; anything else is not a catalogue.
  bool ReadMagic() {
    uint32_t magic = 0;
    if (!Read32(0, &magic)) return false;
    if (magic == kCatalogueMagic) return true;
    mSwap = false;
    Read32(0, &magic);
    return magic == kCatalogueMagic;
  }

  bool Read32(uint32_t offset, uint32_t* value) const {
    if (offset > mBytes.size() || mBytes.size() - offset < 4) return false;
    std::memcpy(value, mBytes.data() + offset, 4);
    if (mSwap) *value = SwapUInt32(*value);
    return true;
  }

  // The string whose (length, offset) pair is at the given table position;
  // false when the pair or the bytes lie outside the file.
  bool StringAt(uint32_t tableOffset, uint32_t index, TULOstring* text) const {
    uint32_t length = 0, offset = 0;
    const uint64_t pair = tableOffset + uint64_t{index} * 8;
    if (pair + 8 > mBytes.size()) return false;
    Read32(static_cast<uint32_t>(pair), &length);
    Read32(static_cast<uint32_t>(pair) + 4, &offset);
    if (offset > mBytes.size() || mBytes.size() - offset < length) return false;
    *text = StringFromBytes(mBytes.data() + offset, length, kEncodingUTF8);
    return true;
  }

 private:
  std::vector<uint8_t> mBytes;
  bool mSwap = true;  // the bytes are read as big-endian until the magic says otherwise
};

void ReadCatalogue(const std::string& path, LocalizedStringMap* map) {
  std::ifstream file(path, std::ios::binary);
  if (!file) return;
  CatalogueReader reader(std::vector<uint8_t>(std::istreambuf_iterator<char>(file), {}));
  uint32_t count = 0, sources = 0, translations = 0;
  if (!reader.ReadMagic() || !reader.Read32(8, &count) || !reader.Read32(12, &sources) ||
      !reader.Read32(16, &translations)) {
    return;
  }
  // A pair outside the file ends the reading: the file is cut short.
  for (uint32_t i = 0; i < count; ++i) {
    TULOstring source = nullptr;
    TULOstring translation = nullptr;
    if (!reader.StringAt(sources, i, &source)) return;
    if (!reader.StringAt(translations, i, &translation)) {
      StringRelease(source);
      return;
    }
    map->Store(source, translation);
    StringRelease(source);
  }
}

// Looked for once: a missing catalogue is never looked for again.
const LocalizedStringMap& LocalizedStrings() {
  static LocalizedStringMap map;
  static bool loaded = false;
  if (loaded) return map;
  loaded = true;
  const char* language = std::getenv("LANG");
  const std::string resources = ResourcesFolder();
  if (!language || !IsFolder(resources)) return map;
  const std::string locale = LocaleFolder(resources, language);
  if (!locale.empty()) ReadCatalogue(locale + "/LC_MESSAGES/localizable.mo", &map);
  return map;
}

}  // namespace

TULOstring SystemGetLocalizedString(RuntimeObjectHeader*, TULOstring name, TULOstring defaultValue) {
  TULOstring translation = nullptr;
  if (LocalizedStrings().Lookup(name, &translation)) return StringShare(translation);
  return StringShare(defaultValue);
}

}  // namespace kq
