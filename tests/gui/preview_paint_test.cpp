// The preview window painted offscreen: its panel and the pages of the print data, a page's symbol
// read back with ZXing. Screenshots go to screenshots/gui/.

#include <gtest/gtest.h>

#include <QDir>
#include <QImage>

#include <string>
#include <vector>

#include "tests/gui/preview_fixture.h"
#include "tests/support/linear_reader.h"

namespace gui_test {
namespace {

// The luminance of the part of the image.
std::vector<uint8_t> Luminance(const QImage& image, const QRect& part) {
  std::vector<uint8_t> lum;
  lum.reserve(size_t(part.width()) * part.height());
  // The bottom and right of a QRect are inclusive, hence the <= in both loops. A part with top 10
  // and height 5 ends at row 14. The bytes lie row by row without padding, as the reader expects
  // from the width and height it is given.
  for (int y = part.top(); y <= part.bottom(); ++y)
    for (int x = part.left(); x <= part.right(); ++x) lum.push_back(uint8_t(qGray(image.pixel(x, y))));
  return lum;
}

void Save(const QImage& image, const char* name) {
  // A failed ASSERT returns from this function only, so the calling test still goes on to its own
  // checks.
  ASSERT_TRUE(QDir().mkpath(QStringLiteral("screenshots/gui")));
  EXPECT_TRUE(image.save(QStringLiteral("screenshots/gui/%1.png").arg(QLatin1String(name))));
}

using PreviewPaint = PreviewTest;

TEST_F(PreviewPaint, ThePagesShowTheirRecordsAndThePanelItsOptions) {
  // The settings must be passed to Open, since the panel is built there.
  Open("[DEFAULT]\nPrintPort=仓库打印机\nPrintInterval=2\nAutoClose=1\n");
  LogIn();
  kest::test::LfxTemplate label = NameAndCodeLabel();
  label.Add(BoundText(4300, 300, "kw").U8(8, 1));
  LoadTemplate(label);
  ASSERT_EQ(SetData(R"([{"name":"货架 A-01","code":"SHELF-A01","kw":"k"},{"name":"B","code":"SHELF-B02","kw":"k"}])"),
            0);
  // The grab renders the widget into an image itself, so the test needs no visible screen.
  const QImage shot = kernel->Window()->grab().toImage();
  Save(shot, "preview_window");

  const orvane::RectL view = kernel->PrintControl()->HostRect();
  // The width is asserted before 20 pixels are taken off, so the part to be read cannot turn out
  // empty or negative.
  ASSERT_GT(view.right - view.left, 300);
  // A strip of 20 pixels at the right edge is left out, and the rest of the print control's area
  // goes to the reader.
  const QRect pages(view.left, view.top, view.right - view.left - 20, view.bottom - view.top);
  const QImage first = shot.copy(pages);
  const LinearReading code = ReadLinear(Luminance(shot, pages), pages.width(), pages.height(), LinearFormat::Code128);
  EXPECT_TRUE(code.valid);
  // Both records have a symbol, but the first page's is the one expected, so the view has to start
  // at the first page.
  EXPECT_EQ(code.text, "SHELF-A01");
  // The panel is grey beside the pages, and a page is white.
  EXPECT_EQ(shot.pixelColor(5, 200), QColor(251, 251, 251));
  EXPECT_GT(first.pixelColor(first.width() / 2, first.height() / 4).lightness(), 250);
}

TEST_F(PreviewPaint, GroupedRecordsShareTheSheetsCells) {
  Open();
  LogIn();
  kest::test::LfxTemplate label = NameAndCodeLabel();
  // Two by two cells make four labels on a sheet. Five grouped records therefore need two pages,
  // the second with a single label.
  label.Sheet(2, 2).Gaps(200, 200);
  LoadTemplate(label);
  ASSERT_EQ(SetData(R"([{"name":"一","code":"CELL-1"},{"name":"二","code":"CELL-2"},{"name":"三","code":"CELL-3"},
                        {"name":"四","code":"CELL-4"},{"name":"五","code":"CELL-5"}])",
                    true),
            0);
  ASSERT_EQ(kernel->PrintControl()->pages.size(), 2u);
  const QImage shot = kernel->Window()->grab().toImage();
  Save(shot, "preview_window_sheets");
  const orvane::RectL view = kernel->PrintControl()->HostRect();
  const QRect pages(view.left, view.top, view.right - view.left - 20, view.bottom - view.top);
  const LinearReading code = ReadLinear(Luminance(shot, pages), pages.width(), pages.height(), LinearFormat::Code128);
  EXPECT_TRUE(code.valid);
  // Several symbols stand on the sheet and the reader may return whichever it decodes first, so
  // only the common start of their texts is checked.
  EXPECT_EQ(code.text.rfind("CELL-", 0), 0u) << code.text;
}

}  // namespace
}  // namespace gui_test
