// Keeps a pane and the panes above it, up to its window, alive across code
// that may run an application handler, as the user's paths do: a handler
// that closes the window frees them only when the hold ends, the pane first,
// so that it still takes its widget out of the window.
#pragma once

#include "ui/Pane.h"

namespace kq {

// Whether the pane or one above it, such as its window, is closing.
inline bool PaneChainClosing(SubPane* pane) {
  for (; pane; pane = pane->GetParent()) {
    if (pane->mClosing) return true;
  }
  return false;
}

class PaneChainHold {
 public:
  explicit PaneChainHold(SubPane* pane)
      : mPane(pane), mHeld(pane->HoldChain()), mChainClosingAtStart(mHeld && ChainClosing()) {}
  ~PaneChainHold() {
    if (mHeld && !mEnded) mPane->ReleaseChain();
  }
  PaneChainHold(const PaneChainHold&) = delete;
  PaneChainHold& operator=(const PaneChainHold&) = delete;

  // Whether the pane was closing already or a handler closed it meanwhile; it
  // may then lack its widget.
  bool Closing() const { return !mHeld || mPane->mClosing; }
  // Whether a handler closed the pane, or a pane above it such as its window,
  // since the hold began: the pane goes too once the hold ends. False when
  // the pane was closing already, which its caller knows.
  bool ClosedMeanwhile() const { return mHeld && (mPane->mClosing || (!mChainClosingAtStart && ChainClosing())); }
  // Lets go early; true when the pane was closing or closed, and may be gone now.
  bool Ended() {
    mEnded = true;
    return !mHeld || mPane->ReleaseChain();
  }

 private:
  bool ChainClosing() const { return PaneChainClosing(mPane); }

  SubPane* mPane;
  bool mHeld;
  bool mChainClosingAtStart;
  bool mEnded = false;
};

// The children of a pane as they are now, each kept alive until the end of
// the hold, for loops that pass something to every child: a child's handler
// may close another child, the pane or the window, and so change the list.
class PaneChildrenHold {
 public:
  explicit PaneChildrenHold(SubPane* pane) {
    for (uint32_t i = 0; i < pane->ChildCount(); ++i) mChildren.Append(pane->ChildAt(i));
    for (uint32_t i = 0; i < mChildren.Count(); ++i) mChildren[i]->Retain();
  }
  ~PaneChildrenHold() {
    for (uint32_t i = mChildren.Count(); i-- > 0;) mChildren[i]->Release();
  }
  PaneChildrenHold(const PaneChildrenHold&) = delete;
  PaneChildrenHold& operator=(const PaneChildrenHold&) = delete;

  uint32_t Count() const { return mChildren.Count(); }
  SubPane* At(uint32_t index) const { return mChildren[index]; }

 private:
  SimpleVector<SubPane*> mChildren;
};

}  // namespace kq
