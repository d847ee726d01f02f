/*
 * Hands the checked option records to GTK and the resource manager. Icons are gathered over the
 * whole pass and set as one list at the end, while a version record is registered as soon as it is
 * met.
 */
#include <gtk/gtk.h>

#include <cstring>

#include "kernel/loader/LoaderRecords.h"
#include "kernel/resources/ResourceManager.h"
#include "kernel/exceptions/RuntimeAssert.h"

namespace kq {
namespace {

const char kSourcePath[] = "Common/runtimeloader";

// Rows of the pixbuf may be padded; the record's rows are not.
GdkPixbuf* IconOf(const OptionRecord& record, const uint8_t* block) {
  GdkPixbuf* icon = gdk_pixbuf_new(GDK_COLORSPACE_RGB, TRUE, 8, record.width, record.height);
  const uint32_t rowBytes = uint32_t(record.width) * kIconBytesPerPixel;
  const int stride = gdk_pixbuf_get_rowstride(icon);
  guchar* pixels = gdk_pixbuf_get_pixels(icon);
  for (uint32_t row = 0; row < record.height; ++row) {
    // Pixels are copied unconverted, so the record must already hold red, green, blue and alpha
    // bytes in the pixbuf's order.
    std::memcpy(pixels + row * stride, block + record.offset + row * rowBytes, rowBytes);
  }
  return icon;
}

void SetDefaultIcons(GList* icons) {
  // Without icon records the default icon list is left as it was.
  if (!icons) return;
  gtk_window_set_default_icon_list(icons);
  g_list_free_full(icons, g_object_unref);  // the window class keeps its own references
}

}  // namespace

void ApplyOptions(const std::vector<OptionRecord>& records, const uint8_t* block) {
  GList* icons = nullptr;
  for (const OptionRecord& record : records) {
    switch (record.kind) {
      case OptionRecord::kIcon:
        // Prepending returns the new head, and the list ends up in the reverse of record order.
        icons = g_list_prepend(icons, IconOf(record, block));
        break;
      case OptionRecord::kVersion:
        ResourceManagerAddTypedEntry(kResourceTypeVersion, 0, block + record.offset, record.length, 0);
        break;
      case OptionRecord::kUnknown:
        // An unknown record is reported and passed over; the records after it are still applied.
        ReportFailure(kSourcePath, 0, "0");
        break;
    }
  }
  SetDefaultIcons(icons);
}

}  // namespace kq
