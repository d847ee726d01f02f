/*
 * Looks up translations in a message catalogue on disk and falls back to the caller's default
 * text. The first request finds the resources folder beside the application, picks a language
 * folder from LANG and reads localizable.mo into one map; later requests only search that map. If
 * a folder or the file is missing the map stays empty, so lookups give the default.
 */
#include <sys/stat.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "kernel/application/StartupArguments.h"
#include "kernel/strings/StringMap.h"
#include "lang/MessageCatalogue.h"
#include "lang/SystemModule.h"

namespace kq {
namespace {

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
  // The map owns a reference to each value, so an earlier value under the same key is released
  // before the new one is inserted.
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
  // For "/opt/app/demo.exe" the folder is "/opt/app" and the name "demo", which gives
  // "/opt/app/demo Resources". Without a slash the current folder is searched.
  const std::string named = folder + "/" + name + " Resources";
  return IsFolder(named) ? named : folder + "/Resources";
}

// The language folder, or the language alone when the territory's is missing; "" when neither exists.
std::string LocaleFolder(const std::string& resources, std::string language) {
  // "de_AT" becomes "de_AT.UTF-8" and is tried first, then "de.UTF-8". Cutting at the underscore
  // also drops the suffix, so it is added again.
  if (!EndsWithNoCase(language, ".UTF-8")) language += ".UTF-8";
  if (IsFolder(resources + "/" + language)) return resources + "/" + language;
  const size_t underscore = language.find('_');
  if (underscore != std::string::npos) language = language.substr(0, underscore) + ".UTF-8";
  return IsFolder(resources + "/" + language) ? resources + "/" + language : std::string();
}

void ReadCatalogue(const std::string& path, LocalizedStringMap* map) {
  std::ifstream file(path, std::ios::binary);
  if (!file) return;
  const std::vector<uint8_t> bytes(std::istreambuf_iterator<char>(file), {});
  ReadMessageCatalogue(
      bytes.data(), static_cast<uint32_t>(bytes.size()),
      [](TULOstring source, TULOstring translation, void* context) {
        // The map releases its values later, so it takes a reference of its own here.
        static_cast<LocalizedStringMap*>(context)->Store(source, StringShare(translation));
      },
      map);
}

// Looked for once: a missing catalogue is never looked for again.
const LocalizedStringMap& LocalizedStrings() {
  static LocalizedStringMap map;
  static bool loaded = false;
  if (loaded) return map;
  // Set before the search, so that the early return below counts as loaded too.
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
