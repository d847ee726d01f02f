/*
 * Turns a text manifest into resources, icons and version data. ReadManifest loads the file, skips
 * blank lines and # lines, and hands the words of each other line to ManifestReader, which picks a
 * handler by the first word. Handlers add to one shared Manifest, loading the files they name on
 * the way. The first PackError stops the reading and gains the manifest's path and line number.
 */
#include "Manifest.h"

#include <filesystem>
#include <map>
#include <sstream>

#include "FileBytes.h"
#include "PackError.h"

namespace kq {

namespace {

constexpr size_t kMaxOptionText = 255;
constexpr size_t kMaxPluginName = 127;
const char kPluginResourceType[] = "KQPl";

// Whitespace-separated words; a word in double quotes may hold spaces.
std::vector<std::string> SplitWords(const std::string& line) {
  // A quote counts only at the start of a word: a"b stays one word, while "" gives an empty one.
  // Treating \r as a space drops the end of a CRLF line.
  std::vector<std::string> words;
  size_t at = 0;
  while (true) {
    at = line.find_first_not_of(" \t\r", at);
    if (at == std::string::npos) return words;
    if (line[at] == '"') {
      size_t close = line.find('"', at + 1);
      if (close == std::string::npos) throw PackError("a quoted word has no closing quote");
      words.push_back(line.substr(at + 1, close - at - 1));
      at = close + 1;
    } else {
      size_t end = line.find_first_of(" \t\r", at);
      words.push_back(line.substr(at, end == std::string::npos ? std::string::npos : end - at));
      // After the last word, end is npos, and the next search from there finds nothing and
      // returns.
      at = end;
    }
  }
}

uint32_t ParseNumber(const std::string& word, uint64_t maximum, const char* what) {
  size_t used = 0;
  unsigned long long value = 0;
  try {
    // Base 0 lets the prefix choose: 10 is ten, 0x10 is 16 and 010 is 8.
    value = std::stoull(word, &used, 0);
  } catch (const std::exception&) {
    used = 0;
  }
  // Comparing used with the length refuses trailing text such as 12x. stoull accepts a minus sign
  // and wraps the value, hence the test for one. An empty word makes stoull throw, so used is 0
  // and word[0] isn't looked at.
  if (used == 0 || used != word.size() || word[0] == '-' || value > maximum)
    throw PackError(std::string(what) + " '" + word + "' is not a number from 0 to " + std::to_string(maximum));
  return uint32_t(value);
}

class ManifestReader {
 public:
  explicit ManifestReader(const std::string& path) : folder_(std::filesystem::path(path).parent_path()) {}

  void ReadLine(const std::vector<std::string>& words) {
    // The counts include the directive word itself, so 4 means three values. Handlers index words
    // without checking, relying on the comparison below.
    static const std::map<std::string, std::pair<size_t, void (ManifestReader::*)(const std::vector<std::string>&)>>
        directives = {{"resource", {4, &ManifestReader::TypedResource}},
                      {"named-resource", {4, &ManifestReader::NamedResource}},
                      {"plugin", {3, &ManifestReader::Plugin}},
                      {"icon", {4, &ManifestReader::Icon}},
                      {"version", {7, &ManifestReader::VersionNumbers}},
                      {"short-version", {2, &ManifestReader::ShortVersion}},
                      {"long-version", {2, &ManifestReader::LongVersion}},
                      {"package-info", {2, &ManifestReader::PackageInfo}}};
    auto directive = directives.find(words[0]);
    if (directive == directives.end()) throw PackError("unknown directive '" + words[0] + "'");
    if (words.size() != directive->second.first)
      throw PackError("'" + words[0] + "' takes " + std::to_string(directive->second.first - 1) + " values");
    (this->*directive->second.second)(words);
  }

  Manifest Result() const { return manifest_; }

 private:
  // Names are relative to the manifest's folder, not the working directory; an absolute name
  // replaces the folder.
  Bytes FileContents(const std::string& name) const { return ReadFileBytes((folder_ / name).string()); }

  void TypedResource(const std::vector<std::string>& words) {
    if (words[1].size() != 4)
      throw PackError("resource type '" + words[1] + "' must have four characters (quote it for spaces)");
    manifest_.resources.push_back({FourCharCode(words[1].c_str()),
                                   uint16_t(ParseNumber(words[2], 0xFFFF, "resource id")), "", FileContents(words[3])});
  }

