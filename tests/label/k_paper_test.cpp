/*
 * Checks how KPaper turns a page record into geometry, names and SVG. A template builder makes a
 * whole file, PageRecord cuts out the page part, and Load converts it for the requested
 * resolution. The margin setters and the sheet size then work from that resolution. The SVG is
 * appended to a string in three calls, header, rectangle and footer, and one group of tests
 * renders the result with Qt to show that the pieces form a valid document.
 */
#include "label/page/k_paper.h"

#include <gtest/gtest.h>

#include <memory>

#include <QImage>
#include <QPainter>
#include <QRectF>
#include <QSvgRenderer>

#include "tests/support/lfx_builder.h"

namespace {

using kest::test::LfxTemplate;
using orvane::KPaper;

constexpr size_t kPageOffset = 12;  // the page record follows the 12-byte template header

// Returns exactly kRecordSize bytes, which lets the short-record test go below the minimum by
// dropping a single byte.
std::vector<uint8_t> PageRecord(const LfxTemplate& t) {
  const std::vector<uint8_t> file = t.Build();
  return std::vector<uint8_t>(file.begin() + kPageOffset,
                              file.begin() + kPageOffset + KPaper::kRecordSize);
}

std::unique_ptr<KPaper> Loaded(const LfxTemplate& t, int32_t dpi) {
  const std::vector<uint8_t> record = PageRecord(t);
  auto page = std::make_unique<KPaper>();
  EXPECT_TRUE(page->Load(dpi, record.data(), record.size()));
  return page;
}

LfxTemplate Sample() {
  LfxTemplate t;
  t.Margins(1000, 500, 250, 127)
      .Cell(5000, 3000)
      .Sheet(3, 2)
      .Gaps(200, 150)
      .Dpi(203)
      .Background(0x00112233)
      .CornerRadius(100)
      .Rotation(450)
      .PrintOffset(-150, 35)
      .PageI32(52, 77)
      .Name("价签")
      .Language("ZPL");
  return t;
}

TEST(KPaper, GeometryAtEachResolution) {
  struct Case {
    int32_t dpi;
    int32_t left, top, right, bottom, width, height, rowGap, columnGap, radius, offsetX, offsetY;
  };
  // Each value is round(v x dpi / 2540), halves away from zero, worked out by hand.
  const Case cases[] = {
      {203, 80, 40, 20, 10, 400, 240, 16, 12, 8, -12, 3},
      {300, 118, 59, 30, 15, 591, 354, 24, 18, 12, -18, 4},
      {600, 236, 118, 59, 30, 1181, 709, 47, 35, 24, -35, 8},
  };
  // For example, the cell width of 5000 at 300 dpi is 590.55 and gives 591, and the offset of -150
  // is -17.7 and gives -18.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.dpi);
    const auto page = Loaded(Sample(), c.dpi);
    EXPECT_EQ(page->dpi, c.dpi);
    EXPECT_EQ(page->leftMarginDots, c.left);
    EXPECT_EQ(page->topMarginDots, c.top);
    EXPECT_EQ(page->rightMarginDots, c.right);
    EXPECT_EQ(page->bottomMarginDots, c.bottom);
    EXPECT_EQ(page->cellWidthDots, c.width);
    EXPECT_EQ(page->cellHeightDots, c.height);
    EXPECT_EQ(page->rowGapDots, c.rowGap);
    EXPECT_EQ(page->columnGapDots, c.columnGap);
    EXPECT_EQ(page->cornerRadiusDots, c.radius);
    EXPECT_EQ(page->offsetXDots, c.offsetX);
    EXPECT_EQ(page->offsetYDots, c.offsetY);
    // The scale factors stay unrounded: 2540 record units or 72 points to the inch.
    EXPECT_DOUBLE_EQ(page->dotsPerUnitX, c.dpi / 2540.0);
    EXPECT_DOUBLE_EQ(page->dotsPerUnitY, c.dpi / 2540.0);
    EXPECT_DOUBLE_EQ(page->dotsPerPoint, c.dpi / 72.0);
    // Design units do not depend on the resolution.
    EXPECT_EQ(page->leftMargin, 100);
    EXPECT_EQ(page->bottomMargin, 13);
    EXPECT_EQ(page->cellWidth, 500);
    EXPECT_EQ(page->cellHeight, 300);
    EXPECT_EQ(page->rowGap, 20);
    EXPECT_EQ(page->columnGap, 15);
    EXPECT_EQ(page->offsetX, -15);
    EXPECT_EQ(page->offsetY, 4);
  }
}

