/*
 * Turns a path string into a folder item by its path mode, then follows a link if asked. Callers
 * own the item they get, and nil means that the path gave none.
 */
#include "files/FolderItemPathRules.h"

#include <string>

#include "files/FolderItemImpUnix.h"
#include "files/SaveInfo.h"
#include "kernel/strings/StringUTF8Text.h"
#include "lang/UnsupportedFormatRaise.h"

namespace kq {
namespace {

FolderItemImp* ItemForNativePath(TULOstring path) {
  // Saved information can arrive in place of a path, so it is recognised before the bytes are read
  // as text.
  if (SaveInfoHasMagic(path)) return FolderItemImpUnixFromSaveInfo(path, nullptr);
  const std::string text = StringUTF8Text(path);
  // C file calls stop at a zero byte, so such a path would name a different file than the string
  // says.
  if (text.find('\0') != std::string::npos) return nullptr;
  bool parentMissing = false;
  FolderItemImp* item = FolderItemImpUnixConstruct(text, &parentMissing);
  if (!parentMissing) return item;
  // An item can be made even when its parent is missing; it is deleted here because the path is
  // refused.
  delete item;
  return nullptr;
}

FolderItemImp* ItemForShellPath(TULOstring path, bool* raised) {
  const std::string text = StringUTF8Text(path);
  if (text.empty() || text[0] != '/') {
    RaiseUnsupportedFormatException("Passing non-absolute shell paths is not currently supported");
    if (raised) *raised = true;
    return nullptr;
  }
  return FolderItemImpFromPath(text);
}

}  // namespace

FolderItemImp* ResolvedItem(FolderItemImp* item) {
  if (!item) return nullptr;
  FolderItemImp* target = item->ResolveAlias(kResolveAliases);
  // No separate target means the item itself is the answer; otherwise the link is deleted and the
  // target takes its place.
  if (!target || target == item) return item;
  delete item;
  return target;
}

FolderItemImp* FolderItemImpForPath(TULOstring path, int32_t pathMode, bool resolve, bool* raised) {
  FolderItemImp* item = nullptr;
  switch (pathMode) {
    case kPathModeNative: item = ItemForNativePath(path); break;
    case kPathModeShell: item = ItemForShellPath(path, raised); break;
    case kPathModeURL: item = FolderItemImpFromURLPath(path); break;
    // An unknown mode leaves the item nil, which ResolvedItem passes through.
    default: break;
  }
  return resolve ? ResolvedItem(item) : item;
}

}  // namespace kq
