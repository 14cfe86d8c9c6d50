#pragma once
// The part of an element's canvas worth rendering, chosen by the caller that places the picture.

#include <functional>

#include "platform/gfx/geometry.h"

namespace orvane {

// Given the canvas rectangle relative to the element's anchor (before the element's rotation), returns
// the part of it to render, in canvas pixels; an empty result means nothing of it is needed. An empty
// function renders the whole canvas.
using CanvasWindow = std::function<kest::gfx::Rect(const kest::gfx::Rect& canvas)>;

// The window of canvas chosen by window; the whole canvas when there is no window.
kest::gfx::Rect ChooseWindow(const CanvasWindow& window, const kest::gfx::Rect& canvas);

}  // namespace orvane
