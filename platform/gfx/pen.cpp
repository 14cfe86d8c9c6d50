/*
 * Keeps a pen's dash style and custom pattern in step, so that the stored pattern has entries only
 * while the style is Custom.
 */
#include "platform/gfx/pen.h"

#include <cmath>

namespace kest::gfx {

void Pen::SetDashStyle(DashStyle style) {
  dashStyle_ = style;
  if (style != DashStyle::Custom) customPattern_.clear();
}

bool Pen::SetDashPattern(const std::vector<float>& pattern) {
  if (pattern.empty()) return false;
  // Written as a negated comparison so that NaN is refused along with zero and negatives.
  for (float v : pattern)
    if (!(v > 0) || !std::isfinite(v)) return false;
  customPattern_ = pattern;
  // {3, 1, 2} becomes {3, 1, 2, 3, 1, 2}, so dashes and gaps pair up.
  if (customPattern_.size() % 2 != 0) customPattern_.insert(customPattern_.end(), pattern.begin(), pattern.end());
  dashStyle_ = DashStyle::Custom;
  return true;
}

std::vector<float> Pen::DashPattern() const {
  switch (dashStyle_) {
    case DashStyle::Solid: return {};
    case DashStyle::Dash: return {3, 1};
    case DashStyle::Dot: return {1, 1};
    case DashStyle::DashDot: return {3, 1, 1, 1};
    case DashStyle::DashDotDot: return {3, 1, 1, 1, 1, 1};
    case DashStyle::Custom: return customPattern_;
  }
  return {};
}

}  // namespace kest::gfx