TEST(KPaper, KeepsStoredValuesAndNames) {
  const auto page = Loaded(Sample(), 300);
  EXPECT_EQ(page->GetKind(), orvane::kKindPaper);
  // The resolution stored in the template is only kept; the page was loaded at 300 and its dots
  // follow that.
  EXPECT_EQ(page->templateDpi, 203);
  EXPECT_EQ(page->backgroundColor, 0x00112233);
  EXPECT_EQ(page->rows, 3);
  EXPECT_EQ(page->columns, 2);
  EXPECT_EQ(page->rotation, 450);  // kept as stored
  EXPECT_EQ(page->reserved52, 77);
  EXPECT_EQ(page->templateName, u"价签");
  EXPECT_EQ(page->languageName, u"ZPL");
}

TEST(KPaper, NameFillingItsWholeFieldIsTakenWhole) {
  // Fifty characters leave no room for a terminator, so reading has to stop at the end of the
  // field by its length.
  LfxTemplate t;
  t.Language(std::string(50, 'L')).Name("n");
  const auto page = Loaded(t, 203);
  EXPECT_EQ(page->languageName, std::u16string(50, u'L'));
  EXPECT_EQ(page->templateName, u"n");
}

TEST(KPaper, ShortRecordIsRefused) {
  const std::vector<uint8_t> record = PageRecord(Sample());
  KPaper page;
  EXPECT_FALSE(page.Load(300, record.data(), record.size() - 1));
  EXPECT_FALSE(page.Load(300, nullptr, record.size()));
  // A refused load leaves the page as constructed, with no field filled in halfway.
  EXPECT_EQ(page.cellWidthDots, 0);
  EXPECT_EQ(page.dpi, 0);
}

TEST(KPaper, MarginSetters) {
  // The two resolutions differ on purpose: 1000 units are 118 dots at 300 dpi but would be 236 at
  // the template's 600.
  auto page = Loaded(LfxTemplate().Dpi(600), 300);
  EXPECT_TRUE(page->SetLeftMargin(1000));
  EXPECT_EQ(page->leftMargin, 100);
  EXPECT_EQ(page->leftMarginDots, 118);  // at the loaded resolution, not the template's
  EXPECT_TRUE(page->SetTopMargin(0));
  EXPECT_EQ(page->topMarginDots, 0);
  // Gives the refused call below a value to preserve: 254 units are 25 design units and 30 dots,
  // and -1 must change neither.
  EXPECT_TRUE(page->SetTopMargin(254));
  EXPECT_FALSE(page->SetTopMargin(-1));
  EXPECT_EQ(page->topMargin, 25);
  EXPECT_EQ(page->topMarginDots, 30);
  EXPECT_TRUE(page->SetRightMargin(85));  // 10.04 dots
  EXPECT_EQ(page->rightMarginDots, 10);
  EXPECT_TRUE(page->SetBottomMargin(127));  // 15.0 dots
  EXPECT_EQ(page->bottomMargin, 13);
  EXPECT_EQ(page->bottomMarginDots, 15);
  EXPECT_FALSE(page->SetBottomMargin(-100));
  EXPECT_EQ(page->bottomMarginDots, 15);
}

TEST(KPaper, SheetSize) {
  LfxTemplate t;
  t.Margins(254, 508, 762, 1016).Cell(2540, 1270).Gaps(127, 254).Sheet(1, 1);
  // At 100 dpi: margins 10, 20, 30, 40; cell 100 x 50; row gap 5, column gap 10.
  EXPECT_EQ(Loaded(t, 100)->SheetWidthDots(), 100);
  EXPECT_EQ(Loaded(t, 100)->SheetHeightDots(), 50);
  // Margins and gaps join an axis only when it has more than one cell. Two columns add the left
  // margin 10, right margin 30 and one gap of 10, making 250, while the single row remains a bare
  // 50.
  t.Sheet(1, 2);
  EXPECT_EQ(Loaded(t, 100)->SheetWidthDots(), 2 * 100 + 10 + 30 + 10);
  EXPECT_EQ(Loaded(t, 100)->SheetHeightDots(), 50);
  t.Sheet(3, 0);  // no columns counts as one
  EXPECT_EQ(Loaded(t, 100)->SheetWidthDots(), 100);
  EXPECT_EQ(Loaded(t, 100)->SheetHeightDots(), 3 * 50 + 2 * 5 + 40 + 20);
  // A negative row count is treated as one row, the same way as zero columns above.
  t.Sheet(-4, 1);
  EXPECT_EQ(Loaded(t, 100)->SheetHeightDots(), 50);
}

