#pragma once
// The label the print benchmarks measure: three bound texts, a Code 128 and a line on one
// 60 x 40 mm cell, and a print record for it.

#include <string>

#include "tests/support/lfx_builder.h"

namespace kest::test {

LfxTemplate SampleLabel();
// The sample label with a 2D symbol ("QR Code", "Data Matrix", "PDF 417") bound to "qr" and
// turned by 90 degrees, so that printer languages receive it as a graphic.
LfxTemplate SampleLabelWithSymbol(const char* symbology);
// A record with the members the sample label binds.
std::string SampleRecord();

}  // namespace kest::test
