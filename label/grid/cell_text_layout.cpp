/*
 * Lays a cell text out at the origin in unscaled units, then Place applies the horizontal scale
 * and moves the outline to its box. LayOutCellText picks one of three routes by mode: a single
 * line, wrapped lines, or a single line squeezed to the box width. The wrapped and shrinking
 * routes measure first and choose the final alignment or scale from the result.
 */
#include "label/grid/cell_text_layout.h"

#include <algorithm>

#include "label/text/label_layout.h"
#include "platform/gfx/matrix.h"
#include "platform/gfx/string_format.h"
#include "platform/gfx/text_measure.h"

namespace orvane {

using kest::gfx::Path;
using kest::gfx::RectF;
using kest::gfx::StringAlignment;
using kest::gfx::StringFormat;

namespace {

constexpr float kUnbounded = 1e6f;

// Scale (sx, 1), then move to the box.
void Place(Path& path, double sx, const CellTextBox& box) {
  // The move is appended so that it follows the scale; in the other order box.x would be scaled
  // too and the text would land beside its box.
  kest::gfx::Matrix m;
  m.Scale(static_cast<float>(sx), 1);
  m.Translate(static_cast<float>(box.x), static_cast<float>(box.y), kest::gfx::MatrixOrder::Append);
  path.Transform(m);
}

bool Add(Path& path, const CellTextFace& face, const std::u16string& text, const RectF& layout,
         const StringFormat& format) {
  return path.AddString(text, face.family, face.style, face.em, layout, format) == kest::gfx::Status::Ok &&
         !path.IsEmpty();
}

}  // namespace

CellTextFace::CellTextFace(const FontBlock& font)
    : family(font.FaceName()),
      measuring(font.FaceName(), static_cast<float>(font.height), GetFontStyle(font)),
      style(GetFontStyle(font)),
      em(static_cast<float>(font.height)),
      scale(static_cast<float>(font.HorizontalScale())) {}

bool LayOutCellText(const CellTextFace& face, const std::u16string& text, int32_t mode, int32_t alignment,
                    const CellTextBox& box, bool forSvg, Path& out) {
  out = Path(kest::gfx::FillMode::Winding);
  // Written as a negated comparison so that an em size that is not a number is turned away as
  // well.
  if (text.empty() || !(face.em > 0)) return false;
  const double s = face.scale > 0 ? face.scale : 1;
  // The width is divided by the scale because Place multiplies it back: a box 200 wide at scale
  // 0.5 is laid out 400 wide and ends up 200 again. Sizes below one dot count as one dot.
  const float width = static_cast<float>(std::max(1.0, box.width) / s);
  const float height = static_cast<float>(std::max(1.0, box.height));
  const RectF layout{0, 0, width, height};
  if (mode == 0) {
    StringFormat format(kest::gfx::string_format_flags::kNoWrap);
    format.SetAlignment(StringAlignmentOf(alignment));
    format.SetLineAlignment(StringAlignment::Center);
    if (!Add(out, face, text, layout, format)) return false;
    Place(out, s, box);
    return true;
  }
  if (mode > 0) {
    StringFormat format;
    format.SetAlignment(StringAlignmentOf(alignment));
    format.SetLineAlignment(StringAlignment::Near);
    // Same wrapping width as the final layout but practically no height limit, so the full height
    // of the text is found.
    const RectF tall{0, 0, width, kUnbounded};
    double needed = 0;
    if (forSvg) {
      Path probe(kest::gfx::FillMode::Winding);
      Add(probe, face, text, tall, format);
      const RectF b = probe.GetBounds();
      needed = b.height;
    } else {
      RectF measured;
      kest::gfx::MeasureString(text, face.measuring, tall, StringFormat(), measured);
      needed = measured.height;
    }
    // Text that fits is centred vertically; taller text stays at the top, so that its first lines
    // keep their place and the overflow is at the bottom.
    if (needed < box.height) format.SetLineAlignment(StringAlignment::Center);
    if (!Add(out, face, text, layout, format)) return false;
    Place(out, s, box);
    return true;
  }
  // Shrink to fit: compressed when the single line is too wide, else aligned as asked.
  StringFormat format(kest::gfx::string_format_flags::kNoWrap);
  // Near alignment keeps the start of the line at the origin; centre or far would push it out by
  // the huge probe width.
  format.SetAlignment(StringAlignment::Near);
  format.SetLineAlignment(StringAlignment::Center);
  if (!Add(out, face, text, RectF{0, 0, kUnbounded, height}, format)) return false;
  const RectF b = out.GetBounds();
  // The gap before the ink is counted on both sides. With b.x 3 and width 394, need is 400; a box
  // 200 wide then gives a scale of 0.5, which replaces the font's own scale.
  const double need = 2.0 * b.x + b.width;
  if (need * s > box.width && need > 0) {
    Place(out, box.width / need, box);
    return true;
  }
  // The probe was near-aligned in an unbounded width, so the text is laid out again in the real
  // width to honour the alignment.
  out.Reset();
  format.SetAlignment(StringAlignmentOf(alignment));
  if (!Add(out, face, text, layout, format)) return false;
  Place(out, s, box);
  if (!forSvg && out.GetBounds().x < box.x) {
    out.Reset();
    return false;
  }
  return true;
}

}  // namespace orvane
