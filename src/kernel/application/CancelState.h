// State that long operations consult: whether the user asked to cancel, and
// how deeply the automatic wait cursor is disabled.
#pragma once

namespace kq {

// Cleared on every main-loop iteration.
void ClearUserCancelled();
// The user cancels by holding Escape: the flag becomes whether it is down now.
bool PollUserCancelKey();
// One GTK pump that does not wait, then the Escape key polled.
bool ProcessEventAndCheckCancel();

// Exported: nest and unnest a suppression of the automatic wait cursor.
void DisableAutoWaitCursor();
void EnableAutoWaitCursor();

}  // namespace kq
