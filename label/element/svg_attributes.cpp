/*
 * Formats numbers, colours, rotations, dash lists, point lists and path data as SVG attributes
 * appended to the caller's string. Most writers build the value first and pass it to one shared
 * helper; path data goes straight into the output because it can be long. Writers that find
 * nothing to write return before appending, so no empty attribute appears.
 */
#include "label/element/svg_attributes.h"

#include <charconv>
#include <cstdio>

#include "label/element/color.h"
#include "label/element/dash_style.h"

namespace orvane {

namespace {

// The value is written without escaping, so it must not contain quotes or markup characters; the
// callers here pass only numbers, punctuation and fixed words.
void AppendAttribute(std::string& out, const char* name, const char* value) {
  out.push_back(' ');
  out.append(name);
  out.append("=\"");
  out.append(value);
  out.push_back('"');
}

// "%f" in the C locale: six decimals. A float needs at most 39 digits before the point.
void AppendFixed(std::string& out, float value) {
  // The longest finite value takes a sign, 39 digits, a point and six decimals, 47 characters in
  // all. No NUL is written, so the end comes from result.ptr.
  char buffer[64];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, static_cast<double>(value),
                                    std::chars_format::fixed, 6);
  out.append(buffer, result.ptr);
}

void AppendCoordinate(std::string& out, char command, kest::gfx::PointF point) {
  out.push_back(command);
  AppendFixed(out, point.x);
  out.push_back(',');
  AppendFixed(out, point.y);
}

}  // namespace

void AppendSvgInt(std::string& out, const char* name, int32_t value) {
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "%d", value);
  AppendAttribute(out, name, buffer);
}

void AppendSvgColor(std::string& out, const char* name, int32_t colorRef) {
  if (colorRef < 0) {
    AppendAttribute(out, name, "none");
    return;
  }
  char buffer[48];
  std::snprintf(buffer, sizeof buffer, "rgb(%d,%d,%d)", ColorRefRed(colorRef),
                ColorRefGreen(colorRef), ColorRefBlue(colorRef));
  AppendAttribute(out, name, buffer);
}

void AppendSvgRotate(std::string& out, int32_t angle, int32_t cx, int32_t cy) {
  // Three int32 values of up to 11 characters plus the fixed text need at most 44 bytes with the
  // NUL.
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "rotate(%d %d %d)", angle, cx, cy);
  AppendAttribute(out, "transform", buffer);
}

void AppendSvgRotateAbout(std::string& out, int32_t angle, float cx, float cy) {
  std::string value = "rotate(" + std::to_string(angle) + " ";
  AppendFixed(value, cx);
  value.push_back(' ');
  AppendFixed(value, cy);
  value.push_back(')');
  AppendAttribute(out, "transform", value.c_str());
}

void AppendSvgDashArray(std::string& out, int32_t style, int32_t strokeWidth) {
  const std::vector<int> values = SvgDashValues(style, strokeWidth);
  // A solid style has no values, and leaving the attribute out keeps the stroke continuous.
  if (values.empty()) return;
  std::string list;
  for (size_t i = 0; i < values.size(); ++i) {
    if (i > 0) list.push_back(',');
    list.append(std::to_string(values[i]));
  }
  AppendAttribute(out, "stroke-dasharray", list.c_str());
}

void AppendSvgPoints(std::string& out, const int32_t* xy, int count) {
  if (count < 1 || xy == nullptr) return;
  std::string list;
  // A pair needs at most 25 bytes: a blank, two numbers of 11 characters, a comma and the NUL.
  char buffer[32];
  for (int i = 0; i < count; ++i) {
    std::snprintf(buffer, sizeof buffer, i == 0 ? "%d,%d" : " %d,%d", xy[2 * i], xy[2 * i + 1]);
    list.append(buffer);
  }
  AppendAttribute(out, "points", list.c_str());
}

void AppendSvgPathData(std::string& out, int count, const kest::gfx::PointF* points,
                       const uint8_t* types) {
  namespace point_type = kest::gfx::point_type;
  if (count <= 0 || points == nullptr || types == nullptr) return;
  out.append(" d=\"");
  // The first point becomes a move whatever its type says, since SVG path data must begin with
  // one.
  AppendCoordinate(out, 'M', points[0]);
  // The step varies: one point for a move or line, three for a Bezier segment, so the index
  // advances inside the body.
  for (int i = 1; i < count;) {
    const uint8_t kind = types[i] & point_type::kTypeMask;
    int used = 1;
    if (kind == point_type::kStart || kind == point_type::kLine) {
      out.push_back(' ');
      AppendCoordinate(out, kind == point_type::kStart ? 'M' : 'L', points[i]);
    } else if (kind == point_type::kBezier && i + 2 < count &&
               (types[i + 1] & point_type::kTypeMask) == point_type::kBezier &&
               (types[i + 2] & point_type::kTypeMask) == point_type::kBezier) {
      out.push_back(' ');
      AppendCoordinate(out, 'C', points[i]);
      // The blank takes the command's place here, giving "Cx1,y1 x2,y2 x3,y3" for two control
      // points and the end point.
      AppendCoordinate(out, ' ', points[i + 1]);
      AppendCoordinate(out, ' ', points[i + 2]);
      used = 3;
    } else {
      // Only this point is dropped; the next one is examined afresh and may begin a valid segment.
      ++i;  // an unknown type or a Bezier point without a complete triple
      continue;
    }
    if ((types[i] & point_type::kClose) != 0) out.append(" Z");
    i += used;
  }
  out.push_back('"');
}

void AppendSvgPathData(std::string& out, const kest::gfx::Path& path) {
  AppendSvgPathData(out, path.PointCount(), path.Points().data(), path.Types().data());
}


}  // namespace orvane
