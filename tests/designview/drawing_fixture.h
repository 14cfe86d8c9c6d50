#pragma once
// Drawing elements read from template records built by the record builder, and drawing them on
// white bitmaps.

#include <gtest/gtest.h>
#include <json/value.h>

#include <memory>
#include <string>
#include <vector>

#include "designview/element/d_element.h"
#include "designview/element/d_paper.h"
#include "designview/reader/element_records.h"
#include "engine/lfx/lfx_bytes.h"
#include "engine/lfx/lfx_frame.h"
#include "engine/lfx/lfx_record_layout.h"
#include "platform/gfx/bitmap.h"
#include "platform/gfx/graphics.h"
#include "tests/platform/gfx_test_util.h"
#include "tests/support/lfx_builder.h"

namespace kest::test {

// Record builders for the kinds the drawing model reads, with the fields at their offsets.
inline LfxRecord LineRecord(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t width, int32_t dash = 0,
                            int32_t color = 0) {
  return LfxRecord::Make(lfx_code::kLine).I32(4, x1).I32(8, y1).I32(12, x2).I32(16, y2).I32(24, width).I32(28, color).I32(32, dash);
}

// Ellipse, diamond, rectangle or triangle.
inline LfxRecord ShapeRecord(int32_t code, int32_t x, int32_t y, int32_t w, int32_t h, int32_t stroke = 20,
                             int32_t fill = -1, int32_t dash = 0) {
  const bool late = code == lfx_code::kRectangle || code == lfx_code::kTriangle;
  return LfxRecord::Make(code).Box(x, y, w, h).I32(late ? 20 : 24, stroke).I32(28, 0).I32(32, fill).I32(36, dash);
}

inline LfxRecord TableRecord(int32_t x, int32_t y, const std::vector<int32_t>& rows, const std::vector<int32_t>& columns,
                             std::vector<LfxTableCell> cells = {}, int32_t stroke = 20, int32_t dash = 0) {
  if (cells.empty()) cells.resize(rows.size() * columns.size());
  return LfxRecord::Make(lfx_code::kTable).Box(x, y, 0, 0).I32(24, stroke).I32(28, 0).I32(32, -1).I32(36, dash)
      .Table(rows, columns, cells);
}

// Frames the record inside a template and reads its element as the template reader does, with
// formats evaluated against `defaults`; null when nothing is read.
inline std::unique_ptr<orvane::DElement> ReadElement(const LfxRecord& record, orvane::DPaper& paper,
                                                     orvane::DrawingStore& store,
                                                     const Json::Value& defaults = Json::Value(Json::objectValue)) {
  LfxTemplate t;
  const int n = t.Add(record);
  const std::vector<uint8_t> bytes = t.Build();
  const orvane::lfx::LfxBytes file(bytes.data(), bytes.size());
  orvane::lfx::ElementFrame frame;
  const auto* layout = orvane::lfx::FindRecordLayout(record.code());
  if (layout == nullptr || !orvane::lfx::FrameElementRecord(file, t.RecordOffset(n), *layout, frame)) return nullptr;
  orvane::DrawingReadTarget target{paper, store, defaults};
  return orvane::ReadDrawingElement(frame, target);
}

template <typename T>
std::unique_ptr<T> ReadAs(const LfxRecord& record, orvane::DPaper& paper, orvane::DrawingStore& store) {
  std::unique_ptr<orvane::DElement> e = ReadElement(record, paper, store);
  T* typed = dynamic_cast<T*>(e.get());
  if (typed == nullptr) return nullptr;
  e.release();
  return std::unique_ptr<T>(typed);
}

// A paper and the bitmaps and figures its elements point to.
struct ElementReader {
  orvane::DPaper paper;
  orvane::DrawingStore store;
  template <typename T>
  std::unique_ptr<T> As(const LfxRecord& record) {
    return ReadAs<T>(record, paper, store);
  }
};

inline gfx::Bitmap DrawElement(orvane::DElement& e, int width, int height, float zoom, bool selected = false,
                               gfx::SmoothingMode smoothing = gfx::SmoothingMode::HighQuality) {
  gfx::Bitmap bitmap(width, height, gfx::PixelFormat::Rgb24);
  gfx::Graphics graphics(bitmap);
  graphics.SetSmoothingMode(smoothing);
  e.Draw(graphics, false, selected, false, zoom, nullptr);
  EXPECT_EQ(graphics.GetLastStatus(), gfx::Status::Ok);
  return bitmap;
}

// Pixels that are not white.
inline gfx::Rect InkBounds(const gfx::Bitmap& b) {
  int minX = b.Width(), minY = b.Height(), maxX = -1, maxY = -1;
  for (int y = 0; y < b.Height(); ++y)
    for (int x = 0; x < b.Width(); ++x)
      if (b.GetPixel(x, y) != gfx::kOpaqueWhite) {
        minX = std::min(minX, x);
        minY = std::min(minY, y);
        maxX = std::max(maxX, x);
        maxY = std::max(maxY, y);
      }
  if (maxX < 0) return {};
  return {minX, minY, maxX - minX + 1, maxY - minY + 1};
}

}  // namespace kest::test
