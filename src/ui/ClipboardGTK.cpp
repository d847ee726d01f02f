#include <gtk/gtk.h>

#include <cstring>
#include <new>

#include "kernel/containers/SimpleVector.h"
#include "kernel/strings/TextEncodingCodes.h"
#include "ui/Clipboard.h"
#include "ui/GTKHelpersGDK.h"

namespace kq {
namespace {

// The raw data handed over as selection data. Its pointer means something only
// in this process, and selections belong to the whole display: a record that
// arrives is therefore only matched against the one this process offers and
// never followed.
struct RawDataRecord {
  TextEncodingCode encoding;
  uint32_t length;
  uint8_t* bytes;
};
static_assert(sizeof(RawDataRecord) == 12, "raw data record");

constexpr guint kRawDataTarget = 31;  // the predefined X atom STRING

ClipboardObject* AsClipboard(RuntimeObjectHeader* self) { return reinterpret_cast<ClipboardObject*>(self); }

// A private clipboard this process wrote and the record it offers there now;
// nil once the clipboard let go of it.
struct PrivateClipboard {
  GtkClipboard* clipboard;
  RawDataRecord* offered;
};

SimpleVector<PrivateClipboard>& PrivateClipboards() {
  static SimpleVector<PrivateClipboard> clipboards;
  return clipboards;
}

PrivateClipboard* FindPrivateClipboard(GtkClipboard* clipboard) {
  SimpleVector<PrivateClipboard>& clipboards = PrivateClipboards();
  for (uint32_t i = 0; i < clipboards.Count(); ++i) {
    if (clipboards[i].clipboard == clipboard) return &clipboards[i];
  }
  return nullptr;
}

bool RememberPrivateClipboard(GtkClipboard* clipboard) {
  return FindPrivateClipboard(clipboard) || PrivateClipboards().Append({clipboard, nullptr});
}

const RawDataRecord* OfferedRecord(GtkClipboard* clipboard) {
  const PrivateClipboard* known = FindPrivateClipboard(clipboard);
  return known ? known->offered : nullptr;
}

void OfferRawData(GtkClipboard*, GtkSelectionData* selection, guint, gpointer data) {
  gtk_selection_data_set(selection, GDK_SELECTION_TYPE_STRING, 8, static_cast<const guchar*>(data),
                         sizeof(RawDataRecord));
}

void FreeRawData(GtkClipboard* clipboard, gpointer data) {
  auto* record = static_cast<RawDataRecord*>(data);
  PrivateClipboard* known = FindPrivateClipboard(clipboard);
  if (known && known->offered == record) known->offered = nullptr;
  delete[] record->bytes;
  delete record;
}

RawDataRecord* NewRawDataRecord(TULOstring data) {
  auto* record = new (std::nothrow) RawDataRecord{StringEncoding(data), StringLength(data), nullptr};
  if (!record) return nullptr;
  record->bytes = new (std::nothrow) uint8_t[record->length ? record->length : 1];
  if (!record->bytes) {
    delete record;
    return nullptr;
  }
  std::memcpy(record->bytes, StringBytes(&data), record->length);
  return record;
}

// The raw data of the type as this process wrote it; false when the type was
// never written here or the clipboard holds something else. The selection is
// still asked, so that data another owner took over is not answered from here.
bool FetchRawData(TULOstring type, RawDataRecord* record) {
  GtkClipboard* clipboard = NamedClipboard(StringCStringConst(&type), false);
  if (!clipboard || !OfferedRecord(clipboard)) return false;
  GtkSelectionData* selection = gtk_clipboard_wait_for_contents(clipboard, GDK_SELECTION_TYPE_STRING);
  if (!selection) return false;
  // Asking runs the main loop, which may have let go of the record meanwhile.
  const RawDataRecord* offered = OfferedRecord(clipboard);
  const bool ours = offered && selection->length == static_cast<gint>(sizeof(RawDataRecord)) &&
                    std::memcmp(selection->data, offered, sizeof(RawDataRecord)) == 0;
  gtk_selection_data_free(selection);
  if (ours) *record = *offered;
  return ours && record->bytes;
}

}  // namespace

void ClipboardEmptyOnce(ClipboardObject* clipboard) {
  if (clipboard->cleared) return;
  clipboard->cleared = 1;
  SimpleVector<PrivateClipboard>& clipboards = PrivateClipboards();
  for (uint32_t i = 0; i < clipboards.Count(); ++i) gtk_clipboard_clear(clipboards[i].clipboard);
  gtk_clipboard_clear(DefaultClipboard());
}

void ClipboardInitializer(RuntimeObjectHeader* self) { AsClipboard(self)->open = 1; }

void ClipboardFinalizer(RuntimeObjectHeader*) {}

TULOstring clipboardTextGetter(RuntimeObjectHeader*, uint32_t) {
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
  gtk_clipboard_set_text(DefaultClipboard(), StringCStringConst(&utf8), static_cast<gint>(StringLength(utf8)));
  StringRelease(utf8);
}

void clipboardClose(RuntimeObjectHeader*) {}

bool clipboardTextAvailable(RuntimeObjectHeader*) {
  GtkClipboard* clipboard = DefaultClipboard();
  return clipboard && gtk_clipboard_wait_is_text_available(clipboard);
}

bool clipboardMacDataAvailable(RuntimeObjectHeader*, TULOstring type) {
  RawDataRecord record;
  return FetchRawData(type, &record);
}

TULOstring clipboardMacData(RuntimeObjectHeader*, TULOstring type) {
  RawDataRecord record;
  if (!FetchRawData(type, &record)) return nullptr;
  return StringFromBytes(record.bytes, record.length, record.encoding);
}

void clipboardAddMacData(RuntimeObjectHeader* self, TULOstring type, TULOstring data) {
  ClipboardEmptyOnce(AsClipboard(self));
  GtkClipboard* clipboard = NamedClipboard(StringCStringConst(&type), true);
  if (!RememberPrivateClipboard(clipboard)) return;
  RawDataRecord* record = NewRawDataRecord(data);
  if (!record) return;
  const GtkTargetEntry target = {const_cast<gchar*>("STRING"), 0, kRawDataTarget};
  // Setting lets go of the record offered before, so this one is noted after.
  if (!gtk_clipboard_set_with_data(clipboard, &target, 1, &OfferRawData, &FreeRawData, record)) {
    FreeRawData(clipboard, record);
    return;
  }
  FindPrivateClipboard(clipboard)->offered = record;
}

}  // namespace kq
