#pragma once
// Triangle of a label template (element code 14): isosceles with its apex at the top middle, or
// (kinds 2 and 3) right-angled at the bottom left.

#include <cstddef>
#include <cstdint>

#include "label/element/fixed_record.h"
#include "label/shape/k_shape.h"

namespace orvane {

class KTriangle : public KShape {
 public:
  static constexpr size_t kRecordSize = 64;

  // From the record at the output dpi; bytes beyond `size` read as zero.
  KTriangle(int32_t dpi, const uint8_t* record, size_t size);

  void WriteSvg(std::string& out) override;

  bool IsRightTriangle() const { return triangleKind == 2 || triangleKind == 3; }

  int32_t triangleKind = 0;  // as stored

 protected:
  void BuildFigure(kest::gfx::Path& path) const override;

 private:
  KTriangle(int32_t dpi, const FixedRecord<kRecordSize>& record);
};

}  // namespace orvane
