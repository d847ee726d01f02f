#include <cmath>

#include "lang/Random.h"

namespace kq {
namespace {

// The 128-layer ziggurat of the standard normal density.
constexpr int kLayers = 128;
constexpr double kTailStart = 3.442619855899;    // r
constexpr double kLayerArea = 0.00991256303526217;  // v

struct Ziggurat {
  double x[kLayers + 1];  // layer edges, x[kLayers] = 0
  double k[kLayers];      // x[i + 1] / x[i]: below it a point lies wholly inside
};

Ziggurat* BuildZiggurat() {
  auto* z = new Ziggurat;
  double f = std::exp(-5.925815736115027);  // exp(-r * r / 2)
  z->x[0] = kLayerArea / f;
  z->x[1] = kTailStart;
  for (int i = 1; i < kLayers - 1; ++i) {
    z->x[i + 1] = std::sqrt(-2 * std::log(kLayerArea / z->x[i] + f));
    f = std::exp(-0.5 * z->x[i + 1] * z->x[i + 1]);
  }
  z->x[kLayers] = 0;
  for (int i = 0; i < kLayers; ++i) z->k[i] = z->x[i + 1] / z->x[i];
  return z;
}

// Built on first use and kept for the process.
const Ziggurat& Tables() {
  static const Ziggurat* const tables = BuildZiggurat();
  return *tables;
}

double Tail(RandomObject* random, double u) {
  double a, b;
  do {
    a = std::log(RandomNumber(random)) / kTailStart;
    b = -2 * std::log(RandomNumber(random));
  } while (a * a > b);
  return u >= 0 ? kTailStart - a : a - kTailStart;
}

bool InWedge(RandomObject* random, const Ziggurat& z, int i, double y) {
  double f0 = std::exp(-0.5 * (z.x[i] * z.x[i] - y * y));
  double f1 = std::exp(-0.5 * (z.x[i + 1] * z.x[i + 1] - y * y));
  return f1 + RandomNumber(random) * (f0 - f1) < 1;
}

}  // namespace

double RandomGaussian(RandomObject* random) {
  const Ziggurat& z = Tables();
  for (;;) {
    double u = 2 * RandomNumber(random) - 1;
    int i = static_cast<int>(RandomNumber(random) * kLayers);
    if (std::fabs(u) < z.k[i]) return u * z.x[i];
    if (i == 0) return Tail(random, u);
    double y = u * z.x[i];
    if (InWedge(random, z, i, y)) return y;
  }
}

}  // namespace kq