TEST(KPaper, SvgRectangle) {
  LfxTemplate t;
  t.Cell(2540, 1270).Background(0);
  auto page = Loaded(t, 100);
  std::string svg;
  page->WriteSvg(svg);
  EXPECT_EQ(svg,
            "<rect x=\"0\" y=\"0\" width=\"100\" height=\"50\" stroke-width=\"1\""
            " stroke=\"rgb(204,204,204)\"/>");  // a black background writes no fill
  // Both 0 and -1 leave out the fill attribute. The string is cleared before each call because
  // WriteSvg appends.
  page->backgroundColor = -1;
  svg.clear();
  page->WriteSvg(svg);
  EXPECT_EQ(svg.find("fill"), std::string::npos);
  // The red component is in the lowest byte, so 0xFF becomes rgb(255,0,0).
  page->backgroundColor = 0x000000FF;
  svg.clear();
  page->WriteSvg(svg);
  EXPECT_NE(svg.find(" fill=\"rgb(255,0,0)\"/>"), std::string::npos);
}

TEST(KPaper, SvgEnvelope) {
  LfxTemplate t;
  // Two cells of 100, a column gap of 5 and side margins of 10 and 20 give the width of 235
  // expected in the viewBox.
  t.Cell(2540, 1270).Margins(254, 0, 508, 0).Gaps(0, 127).Sheet(1, 2);
  auto page = Loaded(t, 100);
  std::string svg;
  page->WriteSvgHeader(svg);
  EXPECT_EQ(svg,
            "<svg xmlns=\"http://www.w3.org/2000/svg\" xmlns:xlink=\"http://www.w3.org/1999/xlink\""
            " version=\"1.1\" preserveAspectRatio=\"xMidYMid meet\""
            " viewBox=\"0,0,235,50\" data-width=\"235\" data-height=\"50\">");
  svg.clear();
  // The extra text is inserted as given between two attributes, so the caller supplies its leading
  // space.
  page->WriteSvgHeader(svg, " id=\"label\"");
  EXPECT_NE(svg.find("meet\" id=\"label\" viewBox="), std::string::npos);
  svg.clear();
  page->WriteSvgHeader(svg, "");
  page->WriteSvgFooter(svg);
  // The last seven characters are the closing bracket of the header's tag followed by the footer.
  EXPECT_EQ(svg.substr(svg.size() - 7), "></svg>");
}

// The header has to come first and the footer last for the text to parse. The image has the size
// of the sheet, so one SVG unit is one pixel.
QImage Render(KPaper& page) {
  std::string svg;
  page.WriteSvgHeader(svg);
  page.WriteSvg(svg);
  page.WriteSvgFooter(svg);
  QSvgRenderer renderer(QByteArray::fromStdString(svg));
  EXPECT_TRUE(renderer.isValid()) << svg;
  EXPECT_EQ(renderer.viewBoxF(), QRectF(0, 0, page.SheetWidthDots(), page.SheetHeightDots()));
  QImage image(page.SheetWidthDots(), page.SheetHeightDots(), QImage::Format_ARGB32);
  // A new QImage has undefined contents, so it needs clearing before the renderer paints over it.
  image.fill(Qt::transparent);
  QPainter painter(&image);
  renderer.render(&painter);
  painter.end();
  return image;
}

TEST(KPaper, SvgEnvelopeRendersWithQtSvg) {
  LfxTemplate t;
  t.Cell(2540, 1270).Background(0x000000FF);
  auto page = Loaded(t, 100);
  const QImage filled = Render(*page);
  EXPECT_EQ(filled.pixel(50, 25), qRgb(255, 0, 0));  // the background fill

  // Black writes no fill attribute; SVG's default fill is black.
  page->backgroundColor = 0;
  const QImage black = Render(*page);
  EXPECT_EQ(black.pixel(50, 25), qRgb(0, 0, 0));
  // The one-unit outline is centred on the cell's edge, so only half of it falls inside the first
  // pixel and mixes with the black fill. The test therefore asks for some neutral grey, not for
  // 204.
  const QRgb edge = black.pixel(0, 25);  // the grey outline over the edge
  EXPECT_GT(qRed(edge), 0);
  EXPECT_EQ(qRed(edge), qGreen(edge));
  EXPECT_EQ(qGreen(edge), qBlue(edge));
}

}  // namespace
