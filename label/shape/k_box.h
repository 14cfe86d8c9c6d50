#pragma once
// Rectangle of a label template (element code 3), with optionally rounded corners.

#include <cstddef>
#include <cstdint>

#include "label/element/fixed_record.h"
#include "label/shape/k_shape.h"

namespace orvane {

class KBox : public KShape {
 public:
  static constexpr size_t kRecordSize = 60;

  // From the record at the output dpi; bytes beyond `size` read as zero.
  KBox(int32_t dpi, const uint8_t* record, size_t size);

  void WriteSvg(std::string& out) override;

  int32_t cornerRadius = 0;      // design units; 0: square corners
  int32_t cornerRadiusDots = 0;

 protected:
  void BuildFigure(kest::gfx::Path& path) const override;

 private:
  KBox(int32_t dpi, const FixedRecord<kRecordSize>& record);
};

}  // namespace orvane
