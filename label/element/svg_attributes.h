#pragma once
// Writers of SVG attributes: each appends a blank, the name, '=' and the value in double quotes.
// Numbers are written in the C locale.

#include <cstdint>
#include <string>

namespace orvane {

void AppendSvgInt(std::string& out, const char* name, int32_t value);
// "none" for a negative colour, else "rgb(r,g,b)" of the COLORREF.
void AppendSvgColor(std::string& out, const char* name, int32_t colorRef);
// transform="rotate(angle cx cy)".
void AppendSvgRotate(std::string& out, int32_t angle, int32_t cx, int32_t cy);
// stroke-dasharray for dash styles 1-4; nothing for any other style.
void AppendSvgDashArray(std::string& out, int32_t style, int32_t strokeWidth);
// points="x0,y0 x1,y1 ..." from count (x, y) pairs; nothing for a count below 1.
void AppendSvgPoints(std::string& out, const int32_t* xy, int count);

// Point types of path data: the low three bits 0 start, 1 line, 3 cubic Bezier; 0x80 closes.
inline constexpr uint8_t kPathTypeMask = 0x07;
inline constexpr uint8_t kPathTypeStart = 0;
inline constexpr uint8_t kPathTypeLine = 1;
inline constexpr uint8_t kPathTypeBezier = 3;
inline constexpr uint8_t kPathCloseFlag = 0x80;

// d="M x,y ..." of path data with "%f" coordinates; nothing for a count below 1. " Z" follows a
// segment whose first point carries the close flag. A Bezier point that does not begin a complete
// triple is skipped like any point of an unknown type.
template <typename PointF>
void AppendSvgPathData(std::string& out, int count, const PointF* points, const uint8_t* types);

namespace svg_detail {
void AppendCoordinate(std::string& out, char command, float x, float y);
}  // namespace svg_detail

template <typename PointF>
void AppendSvgPathData(std::string& out, int count, const PointF* points, const uint8_t* types) {
  if (count <= 0 || points == nullptr || types == nullptr) return;
  out.append(" d=\"");
  svg_detail::AppendCoordinate(out, 'M', points[0].x, points[0].y);
  for (int i = 1; i < count;) {
    const uint8_t type = types[i] & kPathTypeMask;
    int used = 1;
    if (type == kPathTypeStart || type == kPathTypeLine) {
      out.push_back(' ');
      svg_detail::AppendCoordinate(out, type == kPathTypeStart ? 'M' : 'L', points[i].x, points[i].y);
    } else if (type == kPathTypeBezier && i + 2 < count &&
               (types[i + 1] & kPathTypeMask) == kPathTypeBezier &&
               (types[i + 2] & kPathTypeMask) == kPathTypeBezier) {
      out.push_back(' ');
      svg_detail::AppendCoordinate(out, 'C', points[i].x, points[i].y);
      svg_detail::AppendCoordinate(out, ' ', points[i + 1].x, points[i + 1].y);
      svg_detail::AppendCoordinate(out, ' ', points[i + 2].x, points[i + 2].y);
      used = 3;
    } else {
      ++i;
      continue;
    }
    if ((types[i] & kPathCloseFlag) != 0) out.append(" Z");
    i += used;
  }
  out.push_back('"');
}

}  // namespace orvane
