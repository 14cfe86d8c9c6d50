/*
 * Builds a font, falling back to the generic sans serif for absent families.
 */
#include "platform/gfx/font.h"

namespace kest::gfx {

Font::Font(std::u16string_view faceName, float emSize, int style)
    : family_(faceName), emSize_(emSize), style_(style) {
  if (!family_.Exists()) family_ = FontFamily::GenericSansSerif();
}

}  // namespace kest::gfx
