#pragma once
// Points, rectangles and colours of the drawing layer (world units are device pixels unless transformed).

#include <cstdint>

namespace kest::gfx {

struct PointF {
  float x = 0;
  float y = 0;
  friend bool operator==(const PointF&, const PointF&) = default;
};

struct Point {
  int x = 0;
  int y = 0;
  friend bool operator==(const Point&, const Point&) = default;
};

// Float rectangle: top-left corner and size.
struct RectF {
  float x = 0;
  float y = 0;
  float width = 0;
  float height = 0;
  float Right() const { return x + width; }
  float Bottom() const { return y + height; }
  bool IsEmptyArea() const { return width <= 0 || height <= 0; }
  friend bool operator==(const RectF&, const RectF&) = default;
};

// Integer rectangle: top-left corner and size.
struct Rect {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  int Right() const { return x + width; }
  int Bottom() const { return y + height; }
  friend bool operator==(const Rect&, const Rect&) = default;
};

// Smallest rectangle holding both; an empty-area rectangle still counts by its corner.
RectF UnionRect(const RectF& a, const RectF& b);

// 32-bit ARGB, alpha in the top byte: 0xAARRGGBB.
using Argb = std::uint32_t;

inline constexpr Argb kOpaqueBlack = 0xFF000000u;
inline constexpr Argb kOpaqueWhite = 0xFFFFFFFFu;

constexpr Argb MakeArgb(std::uint8_t a, std::uint8_t r, std::uint8_t g, std::uint8_t b) {
  return (Argb(a) << 24) | (Argb(r) << 16) | (Argb(g) << 8) | Argb(b);
}
constexpr std::uint8_t AlphaOf(Argb c) { return std::uint8_t(c >> 24); }
constexpr std::uint8_t RedOf(Argb c) { return std::uint8_t(c >> 16); }
constexpr std::uint8_t GreenOf(Argb c) { return std::uint8_t(c >> 8); }
constexpr std::uint8_t BlueOf(Argb c) { return std::uint8_t(c); }

// A Windows COLORREF 0x00BBGGRR (red in the low byte) as opaque ARGB; the top byte is ignored,
// so -1 becomes opaque white.
constexpr Argb ColorRefToArgb(std::int32_t colorRef) {
  const auto v = static_cast<std::uint32_t>(colorRef);
  return MakeArgb(0xFF, std::uint8_t(v), std::uint8_t(v >> 8), std::uint8_t(v >> 16));
}

// (299 R + 587 G + 114 B + 500) / 1000 on true R, G, B; alpha ignored. 0..255.
constexpr int Luminance(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
  return (299 * r + 587 * g + 114 * b + 500) / 1000;
}
constexpr int Luminance(Argb c) { return Luminance(RedOf(c), GreenOf(c), BlueOf(c)); }

}  // namespace kest::gfx
