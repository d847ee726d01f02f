/*
 * Keeps a linked list of named database openers and calls the one whose name matches.
 */
#include "plugins/PluginDataSources.h"

#include "plugins/PluginRecord.h"
#include "plugins/PluginThreadCalls.h"

namespace kq {
namespace {

struct DataSource {
  DataSource* next;
  TULOstring name;
  PluginDataSourceOpenFunction open;
};

DataSource* gDataSources = nullptr;

}  // namespace

void RegisterDataSource(const char* name, PluginDataSourceOpenFunction open) {
  if (!PluginCallIsOwn("RegisterDataSource", __builtin_return_address(0))) return;
  if (PluginCurrentRefused()) return;
  // The new entry goes to the head, so of two sources with the same name the later one is found.
  gDataSources = new DataSource{gDataSources, StringFromLiteral(name), open};
}

RuntimeObjectHeader* PluginDataSourceOpen(TULOstring name, const void* first, uint32_t second) {
  for (const DataSource* source = gDataSources; source; source = source->next) {
    if (StringCompareNoCase(source->name, name) != 0) continue;
    // The first match settles it: with a null open the result is nil, and older sources of that
    // name are not tried.
    return source->open ? source->open(first, second) : nullptr;
  }
  return nullptr;
}

}  // namespace kq
