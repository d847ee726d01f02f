/*
 * Splits a font setting at its first space and keeps the name and size in two globals, from which
 * the getters answer.
 */
#include "graphics/SystemFont.h"

#include <cstdlib>
#include <cstring>

namespace kq {
namespace {

constexpr int32_t kFallbackFontSize = 10;

TULOstring gSystemFontName = nullptr;
int32_t gDefaultFontSize = kFallbackFontSize;

void SetSystemFontName(const char* name, size_t length) {
  if (length == 0) {
    name = "Sans";
    length = 4;
  }
  StringAssignBytes(&gSystemFontName, name, static_cast<uint32_t>(length));
}

}  // namespace

void ParseSystemFontSetting(const char* setting) {
  const char* text = setting ? setting : "";
  const char* nameEnd = std::strchr(text, ' ');
  const size_t nameLength = nameEnd ? static_cast<size_t>(nameEnd - text) : std::strlen(text);
  SetSystemFontName(text, nameLength);
  const int32_t size = nameEnd ? std::atoi(nameEnd + 1) : 0;
  // "Sans 12" gives 12; a second word that atoi cannot read gives 0 and so the fallback.
  gDefaultFontSize = size ? size : kFallbackFontSize;
}

// Returns the global's own reference without adding one, so callers must not release it.
TULOstring SystemFontName() {
  if (!gSystemFontName) SetSystemFontName("", 0);
  return gSystemFontName;
}

int32_t DefaultFontSize() { return gDefaultFontSize; }

}  // namespace kq
