/*
 * Keeps one shared tooltip, which ShowTooltip creates when there is none and otherwise reuses with
 * new text, and which HideTooltip deletes.
 */
#include "ui/TooltipImp.h"

namespace kq {
namespace {

TooltipImp* gFreeTooltip = nullptr;

}  // namespace

TooltipImp::~TooltipImp() { StringRelease(mText); }

void TooltipImp::SetAutoHide(bool autoHide) { mAutoHide = autoHide ? 1 : 0; }

void TooltipImp::SetText(TULOstring text) { StringAssign(&mText, &text); }

void TooltipImp::Show(int32_t, int32_t) {}

void TooltipImp::Hide() {}

void ShowTooltip(TULOstring text, int32_t x, int32_t y, bool autoHide) {
  if (!gFreeTooltip) gFreeTooltip = NewTooltipImp(nullptr);
  gFreeTooltip->SetAutoHide(autoHide);
  gFreeTooltip->SetText(text);
  gFreeTooltip->Show(x, y);
}

void HideTooltip() {
  if (!gFreeTooltip) return;
  gFreeTooltip->Hide();
  delete gFreeTooltip;
  // Makes CurrentTooltip answer nil and the next ShowTooltip create a new one.
  gFreeTooltip = nullptr;
}

TooltipImp* CurrentTooltip() { return gFreeTooltip; }

}  // namespace kq
