/*
 * Counts the live holds under one mutex, so that loading, unloading and the count change together.
 * A hold whose load failed is not counted, and its destructor leaves the kit alone.
 */
#include "gui/rfid/thermal_kit_use.h"

#include <mutex>

#include "engine/rfid/thermal_binding.h"

namespace kest::gui {
namespace {

std::mutex& CountLock() {
  static std::mutex lock;
  return lock;
}

int& Holds() {
  static int holds = 0;
  return holds;
}

}  // namespace

ThermalKitUse::ThermalKitUse() {
  orvane::ThermalBinding& kit = orvane::ThermalBinding::Instance();
  std::lock_guard guard(CountLock());
  held_ = kit.Load() == 1;
  if (held_) {
    ++Holds();
  } else {
    initFailed_ = kit.initFailed();
  }
}

ThermalKitUse::~ThermalKitUse() {
  if (!held_) return;
  orvane::ThermalBinding& kit = orvane::ThermalBinding::Instance();
  std::lock_guard guard(CountLock());
  // With two holds, the first to go leaves 1 and deselects the printer; the second reaches 0 and
  // unloads.
  if (--Holds() == 0) {
    kit.Unload();
  } else if (kit.loaded()) {
    kit.ClearSelectedPrinter();
  }
}

QString ThermalKitUse::failure() const {
  if (held_) return {};
  return initFailed_ ? QStringLiteral("ThermalLibInit failed\r\n") : QStringLiteral("libDSThermal.so load failed\r\n");
}

}  // namespace kest::gui
