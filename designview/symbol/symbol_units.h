#pragma once
// Lengths of the symbol elements between 0.01 mm and dots, the device points at the template's
// resolution: L x dpi / 2540 dots and D x 2540 / dpi units, in single precision. A resolution below 1
// gives 0.

#include <cstdint>

namespace orvane {

float UnitsToDots(int32_t units, int32_t dpi);
// Rounded half away from zero.
int32_t UnitsToWholeDots(int32_t units, int32_t dpi);
int32_t DotsToUnits(float dots, int32_t dpi);

}  // namespace orvane
