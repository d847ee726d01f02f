// Taking a refused library's registrations back, so that nothing of it is
// found or called.
#pragma once

#include "plugins/PluginRecord.h"

namespace kq {

// What the library registered lies at the front of every list, as libraries
// register only while their entry runs; called once its entry has returned.
void PluginWithdraw(const PluginRecord* plugin);

}  // namespace kq
