#pragma once
// Internal to platform/gfx: the resolved face behind a FontFamily.

#include <QFont>
#include <QString>

#include <array>

#include "platform/gfx/font_family.h"

namespace kest::gfx {

// Metrics of one face in its design units.
struct FaceMetrics {
  int emHeight = 0;
  int ascent = 0;
  int descent = 0;
  int lineSpacing = 0;
  int underlinePosition = 0;   // top of the underline above the baseline (negative: below)
  int underlineThickness = 0;
  int strikeoutPosition = 0;   // top of the strike-out stroke above the baseline
  int strikeoutThickness = 0;
};

struct FontFamily::Impl {
  QString family;                       // installed family name
  std::array<FaceMetrics, 4> metrics;   // index: style & 3 (bold, italic)
  const FaceMetrics& For(int style) const { return metrics[std::size_t(style & 3)]; }
};

// A QFont of the family for layout at pixelSize: style's bold and italic, no hinting, no kerning,
// outlines preferred. Underline and strike-out are left to the caller.
QFont MakeLayoutFont(const FontFamily::Impl& family, int style, int pixelSize);

}  // namespace kest::gfx
