#pragma once
// A status-bar field: a sunken frame with its text on the left, centred vertically.

#include <string>

#include "ui/control/ui_control.h"

namespace orvane {

class UIStatusLabel : public UIControl {
 public:
  static constexpr ColorRef kGrey = 0x808080, kWhite = 0xFFFFFF, kBackground = 13160660;

  explicit UIStatusLabel(UIBaseManager* manager);
  ~UIStatusLabel() override = default;
  void PaintContent(DeviceContext& dc, const RectL& rect) override;

  std::u16string text;  // written by the users, who then call Invalidate
  LogFont statusFont{14, 400, false, false, u"Arial"};
};

}  // namespace orvane
