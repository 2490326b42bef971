#include "platform/trig.h"

#include <cmath>

namespace {
// pi / 2 in three parts, the first two with their low bits zero, so that
// k times each part is exact for the k of any angle a round reaches.
constexpr double kPiOver2Part1 = 1.57079632673412561417e+00;
constexpr double kPiOver2Part2 = 6.07710050630396597660e-11;
constexpr double kPiOver2Part3 = 2.02226624879595063154e-21;
constexpr double kTwoOverPi = 6.36619772367581382433e-01;

// Taylor series on [-pi/4, pi/4], Horner's rule: only +, - and * of doubles,
// which every platform rounds alike.
double SinNear(double r) {
  const double r2 = r * r;
  double p = 1.0 / 51090942171709440000.0;  // 1/21!
  p = p * r2 - 1.0 / 121645100408832000.0;  // 1/19!
  p = p * r2 + 1.0 / 355687428096000.0;     // 1/17!
  p = p * r2 - 1.0 / 1307674368000.0;       // 1/15!
  p = p * r2 + 1.0 / 6227020800.0;          // 1/13!
  p = p * r2 - 1.0 / 39916800.0;            // 1/11!
  p = p * r2 + 1.0 / 362880.0;              // 1/9!
  p = p * r2 - 1.0 / 5040.0;                // 1/7!
  p = p * r2 + 1.0 / 120.0;                 // 1/5!
  p = p * r2 - 1.0 / 6.0;                   // 1/3!
  return r + r * r2 * p;
}

double CosNear(double r) {
  const double r2 = r * r;
  double p = 1.0 / 2432902008176640000.0;  // 1/20!
  p = p * r2 - 1.0 / 6402373705728000.0;   // 1/18!
  p = p * r2 + 1.0 / 20922789888000.0;     // 1/16!
  p = p * r2 - 1.0 / 87178291200.0;        // 1/14!
  p = p * r2 + 1.0 / 479001600.0;          // 1/12!
  p = p * r2 - 1.0 / 3628800.0;            // 1/10!
  p = p * r2 + 1.0 / 40320.0;              // 1/8!
  p = p * r2 - 1.0 / 720.0;                // 1/6!
  p = p * r2 + 1.0 / 24.0;                 // 1/4!
  const double half = 0.5 * r2;
  return (1.0 - half) + (r2 * r2 * p);
}

// x = k * pi/2 + r with |r| <= pi/4 (a little more for huge x); the quarter
// turn k modulo 4.
int Reduce(double x, double* r) {
  const double k = std::floor(x * kTwoOverPi + 0.5);
  *r = ((x - k * kPiOver2Part1) - k * kPiOver2Part2) - k * kPiOver2Part3;
  const double quarter = k - 4.0 * std::floor(k / 4.0);
  return int(quarter);
}
}  // namespace

double Sin(double x) {
  if (!std::isfinite(x)) return x - x;
  double r;
  switch (Reduce(x, &r)) {
    case 0:
      return SinNear(r);
    case 1:
      return CosNear(r);
    case 2:
      return -SinNear(r);
    default:
      return -CosNear(r);
  }
}

double Cos(double x) {
  if (!std::isfinite(x)) return x - x;
  double r;
  switch (Reduce(x, &r)) {
    case 0:
      return CosNear(r);
    case 1:
      return -SinNear(r);
    case 2:
      return -CosNear(r);
    default:
      return SinNear(r);
  }
}
