// State that long operations consult: whether the user asked to cancel, and
// how deeply the automatic wait cursor is disabled.
#pragma once

namespace kq {

// Cleared on every main-loop iteration.
void ClearUserCancelled();

// Exported: nest and unnest a suppression of the automatic wait cursor.
void DisableAutoWaitCursor();
void EnableAutoWaitCursor();

}  // namespace kq
