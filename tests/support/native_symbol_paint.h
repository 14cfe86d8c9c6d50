#pragma once
// Symbols a printer draws itself, painted for the job readers by ZXing-C++'s own writers: an independent
// symbol of the command's data, module size and turn, so that a reader can tell what the printer would
// refuse and what later commands cover.

#include <ZXing/BarcodeFormat.h>

#include <string>

#include "tests/support/printed_job.h"

namespace kest::test {

// Paints the symbol of data with its top-left corner (before turning) at (x, y), turned clockwise by
// angle (0, 90, 180, 270) about that point: a linear symbol's modules are module dots wide and height
// dots high, a 2D symbol's modules module x height dots. Records the mark. False, the label failed,
// when the symbology refuses the data, the angle is not a quarter turn or the position is off the
// label; the symbol itself is cut at the label's edges. A PDF417 is recorded only: its rows and
// columns are the printer's choice.
bool PaintNativeSymbol(PrintedJob& job, ZXing::BarcodeFormat format, const NativeMark& mark, int height);

// The number of module rows of the symbol of data (1 for a linear symbol); 0 when it refuses the data.
int NativeSymbolRows(ZXing::BarcodeFormat format, const std::string& data);

}  // namespace kest::test
