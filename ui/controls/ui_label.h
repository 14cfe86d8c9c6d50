#pragma once
// Static text on one line, aligned by its flags inside the control less its insets.

#include <cstdint>
#include <string>

#include "ui/control/ui_control.h"

namespace orvane {

class UILabel : public UIControl {
 public:
  // Alignment: 0x02 right, else 0x04 centred, else left; 0x10 bottom, else 0x20 middle, else top.
  static constexpr uint32_t kRight = 0x02, kCenter = 0x04, kBottom = 0x10, kMiddle = 0x20;

  explicit UILabel(UIBaseManager* manager);
  ~UILabel() override = default;
  // Invalidates only when the text changes.
  void SetText(const std::u16string& text);
  const std::u16string& Text() const { return text_; }
  void PaintContent(DeviceContext& dc, const RectL& rect) override;

  uint32_t alignment = 0;
  LogFont labelFont{13, 0, false, false, u"宋体"};
  ColorRef textColor = 0;

 private:
  std::u16string text_;
};

// The device-context format of the label's alignment flags (single line).
unsigned LabelTextFormat(uint32_t alignment);

}  // namespace orvane
