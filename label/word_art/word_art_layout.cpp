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

constexpr double kPiAsWritten = 3.14159;

struct Face {
  kest::gfx::FontFamily family;
  int style = 0;
  float em = 0;
};

// One character centred on the origin, scaled by (sx, 1), turned by degrees and moved to (x, y).
Path PlacedCharacter(const Face& face, const std::u16string& ch, double sx, double x, double y, double degrees) {
  kest::gfx::StringFormat format(kest::gfx::string_format_flags::kNoWrap);
  format.SetAlignment(StringAlignment::Center);
  format.SetLineAlignment(StringAlignment::Center);
  Path glyph(kest::gfx::FillMode::Winding);
  glyph.AddString(ch, face.family, face.style, face.em, kest::gfx::RectF{}, format);
  Matrix m;
  m.Scale(static_cast<float>(sx), 1);
  m.Rotate(static_cast<float>(degrees), MatrixOrder::Append);
  m.Translate(static_cast<float>(x), static_cast<float>(y), MatrixOrder::Append);
  glyph.Transform(m);
  return glyph;
}

void LayOutEllipse(const KWordArt& w, const Face& face, std::vector<Path>& out) {
  const std::vector<std::u16string> chars = SplitCharacters(w.text);
  const int n = static_cast<int>(chars.size());
  const double s = w.font.HorizontalScale();
  const double cx = w.xDots + w.widthDots * 0.5, cy = w.yDots + w.heightDots * 0.5;
  const double rx = (w.widthDots - face.em) * 0.5, ry = (w.heightDots - face.em) * 0.5;
  const double step = w.arcStep;
  const double theta = step * 2 * kPiAsWritten / 360;
  // fraction: the character's angle in steps; right of the middle turns clockwise, left mirrored.
  const auto place = [&](int index, double fraction, bool right) {
    const double a = fraction * theta;
    const double px = right ? cx + std::sin(a) * rx : cx - std::sin(a) * rx;
    out.push_back(PlacedCharacter(face, chars[index], s, px, cy - std::cos(a) * ry, (right ? 1 : -1) * fraction * step));
  };
  if (n % 2 == 1) {
    const int middle = (n - 1) / 2;
    out.push_back(PlacedCharacter(face, chars[middle], s, cx, cy - ry, 0));
    for (int i = 1; i <= (n + 1) / 2 - 1; ++i) place(middle + i, i, true);
    for (int i = 1; i <= (n + 1) / 2 - 1; ++i) place(middle - i, i, false);
  } else {
    for (int i = 0; i < n / 2; ++i) place(n / 2 + i, i + 0.5, true);
    for (int i = 0; i < n / 2; ++i) place(n / 2 - 1 - i, i + 0.5, false);
  }
}

void LayOutCurve(const KWordArt& w, const Face& face, bool arch, std::vector<Path>& out) {
  const std::vector<std::u16string> chars = SplitCharacters(w.text);
  const int n = static_cast<int>(chars.size());
  const double x = w.xDots, y = w.yDots, cx = x + w.widthDots * 0.5, cy = y + w.heightDots * 0.5;
  QuadCurveSampler curve;
  curve.Build(x, cy, cx, arch ? y : y + w.heightDots, x + w.widthDots, cy, n);
  if (curve.points.size() != static_cast<size_t>(n) + 1) return;
  for (int i = 1; i <= n; ++i)
    out.push_back(
        PlacedCharacter(face, chars[i - 1], 1, curve.points[i].x, curve.points[i].y, 90 - curve.angles[i]));
}

// The whole text moved to the origin, stretched into the box and warped by the layout.
void LayOutWholeText(const KWordArt& wa, const Face& face, std::vector<Path>& out) {
  kest::gfx::StringFormat format(kest::gfx::string_format_flags::kNoWrap);
  Path text(kest::gfx::FillMode::Winding);
  text.AddString(wa.text, face.family, face.style, face.em, kest::gfx::RectF{}, format);
  const kest::gfx::RectF b = text.GetBounds();
  if (!(b.width > 0 && b.height > 0)) return;
  if (b.x != 0 || b.y != 0) text.Translate(-b.x, -b.y);
  const double w = wa.widthDots, h = wa.heightDots, m = h / 2;
  const int32_t layout = wa.layout;
  const bool slant = layout == kWordArtSlantDown || layout == kWordArtSlantUp;
  text.Scale(static_cast<float>(w / b.width), static_cast<float>((slant ? m : h) / b.height));
  if (layout >= kWordArtSlantDown && layout <= kWordArtPinch && w > 0) {
    for (PointF& p : text.MutablePoints()) {
      const double t = p.x / w;
      double py = p.y;
      if (layout == kWordArtSlantDown) {
        py += t * m;
      } else if (layout == kWordArtSlantUp) {
        py += m - t * m;
      } else {
        const double f = layout == kWordArtBulge ? 2 * t * (1 - t) + 0.5 : 1 - 2 * t * (1 - t);
        py = m + (py - m) * f;
      }
      p.y = static_cast<float>(py);
    }
  }
  text.Translate(static_cast<float>(wa.xDots), static_cast<float>(wa.yDots));
  out.push_back(std::move(text));
}

}  // namespace

std::vector<std::u16string> SplitCharacters(const std::u16string& text) {
  std::vector<std::u16string> out;
  for (size_t i = 0; i < text.size(); ++i) {
    const bool pair =
        text[i] >= 0xD800 && text[i] <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF;
    out.push_back(text.substr(i, pair ? 2 : 1));
    if (pair) ++i;
  }
  return out;
}

std::vector<Path> LayOutWordArt(const KWordArt& w) {
  std::vector<Path> out;
  if (w.text.empty()) return out;
  Face face;
  // A face that resolves to nothing takes the fallback family, as the measuring font of text does.
  face.family = kest::gfx::Font(w.font.FaceName(), 1).Family();
  face.style = GetFontStyle(w.font);
  face.em = static_cast<float>(w.font.height);
  if (!(face.em > 0)) return out;
  switch (w.layout) {
    case kWordArtEllipse:
      LayOutEllipse(w, face, out);
      break;
    case kWordArtArch:
    case kWordArtDip:
      LayOutCurve(w, face, w.layout == kWordArtArch, out);
      break;
    default:
      LayOutWholeText(w, face, out);
      break;
  }
  return out;
}

}  // namespace orvane
