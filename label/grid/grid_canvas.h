#pragma once
// Where a grid puts its lines and filled outlines: a drawing, or SVG text. Grids lay themselves out
// once and hand the pieces to one of these.

#include <cstdint>
#include <string>

#include "platform/gfx/pen.h"

namespace kest::gfx {
class Graphics;
class Path;
}  // namespace kest::gfx

namespace orvane {

struct GridLineStyle {
  int32_t width = 0;  // dots
  int32_t dashStyle = 0;
  int32_t color = 0;  // COLORREF
};

class GridCanvas {
 public:
  virtual ~GridCanvas() = default;
  virtual bool ForSvg() const = 0;
  virtual void Line(int64_t x1, int64_t y1, int64_t x2, int64_t y2) = 0;
  // A frame in the line style, with corners rounded by a radius above 0.
  virtual void Frame(int64_t x, int64_t y, int64_t width, int64_t height, int64_t radius) = 0;
  // Fills the outline by the winding rule in the colour (COLORREF).
  virtual void Fill(const kest::gfx::Path& outline, int32_t color) = 0;
};

// Draws on a graphics object; mono makes lines and fills black.
class GraphicsGridCanvas : public GridCanvas {
 public:
  GraphicsGridCanvas(kest::gfx::Graphics& graphics, bool mono, const GridLineStyle& lines);
  bool ForSvg() const override { return false; }
  void Line(int64_t x1, int64_t y1, int64_t x2, int64_t y2) override;
  void Frame(int64_t x, int64_t y, int64_t width, int64_t height, int64_t radius) override;
  void Fill(const kest::gfx::Path& outline, int32_t color) override;

 private:
  kest::gfx::Graphics& graphics_;
  bool mono_;
  kest::gfx::Pen pen_;
};

// Appends "<line" and "<path" elements.
class SvgGridCanvas : public GridCanvas {
 public:
  SvgGridCanvas(std::string& out, const GridLineStyle& lines) : out_(out), lines_(lines) {}
  bool ForSvg() const override { return true; }
  void Line(int64_t x1, int64_t y1, int64_t x2, int64_t y2) override;
  void Frame(int64_t x, int64_t y, int64_t width, int64_t height, int64_t radius) override;
  void Fill(const kest::gfx::Path& outline, int32_t color) override;

 private:
  void AppendLineStyle();
  std::string& out_;
  GridLineStyle lines_;
};

}  // namespace orvane
