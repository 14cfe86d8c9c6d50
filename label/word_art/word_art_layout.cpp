/*
 * Turns a text into glyph paths placed in a box. The KWordArt overload copies the element's dot
 * values into a WordArtSpec; the other overload picks a routine by layout number: characters
 * around an ellipse, characters along a curve, or the whole text stretched and warped point by
 * point. The two per-character routines cut the text with SplitCharacters and place each piece
 * through PlacedCharacter. All of them build glyphs at the origin and move them into the box last,
 * because scaling, turning and warping are relative to the origin.
 */
#include "label/word_art/word_art_layout.h"

#include <cmath>

#include "common/geometry/quad_curve_sampler.h"
#include "label/word_art/k_word_art.h"
#include "platform/gfx/font.h"
#include "platform/gfx/font_family.h"
#include "platform/gfx/matrix.h"
#include "platform/gfx/string_format.h"

namespace orvane {

using kest::gfx::Matrix;
using kest::gfx::MatrixOrder;
using kest::gfx::Path;
using kest::gfx::PointF;
using kest::gfx::StringAlignment;

namespace {

// Only the ellipse angles use this; a more precise constant would shift those characters slightly.
constexpr double kPiAsWritten = 3.14159;

// One character centred on the origin, scaled by (sx, 1), turned by degrees and moved to (x, y).
Path PlacedCharacter(const WordArtSpec& face, const std::u16string& ch, double sx, double x, double y, double degrees) {
  // Centring both ways on an empty rectangle at the origin makes the scale and turn below act
  // about the character's middle.
  kest::gfx::StringFormat format(kest::gfx::string_format_flags::kNoWrap);
  format.SetAlignment(StringAlignment::Center);
  format.SetLineAlignment(StringAlignment::Center);
  Path glyph(kest::gfx::FillMode::Winding);
  glyph.AddString(ch, face.family, face.style, face.em, kest::gfx::RectF{}, format);
  Matrix m;
  m.Scale(static_cast<float>(sx), 1);
  // Appending keeps the order scale, turn, move; a move before the turn would swing the glyph
  // around the origin.
  m.Rotate(static_cast<float>(degrees), MatrixOrder::Append);
  m.Translate(static_cast<float>(x), static_cast<float>(y), MatrixOrder::Append);
  glyph.Transform(m);
  return glyph;
}

void LayOutEllipse(const WordArtSpec& w, std::vector<Path>& out) {
  const std::vector<std::u16string> chars = SplitCharacters(w.text);
  const int n = static_cast<int>(chars.size());
  const double s = w.ellipseScale;
  const double cx = w.x + w.width * 0.5, cy = w.y + w.height * 0.5;
  // The radii lose half an em at each side, leaving room for characters centred on the rim: width
  // 400 with em 40 gives rx = 180.
  const double rx = (w.width - w.em) * 0.5, ry = (w.height - w.em) * 0.5;
  const double step = w.arcStep;
  // The same step in radians for sin and cos; the degrees are kept for turning the glyph.
  const double theta = step * 2 * kPiAsWritten / 360;
  // fraction: the character's angle in steps; right of the middle turns clockwise, left mirrored.
  const auto place = [&](int index, double fraction, bool right) {
    const double a = fraction * theta;
    const double px = right ? cx + std::sin(a) * rx : cx - std::sin(a) * rx;
    out.push_back(PlacedCharacter(w, chars[index], s, px, cy - std::cos(a) * ry, (right ? 1 : -1) * fraction * step));
  };
  // An odd count puts the middle character at the top and its neighbours at whole steps: of 5
  // characters, index 2 is at 0, 3 and 4 go right, 1 and 0 go left. Paths come out from the middle
  // outwards, not in text order.
  if (n % 2 == 1) {
    const int middle = (n - 1) / 2;
    out.push_back(PlacedCharacter(w, chars[middle], s, cx, cy - ry, 0));
    for (int i = 1; i <= (n + 1) / 2 - 1; ++i) place(middle + i, i, true);
    for (int i = 1; i <= (n + 1) / 2 - 1; ++i) place(middle - i, i, false);
  } else {
    // An even count straddles the top at half steps: 4 characters at 30 degrees put indexes 2 and
    // 3 at 15 and 45 on the right, 1 and 0 mirrored on the left.
    for (int i = 0; i < n / 2; ++i) place(n / 2 + i, i + 0.5, true);
    for (int i = 0; i < n / 2; ++i) place(n / 2 - 1 - i, i + 0.5, false);
  }
}

void LayOutCurve(const WordArtSpec& w, bool arch, std::vector<Path>& out) {
  const std::vector<std::u16string> chars = SplitCharacters(w.text);
  const int n = static_cast<int>(chars.size());
  const double x = w.x, y = w.y, cx = x + w.width * 0.5, cy = y + w.height * 0.5;
  QuadCurveSampler curve;
  // Both ends lie at half the box's height; the middle point is on the top edge for the arch and
  // on the bottom edge for the dip.
  curve.Build(x, cy, cx, arch ? y : y + w.height, x + w.width, cy, n);
  // The loop reads points 1 to n, so any other count leaves the layout empty.
  if (curve.points.size() != static_cast<size_t>(n) + 1) return;
  // Point 0 carries no character: the first sits at point 1 and the last at the curve's final
  // point. A curve angle of 90 leaves a character upright.
  for (int i = 1; i <= n; ++i)
    out.push_back(PlacedCharacter(w, chars[i - 1], w.curveScale, curve.points[i].x, curve.points[i].y,
                                  90 - curve.angles[i]));
}

// The whole text moved to the origin, stretched into the box and warped by the layout.
void LayOutWholeText(const WordArtSpec& wa, std::vector<Path>& out) {
  kest::gfx::StringFormat format(kest::gfx::string_format_flags::kNoWrap);
  Path text(kest::gfx::FillMode::Winding);
  text.AddString(wa.text, wa.family, wa.style, wa.em, kest::gfx::RectF{}, format);
  const kest::gfx::RectF b = text.GetBounds();
  // Blank text has no outline to stretch, and this keeps zero out of the divisions below. The
  // negated form also catches NaN.
  if (!(b.width > 0 && b.height > 0)) return;
  if (b.x != 0 || b.y != 0) text.Translate(-b.x, -b.y);
  const double w = wa.width, h = wa.height, m = h / 2;
  const int32_t layout = wa.layout;
  const bool slant = layout == kWordArtSlantDown || layout == kWordArtSlantUp;
  // Slants squeeze the text into half the height, leaving the other half for the shift: in a box
  // 100 high the text is 50 high.
  text.Scale(static_cast<float>(w / b.width), static_cast<float>((slant ? m : h) / b.height));
  // t is the point's place across the box, 0 at the left and 1 at the right, so a zero width must
  // skip the warp.
  if (layout >= kWordArtSlantDown && layout <= kWordArtPinch && w > 0) {
    for (PointF& p : text.MutablePoints()) {
      const double t = p.x / w;
      double py = p.y;
      if (layout == kWordArtSlantDown) {
        // With h = 100 the shift grows from 0 at the left edge to 50 at the right; the other slant
        // runs from 50 to 0.
        py += t * m;
      } else if (layout == kWordArtSlantUp) {
        py += m - t * m;
      } else {
        // f scales the distance from the horizontal midline. Bulge goes from 0.5 at the edges to 1
        // in the middle (t = 0.5: 2 * 0.5 * 0.5 + 0.5), pinch from 1 at the edges to 0.5 in the
        // middle.
        const double f = layout == kWordArtBulge ? 2 * t * (1 - t) + 0.5 : 1 - 2 * t * (1 - t);
        py = m + (py - m) * f;
      }
      p.y = static_cast<float>(py);
    }
  }
  text.Translate(static_cast<float>(wa.x), static_cast<float>(wa.y));
  out.push_back(std::move(text));
}

}  // namespace

std::vector<std::u16string> SplitCharacters(const std::u16string& text) {
  std::vector<std::u16string> out;
  for (size_t i = 0; i < text.size(); ++i) {
    // Both halves must be present and in order; a lone surrogate becomes a character of its own.
    const bool pair =
        text[i] >= 0xD800 && text[i] <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF;
    out.push_back(text.substr(i, pair ? 2 : 1));
    if (pair) ++i;
  }
  return out;
}

std::vector<Path> LayOutWordArt(const WordArtSpec& spec) {
  std::vector<Path> out;
  if (spec.text.empty() || !(spec.em > 0)) return out;
  switch (spec.layout) {
    case kWordArtEllipse:
      LayOutEllipse(spec, out);
      break;
    case kWordArtArch:
    case kWordArtDip:
      LayOutCurve(spec, spec.layout == kWordArtArch, out);
      break;
    // Unknown layout numbers land here as well and match neither the slant nor the warp test, so
    // they give the plain stretch.
    default:
      LayOutWholeText(spec, out);
      break;
  }
  return out;
}

std::vector<Path> LayOutWordArt(const KWordArt& w) {
  WordArtSpec spec;
  spec.x = w.xDots;
  spec.y = w.yDots;
  spec.width = w.widthDots;
  spec.height = w.heightDots;
  spec.layout = w.layout;
  spec.arcStep = w.arcStep;
  // A face that resolves to nothing takes the fallback family, as the measuring font of text does.
  spec.family = kest::gfx::Font(w.font.FaceName(), 1).Family();
  spec.style = GetFontStyle(w.font);
  spec.em = static_cast<float>(w.font.height);
  spec.ellipseScale = w.font.HorizontalScale();
  spec.text = w.text;
  return LayOutWordArt(spec);
}

}  // namespace orvane
