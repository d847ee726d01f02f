/*
 * Plain string functions that work on bytes; the separators are ASCII and so never fall inside a
 * multi-byte UTF-8 character.
 */
#include "ui/FileDialogNames.h"

#include <strings.h>

#include <algorithm>
#include <cstdint>

#include "kernel/strings/Unicode.h"

namespace kq {
namespace {

// The longest name the dialog sets.
constexpr size_t kLongestName = 1024;

std::string UpTo(const std::string& text, char separator) { return text.substr(0, text.find(separator)); }

std::string TrimmedOfBlanks(const std::string& text) {
  const size_t first = text.find_first_not_of(" \t");
  if (first == std::string::npos) return "";
  return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

bool EndsWithNoCase(const std::string& text, const std::string& ending) {
  // The size test comes first, because a longer ending would put the pointer before the start of
  // the text.
  return text.size() >= ending.size() && strcasecmp(text.c_str() + text.size() - ending.size(), ending.c_str()) == 0;
}

std::string CutAtCharacter(const std::string& text, size_t limit) {
  const auto* bytes = reinterpret_cast<const uint8_t*>(text.data());
  return text.substr(0, UTF8CutLength(bytes, static_cast<uint32_t>(text.size()), static_cast<uint32_t>(limit)));
}

}  // namespace

std::vector<std::string> FileDialogFilterPatterns(const std::string& extensions) {
  std::vector<std::string> patterns;
  size_t start = 0;
  while (start <= extensions.size()) {
    // The last field has no ";" and find gives npos; min makes that the size. Otherwise end + 1
    // would wrap to 0 and the loop would start again. "txt;.doc;" gives "*.txt" and "*.doc".
    const size_t end = std::min(extensions.find(';', start), extensions.size());
    const std::string field = extensions.substr(start, end - start);
    if (!field.empty()) patterns.push_back(field[0] == '.' ? "*" + field : "*." + field);
    start = end + 1;
  }
  return patterns;
}

std::string FileDialogFirstExtension(const std::string& extensions) {
  // ".jpg, .jpeg;.png" is cut to ".jpg, .jpeg", then to ".jpg", and ends as "jpg".
  std::string extension = TrimmedOfBlanks(UpTo(UpTo(extensions, ';'), ','));
  if (!extension.empty() && extension[0] == '.') extension.erase(0, 1);
  return extension;
}

std::string FileDialogNameWithExtension(const std::string& name, const std::string& extension) {
  const std::string ending = "." + extension;
  if (EndsWithNoCase(name, ending)) return "";
  std::string stem = name;
  const size_t dot = stem.rfind('.');
  // Only the last extension goes: "a.tar.gz" with "zip" gives "a.tar.zip", while ".profile" with
  // "txt" gives ".profile.txt".
  if (dot != std::string::npos && dot > 0) stem.erase(dot);
  // ".txt" leaves 1020 bytes for the stem. The comparison keeps the unsigned subtraction from
  // wrapping.
  const size_t room = ending.size() < kLongestName ? kLongestName - ending.size() : 0;
  if (stem.size() > room) stem = CutAtCharacter(stem, room);
  return stem + ending;
}

}  // namespace kq
