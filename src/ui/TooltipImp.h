// Tooltips: small undecorated pop-ups with a wrapped label. The application
// shows one free-floating tooltip; some controls own one bound to their pane.
#pragma once

#include <cstdint>

#include "kernel/strings/StringRecord.h"
#include "ui/Pane.h"

namespace kq {

class TooltipImp {
 public:
  explicit TooltipImp(SubPane* owner) : mOwner(owner) {}
  TooltipImp(const TooltipImp&) = delete;
  TooltipImp& operator=(const TooltipImp&) = delete;
  virtual ~TooltipImp();

  virtual void SetAutoHide(bool autoHide);
  virtual void SetText(TULOstring text);
  // With an owner, x and y are relative to the owner's window; else to the screen.
  virtual void Show(int32_t x, int32_t y);
  virtual void Hide();

  SubPane* Owner() const { return mOwner; }
  TULOstring Text() const { return mText; }
  bool AutoHide() const { return mAutoHide != 0; }

 private:
  SubPane* mOwner;
  TULOstring mText = nullptr;
  uint8_t mAutoHide = 1;
};

TooltipImp* NewTooltipImp(SubPane* owner);

// Exported: the free-floating tooltip, made on first use.
void ShowTooltip(TULOstring text, int32_t x, int32_t y, bool autoHide);
// Nothing when no tooltip is shown.
void HideTooltip();

// The free-floating tooltip, nil while none is shown.
TooltipImp* CurrentTooltip();

}  // namespace kq
