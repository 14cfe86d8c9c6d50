#pragma once
// A small ZPL reader for the tests: prints the bars, boxes and recalled graphics of a job onto a label
// of dots, and lists every placement it met.

#include <string>
#include <vector>

#include "platform/gfx/geometry.h"
#include "tests/encoders/graphic_decoders.h"

namespace encoders_test {

struct ZplPlacement {
  kest::gfx::Rect area;  // ^FO position and the size the command covers
  std::string command;   // "GB", "GE" or "XG"
};

struct PrintedLabel {
  Dots dots;
  std::vector<ZplPlacement> placements;
  bool ok = true;  // false when a command could not be read
};

// Prints the ZPL text onto a width x height label.
PrintedLabel PrintZpl(const std::string& zpl, int width, int height);

// The dots of a bitmap turned by a quarter page rotation the way the printer turns the sheet.
Dots TurnedSheet(const kest::gfx::Bitmap& sheet, int rotation);

// Dots set in one of the two with no set dot of the other within reach (in x and in y): the shapes
// agree to that many dots.
int UnmatchedDots(const Dots& a, const Dots& b, int reach);
int DarkDots(const Dots& d);
// Bounds of the set dots; width 0 when there are none.
kest::gfx::Rect DarkBounds(const Dots& d);

}  // namespace encoders_test
