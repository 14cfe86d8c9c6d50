// The renderer program that file jobs start, through the parent's side of its protocol.

#include <gtest/gtest.h>

#include "platform/pdf/pdf_render_process.h"
#include "tests/support/pdf_fixtures.h"

namespace {

// One page of 200 x 100 points, its left half red, its right half left blank.
std::string RedLeftHalfPdf() {
  // Drawing through QPainter gives known edges: the rectangle covers x from 0 to 100, and the rest
  // of the page has no drawing at all.
  return kest::test::DrawnPagesPdf({QSizeF(200, 100)}, [](QPainter& painter, const QSizeF&) {
    painter.fillRect(QRectF(0, 0, 100, 100), QColor(255, 0, 0));
  });
}

TEST(PdfRendererTest, DrawsAPageInItsOwnColoursOnWhite) {
  kest::pdf::PdfRenderProcess renderer({KEST_PDF_RENDERER}, std::chrono::seconds(20));
  const std::string pdf = RedLeftHalfPdf();
  ASSERT_TRUE(renderer.Load(pdf.data(), pdf.size()));
  ASSERT_EQ(renderer.PageCount(), 1);
  double width = 0, height = 0;
  ASSERT_TRUE(renderer.PageSize(0, width, height));
  EXPECT_NEAR(width, 200, 0.01);
  EXPECT_NEAR(height, 100, 0.01);
  // 400 by 200 pixels for 200 by 100 points is a scale of 2, so the red ends at x = 200. The
  // pixels at 190 and 210 lie on either side of that edge.
  kest::gfx::Bitmap bitmap(400, 200);
  // Starts from black, so the white checked below must come from the renderer filling the page's
  // background.
  bitmap.Fill(kest::gfx::kOpaqueBlack);
  ASSERT_TRUE(renderer.RenderPage(0, bitmap));
  EXPECT_EQ(bitmap.GetPixel(10, 100), kest::gfx::Argb(0xFFFF0000));
  EXPECT_EQ(bitmap.GetPixel(190, 190), kest::gfx::Argb(0xFFFF0000));
  EXPECT_EQ(bitmap.GetPixel(210, 10), kest::gfx::kOpaqueWhite);
  EXPECT_EQ(bitmap.GetPixel(399, 199), kest::gfx::kOpaqueWhite);

  // Pages count from 0, so page 1 does not exist in a document of one page.
  EXPECT_FALSE(renderer.PageSize(1, width, height));
  EXPECT_EQ(renderer.Problem(), kest::pdf::RenderProblem::kRefused);
}

TEST(PdfRendererTest, RefusesBytesThatAreNoPdf) {
  kest::pdf::PdfRenderProcess renderer({KEST_PDF_RENDERER}, std::chrono::seconds(20));
  // The header is right but nothing after it is, so looking at the first bytes would not be enough
  // to refuse it.
  const std::string damaged = "%PDF-1.4 not really";
  EXPECT_FALSE(renderer.Load(damaged.data(), damaged.size()));
  EXPECT_EQ(renderer.Problem(), kest::pdf::RenderProblem::kRefused);
}

}  // namespace
