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
//   ESC FW<w>V<l> and ESC FW<w>H<l> rules, ESC FW<w><w>V<h>H<width> boxes; ESC Q<n> prints n labels.
//   IPL: RS <n> ETB prints n labels.

#include <string>

#include "tests/support/printed_job.h"

namespace kest::test {

struct IplJob : PrintedJob {
  int graphics = 0;  // bit-image packets printed
};
IplJob ReadIplJob(const std::string& job);

struct SbplJob : PrintedJob {
  int graphics = 0;  // GH commands printed
  int rules = 0;     // FW commands printed
};
SbplJob ReadSbplJob(const std::string& job);

}  // namespace kest::test

namespace kest::test {

// PCX (version 5, run-length coded, 1 bit, black = clear bit): the image's dots and the bytes it took.
RasterPicture ReadPcxImage(const std::string& bytes, size_t at, size_t& used);

//   PPLB: q<width> and Q<height>,0 size the label; GM"name"<count> LF and count PCX bytes store an image,
//   GG x,y,"name" prints it with its top-left corner at x, y; LO x,y,w,h fills a bar; X l,t,s,r,b
//   draws a box with stroke s inside l..r, t..b; b x,y,Q,m1,s<module>,e<level>,iA,"data" is a QR Code
//   (\" and \\ in the data); P<n> prints n labels.
struct PplbJob : PrintedJob {
  int images = 0;
  int rules = 0;  // LO and X commands
};
PplbJob ReadPplbJob(const std::string& job);

//   PPLA (metric, 0.1 mm): STX M<height> and STX KW<width> size the label; STX IAP name CR and the PCX
//   bytes store an image; 1Y11000 rrrr cccc name prints it with its lower-left corner at row r (from
//   the bottom) and column c; 1X11000 rrrr cccc l wwww hhhh fills a bar; b wwww hhhh tttt ssss draws a
//   box; 1W1d<m><m><size> rrrr cccc data is a QR Code of modules size (0.1 mm) with its lower-left corner
//   there; Q<nnnn> prints n labels. dotsPerTenth turns 0.1 mm back into dots (dpi / 254); image pixels
//   are dots.
struct PplaJob : PrintedJob {
  int images = 0;
  int rules = 0;
};
PplaJob ReadPplaJob(const std::string& job, double dotsPerTenth = 1.0);

}  // namespace kest::test
