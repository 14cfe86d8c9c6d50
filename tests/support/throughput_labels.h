#pragma once
// Labels the throughput benchmark prints with new data on every label, as a real print run does:
// a text-heavy label, a table with a QR code and a 4 x 6 inch shipping label with a picture. Each
// record function gives the record of the serial-th label, every bound field different.

#include <string>

#include "tests/support/lfx_builder.h"

namespace kest::test {

// The sample label's record with the code of label `serial`; allNew: the texts change too.
std::string SampleRecordFor(int serial, bool allNew);

// Ten bound texts on 60 x 40 mm, Latin and CJK, in three faces and sizes.
LfxTemplate TextHeavyLabel();
std::string TextHeavyRecord(int serial);

// A 3 x 4 table ruled on 60 x 40 mm, a bound text in each cell of its right column and a QR code.
LfxTemplate TableLabel();
std::string TableRecord(int serial);

// 4 x 6 inches (300 dpi when loaded so): a picture, sender and receiver addresses, a Code 128 with its
// text, a QR code and rulings.
LfxTemplate ShippingLabel();
std::string ShippingRecord(int serial);

}  // namespace kest::test
