#include "app/Exports.h"
#include "kernel/loader/RelocEntry.h"
#include "kernel/loader/Exports.h"
#include "lang/Exports.h"
#include "files/Exports.h"
#include "graphics/Exports.h"
#include "ui/Exports.h"
#include "controls/Exports.h"
#include "listbox/Exports.h"
#include "text/Exports.h"
#include "media/Exports.h"
#include "plugins/Exports.h"
#include "unsupported/Exports.h"

namespace kq {

#define KQ_ENTRY(name, function) {name, reinterpret_cast<void*>(&function), 0, 0},

// Each list names its entries with KQ_EXPORT(function) or
// KQ_EXPORT_AS("Name", function); the few that open or close the table are
// marked KQ_EXPORT_FIRST or KQ_EXPORT_LAST.
RelocEntry gBuiltinExports[] = {
#define KQ_EXPORT_FIRST(function) KQ_ENTRY(#function, function)
#define KQ_EXPORT(function)
#define KQ_EXPORT_AS(name, function)
#define KQ_EXPORT_LAST(function)
#include "app/ExportLists.inc"
#undef KQ_EXPORT_FIRST
#undef KQ_EXPORT
#undef KQ_EXPORT_AS
#undef KQ_EXPORT_LAST

#define KQ_EXPORT_FIRST(function)
#define KQ_EXPORT(function) KQ_ENTRY(#function, function)
#define KQ_EXPORT_AS(name, function) KQ_ENTRY(name, function)
#define KQ_EXPORT_LAST(function)
#include "app/ExportLists.inc"
#undef KQ_EXPORT_FIRST
#undef KQ_EXPORT
#undef KQ_EXPORT_AS
#undef KQ_EXPORT_LAST

#define KQ_EXPORT_FIRST(function)
#define KQ_EXPORT(function)
#define KQ_EXPORT_AS(name, function)
#define KQ_EXPORT_LAST(function) KQ_ENTRY(#function, function)
#include "app/ExportLists.inc"
#undef KQ_EXPORT_FIRST
#undef KQ_EXPORT
#undef KQ_EXPORT_AS
#undef KQ_EXPORT_LAST
};

const int32_t kBuiltinExportCount = sizeof gBuiltinExports / sizeof gBuiltinExports[0];

}  // namespace kq
