/*
 * Holds the module layouts of four retail symbols as constants. Each function builds its table on
 * the first call and returns a reference to that same object from then on, so callers share it.
 */
#include "barcode/retail/retail_shape.h"

namespace BarcodeLib::retail {

// The runs add up to 67 modules. A group reads as first digit, last digit, start and width: digits
// 0 to 3 take 27 modules from 4 and end at 31, where the centre run starts.
const RetailShape& Ean8Shape() {
  static const RetailShape shape{
      .textLength = 8,
      .runs = {{{3, true}, {28, false}, {5, true}, {28, false}, {3, true}}},
      .groups = {{{0, 3, 4, 27}, {4, 7, 36, 27}}},
      .groupCount = 2,
  };
  return shape;
}

const RetailShape& Ean13Shape() {
  static const RetailShape shape{
      .textLength = 13,
      .runs = {{{3, true}, {42, false}, {5, true}, {42, false}, {3, true}}},
      .groups = {{{1, 6, 4, 41}, {7, 12, 50, 41}}},
      .groupCount = 2,
      .leftDigit = 0,
  };
  return shape;
}

const RetailShape& UpcAShape() {
  // The outer runs hold the start and end guards with the bars of the first and last digit.
  static const RetailShape shape{
      .textLength = 12,
      .runs = {{{10, true}, {35, false}, {5, true}, {35, false}, {10, true}}},
      .groups = {{{1, 5, 11, 34}, {6, 10, 50, 34}}},
      .groupCount = 2,
      .leftDigit = 0,
      .rightDigit = 11,
      .smallOutsideDigits = true,
  };
  return shape;
}

// There is no centre run here: 3 + 42 + 6 = 51 modules, and one group for digits 1 to 6.
const RetailShape& UpcEShape() {
  static const RetailShape shape{
      .textLength = 8,
      .runs = {{{3, true}, {42, false}, {6, true}}},
      .groups = {{{1, 6, 4, 41}}},
      .groupCount = 1,
      .leftDigit = 0,
      .rightDigit = 7,
      .smallOutsideDigits = true,
  };
  return shape;
}

}  // namespace BarcodeLib::retail