  void NamedResource(const std::vector<std::string>& words) {
    // Typed resources leave the name empty and named ones leave the id 0, so an empty name would
    // blur the two.
    if (words[2].empty()) throw PackError("a named resource needs a name");
    manifest_.resources.push_back(
        {ParseNumber(words[1], 0xFFFFFFFF, "resource kind"), 0, words[2], FileContents(words[3])});
  }

  // A "KQPl" resource: the length byte of the library's file name, the name,
  // then the library's bytes. The run-time reads the length as a signed byte.
  void Plugin(const std::vector<std::string>& words) {
    // Only the last path component is stored, while the file is read by the full word: lib/a.so is
    // stored as a.so, after a length byte of 4.
    const std::string name = std::filesystem::path(words[2]).filename().string();
    if (name.empty() || name.size() > kMaxPluginName)
      throw PackError("plug-in library name '" + name + "' must have 1 to 127 bytes");
    const Bytes library = FileContents(words[2]);
    Bytes data;
    data.reserve(1 + name.size() + library.size());
    data.push_back(uint8_t(name.size()));
    data.insert(data.end(), name.begin(), name.end());
    data.insert(data.end(), library.begin(), library.end());
    manifest_.resources.push_back(
        {FourCharCode(kPluginResourceType), uint16_t(ParseNumber(words[1], 0xFFFF, "resource id")), "", data});
  }

  void Icon(const std::vector<std::string>& words) {
    ManifestIcon icon{uint8_t(ParseNumber(words[1], 255, "icon width")), uint8_t(ParseNumber(words[2], 255, "icon height")),
                  FileContents(words[3])};
    size_t expected = size_t(icon.width) * icon.height * kIconBytesPerPixel;
    // Tested before the size comparison, or an empty file would pass for a 0 by 0 icon.
    if (expected == 0) throw PackError("an icon needs a width and a height of at least 1");
    if (icon.pixels.size() != expected)
      throw PackError("icon file " + words[3] + " holds " + std::to_string(icon.pixels.size()) + " bytes; " + words[1] +
                      "x" + words[2] + " RGBA pixels take " + std::to_string(expected));
    manifest_.icons.push_back(icon);
  }

  // The first version directive creates the record, so a manifest with none leaves version empty.
  // The directives may come in any order and fill the same record.
  ManifestVersion& Version() {
    if (!manifest_.version) manifest_.version.emplace();
    return *manifest_.version;
  }

  void VersionNumbers(const std::vector<std::string>& words) {
    // Reads words[1] to words[kVersionNumberCount], so the 7 in the directive table must stay one
    // more than that count.
    for (int i = 0; i < kVersionNumberCount; ++i)
      Version().numbers[i] = ParseNumber(words[i + 1], 0xFFFFFFFF, "version number");
  }

  static void SetText(std::string& field, const std::string& text) {
    if (text.size() > kMaxOptionText) throw PackError("'" + text.substr(0, 20) + "...' is longer than 255 bytes");
    field = text;
  }

  void ShortVersion(const std::vector<std::string>& words) { SetText(Version().shortVersion, words[1]); }
  void LongVersion(const std::vector<std::string>& words) { SetText(Version().longVersion, words[1]); }
  void PackageInfo(const std::vector<std::string>& words) { SetText(Version().packageInfo, words[1]); }

  std::filesystem::path folder_;
  Manifest manifest_;
};

}  // namespace

Manifest ReadManifest(const std::string& path) {
  Bytes bytes = ReadFileBytes(path);
  std::istringstream text(std::string(bytes.begin(), bytes.end()));
  ManifestReader reader(path);
  std::string line;
  for (int number = 1; std::getline(text, line); ++number) {
    size_t start = line.find_first_not_of(" \t\r");
    // A # further along a line is ordinary text. Skipped lines still count toward the number in
    // messages.
    if (start == std::string::npos || line[start] == '#') continue;
    try {
      reader.ReadLine(SplitWords(line));
    } catch (const PackError& error) {
      throw PackError(path + ":" + std::to_string(number) + ": " + error.what());
    }
  }
  return reader.Result();
}

}  // namespace kq
