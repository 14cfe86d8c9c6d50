#pragma once
// Internal to platform/: a Graphics over any Qt paint device (printer pages, windows). The device
// must outlive the Graphics; its pixels are the device units.

#include <QPaintDevice>

#include <memory>

#include "platform/gfx/graphics.h"

namespace kest::gfx {

struct GraphicsAccess {
  // A Graphics whose calls fail with WrongState when painting cannot begin on device.
  static std::unique_ptr<Graphics> ForDevice(QPaintDevice& device);
};

}  // namespace kest::gfx
