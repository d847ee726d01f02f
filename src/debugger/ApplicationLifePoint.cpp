/*
 * Supplies the default pair: a start that does nothing and an end that returns status 0.
 */
#include "debugger/ApplicationLifePoint.h"

namespace kq {
namespace {

const ApplicationLifeOperations kNoApplicationLife = {[] {}, [] { return int32_t{0}; }};

}  // namespace

RegistrationPoint<ApplicationLifeOperations> gApplicationLife(&kNoApplicationLife);

}  // namespace kq
