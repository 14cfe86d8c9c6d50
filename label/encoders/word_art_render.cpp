/*
 * Collects glyph outlines in one path and draws that path in black on a bitmap of the requested
 * size. RenderWordArtBitmap settles the font family and em size first, because the layouts need
 * them, and then picks a layout by style. The arc and the arch place the characters one by one;
 * the other styles take the whole text as one outline, fit it to the box and move its points. When
 * a step fails after the bitmap exists, the bitmap is returned without ink rather than as null.
 */
#include "label/encoders/word_art_render.h"

#include <cmath>
#include <vector>

#include "common/geometry/quad_curve_sampler.h"
#include "label/word_art/word_art_layout.h"
#include "platform/gfx/brush.h"
#include "platform/gfx/font.h"
#include "platform/gfx/font_family.h"
#include "platform/gfx/graphics.h"
#include "platform/gfx/matrix.h"
#include "platform/gfx/path.h"
#include "platform/gfx/pen.h"
#include "platform/gfx/string_format.h"

namespace orvane {

using kest::gfx::Bitmap;
using kest::gfx::Path;
using kest::gfx::PointF;

namespace {

constexpr double kPiAsWritten = 3.14159;

struct Glyphs {
  kest::gfx::FontFamily family;
  int style = 0;
  float emSize = 0;
};

// One character's outline centred on (0, 0), turned by degrees and moved to (x, y).
void AddPlacedCharacter(const Glyphs& g, const std::u16string& ch, double x, double y, double degrees, Path& figure) {
  kest::gfx::StringFormat format(kest::gfx::string_format_flags::kNoWrap);
  // Centring both ways on the empty rectangle at the origin puts the character's middle on (0, 0),
  // so the rotation below turns it about itself.
  format.SetAlignment(kest::gfx::StringAlignment::Center);
  format.SetLineAlignment(kest::gfx::StringAlignment::Center);
  Path glyph(kest::gfx::FillMode::Winding);
  // A character without an outline is skipped; the others keep their places, as these come from
  // the index.
  if (glyph.AddString(ch, g.family, g.style, g.emSize, kest::gfx::RectF{}, format) != kest::gfx::Status::Ok) return;
  kest::gfx::Matrix m;
  m.Rotate(static_cast<float>(degrees));
  // Append makes the move follow the turn. In the other order the offset itself would be rotated
  // and the character would land elsewhere.
  m.Translate(static_cast<float>(x), static_cast<float>(y), kest::gfx::MatrixOrder::Append);
  glyph.Transform(m);
  figure.AddPath(glyph);
}

void LayOutArc(const Glyphs& g, const std::vector<std::u16string>& chars, const WordArtParams& s, Path& figure) {
  const double cx = s.width / 2.0, cy = s.height / 2.0;
  // The radii stop half an em short of the box, since they lead to character centres: a width of
  // 400 and an em of 40 give rx = 180, which leaves 20 dots at each side.
  const double rx = (s.width - g.emSize) / 2.0, ry = (s.height - g.emSize) / 2.0;
  const double e = s.stepAngle * 2 * kPiAsWritten / 360;
  const double step = s.stepAngle;
  const int n = static_cast<int>(chars.size());
  const auto right = [&](int index, double theta, double degrees) {
    AddPlacedCharacter(g, chars[index], cx + std::sin(theta) * rx, cy - std::cos(theta) * ry, degrees, figure);
  };
  const auto left = [&](int index, double theta, double degrees) {
    AddPlacedCharacter(g, chars[index], cx - std::sin(theta) * rx, cy - std::cos(theta) * ry, degrees, figure);
  };
  // An odd count puts the middle character at the top and the others in pairs beside it: with 5
  // characters index 2 is on top, then come 3 and 1, then 4 and 2 - 2 = 0.
  if (n % 2 == 1) {
    const int middle = (n - 1) / 2;
    AddPlacedCharacter(g, chars[middle], cx, cy - ry, 0, figure);
    for (int h = 1; h <= (n + 1) / 2 - 1; ++h) right(middle + h, h * e, (h + 0.5) * step);
    for (int h = 1; h <= (n + 1) / 2 - 1; ++h) left(middle - h, h * e, -(h + 0.5) * step);
  } else {
    // An even count leaves the top free: with 4 characters, indexes 2 and 1 stand half a step to
    // either side of it, and 3 and 0 one and a half steps.
    const int f = n / 2;
    for (int i = 0; i < f; ++i) right(f + i, i * e + e / 2, i * step);
    for (int i = 0; i < f; ++i) left(f - 1 - i, i * e + e / 2, -i * step);
  }
}

void LayOutArch(const Glyphs& g, const std::vector<std::u16string>& chars, const WordArtParams& s, bool up,
                Path& figure) {
  QuadCurveSampler curve;
  const int n = static_cast<int>(chars.size());
  curve.Build(0, s.height / 2.0, s.width / 2.0, up ? 0 : s.height, s.width, s.height / 2.0, n);
  // The first curve point is passed over, so character k takes point k + 1, and characters beyond
  // the last point are left out. The angles must reach as far as the points. A curve angle of 90
  // leaves a character upright.
  for (int k = 0; k < n && k + 1 < static_cast<int>(curve.points.size()); ++k)
    AddPlacedCharacter(g, chars[k], curve.points[k + 1].x, curve.points[k + 1].y, 90 - curve.angles[k + 1], figure);
}

// The whole text at the origin, stretched to the box and warped by the style.
void LayOutWarped(const Glyphs& g, const WordArtParams& s, Path& figure) {
  kest::gfx::StringFormat format(kest::gfx::string_format_flags::kNoWrap);
  if (figure.AddString(s.text, g.family, g.style, g.emSize, kest::gfx::RectF{}, format) != kest::gfx::Status::Ok)
    return;
  const kest::gfx::RectF b = figure.GetBounds();
  // Text without visible ink, such as spaces, has no extent to divide by. The path is emptied so
  // that the caller finds nothing to draw.
  if (!(b.width > 0 && b.height > 0)) {
    figure.Reset();
    return;
  }
  // Scaling works from the origin, so the outline must start there to fill the box exactly.
  if (b.x != 0 || b.y != 0) figure.Translate(-b.x, -b.y);
  const double w = s.width, h = s.height, c = h / 2;
  const bool slope = s.style == 2 || s.style == 3;
  // A slope uses half the height for the letters and keeps the other half for the shift: style 2
  // moves points down by 0 at the left edge and by c at the right, and style 3 the reverse.
  figure.Scale(static_cast<float>(w / b.width), static_cast<float>((slope ? c : h) / b.height));
  if (s.style < 2 || s.style > 5) return;
  for (PointF& p : figure.MutablePoints()) {
    const double o = p.x / w;
    double y = p.y;
    if (s.style == 2) {
      y += o * c;
    } else if (s.style == 3) {
      y += c - o * c;
    } else {
      // The factor scales the distance from the centre line. Style 4 runs from 0.5 at the edges to
      // 1 in the middle, style 5 from 1 to 0.5. With a height of 100, a point at y = 90 and f =
      // 0.5 moves to 70.
      const double f = s.style == 4 ? 2 * o * (1 - o) + 0.5 : 1 - 2 * o * (1 - o);
      y = y > c ? c + (y - c) * f : c - (c - y) * f;
    }
    p.y = static_cast<float>(y);
  }
}

}  // namespace

Bitmap RenderWordArtBitmap(const WordArtParams& s) {
  if (s.text.empty()) return {};
  Bitmap bitmap(s.width, s.height, kest::gfx::PixelFormat::Rgb24);
  if (bitmap.IsNull()) return {};
  Glyphs g;
  // A face that resolves to nothing takes the fallback family, as the measuring font of text does.
  g.family = kest::gfx::Font(s.font.FaceName(), 1).Family();
  if (!g.family.Exists()) return bitmap;
  g.style = GetFontStyle(s.font);
  const int spacing = g.family.GetLineSpacing(g.style);
  if (spacing <= 0) return bitmap;
  // The font height is a line height, so it is reduced to the em: an em height of 1000, a line
  // spacing of 1250 and a height of 50 give 40.
  g.emSize = static_cast<float>(g.family.GetEmHeight(g.style)) * static_cast<float>(s.font.height) /
             static_cast<float>(spacing);
  if (!(g.emSize > 0)) return bitmap;

  Path figure(kest::gfx::FillMode::Winding);
  if (s.style == 1) {
    LayOutArc(g, SplitCharacters(s.text), s, figure);
  } else if (s.style == 6 || s.style == 7) {
    LayOutArch(g, SplitCharacters(s.text), s, s.style == 6, figure);
  } else {
    // Takes styles 0 and 2 to 5, and also numbers outside the list, which are stretched like 0.
    LayOutWarped(g, s, figure);
  }
  if (figure.IsEmpty()) return bitmap;
  kest::gfx::Graphics graphics(bitmap);
  const kest::gfx::SolidBrush ink(kest::gfx::kOpaqueBlack);
  if (s.outline)
    graphics.DrawPath(kest::gfx::Pen(kest::gfx::kOpaqueBlack, s.penWidth), figure);
  else
    graphics.FillPath(ink, figure);
  return bitmap;
}

}  // namespace orvane
