#pragma once
// Word art: a fixed text as glyph outlines laid out in its box by one of eight shapes (stretched,
// on an arc, slanted down or up, bulged, pinched, along an arch or a bowl), filled or outlined.

#include <cstdint>
#include <string>

#include "designview/element/d_element.h"
#include "label/element/font_block.h"

namespace orvane {

class DWordArt : public DElement {
 public:
  explicit DWordArt(DPaper* paper);

  std::u16string GetDefaultName() const override;
  void GetBounds(DRect& out) const override;
  void SetBounds(const DRect& bounds) override;
  // Nothing at all for an empty text; only the selection frame for a face that is not installed.
  void Draw(kest::gfx::Graphics& graphics, bool showSourceMarker, bool selected, bool hot, float zoom,
            const kest::gfx::Bitmap* marker) override;

  bool outlineOnly = false;
  int32_t width = 2000;
  int32_t height = 2000;
  int32_t shape = 0;
  int32_t foreColor = 0;
  int32_t arcStep = 20;  // degrees
  int32_t outlineWidth = 10;
  FontBlock font;
  std::u16string text;
};

}  // namespace orvane
