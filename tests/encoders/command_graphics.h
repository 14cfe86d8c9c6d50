#pragma once
// Readers of the graphic commands inside PPLE, TSPL and CPCL command streams, written from the command
// formats: each graphic comes back as its position and its dots, and the other commands as text lines.

#include <string>
#include <vector>

#include "tests/support/graphic_decoders.h"

namespace encoders_test {

struct PlacedGraphic {
  int x = 0;
  int y = 0;
  Dots dots;
};

enum class GraphicCommand {
  kPpleGw,      // GWx,y,bytes per row,rows,<raw rows>CR LF; black dot = clear bit
  kTsplBitmap,  // BITMAP x,y,bytes per row,rows,1,<raw rows>CR LF (ORed); black dot = clear bit
  kCpclEg,      // EG bytes per row rows x y <hex rows>CR LF; black dot = set bit
};

struct ParsedCommands {
  std::vector<PlacedGraphic> graphics;
  std::vector<std::string> lines;  // every other command line, without its CR LF
  bool ok = false;                 // false when a graphic's payload or line end is broken
};

ParsedCommands ParseCommands(const std::string& commands, GraphicCommand kind);

// The graphics drawn onto one white sheet of width x height dots (parts outside are dropped).
Dots ComposeSheet(const std::vector<PlacedGraphic>& graphics, int width, int height);

// The smallest box holding every black dot, as its own grid (empty grid, ok false, when none).
Dots BlackArea(const Dots& dots, int& left, int& top);

}  // namespace encoders_test
