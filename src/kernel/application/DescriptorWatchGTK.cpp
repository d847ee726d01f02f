#include <glib-unix.h>

#include "kernel/application/DescriptorWatch.h"
#include "kernel/exceptions/ExceptionFrameBridge.h"

namespace kq {

namespace {

// The watch is copied first: the owner may remove or free it in its call.
gboolean DescriptorReady(gint, GIOCondition, gpointer data) {
  const DescriptorWatch* watch = static_cast<const DescriptorWatch*>(data);
  DescriptorReadyFunction ready = watch->ready;
  void* owner = watch->owner;
  ready(owner);
  return G_SOURCE_CONTINUE;
}

}  // namespace

void DescriptorWatchSet(DescriptorWatch& watch, int32_t descriptor, bool readable, bool writable,
                        DescriptorReadyFunction ready, void* owner) {
  if (watch.sourceId != 0 && watch.descriptor == descriptor && watch.readable == readable &&
      watch.writable == writable && watch.ready == ready && watch.owner == owner) {
    return;
  }
  DescriptorWatchRemove(watch);
  if (descriptor < 0 || (!readable && !writable)) return;
  // A hang-up or error always wakes the owner, whose poll then reports it.
  int conditions = G_IO_ERR | G_IO_HUP;
  if (readable) conditions |= G_IO_IN | G_IO_PRI;
  if (writable) conditions |= G_IO_OUT;
  watch.descriptor = descriptor;
  watch.readable = readable;
  watch.writable = writable;
  watch.ready = ready;
  watch.owner = owner;
  watch.sourceId = g_unix_fd_add(descriptor, static_cast<GIOCondition>(conditions),
                                 BridgedCallback<&DescriptorReady>, &watch);
}

void DescriptorWatchRemove(DescriptorWatch& watch) {
  if (watch.sourceId != 0) g_source_remove(watch.sourceId);
  watch.sourceId = 0;
  watch.readable = false;
  watch.writable = false;
}

}  // namespace kq
