// A "text/uri-list" that another program drops, as the drop receiver turns it
// into a DragItem. Most inputs are lines built in the shapes programs send:
// CR LF or bare LF ends, comments, "file:" with any number of slashes, with
// or without a host, "%" escapes valid, invalid and cut short, other schemes
// and very long lines; the rest go in as they are. Every item carries the
// FolderItem of one local path the list names, in order (a folder's with its
// closing slash), or, when it names none, the single item is the whole list
// as text; no path is longer than the data and each survives being written
// as a URI and read back.
#include <glib.h>

#include "FuzzInput.h"
#include "files/FolderItemExports.h"
#include "ui/DropData.h"
#include "ui/DropItem.h"

namespace {

using namespace kq;
using namespace kq::fuzz;

constexpr uint32_t kMostLines = 48;
constexpr uint32_t kLongestRun = 3000;

std::string Escape(FuzzInput& input) {
  static const char kHex[] = "0123456789abcdefABCDEF";
  switch (input.Below(4)) {
    case 0:
      return std::string("%") + kHex[input.Below(22)] + kHex[input.Below(22)];
    case 1:
      return std::string("%") + static_cast<char>(input.Byte()) + static_cast<char>(input.Byte());
    case 2:
      return std::string("%") + kHex[input.Below(22)];
    default:
      return "%";
  }
}

std::string FilePath(FuzzInput& input) {
  std::string path;
  for (uint32_t parts = input.Below(5); parts > 0; --parts) {
    path += "/" + input.Text();
    if (input.Flag()) path += Escape(input);
  }
  return path;
}

std::string Line(FuzzInput& input) {
  static const char* const kSchemes[] = {"http://host/", "ftp:", "FILE:", "File://", "files:", "mailto:", "file", ""};
  static const char* const kHosts[] = {"", "localhost", "example.org", "%6C%6Fcalhost"};
  switch (input.Below(6)) {
    case 0:
      return "#" + input.Text();
    case 1:
      return "file:" + std::string(input.Below(6), '/') + (input.Flag() ? input.Pick(kHosts) : "") + FilePath(input);
    case 2:
      return input.Pick(kSchemes) + input.Text();
    case 3:
      return "file:///" + std::string(input.Below(kLongestRun), static_cast<char>(input.Byte())) + FilePath(input);
    case 4:
      return input.Text();
    default:
      return "";
  }
}

std::string UriList(FuzzInput& input) {
  static const char* const kEnds[] = {"\r\n", "\n", "\r", ""};
  std::string list;
  for (uint32_t lines = input.Below(kMostLines); lines > 0 && !input.Empty(); --lines) {
    list += Line(input) + input.Pick(kEnds);
  }
  return list;
}

void CheckPath(const std::string& path, size_t length) {
  FUZZ_CHECK(!path.empty() && path[0] == '/');
  FUZZ_CHECK(path.find('\0') == std::string::npos);
  FUZZ_CHECK(path.size() <= length);
  gchar* uri = g_filename_to_uri(path.c_str(), nullptr, nullptr);
  FUZZ_CHECK(uri != nullptr);
  const std::vector<std::string> again = DropLocalPaths(uri, std::strlen(uri));
  FUZZ_CHECK(again.size() == 1 && again[0] == path);
  g_free(uri);
}

// A folder item names a folder with a closing slash.
void CheckFolderItem(RuntimeObjectHeader* object, const std::string& path) {
  RuntimeObjectHeader* folderItem = dragItemFolderItemGetter(object, 0);
  FUZZ_CHECK(folderItem != nullptr);
  OwnedString named(fileAbsolutePathGetter(folderItem, 0));
  RuntimeUnlockObject(folderItem);
  const std::string bytes = named.Bytes();
  FUZZ_CHECK(bytes == path || (bytes == path + "/" && g_file_test(path.c_str(), G_FILE_TEST_IS_DIR)));
}

// Each item holds exactly one of a folder item and the text; the folder
// items follow the paths in the list's order.
void CheckItems(DragItem* item, const std::vector<std::string>& paths, const std::string& data) {
  RuntimeObjectHeader* object = DragItemObject(item);
  const bool files = !paths.empty();
  FUZZ_CHECK(item->itemCount == (files ? static_cast<int32_t>(paths.size()) : 1));
  int32_t visited = 0;
  do {
    ++visited;
    FUZZ_CHECK(DragItemFolderItemAvailable(object) == files);
    FUZZ_CHECK(DragItemTextAvailable(object) == !files);
    if (files) {
      FUZZ_CHECK(visited <= static_cast<int32_t>(paths.size()));
      CheckFolderItem(object, paths[visited - 1]);
    } else {
      OwnedString text(dragItemTextGetter(object, 0));
      FUZZ_CHECK(text.Bytes() == data);
    }
  } while (DragItemNextItem(object));
  FUZZ_CHECK(visited == item->itemCount);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  PrepareRuntime();
  FuzzInput input(data, size);
  const std::string list = input.Flag() ? UriList(input) : input.Rest();
  const std::vector<std::string> paths = DropLocalPaths(list.data(), list.size());
  for (const std::string& path : paths) CheckPath(path, list.size());
  DragItem* item = DragItemFromDrop(kDropUriList, list.data(), list.size());
  FUZZ_CHECK(item != nullptr);
  CheckItems(item, paths, list);
  RuntimeUnlockObject(DragItemObject(item));
  return 0;
}
