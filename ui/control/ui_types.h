#pragma once
// The values the toolkit passes around, from the window layer.

#include "platform/window/dc_types.h"
#include "platform/window/device_context.h"

namespace orvane {

using kest::window::ColorRef;
using kest::window::DeviceContext;
using kest::window::kNoColor;
using kest::window::LogFont;
using kest::window::OffsetRect;
using kest::window::Point;
using kest::window::RectL;

// Dock modes of the docking layout.
enum DockMode : int { kDockNone = 0, kDockLeft = 1, kDockTop = 2, kDockRight = 3, kDockBottom = 4, kDockFill = 5 };

struct Edges {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
};

}  // namespace orvane
