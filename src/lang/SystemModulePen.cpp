// The tablet pen as the window's mouse events last saw it. Only the pressure
// axis has a meaning here; the pen type and buttons have no codes on this
// platform and stay 0.
#include "lang/SystemModule.h"

namespace kq {
namespace {

constexpr int32_t kPenButtonCount = 32;

struct PenState {
  double pressure;
  int32_t type;
  uint32_t buttons;
};

PenState gPen = {};

}  // namespace

void SystemRecordPenPressure(double pressure) { gPen.pressure = pressure; }

double SystemGetPenPressure(RuntimeObjectHeader*, int32_t) { return gPen.pressure; }

int32_t SystemGetPenType(RuntimeObjectHeader*, int32_t) { return gPen.type; }

bool SystemGetPenButton(RuntimeObjectHeader*, int32_t index) {
  if (index < 0 || index >= kPenButtonCount) return false;
  return (gPen.buttons >> index) & 1u;
}

}  // namespace kq
