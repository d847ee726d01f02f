/*
 * Turns paths, file URLs and saved blobs into items, and works out the relative paths that saved
 * blobs use. RelativePath and ResolveRelativePath are counterparts: both count from the folder
 * FolderPathOf gives for the base, so a change to one needs the same change in the other. Plain
 * paths and URLs pass through FolderItemImpUnixConstruct, which refuses NULs and lets the
 * constructor complete the path, whereas a saved path is taken exactly as it was read or resolved.
 * The items returned belong to the caller, and nil means the input was refused.
 */
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <memory>
#include <string>
#include <vector>

#include "files/FolderItemImpUnix.h"
#include "files/SaveInfo.h"
#include "kernel/application/StartupArguments.h"
#include "kernel/exceptions/RuntimeAssert.h"
#include "kernel/loader/ExecutablePathPosix.h"
#include "kernel/strings/ExportedStrings.h"
#include "kernel/strings/StringUTF8Text.h"
#include "kernel/strings/StringUtils.h"

namespace kq {
namespace {

constexpr char kSourcePath[] = "Common/Linux/FolderItemImpUnix";

bool EndsWithSlash(const std::string& path) { return !path.empty() && path.back() == '/'; }

// Empty parts are kept: "a/b/" gives "a", "b" and "", and "/a" gives "" and "a".
// ResolveRelativePath stops at an empty part, while FolderComponents drops them.
std::vector<std::string> Components(const std::string& path) {
  std::vector<std::string> parts;
  size_t start = 0;
  // The "<=" lets a final "/" yield its empty last part, and an empty path yield one empty part.
  while (start <= path.size()) {
    const size_t slash = path.find('/', start);
    const size_t end = slash == std::string::npos ? path.size() : slash;
    parts.push_back(path.substr(start, end - start));
    if (slash == std::string::npos) break;
    start = slash + 1;
  }
  return parts;
}

// The folder an item stands for in relative paths: itself, or its parent for a file.
std::string FolderPathOf(FolderItemImp* item, bool* isFolder) {
  *isFolder = item->Directory();
  if (*isFolder) return AbsolutePathText(item);
  // A link to a folder comes here as well, since Directory does not follow links; it counts as an
  // entry of the folder that holds it.
  FolderItemImp* parent = item->Parent();
  std::string path = parent ? AbsolutePathText(parent) : std::string("/");
  delete parent;
  return path;
}

bool SameText(const std::string& a, const std::string& b) {
  return CompareBytesNoCase(reinterpret_cast<const uint8_t*>(a.data()), static_cast<uint32_t>(a.size()),
                            reinterpret_cast<const uint8_t*>(b.data()), static_cast<uint32_t>(b.size())) == 0;
}

// The folder's components after the root, without the empty ones a trailing "/" leaves.
std::vector<std::string> FolderComponents(const std::string& folder) {
  std::vector<std::string> parts = Components(folder);
  std::vector<std::string> kept;
  for (const std::string& part : parts) {
    if (!part.empty()) kept.push_back(part);
  }
  return kept;
}

}  // namespace

std::string ApplicationPathText(bool folderOnly) {
  // Worked out at the first call and kept, so later calls agree with it whatever happens to the
  // executable meanwhile.
  static const std::string fullPath = ExecutablePath(RuntimeArgumentZero());
  if (!folderOnly) return fullPath;
  const size_t slash = fullPath.rfind('/');
  // The "/" stays on: "/opt/app/run" gives "/opt/app/".
  return slash == std::string::npos ? std::string("/") : fullPath.substr(0, slash + 1);
}

TULOstring GetApplicationPath(bool folderOnly) {
  const std::string text = ApplicationPathText(folderOnly);
  return StringFromBytes(text.data(), static_cast<uint32_t>(text.size()), kEncodingASCII);
}

FolderItemImpUnix* NewFolderItemImpUnixForApplication() {
  return new FolderItemImpUnix(ApplicationPathText(false).c_str());
}

FolderItemImpUnix* FolderItemImpUnixConstruct(const std::string& path, bool* parentMissing) {
  // The constructor takes a C string and would silently cut the path at the NUL, naming some other
  // item.
  if (path.find('\0') != std::string::npos) return nullptr;
  FolderItemImpUnix* item = new FolderItemImpUnix(path.c_str());
  if (parentMissing) {
    FolderItemImp* parent = item->Parent();
    // The flag is only ever raised, so the caller must set it to false beforehand. A missing
    // parent does not stop the item from being made.
    if (parent && !parent->Exists()) *parentMissing = true;
    delete parent;
  }
  return item;
}

FolderItemImpUnix* FolderItemImpFromPath(const std::string& path) { return FolderItemImpUnixConstruct(path, nullptr); }

FolderItemImpUnix* FolderItemImpFromURLPath(TULOstring url) {
  const std::string text = StringUTF8Text(url);
  static const std::string kScheme = "file://";
  if (text.size() < kScheme.size() || !SameText(text.substr(0, kScheme.size()), kScheme)) return nullptr;
  const std::string rest = text.substr(kScheme.size());
  if (rest.empty() || rest[0] != '/') return nullptr;
  TULOstring encoded = StringFromUTF8Text(rest);
  TULOstring decoded = StringPercentDecode(encoded, kEncodingUTF8);
  const std::string path = StringUTF8Text(decoded);
  StringRelease(decoded);
  StringRelease(encoded);
  if (path.empty()) return nullptr;
  return FolderItemImpFromPath(path);
}

std::string ResolveRelativePath(const std::string& relative, FolderItemImp* base) {
  if (!base) {
    ReportFailure(kSourcePath, __LINE__, "relFold",
                  "We're trying to get a path relative to a nil folder item when constructing from a SaveInfo "
                  "string.");
    return std::string();
  }
  bool isFolder;
  std::string result = FolderPathOf(base, &isFolder);
  // Each part below brings its own "/", so the folder must not end with one; the root becomes
  // empty. From "/a/b/", the text "../c/d" goes over "/a" and "/a/c" to "/a/c/d".
  if (EndsWithSlash(result)) result.pop_back();
  for (const std::string& part : Components(relative)) {
    // An empty part is what a final "/" leaves. An empty text ends here at once and answers the
    // base's folder.
    if (part.empty()) break;
    if (part == "..") {
      const size_t slash = result.rfind('/');
      // At the root the result is already empty and stays so, which keeps ".." from climbing any
      // higher.
      result.erase(slash == std::string::npos ? 0 : slash);
    } else {
      result += "/" + part;
    }
  }
  return result.empty() ? std::string("/") : result;
}

std::string FolderItemImpUnix::RelativePath(FolderItemImp* base) {
  if (!base) return std::string();
  bool baseIsFolder, isFolder;
  const std::string baseFolder = FolderPathOf(base, &baseIsFolder);
  const std::string folder = FolderPathOf(this, &isFolder);
  std::string fileName;
  // For anything but a folder, FolderPathOf answered the parent, so the name has to be added back
  // at the end.
  if (!isFolder) {
    TULOstring name = Name();
    fileName = StringUTF8Text(name);
    StringRelease(name);
  }
  // By components: an item made before its folder existed has no final "/".
  const std::vector<std::string> baseParts = FolderComponents(baseFolder);
  const std::vector<std::string> parts = FolderComponents(folder);
  size_t common = 0;
  while (common < baseParts.size() && common < parts.size() && SameText(baseParts[common], parts[common])) ++common;
  // Both lie in the same folder, so the name alone is enough; it is empty when this item is that
  // folder itself.
  if (common == baseParts.size() && common == parts.size()) return fileName;
  std::string result;
  // One "../" for each base component past the common ones, then the way down. From "/a/b/" to
  // "/a/c/f.txt" only "a" is common, which gives "../c/f.txt".
  for (size_t i = common; i < baseParts.size(); ++i) result += "../";
  for (size_t i = common; i < parts.size(); ++i) result += parts[i] + "/";
  result += fileName;
  // Only a folder's path still ends with "/" here: "../c/" becomes "../c".
  if (EndsWithSlash(result)) result.pop_back();
  return result;
}

namespace {

// Mode 0 takes the first candidate, in this order, that exists, else the
// first that is not empty.
std::string ChooseCandidate(const std::string& relative, const std::string& absolute) {
  // When both exist the relative one wins, so a document moved together with its neighbours finds
  // the one beside it.
  for (const std::string* candidate : {&relative, &absolute}) {
    if (candidate->empty()) continue;
    std::unique_ptr<FolderItemImpUnix> probe(FolderItemImpUnix::WithExactPath(*candidate));
    if (probe->Exists()) return *candidate;
  }
  return relative.empty() ? absolute : relative;
}

}  // namespace

FolderItemImpUnix* FolderItemImpUnixFromSaveInfo(TULOstring blob, FolderItemImp* relativeTo) {
  SaveInfoContents contents;
  if (!SaveInfoRead(StringBytes(&blob), StringLength(blob), &contents)) return nullptr;
  std::string path, relative, absolute;
  for (const SaveInfoRecord& record : contents.paths) {
    // One record with a NUL refuses the whole blob.
    if (record.text.find('\0') != std::string::npos) return nullptr;
    if (contents.mode == kSaveInfoAbsolutePath || !relativeTo) {
      // A later record replaces an earlier one.
      path = record.text;
    } else if (contents.mode == kSaveInfoRelativePath) {
      path = ResolveRelativePath(record.text, relativeTo);
      if (path.empty()) return nullptr;
    } else if (record.tag == kSaveInfoTagAbsolute) {
      absolute = record.text;
    } else {
      relative = ResolveRelativePath(record.text, relativeTo);
    }
  }
  // The choice waits until every record is read, so the order of the two paths in the blob does
  // not matter.
  if (contents.mode == kSaveInfoBothPaths && relativeTo) path = ChooseCandidate(relative, absolute);
  // Also reached with an empty path when the blob held no records, or a mode that none of the
  // branches turns into a path.
  if (path.empty()) return nullptr;
  return FolderItemImpUnix::WithExactPath(path);
}

}  // namespace kq
