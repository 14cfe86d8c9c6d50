/*
 * Converts record lengths to design units or dots and brings angles into one turn. Each length is
 * scaled in double, rounded with halves away from zero, and then narrowed with saturation, so an
 * extreme length stops at the int32 limits instead of wrapping.
 */
#include "label/element/units.h"

#include <cmath>
#include <limits>

namespace orvane {

namespace {

// Doubles outside the int32 range saturate instead of overflowing the conversion.
int32_t ToInt32(double value) {
  // NaN fails both comparisons below and would reach a cast that is undefined for it.
  if (std::isnan(value)) return 0;
  if (value >= static_cast<double>(std::numeric_limits<int32_t>::max()))
    return std::numeric_limits<int32_t>::max();
  if (value <= static_cast<double>(std::numeric_limits<int32_t>::min()))
    return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(value);
}

}  // namespace

double RoundHalfAway(double value) {
  return value > 0 ? std::floor(value + 0.5) : std::ceil(value - 0.5);
}

int32_t RoundHalfAwayFloat(float value) {
  return ToInt32(RoundHalfAway(static_cast<double>(value)));
}

int32_t ToDesignUnits(int32_t recordValue) {
  // A record value of 25 becomes 2.5 and then 3; -25 becomes -3.
  return ToInt32(RoundHalfAway(recordValue / 10.0));
}

int32_t ToDots(int32_t recordValue, int32_t dpi) {
  return ToInt32(RoundHalfAway(recordValue * (dpi / 2540.0)));
}

int32_t ToPageDots(int32_t recordValue, int32_t dpi) {
  // 1270 at 203 dpi gives 257810, then 101.5, then 102. Multiplying in 64 bits keeps the product
  // from overflowing.
  const int64_t product = static_cast<int64_t>(dpi) * recordValue;
  return ToInt32(RoundHalfAway(static_cast<double>(product) / 2540.0));
}

int32_t NormalizeRotation(int32_t degrees) {
  const int32_t r = degrees % 360;
  // % keeps the sign of the dividend, so -90 stays -90 and needs one turn added to become 270.
  return r < 0 ? r + 360 : r;
}

int32_t NormalizeRotationPositive(int32_t degrees) {
  const int32_t r = degrees % 360;
  return r < 0 ? r + 360 : r;
}

}  // namespace orvane
