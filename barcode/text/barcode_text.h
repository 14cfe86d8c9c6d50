#pragma once
// Human-readable text beside the bars of a built symbol, as glyph outlines.

#include <cstdint>
#include <string>
#include <vector>

#include "barcode/path/barcode_path.h"
#include "barcode/text/barcode_font.h"

namespace BarcodeLib {

// Text positions and alignments of the symbols.
enum TextPosition : uint8_t { kTextNone = 0, kTextAbove = 1, kTextBelow = 2, kTextLeft = 3, kTextRight = 4 };
enum TextAlignment : uint8_t {
  kAlignStart = 0,
  kAlignEnd = 1,
  kAlignCentre = 2,
  kAlignSpread = 3,         // over the whole width (text above or below)
  kAlignPerCharacter = 4,   // under the symbol character of each text character (above or below)
};

// Places text above, below, left or right of the path's nominal box (width x height), grows the
// path's bounds to include it and adds it with AddText. segments[i] is the pattern index of text
// character i and moduleCount the pattern length (per-character alignment only). noWrap keeps every
// line of a multi-line text unbroken. True when the text was placed or there is nothing to place
// (empty text, a position other than 1 to 4); false, nothing added, when per-character placement
// lacks a segment for a character or moduleCount is 0.
bool AddBarcodeText(const std::vector<int>& segments, int32_t moduleCount, BarcodePath& path,
                    const std::u16string& text, uint8_t textPosition, uint8_t textAlignment, float textOffsetX,
                    float textOffsetY, float fontSize, const BarcodeFont& font, bool noWrap);

}  // namespace BarcodeLib
