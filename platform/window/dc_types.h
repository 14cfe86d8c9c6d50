#pragma once
// Plain values of window painting: points and rectangles in pixels, colours as COLORREF values
// (0x00BBGGRR) and font descriptions as the toolkit stores them.

#include <cstdint>
#include <string>

namespace kest::window {

using ColorRef = std::uint32_t;
// A value no real colour has (top byte 0xFF): "no colour".
inline constexpr ColorRef kNoColor = 4278190080u;

inline constexpr ColorRef Rgb(int r, int g, int b) {
  return ColorRef(r & 0xFF) | ColorRef(g & 0xFF) << 8 | ColorRef(b & 0xFF) << 16;
}

struct Point {
  int x = 0;
  int y = 0;
  bool operator==(const Point&) const = default;
};

struct Size {
  int width = 0;
  int height = 0;
  bool operator==(const Size&) const = default;
};

// (left, top) inside, (right, bottom) outside.
struct RectL {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
  int Width() const { return right - left; }
  int Height() const { return bottom - top; }
  bool IsEmpty() const { return right <= left || bottom <= top; }
  bool Contains(Point p) const { return p.x >= left && p.x < right && p.y >= top && p.y < bottom; }
  bool operator==(const RectL&) const = default;
};

// The rectangle moved by (dx, dy).
inline RectL OffsetRect(const RectL& r, int dx, int dy) {
  return {r.left + dx, r.top + dy, r.right + dx, r.bottom + dy};
}

// False when the two do not overlap; out is then empty.
bool IntersectRect(const RectL& a, const RectL& b, RectL& out);

// A font as the toolkit describes it: a negative height is the character height in pixels, a positive one
// the cell height; weight 400 regular, 700 bold.
struct LogFont {
  int height = 0;
  int weight = 400;
  bool italic = false;
  bool underline = false;
  std::u16string face;
};

// Text format flags of DrawText.
namespace text_format {
inline constexpr unsigned kLeft = 0x0, kCenter = 0x1, kRight = 0x2, kVCenter = 0x4, kBottom = 0x8,
                          kSingleLine = 0x20;
}  // namespace text_format

}  // namespace kest::window
