// The operation that delivers a job's kept pages: on paper of exactly the
// page image's size (612 x 792 points), full page, with the job's settings.
#pragma once

#include <gtk/gtk.h>

#include <cstdint>

namespace kq {

// Nil when GTK has no print operations.
GtkPrintOperation* NewPrintJobOperation(GtkPrintSettings* settings, int32_t pages);

}  // namespace kq
