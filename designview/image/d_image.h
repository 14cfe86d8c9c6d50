#pragma once
// A picture stretched over the element's box, optionally bound to a data source. The bitmap
// belongs to the caller's bitmap list; the element only points to it.

#include <cstdint>
#include <string>

#include "designview/element/d_element.h"

namespace orvane {

class DImage : public DElement {
 public:
  explicit DImage(DPaper* paper);

  bool HasDataSource() const override;
  bool GetDataSource(std::u16string& out) const override;
  std::u16string GetDefaultName() const override;
  void GetBounds(DRect& out) const override;
  void SetBounds(const DRect& bounds) override;
  // With keepRatio and a bitmap the box keeps the picture's proportions (or `ratio`).
  void DragHandle(const HandleHit& hit, const DragMove& move, bool constrain) override;
  void Draw(kest::gfx::Graphics& graphics, bool showSourceMarker, bool selected, bool hot, float zoom,
            const kest::gfx::Bitmap* marker) override;

  bool binarize = false;
  bool keepRatio = false;
  int32_t width = 0;
  int32_t height = 0;
  int32_t threshold = -127;
  int32_t ratio = 0;  // width / height x 10000; 0: the picture's own
  std::u16string dataSource;
  const kest::gfx::Bitmap* bitmap = nullptr;
};

}  // namespace orvane
