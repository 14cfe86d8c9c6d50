#pragma once
// A filled figure stretched into its box: the figure's points, stored from (0, 0), scale by the box
// over the figure's bounds. It turns about the centre of its box, as it prints. The figure belongs
// to the caller's path list.

#include <cstdint>
#include <string>

#include "designview/element/d_element.h"
#include "platform/gfx/path.h"

namespace orvane {

class DPath : public DElement {
 public:
  explicit DPath(DPaper* paper);

  std::u16string GetDefaultName() const override;
  void GetBounds(DRect& out) const override;
  void SetBounds(const DRect& bounds) override;
  bool TurnsAboutCentre() const override { return true; }
  // Nothing but the selection frame for a figure without points or extent, an empty box or a fill
  // colour below 0 (none).
  void Draw(kest::gfx::Graphics& graphics, bool showSourceMarker, bool selected, bool hot, float zoom,
            const kest::gfx::Bitmap* marker) override;

  void SetPath(const kest::gfx::Path* path, int32_t w, int32_t h);

  const kest::gfx::Path* figure = nullptr;
  int32_t width = 10;
  int32_t height = 10;
  int32_t fillColor = 0;  // below 0: none
};

}  // namespace orvane
