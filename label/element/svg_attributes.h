#pragma once
// Writers of SVG attributes: each appends a blank, the name, '=' and the value in double quotes.
// Numbers are written in the C locale.

#include <cstdint>
#include <string>

#include "platform/gfx/path.h"

namespace orvane {

void AppendSvgInt(std::string& out, const char* name, int32_t value);
// "none" for a negative colour, else "rgb(r,g,b)" of the COLORREF.
void AppendSvgColor(std::string& out, const char* name, int32_t colorRef);
// transform="rotate(angle cx cy)".
void AppendSvgRotate(std::string& out, int32_t angle, int32_t cx, int32_t cy);
// The same about a pivot between dots, written with "%f" coordinates.
void AppendSvgRotateAbout(std::string& out, int32_t angle, float cx, float cy);
// stroke-dasharray for dash styles 1-4; nothing for any other style.
void AppendSvgDashArray(std::string& out, int32_t style, int32_t strokeWidth);
// points="x0,y0 x1,y1 ..." from count (x, y) pairs; nothing for a count below 1.
void AppendSvgPoints(std::string& out, const int32_t* xy, int count);

// d="M x,y ..." of path data with "%f" coordinates; nothing for a count below 1. " Z" follows a
// segment whose first point carries the close flag. A Bezier point that does not begin a complete
// triple is skipped like any point of an unknown type.
void AppendSvgPathData(std::string& out, int count, const kest::gfx::PointF* points,
                       const uint8_t* types);
// The points and types of a drawing-layer path.
void AppendSvgPathData(std::string& out, const kest::gfx::Path& path);

}  // namespace orvane
