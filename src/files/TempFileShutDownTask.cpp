#include "files/TempFileShutDownTask.h"

#include <cerrno>

#include "files/DataFile.h"

namespace kq {
namespace {

// Opening for writing takes an exclusive lock, so a file that another process
// holds locked does not open and is left alone; a file that is not there at
// all is simply not found by the delete.
void DeleteTemporaryItem(FolderItemImp* item) {
  DataFile* stream = item->OpenStream(true);
  if (!stream && item->LastError() == EWOULDBLOCK) return;
  delete stream;
  item->Delete();
}

}  // namespace

TempFileShutDownTask::TempFileShutDownTask(TempFileShutDownTask** holder) : mHolder(holder) {}

TempFileShutDownTask::~TempFileShutDownTask() {
  if (*mHolder == this) *mHolder = nullptr;
  for (uint32_t i = 0; i < mItems.Count(); ++i) {
    DeleteTemporaryItem(mItems[i]);
    delete mItems[i];
  }
}

void TempFileListAppend(TempFileShutDownTask* task, const FolderItemImp& item) {
  FolderItemImp* clone = item.Clone();
  if (!task->mItems.Append(clone)) delete clone;
}

void RegisterTemporaryItem(TempFileShutDownTask** holder, const FolderItemImp& item) {
  if (!*holder) *holder = new TempFileShutDownTask(holder);
  TempFileListAppend(*holder, item);
}

}  // namespace kq
