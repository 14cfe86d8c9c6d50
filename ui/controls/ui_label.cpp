/*
 * Draws a single line of text: SetText stores it and asks for a repaint, and PaintContent turns
 * the alignment flags into a format for the device context.
 */
#include "ui/controls/ui_label.h"

namespace orvane {

namespace tf = kest::window::text_format;

unsigned LabelTextFormat(uint32_t alignment) {
  unsigned format = tf::kSingleLine;
  // Alignment 0x24, for example, gives a single line centred both across and down.
  format |= (alignment & UILabel::kRight) ? tf::kRight : (alignment & UILabel::kCenter) ? tf::kCenter : tf::kLeft;
  if (alignment & UILabel::kBottom) {
    format |= tf::kBottom;
  } else if (alignment & UILabel::kMiddle) {
    format |= tf::kVCenter;
  }
  return format;
}

UILabel::UILabel(UIBaseManager* manager) : UIControl(manager) {}

void UILabel::SetText(const std::u16string& text) {
  if (text == text_) return;
  text_ = text;
  Invalidate();
}

void UILabel::PaintContent(DeviceContext& dc, const RectL& rect) {
  if (text_.empty()) return;
  const RectL inner{rect.left + insets.left, rect.top + insets.top, rect.right - insets.right,
                    rect.bottom - insets.bottom};
  dc.DrawText(text_, inner, LabelTextFormat(alignment), labelFont, textColor);
}

}  // namespace orvane
