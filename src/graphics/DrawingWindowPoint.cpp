/*
 * Gives panes a default answer before registration: a placement with every flag false, and white
 * for erasing.
 */
#include "graphics/DrawingWindowPoint.h"

namespace kq {
namespace {

const DrawingWindowOperations kNoDrawingWindow = {
    [](Pane*) { return WindowPlacement{}; },
    [](Pane*) { return kWhiteColor; },
};

}  // namespace

RegistrationPoint<DrawingWindowOperations> gDrawingWindow(&kNoDrawingWindow);

}  // namespace kq
