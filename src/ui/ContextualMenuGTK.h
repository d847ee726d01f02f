// The rows of a ContextualMenu under one root MenuItem, popped up with a
// nested main loop that runs until the menu closes.
#pragma once

#include "kernel/objects/RuntimeObject.h"
#include "kernel/strings/StringRecord.h"

namespace kq {

class ContextualMenuGTK {
 public:
  ContextualMenuGTK();
  ~ContextualMenuGTK();
  ContextualMenuGTK(const ContextualMenuGTK&) = delete;
  ContextualMenuGTK& operator=(const ContextualMenuGTK&) = delete;

  // "-" makes a separator.
  void AddRow(TULOstring text);
  // True when a row was chosen; its text is then stored with a reference.
  // The rows outlive the pop-up even when the menu is deleted meanwhile.
  bool PopUp(TULOstring* chosenText);

 private:
  RuntimeObjectHeader* mRoot;
};

}  // namespace kq
