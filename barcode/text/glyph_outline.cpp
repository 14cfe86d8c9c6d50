#include "barcode/text/glyph_outline.h"

namespace BarcodeLib {

using kest::gfx::Path;
using kest::gfx::RectF;

RectF AppendTextOutline(Path& out, std::u16string_view text, const GlyphFace& face, float emSize,
                        const RectF& layout) {
  RectF bounds;
  if (emSize > 0.0f && emSize <= kMaxEmSize)
    out.AddString(text, face.family, face.style, emSize, layout, face.format, bounds);
  return bounds;
}

BoundedOutline TextOutline(std::u16string_view text, const GlyphFace& face, float emSize, float sx) {
  BoundedOutline placed;
  placed.bounds = AppendTextOutline(placed.outline, text, face, emSize, RectF{});
  // A scale of 1 leaves every coordinate as it is; another one moves the curve extrema by other
  // roundings than the bounds, so those are walked again.
  if (sx != 1.0f) {
    placed.outline.Scale(sx, 1.0f);
    placed.bounds = placed.outline.GetBounds();
  }
  return placed;
}

float CellAscent(const GlyphFace& face, float emSize) {
  const int em = face.family.GetEmHeight(face.style);
  if (em <= 0) return 0.0f;
  return static_cast<float>(face.family.GetCellAscent(face.style)) * emSize / static_cast<float>(em);
}

}  // namespace BarcodeLib
