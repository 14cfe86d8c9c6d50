#include "barcode/text/glyph_outline.h"

namespace BarcodeLib {

using kest::gfx::GlyphText;
using kest::gfx::RectF;

GlyphText LaidOutText(std::u16string_view text, const GlyphFace& face, float emSize, const RectF& layout) {
  GlyphText out;
  if (emSize > 0.0f && emSize <= kMaxEmSize) out.AddString(text, face.family, face.style, emSize, layout, face.format);
  return out;
}

BoundedOutline TextOutline(std::u16string_view text, const GlyphFace& face, float emSize, float sx) {
  BoundedOutline placed{LaidOutText(text, face, emSize, RectF{}), {}};
  if (sx != 1.0f) placed.outline.Scale(sx, 1.0f);
  placed.bounds = placed.outline.GetBounds();
  return placed;
}

float CellAscent(const GlyphFace& face, float emSize) {
  const int em = face.family.GetEmHeight(face.style);
  if (em <= 0) return 0.0f;
  return static_cast<float>(face.family.GetCellAscent(face.style)) * emSize / static_cast<float>(em);
}

}  // namespace BarcodeLib
