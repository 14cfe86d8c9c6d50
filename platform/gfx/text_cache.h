#pragma once
// Internal to platform/gfx: laid-out text kept by text, face, style, em size (in device units, so
// the resolution is part of it), layout rectangle and format, since laying text out and collecting
// its glyph outlines dominates the cost of a label. Safe from any thread; each thread keeps its own.

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/gfx/font_family_impl.h"
#include "platform/gfx/geometry.h"
#include "platform/gfx/glyph_outline_cache.h"
#include "platform/gfx/path.h"
#include "platform/gfx/string_format.h"

namespace kest::gfx {

struct LaidOutText {
  bool laidOut = false;  // false: an em size TextLayout refuses
  RectF measured;
  int lineCount = 0;
  std::vector<PointF> points;  // outline figures, empty when only measured
  std::vector<std::uint8_t> types;
  RectF outlineBounds;  // Path::GetBounds of the outline
  std::vector<PathGlyph> glyphs;  // the glyphs among the points
  std::vector<std::shared_ptr<const GlyphOutline>> outlines;  // what the glyphs point to
};

// The layout of text as TextLayout gives it; withOutline also collects the outline. Never null.
std::shared_ptr<const LaidOutText> LayOutText(std::u16string_view text, const FontFamily::Impl& family, int style,
                                              float emSize, const RectF& layout, const StringFormat& format,
                                              bool withOutline);

}  // namespace kest::gfx
