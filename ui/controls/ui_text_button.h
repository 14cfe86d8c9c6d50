#pragma once
// A drawn button: a filled, outlined rectangle with centred text, coloured by its state flags.

#include <cstdint>
#include <string>
#include <unordered_map>

#include "ui/control/ui_control.h"
#include "ui/controls/state_flags.h"

namespace orvane {

struct StateColor {
  ColorRef border = 0;
  ColorRef text = 0;
  ColorRef fill = 0;
};

class UITextButton : public UIControl {
 public:
  static constexpr ColorRef kBorderGrey = 0x808080;

  explicit UITextButton(UIBaseManager* manager);
  ~UITextButton() override = default;

  // Inserts or replaces the entry, with the grey border.
  void SetStateColor(uint32_t stateFlags, ColorRef textColor, ColorRef fillColor);
  // The entry of exactly the current flags; else by the first of disabled, checked, pressed that is set,
  // its own entry or the normal one; else the normal one; all black when there is none.
  StateColor CurrentColors() const;
  uint32_t StateFlags() const { return flags_; }

  // Stores the flag and sets (false) or clears (true) the disabled state, as image buttons do.
  void SetEnabled(bool enabled) override;
  // Disabled with colours for it: its own entry or that of the disabled flag.
  bool HasDisabledLook() const override;
  void OnMouseDownCore(Point point) override;
  void OnMouseUpCore(Point point) override;
  void OnMouseEnterCore(Point point) override;
  void OnMouseLeaveCore(Point point) override;
  void PaintContent(DeviceContext& dc, const RectL& rect) override;

  LogFont buttonFont{12, 0, false, false, u"宋体"};
  std::u16string text;

 private:
  void SetFlag(uint32_t flag, bool on);

  uint32_t flags_ = 0;
  std::unordered_map<uint32_t, StateColor> colors_;
};

}  // namespace orvane
