// The private clipboards this process writes: named clipboards that hold a
// record in this process's memory and are answered only to this process.
#pragma once

#include <gtk/gtk.h>

#include <cstdint>

namespace kq {

// Clears every private clipboard written so far.
void PrivateClipboardsClear();

// Offers the record (size bytes, made with new) on the named clipboard under
// the target atom; the clipboard calls free with it when it lets go, and a
// record that cannot be offered is freed at once. False when it was not offered.
using PrivateRecordFree = void (*)(void* record);
bool PrivateClipboardOffer(const char* name, GdkAtom target, void* record, uint32_t size, PrivateRecordFree free);

// The record this process offers on the named clipboard, when the clipboard
// still delivers exactly it under the target; nil otherwise, and for a name
// never written here.
const void* PrivateClipboardFetch(const char* name, GdkAtom target);

}  // namespace kq
