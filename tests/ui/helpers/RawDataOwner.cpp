// Another process on the same display that owns a raw-data clipboard:
//   RawDataOwner write TYPE DATA      adds DATA of TYPE through the run-time;
//   RawDataOwner forge TYPE ADDRESS LENGTH
//                                     offers a record that points at ADDRESS.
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

struct ForgedRecord {
  uint32_t encoding;
  uint32_t length;
  uint32_t address;
};

void OfferForgedRecord(GtkClipboard*, GtkSelectionData* selection, guint, gpointer data) {
  gtk_selection_data_set(selection, GDK_SELECTION_TYPE_STRING, 8, static_cast<const guchar*>(data),
                         sizeof(ForgedRecord));
}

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
  static ForgedRecord record;
  record = {kq::kEncodingASCII, static_cast<uint32_t>(std::strtoul(length, nullptr, 0)),
            static_cast<uint32_t>(std::strtoul(address, nullptr, 0))};
  GtkClipboard* clipboard = gtk_clipboard_get(gdk_atom_intern((std::string("_") + type).c_str(), FALSE));
  const GtkTargetEntry target = {const_cast<gchar*>("STRING"), 0, 31};
  return gtk_clipboard_set_with_data(clipboard, &target, 1, &OfferForgedRecord, nullptr, &record);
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
                     (mode == "forge" && argc == 5 && Forge(argv[2], argv[3], argv[4]));
  if (!owned) return 2;
  std::puts("ready");
  std::fflush(stdout);
  GIOChannel* input = g_io_channel_unix_new(0);
  g_io_add_watch(input, static_cast<GIOCondition>(G_IO_IN | G_IO_HUP | G_IO_ERR), &QuitWhenInputCloses, nullptr);
  gtk_main();
  return 0;
}
