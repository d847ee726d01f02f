// Parameter lists that the methods of windows and controls share.
#pragma once

#include "kernel/objects/ClassDefinition.h"

namespace kq {

// eraseBackground As Boolean = True
extern const ClassParameterEntry kRefreshParameters[1];
// x, y, width, height As Integer, eraseBackground As Boolean = True; the
// first four alone are the rectangle of NewDragItem and a control's _Move.
extern const ClassParameterEntry kRefreshRectParameters[5];
// type As String
extern const ClassParameterEntry kTypeParameters[1];
// name As String, handler As Ptr
extern const ClassParameterEntry kAddMenuHandlerParameters[2];

}  // namespace kq
