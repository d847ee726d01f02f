// What an edit pane reports to the control that owns it: edits to accept or
// refuse, text and selection changes, focus, keys, clicks and menu commands.
// The pane knows nothing of the compiled application; the router behind this
// interface turns the reports into the control's events. Every operation
// takes the reporting pane first. The slot order is fixed: the list box and
// plug-ins implement the interface too.
#pragma once

#include <cstdint>

#include "kernel/strings/StringRecord.h"

namespace kq {

class EditControl;
class Menu;

class EditControlDelegate {
 public:
  virtual int32_t ReservedQuery(EditControl* pane);
  // Asks whether an edit may happen: deleteCount characters from start
  // replaced by insertText (nil for none) at insertPosition. True refuses
  // it (the router performed or rejected it itself); false lets it happen.
  virtual bool ProcessEdit(EditControl* pane, int32_t start, int32_t deleteCount, int32_t insertPosition,
                           TULOstring insertText, bool keepSelection);
  virtual void TextChange(EditControl* pane);
  virtual void ReservedReport(EditControl* pane);
  virtual void SelChange(EditControl* pane);
  // True when a displayed Format took over the selection.
  virtual bool FormatSelection(EditControl* pane);
  virtual void GotFocus(EditControl* pane);
  virtual void LostFocus(EditControl* pane);
  // True consumes the key. The default hands it on as a one-character string.
  virtual bool KeyDownByte(EditControl* pane, uint8_t key, uint16_t modifiers, int32_t extra);
  // The default hands the key's first byte, in the system encoding, to KeyDownByte.
  virtual bool KeyDownString(EditControl* pane, TULOstring key, uint16_t modifiers, int32_t extra);
  virtual int32_t ReservedQuery2(EditControl* pane);
  virtual void EnableMenuItems(EditControl* pane);
  virtual int32_t ReservedQuery3(EditControl* pane);
  // True when the command was performed.
  virtual bool MenuItemAction(EditControl* pane, Menu* item);
  virtual int32_t FocusCode(EditControl* pane, int32_t code);
  // x and y relative to the pane; true when the application handled the press.
  virtual bool MouseDown(EditControl* pane, int32_t x, int32_t y);
  virtual void MouseUp(EditControl* pane, int32_t x, int32_t y);

 protected:
  EditControlDelegate() = default;
  EditControlDelegate(const EditControlDelegate&) = default;
  EditControlDelegate& operator=(const EditControlDelegate&) = default;
  ~EditControlDelegate() = default;
};

}  // namespace kq
