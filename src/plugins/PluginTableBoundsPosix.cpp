/*
 * Checks that the tables a plug-in hands over lie inside its own loaded library. The library's
 * link map identifies it among the loaded objects, its loadable segments are collected as address
 * ranges, and each table must fit within one of them. The first table that does not is reported
 * and ends the check.
 */
#include "plugins/PluginTableBoundsPosix.h"

#include <dlfcn.h>
#include <link.h>

#include <cstdio>
#include <string>
#include <vector>

namespace kq {
namespace {

struct Extent {
  uint64_t start;
  uint64_t end;
};

struct LibrarySearch {
  const link_map* library;
  std::vector<Extent> segments;
};

int CollectSegments(dl_phdr_info* info, size_t, void* data) {
  auto* search = static_cast<LibrarySearch*>(data);
  // Load address and name must both match, as objects loaded at their linked addresses can share a
  // base of 0. Returning 0 moves on to the next object; returning 1 stops the walk.
  if (info->dlpi_addr != search->library->l_addr || !info->dlpi_name ||
      std::string(info->dlpi_name) != search->library->l_name) {
    return 0;
  }
  for (ElfW(Half) i = 0; i < info->dlpi_phnum; ++i) {
    const ElfW(Phdr)& header = info->dlpi_phdr[i];
    if (header.p_type != PT_LOAD) continue;
    const uint64_t start = uint64_t{info->dlpi_addr} + header.p_vaddr;
    // The size in memory is used because it also covers zero-filled data that takes no room in the
    // file.
    search->segments.push_back({start, start + header.p_memsz});
  }
  return 1;
}

bool LiesIn(const PluginTable& table, const std::vector<Extent>& segments) {
  // An empty table passes whatever its pointer, even null.
  if (table.count == 0) return true;
  const uint64_t start = reinterpret_cast<uintptr_t>(table.entries);
  // The end is exclusive: 3 entries of 12 bytes at 0x1000 end at 0x1024. The count is widened
  // first so that the product cannot wrap at 32 bits.
  const uint64_t end = start + uint64_t{table.count} * table.entrySize;
  for (const Extent& segment : segments) {
    if (start >= segment.start && end <= segment.end) return true;
  }
  return false;
}

}  // namespace

bool PluginTablesLieInLibrary(const PluginRecord* plugin, const char* name, std::initializer_list<PluginTable> tables) {
  link_map* library = nullptr;
  // Without a record, a handle or a link map there is nothing to compare with, and the tables are
  // accepted.
  if (!plugin || !plugin->library || dlinfo(plugin->library, RTLD_DI_LINKMAP, &library) != 0 || !library) return true;
  LibrarySearch search{library, {}};
  dl_iterate_phdr(CollectSegments, &search);
  for (const PluginTable& table : tables) {
    if (LiesIn(table, search.segments)) continue;
    std::fprintf(stderr, "%s: the tables of %s lie outside the library; %s is not registered.\n",
                 PluginLibraryName(plugin).c_str(), name ? name : "a record", name ? name : "it");
    return false;
  }
  return true;
}

}  // namespace kq
