#pragma once
// Units of the element model: records hold 0.01 mm, design units are 0.1 mm, output is in dots.

#include <cstdint>

namespace orvane {

// Halves away from zero: 2.5 -> 3, -2.5 -> -3.
double RoundHalfAway(double value);
// The same on a float widened to double, truncated to int32.
int32_t RoundHalfAwayFloat(float value);

// Record value (0.01 mm) -> design units (0.1 mm).
int32_t ToDesignUnits(int32_t recordValue);
// Record value -> dots as the elements compute it: value x (dpi / 2540.0).
int32_t ToDots(int32_t recordValue, int32_t dpi);
// Record value -> dots as the page computes it: the exact product dpi x value, then / 2540.0.
// Differs from ToDots by one dot exactly at some halves.
int32_t ToPageDots(int32_t recordValue, int32_t dpi);

// An element's rotation in 0..359: 450 -> 90, -90 -> 270, 360 -> 0. Every value but 0 turns the element,
// in drawing, SVG and every encoder alike.
int32_t NormalizeRotation(int32_t degrees);

// Degrees brought into 0..359: 450 -> 90, -90 -> 270, 360 -> 0.
int32_t NormalizeRotationPositive(int32_t degrees);

}  // namespace orvane
