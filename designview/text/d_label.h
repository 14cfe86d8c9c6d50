#pragma once
// Text elements: a text in its box, laid out with the element's font in 0.01 mm and drawn as filled
// glyph outlines at any zoom, with what binding to print data needs (data source, format, flow,
// keyword and form input). DLabelSingleline and DLabelMultiline lay the text out.

#include <cstdint>
#include <string>

#include "designview/element/d_element.h"
#include "label/element/font_block.h"

namespace kest::gfx {
class StringFormat;
}  // namespace kest::gfx

namespace orvane {

// The text's place in its box: offsets from the origin and size, 0.01 mm.
struct DTextBounds {
  int32_t x = 0;
  int32_t y = 0;
  int32_t width = 0;
  int32_t height = 0;
};

class DLabel : public DElement {
 public:
  bool HasDataSource() const override;
  bool GetDataSource(std::u16string& out) const override;
  bool HasAnyDataSource() const override;
  // The format's data-source names when set, else the data-source name.
  bool GetSecondDataSource(std::u16string& out) const override;
  std::u16string GetDefaultName() const override;
  void GetBounds(DRect& out) const override;
  // With autoSize the text rectangle of textBounds, else the box.
  bool HitTest(DPoint p) const override;
  void Draw(kest::gfx::Graphics& graphics, bool showSourceMarker, bool selected, bool hot, float zoom,
            const kest::gfx::Bitmap* marker) override;

  // Measures the text and updates textBounds, and with some modes the box and the font.
  virtual void LayoutText(int mode) = 0;
  virtual bool IsSingleLine() const = 0;
  // Sets the box height to h (at least 200); false when it already is.
  virtual bool SetFontHeight(int32_t h) = 0;

  bool inverted = false;
  bool autoSize = false;
  bool fillBox = false;
  bool flowBound = false;
  bool shrinkToFit = false;
  bool formInput = false;
  uint8_t formatType = 0;
  bool keyword = false;
  uint8_t inputKind = 0;  // 0 text box, 1 choice list, 2 date
  bool squeeze = false;
  int32_t width = 0;
  int32_t height = 0;
  int32_t hAlign = 0;  // 1 centre, 2 right, else left
  int32_t vAlign = 0;  // 1 centre, 2 bottom, else top
  int32_t textColor = 0;
  int32_t backColor = -1;  // below 0: none
  int32_t wrapChars = 0;
  int32_t lineSpacing = 0;  // percent; 0 or less and 100: the font's own
  FontBlock font = DefaultFont();
  DTextBounds textBounds;
  std::u16string dataSource;
  std::u16string format;
  std::u16string sourceNames;
  std::u16string text;
  std::u16string defaultText;
  std::u16string flowId;
  std::u16string flowSource;
  std::u16string inputOptions;

  // 9 points (318) of 宋体, unscaled, regular.
  static FontBlock DefaultFont();

 protected:
  DLabel(int kind, DPaper* paper) : DElement(kind, paper) {}

  // The horizontal glyph scale of the font.
  float WidthScale() const;
  // The text measured with the element's font at its own height (one unit a 0.01 mm).
  kest::gfx::RectF Measure(const std::u16string& measured, const kest::gfx::RectF& layout,
                           const kest::gfx::StringFormat& format) const;

 private:
  void DrawText(kest::gfx::Graphics& graphics, const kest::gfx::Rect& box, float zoom, bool showSourceMarker) const;
};

}  // namespace orvane
