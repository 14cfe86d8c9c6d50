#include "barcode/text/glyph_outline.h"

namespace BarcodeLib {

using kest::gfx::Path;
using kest::gfx::RectF;

void AppendTextOutline(Path& out, std::u16string_view text, const GlyphFace& face, float emSize,
                       const RectF& layout) {
  if (!(emSize > 0.0f && emSize <= kMaxEmSize)) return;
  out.AddString(text, face.family, face.style, emSize, layout, face.format);
}

Path CharacterOutline(std::u16string_view character, const GlyphFace& face, float emSize, float sx) {
  Path outline;
  AppendTextOutline(outline, character, face, emSize, RectF{});
  outline.Scale(sx, 1.0f);
  return outline;
}

float CellAscent(const GlyphFace& face, float emSize) {
  const int em = face.family.GetEmHeight(face.style);
  if (em <= 0) return 0.0f;
  return static_cast<float>(face.family.GetCellAscent(face.style)) * emSize / static_cast<float>(em);
}

}  // namespace BarcodeLib
