// ReadPathRecord and ReadWordArtRecord: the path (code 10) and word-art (code 24) records.

#include <cmath>
#include <vector>

#include "designview/path/d_path.h"
#include "designview/path/d_word_art.h"
#include "designview/reader/element_records.h"
#include "designview/reader/record_fields.h"

namespace orvane {

std::unique_ptr<DPath> ReadPathRecord(const lfx::ElementFrame& frame, DPaper& paper, DrawingPaths& paths) {
  // Tested before the cast to size_t below, where a negative count would become a huge one.
  if (frame.pointCount < 1) return nullptr;
  const RecordFields f(frame.record);
  auto element = std::make_unique<DPath>(&paper);
  element->printable = f.Flag(0);
  element->x = f.Int(4);
  element->y = f.Int(8);
  element->angle = f.Int(20);
  element->fillColor = f.Int(24);
  // The framing holds every point the count asks for.
  const size_t count = static_cast<size_t>(frame.pointCount);
  std::vector<kest::gfx::PointF> points(count);
  std::vector<uint8_t> types(count);
  for (size_t i = 0; i < count; ++i) {
    // Each point is wrapped as a small record of its own, so the offsets below count from the
    // point's start. With 12-byte points, point 2 starts at byte 24 and its x is at byte 28.
    const RecordFields point(lfx::ByteSpan{frame.points.data + i * lfx::kPathPointBytes, lfx::kPathPointBytes});
    types[i] = point.Byte(0);
    // A coordinate that is not a number cannot be drawn; it is taken as 0.
    const float px = point.Float(4), py = point.Float(8);
    points[i] = {std::isfinite(px) ? px : 0.0f, std::isfinite(py) ? py : 0.0f};
  }
  // The store owns the figure and the element gets a plain pointer, so the store must outlive the
  // element. Each path has its own allocation, so later growth of the vector does not move it.
  paths.push_back(std::make_unique<kest::gfx::Path>(points, types, kest::gfx::FillMode::Alternate));
  // Width and height are handed over with the figure instead of being copied like x and y above.
  element->SetPath(paths.back().get(), f.Int(12), f.Int(16));
  return element;
}

// Returns an element even without a text block; its text is then empty.
std::unique_ptr<DWordArt> ReadWordArtRecord(const lfx::ElementFrame& frame, DPaper& paper) {
  const RecordFields f(frame.record);
  auto wordArt = std::make_unique<DWordArt>(&paper);
  wordArt->printable = f.Flag(0);
  wordArt->outlineOnly = f.Flag(1);
  wordArt->shape = f.Int(4);
  wordArt->x = f.Int(8);
  wordArt->y = f.Int(12);
  wordArt->width = f.Int(16);
  wordArt->height = f.Int(20);
  wordArt->angle = f.Int(24);
  wordArt->foreColor = f.Int(28);
  wordArt->arcStep = f.Int(32);
  wordArt->outlineWidth = f.Int(36);
  wordArt->font = f.Font(40, wordArt->font);
  wordArt->text = BlockText(frame.tails[0]);
  return wordArt;
}

}  // namespace orvane
