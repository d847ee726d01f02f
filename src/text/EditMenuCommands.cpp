// The standard Edit menu as a focused field serves it: items found by name,
// enabled and performed by the pane's state at the moment of the call.
#include "kernel/strings/StringRecord.h"
#include "text/EditField.h"
#include "text/EditMenuSelectionScope.h"
#include "ui/ClipboardTextAnswer.h"
#include "ui/MenuItemObject.h"
#include "ui/MenuServices.h"
#include "ui/MenuTree.h"

namespace kq {
namespace {

enum class EditCommand { kCut, kCopy, kClear, kPaste, kSelectAll };

struct CommandItem {
  const char* name;
  EditCommand command;
};

// A new command needs an entry here and a case in both Applies and Perform.
const CommandItem kCommandItems[] = {
    {"EditCut", EditCommand::kCut},     {"EditCopy", EditCommand::kCopy},
    {"EditClear", EditCommand::kClear}, {"EditPaste", EditCommand::kPaste},
    {"EditSelectAll", EditCommand::kSelectAll},
};

// Both enabling and performing ask this, so they follow the same rules. A password field refuses
// Cut and Copy, which would put its text on the clipboard, but still allows Clear.
bool Applies(EditCommand command, RuntimeObjectHeader* control, EditControl* pane) {
  const bool selection = pane->SelLength() != 0;
  const bool password = AsEditField(control)->password != 0;
  switch (command) {
    case EditCommand::kCut:
      return selection && !password && !pane->IsReadOnly();
    case EditCommand::kCopy:
      return selection && !password;
    case EditCommand::kClear:
      return selection && !pane->IsReadOnly();
    case EditCommand::kPaste:
      // The read-only test comes first so that the clipboard is not asked when pasting is
      // impossible anyway.
      return !pane->IsReadOnly() && ClipboardTextAvailableWithoutWaiting();
    case EditCommand::kSelectAll:
      return true;
  }
  return false;
}

void Perform(EditCommand command, EditControl* pane) {
  switch (command) {
    case EditCommand::kCut:
      pane->Cut();
      break;
    case EditCommand::kCopy:
      pane->Copy();
      break;
    case EditCommand::kClear:
      pane->Clear();
      break;
    case EditCommand::kPaste:
      pane->Paste();
      break;
    case EditCommand::kSelectAll:
      pane->SetSelection(0, pane->TextLength());
      break;
  }
}

// The item is looked for first: a condition may have to ask the clipboard.
void EnableItemWhenItApplies(const CommandItem& command, RuntimeObjectHeader* control, EditControl* pane) {
  TULOstring key = StringFromLiteral(command.name);
  RuntimeObjectHeader* item = RuntimeMenuReference(key);
  StringRelease(key);
  Menu* menu = MenuOf(item);
  // Only ever enables: an item whose command does not apply keeps the state it had before.
  if (menu && Applies(command.command, control, pane)) menu->Enable();
  // Gives back the reference from RuntimeMenuReference, whether or not the item was enabled.
  RuntimeUnlockObject(item);
}

bool NameMatches(Menu* item, const char* name) {
  TULOstring key = StringFromLiteral(name);
  const bool matches = MenuNamesMatch(item->mName, key);
  StringRelease(key);
  return matches;
}

}  // namespace

void EditMenuEnable(RuntimeObjectHeader* control, EditControl* pane) {
  for (const CommandItem& item : kCommandItems) {
    // Skipped before the lookup, so the Paste item keeps its present state during a selection
    // change.
    if (item.command == EditCommand::kPaste && EditMenuSelectionScope::Active()) continue;
    EnableItemWhenItApplies(item, control, pane);
  }
}

bool EditMenuPerform(RuntimeObjectHeader* control, EditControl* pane, Menu* menuItem) {
  if (!menuItem) return false;
  for (const CommandItem& item : kCommandItems) {
    // The condition is tested again because the pane may have changed since the item was enabled.
    // The name goes first, so only a Paste item leads to the clipboard. A matching item that does
    // not apply ends in false, as an unknown one does.
    if (NameMatches(menuItem, item.name) && Applies(item.command, control, pane)) {
      Perform(item.command, pane);
      return true;
    }
  }
  return false;
}

}  // namespace kq
