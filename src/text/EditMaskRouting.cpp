// The router's side of a Mask: every user edit of a masked field is planned
// against the mask and the pane is set to the outcome; the pane lets GTK
// edit only fields without a Mask.
#include "kernel/application/Toolbox.h"
#include "kernel/objects/ObjectEvents.h"
#include "kernel/strings/StringUTF8Text.h"
#include "lang/UnsupportedFormatRaise.h"
#include "text/EditField.h"
#include "text/EditMask.h"

namespace kq {
namespace {

void ReportRefusal(RuntimeObjectHeader* owner, const MaskEditPlan& plan) {
  using Handler = void (*)(RuntimeObjectHeader*, TULOstring, int32_t);
  auto handler = reinterpret_cast<Handler>(ObjectEventHandler(owner, EditFieldEventHook(kEditValidationError)));
  if (!handler) {
    SysBeep();
    return;
  }
  TULOstring invalid = StringFromUTF8Text(plan.candidate);
  handler(owner, invalid, plan.refusedPosition);
  StringRelease(invalid);
}

}  // namespace

bool RuntimeEditRouter::ProcessEdit(EditControl* pane, int32_t start, int32_t deleteCount, int32_t insertPosition,
                                    TULOstring insertText, bool keepSelection) {
  EditFieldObject* self = AsEditField(mOwner);
  if (StringLength(self->mask) == 0) return false;
  TULOstring old = pane->GetTextUTF8();
  MaskEditRequest request;
  request.oldText = StringUTF8Text(old);
  StringRelease(old);
  request.start = start;
  request.deleteCount = deleteCount;
  request.insertPosition = insertPosition;
  request.insertText = StringUTF8Text(insertText);
  request.keepSelection = keepSelection;
  request.paneHasSelection = pane->SelLength() != 0;
  const MaskEditPlan plan = PlanMaskedEdit(StringUTF8Text(self->mask), request, CurrentMaskSeparators());
  if (plan.tildeReached) {
    RaiseUnsupportedFormatException(kMaskTildeMessage);
    return true;
  }
  if (plan.setPane) {
    TULOstring accepted = StringFromUTF8Text(plan.newText);
    pane->SetText(accepted);
    StringRelease(accepted);
    pane->SetSelStart(plan.selStart);
    pane->SetSelLength(plan.selLength);
  }
  if (plan.refused) ReportRefusal(mOwner, plan);
  return true;
}

}  // namespace kq
