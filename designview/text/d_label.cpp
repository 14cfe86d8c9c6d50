/*
 * Supplies what single-line and wrapping text elements share: data-source lookup, bounds, hit
 * testing and text measuring. The derived classes' LayoutText calls Measure and stores the result
 * in textBounds, which HitTest reads back, so a layout has to follow a change of text or font.
 */
#include "designview/text/d_label.h"

#include "designview/element/default_font.h"
#include "label/element/dot_math.h"
#include "platform/gfx/font.h"
#include "platform/gfx/string_format.h"
#include "platform/gfx/text_measure.h"

namespace orvane {

FontBlock DLabel::DefaultFont() { return NinePointFont(u"宋体"); }

bool DLabel::HasDataSource() const { return !dataSource.empty(); }

bool DLabel::GetDataSource(std::u16string& out) const {
  if (dataSource.empty()) return false;
  out = dataSource;
  return true;
}

bool DLabel::HasAnyDataSource() const { return !dataSource.empty() || !sourceNames.empty(); }

bool DLabel::GetSecondDataSource(std::u16string& out) const {
  // The format's names take precedence over dataSource; with both empty, out is left untouched.
  if (!sourceNames.empty()) {
    out = sourceNames;
    return true;
  }
  return GetDataSource(out);
}

std::u16string DLabel::GetDefaultName() const { return u"文本"; }

void DLabel::GetBounds(DRect& out) const {
  out = BoxBounds(x, y, width, height);
}

bool DLabel::HitTest(DPoint p) const {
  DRect r;
  if (autoSize) {
    r = BoxBounds(AddDots(x, textBounds.x), AddDots(y, textBounds.y), textBounds.width, textBounds.height);
  } else {
    GetBounds(r);
  }
  return ContainsUnturned(r, p);
}

float DLabel::WidthScale() const { return static_cast<float>(font.HorizontalScale()); }

kest::gfx::RectF DLabel::Measure(const std::u16string& measured, const kest::gfx::RectF& layout,
                                 const kest::gfx::StringFormat& stringFormat) const {
  // The font's horizontal scale is not applied here; layouts that need the scaled width multiply
  // the result by WidthScale.
  const kest::gfx::Font measuring(font.FaceName(), static_cast<float>(font.height), GetFontStyle(font));
  kest::gfx::RectF m;
  kest::gfx::MeasureString(measured, measuring, layout, stringFormat, m);
  return m;
}

}  // namespace orvane
