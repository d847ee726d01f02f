/*
 * Defines the argument tables that method definitions of windows and controls share, one row per
 * argument in calling order.
 */
#include "ui/ControlParameters.h"

#include "kernel/objects/ClassDefBuilder.h"

namespace kq {

const ClassParameterEntry kRefreshParameters[1] = {
    {"eraseBackground", &kBooleanType, 0, 1, 1, 0, {}},
};

// Row order matters: users of the bare rectangle take the first four rows, so eraseBackground has
// to stay last.
const ClassParameterEntry kRefreshRectParameters[5] = {
    {"x", &kIntegerType, 0, 0, 0, 0, {}},
    {"y", &kIntegerType, 0, 0, 0, 0, {}},
    {"width", &kIntegerType, 0, 0, 0, 0, {}},
    {"height", &kIntegerType, 0, 0, 0, 0, {}},
    {"eraseBackground", &kBooleanType, 0, 1, 1, 0, {}},
};

const ClassParameterEntry kTypeParameters[1] = {
    {"type", &kStringType, 0, 0, 0, 0, {}},
};

const ClassParameterEntry kAddMenuHandlerParameters[2] = {
    {"name", &kStringType, 0, 0, 0, 0, {}},
    {"handler", &kPtrType, 0, 0, 0, 0, {}},
};

}  // namespace kq
