#include "ui/ClipboardPrivateGTK.h"

#include <new>

#include "kernel/containers/SimpleVector.h"
#include "ui/ClipboardRecords.h"
#include "ui/GTKHelpersGDK.h"

namespace kq {
namespace {

struct Offer {
  void* record;
  uint32_t size;
  GdkAtom target;
  PrivateRecordFree free;
};

// A private clipboard this process wrote and what it offers there now; nil
// once the clipboard let go of it.
struct PrivateClipboard {
  GtkClipboard* clipboard;
  Offer* offered;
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

const Offer* OfferOn(GtkClipboard* clipboard) {
  const PrivateClipboard* known = FindPrivateClipboard(clipboard);
  return known ? known->offered : nullptr;
}

void Deliver(GtkClipboard*, GtkSelectionData* selection, guint, gpointer data) {
  const auto* offer = static_cast<const Offer*>(data);
  gtk_selection_data_set(selection, offer->target, 8, static_cast<const guchar*>(offer->record),
                         static_cast<gint>(offer->size));
}

void LetGo(GtkClipboard* clipboard, gpointer data) {
  auto* offer = static_cast<Offer*>(data);
  PrivateClipboard* known = FindPrivateClipboard(clipboard);
  if (known && known->offered == offer) known->offered = nullptr;
  offer->free(offer->record);
  delete offer;
}

}  // namespace

void PrivateClipboardsClear() {
  SimpleVector<PrivateClipboard>& clipboards = PrivateClipboards();
  for (uint32_t i = 0; i < clipboards.Count(); ++i) gtk_clipboard_clear(clipboards[i].clipboard);
}

bool PrivateClipboardOffer(const char* name, GdkAtom target, void* record, uint32_t size, PrivateRecordFree free) {
  GtkClipboard* clipboard = NamedClipboard(name, true);
  auto* offer = clipboard ? new (std::nothrow) Offer{record, size, target, free} : nullptr;
  if (!offer || !RememberPrivateClipboard(clipboard)) {
    delete offer;
    free(record);
    return false;
  }
  gchar* targetName = gdk_atom_name(target);
  const GtkTargetEntry entry = {targetName, 0, 0};
  // Setting lets go of the record offered before, so this one is noted after.
  const bool offered = gtk_clipboard_set_with_data(clipboard, &entry, 1, &Deliver, &LetGo, offer);
  g_free(targetName);
  if (!offered) {
    LetGo(clipboard, offer);
    return false;
  }
  FindPrivateClipboard(clipboard)->offered = offer;
  return true;
}

// The selection is still asked, so that a record another owner took over is
// not answered from here.
const void* PrivateClipboardFetch(const char* name, GdkAtom target) {
  GtkClipboard* clipboard = NamedClipboard(name, false);
  if (!clipboard || !OfferOn(clipboard)) return nullptr;
  GtkSelectionData* selection = gtk_clipboard_wait_for_contents(clipboard, target);
  if (!selection) return nullptr;
  // Asking runs the main loop, which may have let go of the record meanwhile.
  const Offer* offer = OfferOn(clipboard);
  const void* record = offer ? ClipboardRecordReceived(gtk_selection_data_get_data(selection),
                                                       gtk_selection_data_get_length(selection), offer->record,
                                                       offer->size)
                             : nullptr;
  gtk_selection_data_free(selection);
  return record;
}

}  // namespace kq
