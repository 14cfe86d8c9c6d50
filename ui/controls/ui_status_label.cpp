/*
 * Paints a status field as a two-tone frame with its text inside.
 */
#include "ui/controls/ui_status_label.h"

#include <algorithm>

namespace orvane {

UIStatusLabel::UIStatusLabel(UIBaseManager* manager) : UIControl(manager) { backgroundColor = kBackground; }

void UIStatusLabel::PaintContent(DeviceContext& dc, const RectL& r) {
  // A field from 0,0 to 100,20 gets its corners at 2 and 97 across, 2 and 17 down.
  const Point bottomLeft{r.left + 2, r.bottom - 3}, topLeft{r.left + 2, r.top + 2}, topRight{r.right - 3, r.top + 2},
      bottomRight{r.right - 3, r.bottom - 3};
  dc.Polyline({bottomLeft, topLeft, topRight}, kest::window::Pen{1, kGrey});
  dc.Polyline({topRight, bottomRight, bottomLeft}, kest::window::Pen{1, kWhite});
  if (text.empty()) return;
  const kest::window::Size size = dc.MeasureText(text, statusFont);
  // Text 14 high in a field 20 high starts 3 down.
  const int left = r.left + 5, top = r.top + (r.bottom - r.top - size.height) / 2;
  dc.DrawText(text, {left, top, std::min(left + size.width, r.right), top + size.height},
              kest::window::text_format::kLeft, statusFont, 0);
}

}  // namespace orvane
