// Connecting the GTK signals whose handlers may reach compiled code: an
// exception raised there goes to the handlers of the code that called into
// GTK, as it would without GTK in between.
#pragma once

#include <glib-object.h>

#include "kernel/exceptions/ExceptionFrameBridge.h"

namespace kq {

template <auto Handler>
gulong SignalConnectBridged(gpointer instance, const char* signal, gpointer data) {
  return g_signal_connect(instance, signal, G_CALLBACK(BridgedCallback<Handler>), data);
}

template <auto Handler>
void SignalDisconnectBridged(gpointer instance, gpointer data) {
  g_signal_handlers_disconnect_by_func(instance, reinterpret_cast<gpointer>(BridgedCallback<Handler>), data);
}

}  // namespace kq
