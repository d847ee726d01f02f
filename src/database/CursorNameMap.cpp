/*
 * Maps column names to indexes through a hash table whose keys are folded both on entry and on
 * lookup, so "Name" and "NAME" meet at one key.
 */
#include "database/CursorNameMap.h"

#include <string>
#include <unordered_map>

#include "kernel/strings/ExportedStrings.h"

namespace kq {

struct CursorNameMap {
  std::unordered_map<std::string, int32_t> indexes;  // keyed by the upper-cased name
};

namespace {

std::string FoldedName(TULOstring name) {
  std::string folded(reinterpret_cast<const char*>(StringBytes(&name)), StringLength(name));
  // Folds byte by byte. The cast keeps the table index in 0 to 255: byte 0xE9 is -23 as a signed
  // char but 233 here.
  for (char& c : folded) c = static_cast<char>(UpperCaseTable[static_cast<uint8_t>(c)]);
  return folded;
}

}  // namespace

CursorNameMap* CursorNameMapNew() { return new CursorNameMap(); }

void CursorNameMapDelete(CursorNameMap* map) { delete map; }

void CursorNameMapEnter(CursorNameMap* map, TULOstring name, int32_t index) {
  map->indexes[FoldedName(name)] = index;
}

int32_t CursorNameMapFind(const CursorNameMap* map, TULOstring name) {
  auto found = map->indexes.find(FoldedName(name));
  return found == map->indexes.end() ? -1 : found->second;
}

}  // namespace kq
