/*
 * Builds the table of built-in exports and, at compile time, a slot index over their names. One
 * included list is expanded twice, first into name and address entries and then into names alone,
 * so both arrays share one order.
 */
#include "app/Exports.h"
#include "kernel/loader/ExportIndex.h"
#include "kernel/loader/RelocEntry.h"
#include "kernel/loader/Exports.h"
#include "lang/Exports.h"
#include "files/Exports.h"
#include "graphics/Exports.h"
#include "ui/Exports.h"
#include "controls/Exports.h"
#include "listbox/Exports.h"
#include "text/Exports.h"
#include "net/Exports.h"
#include "database/Exports.h"
#include "media/Exports.h"
#include "plugins/Exports.h"
#include "debugger/Exports.h"
#include "unsupported/Exports.h"

namespace kq {

RelocEntry gBuiltinExports[] = {
#define KQ_ENTRY(name, function) {name, reinterpret_cast<void*>(&function), 0, 0},
#include "app/BuiltinExportOrder.inc"
#undef KQ_ENTRY
};

namespace {

// A constant expression cannot contain reinterpret_cast, so the slots are computed from this array
// of names and not from gBuiltinExports.
constexpr const char* kBuiltinExportNames[] = {
#define KQ_ENTRY(name, function) name,
#include "app/BuiltinExportOrder.inc"
#undef KQ_ENTRY
};

constexpr uint32_t kNameCount = sizeof kBuiltinExportNames / sizeof kBuiltinExportNames[0];
// Compares counts alone; the matching order comes from expanding the same list.
static_assert(sizeof gBuiltinExports / sizeof gBuiltinExports[0] == kNameCount, "one name per entry");

// Filed by the compiler, so that starting an application builds no index.
constexpr ExportSlots<ExportSlotCountFor(kNameCount)> kBuiltinSlots =
    FileExportNames<ExportSlotCountFor(kNameCount)>(kBuiltinExportNames);

}  // namespace

const ExportSlot* const gBuiltinExportSlots = kBuiltinSlots.slots;
const uint32_t kBuiltinExportSlotCount = ExportSlotCountFor(kNameCount);

const int32_t kBuiltinExportCount = sizeof gBuiltinExports / sizeof gBuiltinExports[0];

}  // namespace kq
