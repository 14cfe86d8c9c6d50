#pragma once
// Pictures of a symbol whose marks lie on whole pixels and that shows a text line: the marks written
// straight into the rows, the text filled over them through the graphics (antialiased, so grey).

#include "barcode/path/barcode_rects.h"
#include "platform/gfx/bitmap.h"
#include "platform/gfx/geometry.h"

namespace orvane {

// The part (in its pixels) of the 24-bit picture covering r (relative to the symbol's position): black
// marks and text on white, or white on black for lightOnDark. The text is moved to the picture. Null
// when the bitmap cannot be made.
kest::gfx::Bitmap SymbolPicturePart(BarcodeLib::BarcodeRects& marks, const kest::gfx::Rect& r,
                                    const kest::gfx::Rect& part, bool lightOnDark);

// The 24-bit picture of r at the automatic threshold, in 1 bit (0 black, row padding white): the part
// the text reaches is drawn in 24 bits and thresholded, the rest written in 1 bit, with one threshold
// taken from the luminances of all of it.
kest::gfx::Bitmap SymbolTextRaster(BarcodeLib::BarcodeRects& marks, const kest::gfx::Rect& r, bool lightOnDark);

}  // namespace orvane
