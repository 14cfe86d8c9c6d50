#pragma once
// Text of a label template (element code 21): a fixed or bound text placed in its box, wrapped,
// fitted, spaced, aligned, rotated and drawn as filled glyph outlines.

#include <cstddef>
#include <cstdint>
#include <string>

#include "label/element/canvas_window.h"
#include "label/element/fixed_record.h"
#include "label/element/font_block.h"
#include "label/element/k_element.h"
#include "platform/gfx/bitmap.h"

namespace orvane {

class KLabel : public KElement {
 public:
  static constexpr size_t kRecordSize = 512;
  // Record offsets of the byte lengths of the three UTF-8 tails: default text, format text and
  // the variable's further text.
  static constexpr size_t kTailLengthOffsets[3] = {300, 304, 308};

  // From the record at the output dpi; bytes beyond `size` read as zero. The texts start empty
  // until the loader sets them.
  KLabel(int32_t dpi, const uint8_t* record, size_t size);

  void GetDotBounds(KRect& out) const override;
  void GetBounds(KRect& out) const override;
  void Offset(int32_t dx, int32_t dy) override;
  // Nothing is drawn for an empty display text.
  void Draw(bool mono, kest::gfx::Graphics& graphics) override;
  // A group with an optional background rectangle and the glyph outlines as one path.
  void WriteSvg(std::string& out) override;

  // The text alone, upright, black on white (white on black with reverse) in a 24-bit picture the
  // size of the box. Null for an empty display text, a single line that starts left of its box
  // or a size that gives no bitmap.
  // With a window only that part of the picture is made (its corner stays the element position plus
  // the window corner); an empty window gives null.
  kest::gfx::Bitmap CreateBitmap(const CanvasWindow& window = {}) const;
  // CreateBitmap's picture as 1 bit at its automatic threshold (0 black), made from the coverage of the
  // text's fill without drawing it in colour; CreateBitmap's own picture for a reversed text or an
  // outline the coverage is not taken of. Null where CreateBitmap gives null.
  kest::gfx::Bitmap CreateMonoBitmap(const CanvasWindow& window = {}) const;

  // The loader's texts: the default text becomes the display text too.
  void SetTemplateTexts(std::u16string defaultTextIn, std::u16string formatTextIn);

  // Design units (0.1 mm).
  int32_t x = 0;
  int32_t y = 0;
  int32_t width = 0;
  int32_t height = 0;
  int32_t fontHeight = 0;
  uint8_t reverse = 0;               // text and background colours swap
  uint8_t freeText = 0;              // drawn from the box origin at its natural size
  uint8_t singleLine = 0;            // no wrapping
  uint8_t backgroundCoversBox = 0;   // else the background is only behind the text
  uint8_t shrinkToFit = 0;
  uint8_t formatType = 0;            // kind of the format text; 0 none
  uint8_t keyField = 0;
  uint8_t compress = 0;              // fit by horizontal compression instead of a smaller font
  // Dots.
  int32_t xDots = 0;
  int32_t yDots = 0;
  int32_t rotation = 0;  // degrees 0..359 (NormalizeRotation)
  int32_t widthDots = 0;
  int32_t heightDots = 0;
  int32_t horizontalAlignment = 0;  // 1 centre, 2 far, else near
  int32_t verticalAlignment = 0;    // 1 centre, 2 far, else near
  int32_t textColor = 0;            // COLORREF
  int32_t backgroundColor = 0;      // COLORREF; negative: none
  int32_t lineSpacing = 0;          // percent; <= 0 or 100: the font's own spacing
  int32_t charsPerLine = 0;         // > 0: a line break after every that many characters
  FontBlock font;                   // height in dots
  std::u16string dataSourceName;
  std::u16string formatText;
  std::u16string displayText;  // replaced per print record by binding
  std::u16string defaultText;

 private:
  KLabel(int32_t dpi, const FixedRecord<kRecordSize>& record);
};

}  // namespace orvane
