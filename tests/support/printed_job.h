#pragma once
// What a printer makes of a job, as the job readers of the tests give it back: the label's dots, the
// symbols and texts the printer draws itself, and the quantity. The painting helpers the readers share
// fail the picture as a printer would refuse the job: a dot off the label fails it.

#include <string>
#include <vector>

#include "tests/support/sheet_raster_reader.h"

namespace kest::test {

// A native symbol or text command: what the printer draws with its own symbol builder or font.
struct NativeMark {
  std::string command;  // "BARCODE", "QR", "TEXT", ...
  std::string data;     // the field's bytes with the language's escapes undone
  int x = 0, y = 0;     // its position field on the label
  int angle = 0;        // degrees clockwise
  int module = 0;       // narrow bar or module width in dots; 0 for a text
  // The dots a painted symbol covers (right and bottom exclusive); empty for a text.
  int left = 0, top = 0, right = 0, bottom = 0;
};

struct PrintedJob {
  RasterPicture label;
  std::vector<NativeMark> natives;
  int copies = 0;  // the quantity the job asks for
};

// A white label; fails (ok false) for a size below one dot.
RasterPicture BlankLabel(int width, int height);
// Fails the picture with a reason; the first reason is kept.
void FailPicture(RasterPicture& p, const std::string& why);
// Sets a dot; a dot off the label fails the picture.
void MarkDot(RasterPicture& p, int x, int y);
void FillRect(RasterPicture& p, int x, int y, int w, int h);
// A box whose stroke of s dots lies inside (left, top)-(right, bottom), right and bottom exclusive.
void StrokeInside(RasterPicture& p, int left, int top, int right, int bottom, int s);
// A ring inside the w x h box at (x, y): the ellipse's outline of thickness t drawn inward.
void EllipseRing(RasterPicture& p, int x, int y, int w, int h, int t);
// A straight line of width w between two points, flat ends, centred on the line.
void ThickLine(RasterPicture& p, int x1, int y1, int x2, int y2, int w);

// A picture of rows of bytesPerRow bytes each, leftmost dot in the top bit; blackIsOne gives the
// polarity. Fails when the bytes are not rows x bytesPerRow.
RasterPicture PictureOfRows(const std::string& bytes, int bytesPerRow, int rows, bool blackIsOne);

// How a placed picture meets the dots under it.
enum class Stamp {
  kOr,         // its black dots are added
  kOverwrite,  // its white dots clear what was there
  kXor,        // its black dots turn what was there
};
// Places the picture with its top-left corner at (left, top). Its black dots must lie on the label;
// white dots off the label (row padding) are passed over.
void StampPicture(RasterPicture& label, const RasterPicture& image, int left, int top, Stamp how = Stamp::kOr);

}  // namespace kest::test
