// The ListBox accessors of data binding: the DataSource that binds the list
// to a DataControl of its window, the list-data provider that its rows come
// from (BindList and the provider's notifications), and the receivers of
// selection changes.
#include <algorithm>
#include <cstdint>

#include "kernel/exceptions/ExceptionRaise.h"
#include "listbox/ListBoundRowReader.h"
#include "listbox/ListboxAccess.h"
#include "listbox/ListboxAccessors.h"
#include "ui/DataBindingInterfaces.h"

namespace kq {
namespace {

using ListDataReceiverCall = void (*)(RuntimeObjectHeader* provider, RuntimeObjectHeader* list);

// The provider's add or remove method for list-data receivers, with the list.
void TellProvider(RuntimeObjectHeader* provider, const char* method, RuntimeObjectHeader* list) {
  auto call = reinterpret_cast<ListDataReceiverCall>(DataBindingMethod(provider, ListDataNotifierInterface(), method));
  if (call) call(provider, list);
}

// The rows the list layer can still count: the provider's counts are the
// application's word and are held to that.
int32_t RowsThatFit(RuntimeListbox* pane, int32_t count) {
  return std::min(count, INT32_MAX - pane->NuListboxRowCount());
}

// Only a positive count makes rows: a negative one would leave the list
// layer's count below zero.
void InsertProviderRows(RuntimeListbox* pane, RuntimeObjectHeader* provider) {
  pane->Retain();
  const int32_t count = ListProviderRowCount(provider);
  if (count > 0 && !pane->mClosing) pane->NuListboxInsertRows(0, RowsThatFit(pane, count));
  pane->Release();
}

// The pane of a bound list; nil while unbound or without a pane.
RuntimeListbox* BoundPane(RuntimeObjectHeader* list) {
  return ListboxIsBound(list) ? ListboxPaneOf(list) : nullptr;
}

}  // namespace

TULOstring ListboxDataSourceGetter(RuntimeObjectHeader* list, int32_t) {
  return StringAddRef(&AsListbox(list)->dataSource);
}

void ListboxDataSourceSetter(RuntimeObjectHeader* list, int32_t, TULOstring source) {
  ListboxObject* self = AsListbox(list);
  StringAssign(&self->dataSource, &source);
  RuntimeListbox* pane = ListboxPaneOf(list);
  if (!pane) return;
  DataSourceBindingSetName(&pane->mBinding, self->dataSource);
  DataSourceBindingBind(&pane->mBinding);
}

void ListboxDataFieldSetter(RuntimeObjectHeader* list, int32_t, TULOstring field) {
  StringAssign(&AsListbox(list)->dataField, &field);
  RuntimeListbox* pane = ListboxPaneOf(list);
  if (!pane) return;
  DataSourceBindingBind(&pane->mBinding);
}

void listBind(RuntimeObjectHeader* list, RuntimeObjectHeader* provider) {
  RuntimeLockObject(list);
  // Held before the old provider goes: binding the bound provider again must not free it.
  if (provider) RuntimeLockObject(provider);
  if (RuntimeListbox* pane = ListboxPaneOf(list)) ListboxDeleteAllRows(pane);
  ListboxUnbindDataSource(list);
  ListboxObject* self = AsListbox(list);
  if (provider) {
    self->boundData = provider;
    TellProvider(provider, "addListDataNotificationReceiver", list);
    RuntimeListbox* pane = ListboxPaneOf(list);
    // The provider may have let go of the list while it was told.
    if (pane && self->boundData == provider) InsertProviderRows(pane, provider);
  }
  listColumnSortDirectionSetter(list, -1, SortNone);
  RuntimeUnlockObject(list);
}

void ListboxUnbindDataSource(RuntimeObjectHeader* list) {
  ListboxObject* self = AsListbox(list);
  RuntimeObjectHeader* provider = self->boundData;
  if (!provider) return;
  self->boundData = nullptr;
  TellProvider(provider, "removeListDataNotificationReceiver", list);
  RuntimeUnlockObject(provider);
}

void listListDataInsertedRow(RuntimeObjectHeader* list, int32_t row) {
  RuntimeListbox* pane = BoundPane(list);
  if (pane && ListboxCheckRange(row, 0, pane->NuListboxRowCount()) && RowsThatFit(pane, 1) == 1) {
    pane->NuListboxInsertRows(row, 1);
  }
}

void listListDataRemovedRow(RuntimeObjectHeader* list, int32_t row) {
  RuntimeListbox* pane = BoundPane(list);
  if (pane && ListboxCheckRow(pane, row)) pane->NuListboxRemoveRows(row, 1);
}

void listListDataReload(RuntimeObjectHeader* list) {
  RuntimeListbox* pane = BoundPane(list);
  if (!pane) return;
  RuntimeObjectHeader* provider = AsListbox(list)->boundData;
  RuntimeLockObject(provider);
  ListboxDeleteAllRows(pane);
  if (AsListbox(list)->boundData == provider) InsertProviderRows(pane, provider);
  RuntimeUnlockObject(provider);
}

void listAddLSNR(RuntimeObjectHeader* list, RuntimeObjectHeader* receiver) {
  if (RuntimeListbox* pane = ListboxPaneOf(list)) pane->AddSelectionReceiver(receiver);
}

void listRemoveLSNR(RuntimeObjectHeader* list, RuntimeObjectHeader* receiver) {
  if (RuntimeListbox* pane = ListboxPaneOf(list)) pane->RemoveSelectionReceiver(receiver);
}

}  // namespace kq
