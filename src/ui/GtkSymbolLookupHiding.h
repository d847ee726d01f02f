// For tests only, and not exported: makes GtkSymbolLookup answer nil for a
// name, as a GTK+ without that function would, so that the branches that do
// without it can be run. Callers hide names before anything looks them up,
// since the features cache what they find.
#pragma once

namespace kq {

void GtkSymbolLookupHide(const char* symbol);

}  // namespace kq
