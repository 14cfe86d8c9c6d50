/*
 * Converts lengths both ways on the basis of 2540 units to the inch.
 */
#include "designview/symbol/symbol_units.h"

#include "designview/element/d_geometry.h"

namespace orvane {

float UnitsToDots(int32_t units, int32_t dpi) {
  if (dpi < 1) return 0;
  // Both factors become floats before multiplying, because their 32-bit integer product could
  // overflow.
  return static_cast<float>(units) * static_cast<float>(dpi) / 2540.0f;
}

int32_t UnitsToWholeDots(int32_t units, int32_t dpi) { return RoundHalfAwayToInt(UnitsToDots(units, dpi)); }

int32_t DotsToUnits(float dots, int32_t dpi) {
  if (dpi < 1) return 0;
  return RoundHalfAwayToInt(dots * 2540.0f / static_cast<float>(dpi));
}

}  // namespace orvane
