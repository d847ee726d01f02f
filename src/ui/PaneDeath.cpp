/*
 * Keeps two global lists through which other code learns that a pane is gone: receivers, which are
 * called, and watchers, whose pane pointer becomes nil. They work apart: PaneNotifyDeath leaves
 * the watchers alone, and PaneWatcherClearPane calls no receiver.
 */
#include "ui/Pane.h"

namespace kq {

namespace {

// Built on first use, so a receiver that is itself a global can register whatever the order of
// static initialisation.
SimpleVector<PaneDeathNotificationReceiver*>& Receivers() {
  static SimpleVector<PaneDeathNotificationReceiver*> receivers(16);
  return receivers;
}

PaneWatcher* gWatchers = nullptr;

}  // namespace

PaneDeathNotificationReceiver::PaneDeathNotificationReceiver() { Receivers().Append(this); }

PaneDeathNotificationReceiver::~PaneDeathNotificationReceiver() {
  SimpleVector<PaneDeathNotificationReceiver*>& receivers = Receivers();
  // Runs backwards so that a removal shifts only entries already checked.
  for (uint32_t i = receivers.Count(); i-- > 0;) {
    if (receivers[i] == this) receivers.RemoveAt(i);
  }
}

void PaneNotifyDeath(Pane* pane) {
  SimpleVector<PaneDeathNotificationReceiver*>& receivers = Receivers();
  for (uint32_t i = 0; i < receivers.Count(); ++i) receivers[i]->PaneDied(pane);
}

void PaneWatcherRegister(PaneWatcher* watcher, Pane* pane) {
  watcher->pane = pane;
  watcher->next = gWatchers;
  gWatchers = watcher;
}

void PaneWatcherUnregister(PaneWatcher* watcher) {
  // Walking the links rather than the watchers lets the head be unlinked like any other entry; an
  // unregistered watcher changes nothing.
  for (PaneWatcher** link = &gWatchers; *link; link = &(*link)->next) {
    if (*link != watcher) continue;
    *link = watcher->next;
    return;
  }
}

void PaneWatcherClearPane(Pane* pane) {
  // Does not stop at a match, since several watchers may hold the same pane; they stay registered.
  for (PaneWatcher* watcher = gWatchers; watcher; watcher = watcher->next) {
    if (watcher->pane == pane) watcher->pane = nullptr;
  }
}

}  // namespace kq
