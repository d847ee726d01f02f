// Another process on the same display that owns a raw-data clipboard:
//   RawDataOwner write TYPE DATA      adds DATA of TYPE through the run-time;
//   RawDataOwner forge TYPE ADDRESS LENGTH
//                                     offers a record that points at ADDRESS;
//   RawDataOwner forge-picture ADDRESS
//                                     offers a one-pixel picture record there.
// It prints "ready" once it owns the clipboard and serves it until its
// standard input closes.
#include <gtk/gtk.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "kernel/objects/ClassDefinition.h"
#include "ui/SmallExportsClipboard.h"
#include "kernel/strings/TextEncodingCodes.h"
#include "ui/Clipboard.h"

namespace {

// The words of a forged record: an address of the other process among them.
struct ForgedRecord {
  GdkAtom target;
  uint32_t words[4];
  gint size;
};

void OfferForgedRecord(GtkClipboard*, GtkSelectionData* selection, guint, gpointer data) {
  const auto* record = static_cast<const ForgedRecord*>(data);
  gtk_selection_data_set(selection, record->target, 8, reinterpret_cast<const guchar*>(record->words),
                         record->size);
}

bool OfferForged(const std::string& name, const char* targetName, const ForgedRecord& forged) {
  static ForgedRecord record;
  record = forged;
  GtkClipboard* clipboard = gtk_clipboard_get(gdk_atom_intern(name.c_str(), FALSE));
  const GtkTargetEntry target = {const_cast<gchar*>(targetName), 0, 0};
  return gtk_clipboard_set_with_data(clipboard, &target, 1, &OfferForgedRecord, nullptr, &record);
}

uint32_t Number(const char* text) { return static_cast<uint32_t>(std::strtoul(text, nullptr, 0)); }

bool Write(const char* type, const char* data) {
  kq::RuntimeObjectHeader* clipboard = kq::ObjectDefinitionNewInstance(kq::ClipboardClassDefinition());
  kq::TULOstring t = kq::StringFromBytes(type, static_cast<uint32_t>(std::strlen(type)), kq::kEncodingASCII);
  kq::TULOstring d = kq::StringFromBytes(data, static_cast<uint32_t>(std::strlen(data)), kq::kEncodingASCII);
  kq::clipboardAddMacData(clipboard, t, d);
  kq::StringRelease(t);
  kq::StringRelease(d);
  return true;
}

bool Forge(const char* type, const char* address, const char* length) {
  return OfferForged(std::string("_") + type, "STRING",
                     {GDK_SELECTION_TYPE_STRING, {kq::kEncodingASCII, Number(length), Number(address), 0}, 12});
}

bool ForgePicture(const char* address) {
  return OfferForged("_PictureClipboard", "PIXMAP", {GDK_SELECTION_TYPE_PIXMAP, {4, 1, 1, Number(address)}, 16});
}

gboolean QuitWhenInputCloses(GIOChannel*, GIOCondition, gpointer) {
  gtk_main_quit();
  return FALSE;
}

}  // namespace

int main(int argc, char** argv) {
  if (!gtk_init_check(&argc, &argv)) return 2;
  const std::string mode = argc > 1 ? argv[1] : "";
  const bool owned = (mode == "write" && argc == 4 && Write(argv[2], argv[3])) ||
                     (mode == "forge" && argc == 5 && Forge(argv[2], argv[3], argv[4])) ||
                     (mode == "forge-picture" && argc == 3 && ForgePicture(argv[2]));
  if (!owned) return 2;
  std::puts("ready");
  std::fflush(stdout);
  GIOChannel* input = g_io_channel_unix_new(0);
  g_io_add_watch(input, static_cast<GIOCondition>(G_IO_IN | G_IO_HUP | G_IO_ERR), &QuitWhenInputCloses, nullptr);
  gtk_main();
  return 0;
}
