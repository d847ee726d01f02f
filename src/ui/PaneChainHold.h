// Keeps a pane and the panes above it, up to its window, alive across code
// that may run an application handler, as the user's paths do: a handler
// that closes the window frees them only when the hold ends, the pane first,
// so that it still takes its widget out of the window.
#pragma once

#include "ui/Pane.h"

namespace kq {

class PaneChainHold {
 public:
  explicit PaneChainHold(SubPane* pane) : mPane(pane), mHeld(pane->HoldChain()) {}
  ~PaneChainHold() {
    if (mHeld && !mEnded) mPane->ReleaseChain();
  }
  PaneChainHold(const PaneChainHold&) = delete;
  PaneChainHold& operator=(const PaneChainHold&) = delete;

  // Whether the pane was closing already or a handler closed it meanwhile; it
  // may then lack its widget.
  bool Closing() const { return !mHeld || mPane->mClosing; }
  // Lets go early; true when the pane was closing or closed, and may be gone now.
  bool Ended() {
    mEnded = true;
    return !mHeld || mPane->ReleaseChain();
  }

 private:
  SubPane* mPane;
  bool mHeld;
  bool mEnded = false;
};

}  // namespace kq
