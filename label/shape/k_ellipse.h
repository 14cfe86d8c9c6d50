#pragma once
// Ellipse of a label template (element code 2): filled and outlined in its box.

#include <cstddef>
#include <cstdint>

#include "label/element/fixed_record.h"
#include "label/shape/k_shape.h"

namespace orvane {

class KEllipse : public KShape {
 public:
  static constexpr size_t kRecordSize = 60;

  // From the record at the output dpi; bytes beyond `size` read as zero.
  KEllipse(int32_t dpi, const uint8_t* record, size_t size);

  void WriteSvg(std::string& out) override;

 protected:
  void BuildFigure(kest::gfx::Path& path) const override;

 private:
  KEllipse(int32_t dpi, const FixedRecord<kRecordSize>& record);
};

}  // namespace orvane
