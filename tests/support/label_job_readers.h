#pragma once
// Printers for tests: readers of IPL and SBPL jobs, written from the command formats, that print a
// job's graphics and rules onto a label of the size its header gives.
//
//   IPL: packets STX ... ETX; the set-up packets SI W<width> and SI L<length> size the label. A bit-image
//   packet starts with '!', count x, count (y + padded height), '"'; then one line per column from the
//   bottom of the padded column up: '"' white, '%' b black then white, '&' w white then b black,
//   ''' groups of 7 dots as 0x80 + bits, '$' n: the previous line n more times. A count below 128 is
//   0x80 + v, else 0x40 + v / 128 and 0x80 + v % 128.
//   SBPL: ESC A1V<length>H<width> sizes the label; ESC V<y> ESC H<x> place the next command;
//   ESC GH<bytes a row, 3 digits><blocks of 8 rows, 3 digits> and hexadecimal rows (black = 1);
//   ESC FW<w>V<l> and ESC FW<w>H<l> rules, ESC FW<w><w>V<h>H<width> boxes.

#include <string>

#include "tests/support/sheet_raster_reader.h"

namespace kest::test {

struct IplJob {
  RasterPicture label;
  int graphics = 0;  // bit-image packets printed
};
IplJob ReadIplJob(const std::string& job);

struct SbplJob {
  RasterPicture label;
  int graphics = 0;  // GH commands printed
  int rules = 0;     // FW commands printed
};
SbplJob ReadSbplJob(const std::string& job);

}  // namespace kest::test
