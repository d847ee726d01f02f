// The guard that every entry of one of the run-time's own cursors holds for
// as long as it runs. An engine or a Thread may close the cursor (with its
// database) from inside a call that the entry makes: the close then only
// marks the state, which lives until the outermost entry returns and is
// disposed of there.
#pragma once

#include <cstdint>

namespace kq {

// State has the fields "int32_t entered" and "bool closed".
template <typename State, void (*Dispose)(State*)>
class SQLCursorEntry {
 public:
  explicit SQLCursorEntry(void* handle) : mState(static_cast<State*>(handle)) { ++mState->entered; }
  ~SQLCursorEntry() {
    if (--mState->entered == 0 && mState->closed) Dispose(mState);
  }
  SQLCursorEntry(const SQLCursorEntry&) = delete;
  SQLCursorEntry& operator=(const SQLCursorEntry&) = delete;
  State* operator->() const { return mState; }
  State* get() const { return mState; }

 private:
  State* mState;
};

// The close entry: disposes of the state at once unless an entry runs.
template <typename State, void (*Dispose)(State*)>
void SQLCursorClose(void* handle) {
  auto* state = static_cast<State*>(handle);
  state->closed = true;
  if (state->entered == 0) Dispose(state);
}

}  // namespace kq
