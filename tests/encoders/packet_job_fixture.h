#pragma once
// Sheets, jobs and expected pictures for the tests of the packet languages (IPL, SBPL) and of the PPL
// graphics: a job's graphics are printed back by the test's own printers and compared with the
// element's rendering placed on a blank sheet.

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>

#include "label/encoders/base/element_values.h"
#include "label/page/k_paper.h"
#include "platform/gfx/bitmap.h"
#include "tests/support/label_job_readers.h"

namespace encoders_test {

using orvane::KPaper;
using orvane::ShapeValues;
using kest::test::RasterPicture;

inline std::unique_ptr<KPaper> Paper(int32_t width, int32_t height, int32_t rotation = 0) {
  auto paper = std::make_unique<KPaper>();
  paper->cellWidthDots = width;
  paper->cellHeightDots = height;
  paper->rows = paper->columns = 1;
  paper->rotation = rotation;
  return paper;
}

template <typename Encoder>
std::string Job(const KPaper& paper, int32_t copies, int32_t printerSetup, void (*body)(Encoder&)) {
  Encoder e(paper, copies, printerSetup);
  e.BeginLabel();
  body(e);
  e.EndLabel();
  std::string out;
  e.TakeOutput(out);
  return out;
}

// A w x h rendering placed with its corner at (x, y) on a blank sheet, then turned as the page.
inline RasterPicture Placed(const kest::gfx::Bitmap& rendering, int x, int y, int sheetWidth, int sheetHeight,
                            int rotation) {
  RasterPicture sheet = kest::test::PictureOf(kest::gfx::Bitmap(sheetWidth, sheetHeight));
  const RasterPicture dots = kest::test::PictureOf(rendering);
  for (int r = 0; r < dots.height; ++r)
    for (int c = 0; c < dots.width; ++c)
      if (dots.At(c, r)) sheet.black[size_t(y + r) * sheetWidth + (x + c)] = 1;
  return kest::test::Turned(sheet, rotation);
}

// Dots that differ; -1 for pictures of different sizes or an expected picture without black.
inline int Differences(const RasterPicture& a, const RasterPicture& b) {
  if (a.width != b.width || a.height != b.height) return -1;
  if (std::count(b.black.begin(), b.black.end(), 1) < 100) return -1;
  int n = 0;
  for (size_t i = 0; i < a.black.size(); ++i) n += a.black[i] != b.black[i];
  return n;
}

inline ShapeValues RoundedBox() {
  ShapeValues box;
  box.anchor = {60, 40};
  box.width = 120;
  box.height = 70;
  box.strokeWidth = 4;
  box.cornerRadius = 12;
  return box;
}

inline ShapeValues Ellipse() {
  ShapeValues e;
  e.anchor = {200, 30};
  e.width = 90;
  e.height = 60;
  e.strokeWidth = 3;
  e.fill = 0;
  return e;
}

}  // namespace encoders_test
