#pragma once
// The GUI's hold on the DASCOM kit: each DASCOM port editor holds it while it is open. The first
// hold loads the kit; the last one to go unloads it, one before the last only deselects the
// printer. One count for the whole process.

#include <QString>

namespace kest::gui {

class ThermalKitUse {
 public:
  // Loads the kit unless a hold has it loaded already.
  ThermalKitUse();
  ~ThermalKitUse();
  ThermalKitUse(const ThermalKitUse&) = delete;
  ThermalKitUse& operator=(const ThermalKitUse&) = delete;

  bool loaded() const { return held_; }
  // Why the kit did not load: "ThermalLibInit failed\r\n" or "libDSThermal.so load failed\r\n".
  QString failure() const;

 private:
  bool held_ = false;
  bool initFailed_ = false;
};

}  // namespace kest::gui
