// Whether an item can be written, found by trying: the default IsWriteable
// of every folder item, and the fallback of POSIX items that `access` refuses.
#pragma once

#include "files/FolderItemImp.h"
#include "kernel/application/BackgroundTask.h"

namespace kq {

bool ProbeWriteable(FolderItemImp* item);

// Deletes a probe file that could not be deleted at once, retrying every 10
// ticks; owns the item and deletes itself once the file is gone.
class TempFileDeleter final : public BackgroundTask {
 public:
  explicit TempFileDeleter(FolderItemImp* item);
  ~TempFileDeleter() override;
  void Run() override;

 private:
  FolderItemImp* mItem;
};

}  // namespace kq
