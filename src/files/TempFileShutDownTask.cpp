#include "files/TempFileShutDownTask.h"

#include <cerrno>
#include <memory>
#include <vector>

namespace kq {
namespace {

// A file that another process holds with an exclusive flock is in use and
// stays; opening for writing tries that very lock.
bool HeldElsewhere(FolderItemImp* item) {
  std::unique_ptr<RandomAccessMechanism> stream(item->OpenStream(true, true));
  if (!stream) return item->LastError() == EWOULDBLOCK;
  stream->Close();
  return false;
}

}  // namespace

// Links are deleted as links, never followed, so a link to a folder outside
// leaves that folder as it is; each folder is listed once.
void DeleteTemporaryItem(FolderItemImp* item) {
  if (item->Directory()) {
    const int32_t count = item->Count();
    std::vector<std::unique_ptr<FolderItemImp>> children;
    for (int32_t i = 0; i < count; ++i) children.emplace_back(item->Item(i, 0));
    for (const std::unique_ptr<FolderItemImp>& child : children) {
      if (child) DeleteTemporaryItem(child.get());
    }
    item->Delete();
    return;
  }
  if (!item->Alias() && HeldElsewhere(item)) return;
  item->Delete();
}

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
