// Keeps a DataControl pane and its DataControl object alive across calls
// that reach the application's handlers, which may close the window or
// drop the control: both go only when the hold ends.
#pragma once

#include "database/DataControlPane.h"

namespace kq {

class DataControlHold {
 public:
  explicit DataControlHold(DataControl* pane) : mPane(pane), mOwner(pane->Owner()) {
    mPane->Retain();
    if (mOwner) RuntimeLockObject(&mOwner->control.header);
  }
  DataControlHold(const DataControlHold&) = delete;
  DataControlHold& operator=(const DataControlHold&) = delete;
  ~DataControlHold() {
    if (mOwner) RuntimeUnlockObject(&mOwner->control.header);
    mPane->Release();
  }

 private:
  DataControl* mPane;
  DataControlObject* mOwner;
};

}  // namespace kq
