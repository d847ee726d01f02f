/*
 * Implements the clipboard's text and raw data over GTK. Text goes to the default clipboard as
 * UTF-8, while raw data is wrapped in a record and offered on a private clipboard chosen by its
 * type. Writers first pass through the one-time emptying, so an object's first write replaces the
 * old contents and its later writes add to them.
 */
#include <gtk/gtk.h>

#include <cstring>
#include <new>

#include "kernel/strings/TextEncodingCodes.h"
#include "ui/Clipboard.h"
#include "ui/ClipboardPrivateGTK.h"
#include "ui/ClipboardRecords.h"
#include "ui/GTKHelpersGDK.h"

namespace kq {
namespace {

ClipboardObject* AsClipboard(RuntimeObjectHeader* self) { return reinterpret_cast<ClipboardObject*>(self); }

// Raw data goes on the private clipboard "_" + type under the STRING target.
const GdkAtom kRawDataTarget = GDK_SELECTION_TYPE_STRING;

// Passed along with each offered record; it mirrors the two allocations of NewRawDataRecord, bytes
// first because the record holds their pointer.
void FreeRawData(void* data) {
  auto* record = static_cast<RawDataRecord*>(data);
  delete[] record->bytes;
  delete record;
}

RawDataRecord* NewRawDataRecord(TULOstring data) {
  auto* record = new (std::nothrow) RawDataRecord{StringEncoding(data), StringLength(data), nullptr};
  if (!record) return nullptr;
  // Empty data still gets a one-byte block, so a null pointer here means only that the allocation
  // failed.
  record->bytes = new (std::nothrow) uint8_t[record->length ? record->length : 1];
  if (!record->bytes) {
    delete record;
    return nullptr;
  }
  std::memcpy(record->bytes, StringBytes(&data), record->length);
  return record;
}

// The raw data of the type as this process wrote it; nil when the type was
// never written here or the clipboard holds something else.
const RawDataRecord* FetchRawData(TULOstring type) {
  return static_cast<const RawDataRecord*>(PrivateClipboardFetch(StringCStringConst(&type), kRawDataTarget));
}

}  // namespace

void ClipboardEmptyOnce(ClipboardObject* clipboard) {
  // The flag belongs to the object: setting text and then adding raw data keeps both, whereas
  // another Clipboard object's first write clears them.
  if (clipboard->cleared) return;
  clipboard->cleared = 1;
  PrivateClipboardsClear();
  gtk_clipboard_clear(DefaultClipboard());
}

void ClipboardInitializer(RuntimeObjectHeader* self) { AsClipboard(self)->open = 1; }

void ClipboardFinalizer(RuntimeObjectHeader*) {}

TULOstring clipboardTextGetter(RuntimeObjectHeader*, uint32_t) {
  // GTK runs the main loop while it waits, so other events may be handled before this returns.
  gchar* text = gtk_clipboard_wait_for_text(DefaultClipboard());
  if (!text) return nullptr;
  TULOstring result = StringFromBytes(text, static_cast<uint32_t>(std::strlen(text)), kEncodingUTF8);
  g_free(text);
  return result;
}

void clipboardTextSetter(RuntimeObjectHeader* self, uint32_t, TULOstring text) { clipboardSetText(self, text); }

void clipboardSetText(RuntimeObjectHeader* self, TULOstring text) {
  ClipboardEmptyOnce(AsClipboard(self));
  TULOstring utf8 = StringToUTF8(text);
  // GTK copies the text, so the converted string can be released straight afterwards.
  gtk_clipboard_set_text(DefaultClipboard(), StringCStringConst(&utf8), static_cast<gint>(StringLength(utf8)));
  StringRelease(utf8);
}

void clipboardClose(RuntimeObjectHeader*) {}

bool clipboardTextAvailable(RuntimeObjectHeader*) {
  GtkClipboard* clipboard = DefaultClipboard();
  return clipboard && gtk_clipboard_wait_is_text_available(clipboard);
}

bool clipboardMacDataAvailable(RuntimeObjectHeader*, TULOstring type) { return FetchRawData(type) != nullptr; }

TULOstring clipboardMacData(RuntimeObjectHeader*, TULOstring type) {
  const RawDataRecord* record = FetchRawData(type);
  // The stored encoding goes back onto the string, so data returns with the encoding it was added
  // with.
  return record ? StringFromBytes(record->bytes, record->length, record->encoding) : nullptr;
}

void clipboardAddMacData(RuntimeObjectHeader* self, TULOstring type, TULOstring data) {
  ClipboardEmptyOnce(AsClipboard(self));
  // If no record can be made, nothing is offered, though the emptying above has already happened.
  if (RawDataRecord* record = NewRawDataRecord(data)) {
    PrivateClipboardOffer(StringCStringConst(&type), kRawDataTarget, record, sizeof(RawDataRecord), &FreeRawData);
  }
}

}  // namespace kq
