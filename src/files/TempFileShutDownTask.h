// Temporary files that the run-time hands out are deleted at shutdown, except
// those another process still holds locked.
#pragma once

#include "files/FolderItemImp.h"
#include "kernel/application/ShutdownTask.h"
#include "kernel/containers/SimpleVector.h"

namespace kq {

class TempFileShutDownTask : public runShutdownTask {
 public:
  // The holder is cleared when the task runs, so that its user makes a new
  // task rather than register with one that is gone.
  explicit TempFileShutDownTask(TempFileShutDownTask** holder);
  // Deletes every registered file, in registration order.
  ~TempFileShutDownTask() override;

 private:
  friend void TempFileListAppend(TempFileShutDownTask* task, const FolderItemImp& item);

  TempFileShutDownTask** mHolder;
  SimpleVector<FolderItemImp*> mItems;  // owned clones
};

// Keeps a clone of the item, so the caller keeps its own.
void TempFileListAppend(TempFileShutDownTask* task, const FolderItemImp& item);

// Deletes a folder with all it holds, or a file unless another process holds
// it locked; a symbolic link goes as a link. Nothing is reported.
void DeleteTemporaryItem(FolderItemImp* item);

// Registers with the holder's task, made on first use.
void RegisterTemporaryItem(TempFileShutDownTask** holder, const FolderItemImp& item);

}  // namespace kq
