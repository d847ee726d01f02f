// While a moving selection brings the Edit menu up to date, the clipboard is
// not asked: its owner may take long to answer, or never, and the selection
// does not change what it holds. "EditPaste" is decided when the menus are
// prepared for showing.
#pragma once

namespace kq {

class EditMenuSelectionScope {
 public:
  EditMenuSelectionScope() { ++sDepth; }
  ~EditMenuSelectionScope() { --sDepth; }
  EditMenuSelectionScope(const EditMenuSelectionScope&) = delete;
  EditMenuSelectionScope& operator=(const EditMenuSelectionScope&) = delete;

  static bool Active() { return sDepth > 0; }

 private:
  static inline int sDepth = 0;
};

}  // namespace kq
