/*
 * Holds the operations gPrintPages starts with: takeSetup answers false, so HandOverPrintObject
 * gives the setup's reference back.
 */
#include "graphics/PrintPagePoint.h"

namespace kq {
namespace {

const PrintPageOperations kNoPrintPages = {
    [](GTKPrintHelper*, PrintCanvas*, int32_t, int32_t, int32_t) { return PrintJobPage{nullptr, nullptr}; },
    [](RuntimeObjectHeader*, RuntimeObjectHeader*) { return false; },
};

}  // namespace

RegistrationPoint<PrintPageOperations> gPrintPages(&kNoPrintPages);

}  // namespace kq
