#pragma once
// Drawing elements from their template records, framed inside the template bytes by the loader's
// bounded framing (engine/lfx/lfx_frame.h). Field offsets of each record:
//   line (code 1): 0 printable, 4 x, 8 y, 12 x2, 16 y2, 24 stroke width, 28 colour, 32 dash style.
//   ellipse (2), diamond (4): 0 printable, 4 x, 8 y, 12 width, 16 height, 20 angle, 24 stroke width,
//     28 stroke colour, 32 fill colour, 36 dash style.
//   rectangle (3): as the ellipse but 20 stroke width, 24 corner radius, 40 angle.
//   triangle (14): as the ellipse but 20 stroke width, 24 triangle type, 40 angle.
//   table (5): 0 printable, 4 x, 8 y, 12 angle, 16 rows, 20 columns, 24 stroke width, 28 stroke colour,
//     32 fill colour, 36 dash style; then the row heights, column widths and 12-byte cells.
//   image (6): 0 printable, 4 x, 8 y, 12 width, 16 height, 20 angle, 24 picture length, 28 data source,
//     80 binarize, 84 threshold, 88 ratio, 92 keep proportions; the picture bytes follow.
//   text (21): see ReadTextRecord.

#include <memory>
#include <vector>

#include "engine/lfx/lfx_frame.h"
#include "platform/gfx/bitmap.h"

namespace orvane {

class DElement;
class DLabel;
class DPaper;

// Bitmaps the image elements point to, owned by the caller.
using DrawingBitmaps = std::vector<std::unique_ptr<kest::gfx::Bitmap>>;

// The element of a line, shape, table, image or text record; null for any other code. A decoded
// picture goes into bitmaps (turned black and white when the record asks).
std::unique_ptr<DElement> ReadDrawingElement(const lfx::ElementFrame& frame, DPaper& paper, DrawingBitmaps& bitmaps);

// A text record: byte 3 (0 multi-line) chooses the class; the flags (1 inverted, 2 auto size,
// 4 fill box, 5 flow-bound, 6 form input, 7 shrink, 8 keyword, 9 format type, 10 input kind,
// 11 squeeze), the box (12-24), angle 28, colours 32 and 36, alignments 40 and 44, line spacing 48,
// wrap width 52, font block 56 and the data source (148) are copied; the default text becomes text
// and default text, the format block the format (with its type); with a data source, the flow
// fields (198, 248) when flow-bound and the input options (with their kind). The caller evaluates
// the format and then lays the text out (LayoutText(1)).
std::unique_ptr<DLabel> ReadTextRecord(const lfx::ElementFrame& frame, DPaper& paper);

}  // namespace orvane
