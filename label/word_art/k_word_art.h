#pragma once
// Word art of a label template (element code 24): a fixed text turned into glyph outlines and laid
// out in the element's box by one of eight layouts, filled or outlined.

#include <cstddef>
#include <cstdint>
#include <string>

#include "label/element/canvas_window.h"
#include "label/element/font_block.h"
#include "label/element/k_element.h"
#include "platform/gfx/bitmap.h"
#include "platform/gfx/geometry.h"

namespace orvane {

// Layouts of the record; any other value stretches like kStretch.
enum WordArtLayout : int32_t {
  kWordArtStretch = 0,
  kWordArtEllipse = 1,
  kWordArtSlantDown = 2,
  kWordArtSlantUp = 3,
  kWordArtBulge = 4,
  kWordArtPinch = 5,
  kWordArtArch = 6,
  kWordArtDip = 7,
};

class KWordArt : public KElement {
 public:
  static constexpr size_t kRecordSize = 336;

  // From the record at the output dpi; bytes beyond `size` read as zero. The text is set apart.
  KWordArt(int32_t dpi, const uint8_t* record, size_t size);

  void GetDotBounds(KRect& out) const override;
  void GetBounds(KRect& out) const override;
  void Offset(int32_t dx, int32_t dy) override;
  void Draw(bool mono, kest::gfx::Graphics& graphics) override;
  void WriteSvg(std::string& out) override;
  // Black on white, what Draw draws, of the area the glyphs cover (only the part the window
  // chooses); offset receives the picture's corner relative to the box's. Null when nothing is drawn.
  kest::gfx::Bitmap CreateBitmap(kest::gfx::Point& offset, const CanvasWindow& window = {}) const;

  // Design units (0.1 mm).
  int32_t x = 0, y = 0, width = 0, height = 0;
  int32_t outlineWidth = 0;
  int32_t fontHeight = 0;
  bool outline = false;  // stroke the glyph outlines instead of filling them
  // Dots.
  int32_t xDots = 0, yDots = 0;
  int32_t rotation = 0;  // degrees, 0..359, about the box's top-left corner
  int32_t widthDots = 0, heightDots = 0;
  int32_t layout = kWordArtStretch;
  int32_t color = 0;
  int32_t arcStep = 0;  // degrees between neighbouring characters of the ellipse layout
  int32_t outlineWidthDots = 0;
  FontBlock font;  // height in dots
  std::u16string text;
};

}  // namespace orvane
