#pragma once
// Straight line of a label template (element code 1) with a stroke width, colour and dash style.
// Never rotated.

#include <cstddef>
#include <cstdint>
#include <string>

#include "label/element/fixed_record.h"
#include "label/element/k_element.h"

namespace orvane {

class KLine : public KElement {
 public:
  static constexpr size_t kRecordSize = 56;

  // From the record at the output dpi; bytes beyond `size` read as zero.
  KLine(int32_t dpi, const uint8_t* record, size_t size);

  // The rectangle spanned by the two end points, normalised.
  void GetDotBounds(KRect& out) const override;
  void GetBounds(KRect& out) const override;
  void Offset(int32_t dx, int32_t dy) override;
  void Draw(bool mono, kest::gfx::Graphics& graphics) override;
  void WriteSvg(std::string& out) override;

  // Design units (0.1 mm).
  int32_t x1 = 0;
  int32_t y1 = 0;
  int32_t x2 = 0;
  int32_t y2 = 0;
  int32_t strokeWidth = 0;
  // Dots.
  int32_t x1Dots = 0;
  int32_t y1Dots = 0;
  int32_t x2Dots = 0;
  int32_t y2Dots = 0;
  int32_t strokeWidthDots = 0;
  int32_t strokeColor = 0;  // COLORREF; negative draws white and writes "none"
  int32_t dashStyle = 0;

 private:
  KLine(int32_t dpi, const FixedRecord<kRecordSize>& record);
};

}  // namespace orvane
