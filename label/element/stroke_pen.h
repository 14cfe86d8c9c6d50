#pragma once
// The pen of lines and outlines: stroke colour (opaque black in monochrome drawing), width in
// dots, and the dash pattern of the record's dash style.

#include <cstdint>

#include "platform/gfx/pen.h"

namespace orvane {

kest::gfx::Pen MakeStrokePen(bool mono, int32_t colorRef, int32_t widthDots, int32_t dashStyle);

}  // namespace orvane
