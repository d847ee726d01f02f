#include "controls/PushButton.h"
#include "ui/ActionInterfaces.h"

namespace kq {

void RuntimeButtonRouter::Action(SubPane*) {
  NotifyActionReceivers(AsPushButton(mOwner)->actionReceivers);
  FireHandler(mOwner, PushButtonEventHook(kClickAction));
}

}  // namespace kq
