#pragma once
// A measuring font: family, style bits and em size in world units.

#include <string_view>

#include "platform/gfx/font_family.h"

namespace kest::gfx {

class Font {
 public:
  Font(const FontFamily& family, float emSize, int style = font_style::kRegular)
      : family_(family), emSize_(emSize), style_(style) {}
  // By face name; a face that is not installed falls back to the generic sans-serif family.
  Font(std::u16string_view faceName, float emSize, int style = font_style::kRegular);

  const FontFamily& Family() const { return family_; }
  float EmSize() const { return emSize_; }  // the em height, not the cell height
  int Style() const { return style_; }

 private:
  FontFamily family_;
  float emSize_;
  int style_;
};

}  // namespace kest::gfx
