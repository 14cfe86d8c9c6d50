#pragma once
// A printer for tests: reads a CPCL job, written from the command formats, and prints it.
//
//   "! 0 h v height quantity" opens the label, "PW width" gives its width; FORM and PRINT end it.
//   LINE x0 y0 x1 y1 w: a vertical line fills w dots right of x, a horizontal one w dots below y, an
//   oblique one is centred; BOX x0 y0 x1 y1 w: the stroke inside the corners.
//   EG bytes-a-row rows x y <hexadecimal rows> (black dot = set bit), ORed onto the label.
//   B type narrow ratio height x y data (BT ... and BT OFF around it for the text line);
//   B QR x y M 2 U module, then MA,data, then ENDQR; B PDF-417 x y XD module YD row, data, ENDPDF.
//   TEXT, TEXT90, TEXT180, TEXT270, T90, T180, T270 font size x y data; SETMAG, SETBOLD, UNDERLINE,
//   IT, UT, COUNTRY and GAP-SENSE change no dot. Data runs to the end of its line.

#include <string>

#include "tests/support/printed_job.h"

namespace kest::test {

PrintedJob ReadCpclJob(const std::string& job);

}  // namespace kest::test
