// Graphics of the PPLE, TSPL and CPCL encoders read back from their commands: an element's picture lands
// on the printed sheet exactly where the turned sheet puts it, and symbols sent as graphics decode.

#include <gtest/gtest.h>

#include <string>

#include "label/encoders/cpcl/cpcl_encoder.h"
#include "label/encoders/ppl/pple_encoder.h"
#include "label/encoders/tspl/tspl_encoder.h"
#include "tests/encoders/command_graphics.h"
#include "tests/encoders/line_language_fixtures.h"

#include "tests/support/zxing_dots.h"

namespace {

using namespace orvane;
using encoders_test::Dots;
using encoders_test::GraphicCommand;
using encoders_test::Job;

constexpr int kWidth = 800, kHeight = 600;

Dots Blank(int width, int height) {
  Dots d;
  d.width = width;
  d.height = height;
  d.ok = true;
  d.dots.assign(size_t(height), std::vector<bool>(size_t(width), false));
  return d;
}

// The sheet turned clockwise by rotation, dot by dot.
Dots Turned(const Dots& s, int32_t rotation) {
  const bool quarter = rotation == 90 || rotation == 270;
  Dots d = Blank(quarter ? s.height : s.width, quarter ? s.width : s.height);
  for (int y = 0; y < s.height; ++y)
    for (int x = 0; x < s.width; ++x) {
      if (!s.dots[y][x]) continue;
      if (rotation == 90) d.dots[x][s.height - 1 - y] = true;
      else if (rotation == 180) d.dots[s.height - 1 - y][s.width - 1 - x] = true;
      else if (rotation == 270) d.dots[s.width - 1 - x][y] = true;
      else d.dots[y][x] = true;
    }
  return d;
}

// The printed sheet: every graphic of the job on a sheet of the turned size.
template <typename Encoder>
Dots Printed(Job<Encoder>& job, GraphicCommand kind, size_t* graphics = nullptr) {
  const encoders_test::ParsedCommands parsed = encoders_test::ParseCommands(job.Output(), kind);
  EXPECT_TRUE(parsed.ok);
  if (graphics != nullptr) *graphics = parsed.graphics.size();
  const bool quarter = job.paper.rotation == 90 || job.paper.rotation == 270;
  return encoders_test::ComposeSheet(parsed.graphics, quarter ? kHeight : kWidth, quarter ? kWidth : kHeight);
}

// An L of 29 x 19 dots with a mark in one corner: no turn maps it onto itself.
Dots Picture() {
  Dots d = Blank(29, 19);
  for (int y = 0; y < 19; ++y) d.dots[y][0] = d.dots[y][1] = true;
  for (int x = 0; x < 29; ++x) d.dots[18][x] = true;
  d.dots[0][28] = d.dots[1][27] = true;
  return d;
}

template <typename Encoder>
void PictureLandsWhereTheTurnedSheetPutsIt(GraphicCommand kind) {
  const Dots picture = Picture();
  // On the sheet, and reaching past its top-left and its bottom-right corners.
  for (const kest::gfx::Point anchor : {kest::gfx::Point{40, 30}, kest::gfx::Point{-10, -5}, kest::gfx::Point{780, 590}}) {
    Dots sheet = Blank(kWidth, kHeight);
    for (int y = 0; y < picture.height; ++y)
      for (int x = 0; x < picture.width; ++x) {
        const int sx = anchor.x + x, sy = anchor.y + y;
        if (sx >= 0 && sy >= 0 && sx < kWidth && sy < kHeight) sheet.dots[sy][sx] = picture.dots[y][x];
      }
    for (int32_t rotation : {0, 90, 180, 270}) {
      Job<Encoder> job(kWidth, kHeight, rotation);
      ElementBitmap element;
      element.bitmap = encoders_test::BitmapOf(picture);
      element.anchor = anchor;
      job.encoder->EncodeElementBitmap(std::move(element));
      const encoders_test::ParsedCommands parsed = encoders_test::ParseCommands(job.Output(), kind);
      ASSERT_TRUE(parsed.ok);
      ASSERT_EQ(parsed.graphics.size(), 1u);
      const Dots turned = Turned(sheet, rotation);
      // The graphic starts on the label and ends inside it.
      const encoders_test::PlacedGraphic& g = parsed.graphics[0];
      EXPECT_GE(g.x, 0);
      EXPECT_GE(g.y, 0);
      EXPECT_LE(g.y + g.dots.height, turned.height);
      EXPECT_LE(g.x + g.dots.width, turned.width + 7);  // rows are whole bytes
      EXPECT_TRUE(encoders_test::ComposeSheet(parsed.graphics, turned.width, turned.height).dots == turned.dots)
          << anchor.x << "," << anchor.y << " turned " << rotation;
    }
  }
}

TEST(LineLanguageGraphics, PictureLandsWhereTheTurnedSheetPutsIt) {
  PictureLandsWhereTheTurnedSheetPutsIt<PPLEEncoder>(GraphicCommand::kPpleGw);
  PictureLandsWhereTheTurnedSheetPutsIt<TSPLEncoder>(GraphicCommand::kTsplBitmap);
  PictureLandsWhereTheTurnedSheetPutsIt<CPCLEncoder>(GraphicCommand::kCpclEg);
}

template <typename Encoder>
void RoundedBoxStrokeCoversTheNativeBoxOutline(GraphicCommand kind) {
  // The graphic of a rounded box lies on the same stroke as the plain box of the same values.
  Job<Encoder> job(kWidth, kHeight);
  ShapeValues box;
  box.anchor = {100, 80};
  box.width = 200;
  box.height = 100;
  box.strokeWidth = 6;
  box.cornerRadius = 1;
  job.encoder->EncodeBoxValues(box);
  int left = 0, top = 0;
  const Dots area = encoders_test::BlackArea(Printed(job, kind), left, top);
  ASSERT_TRUE(area.ok);
  EXPECT_NEAR(left, 97, 1);
  EXPECT_NEAR(top, 77, 1);
  EXPECT_NEAR(area.width, 206, 2);
  EXPECT_NEAR(area.height, 106, 2);
}

TEST(LineLanguageGraphics, RoundedBoxStrokeCoversTheNativeBoxOutline) {
  RoundedBoxStrokeCoversTheNativeBoxOutline<PPLEEncoder>(GraphicCommand::kPpleGw);
  RoundedBoxStrokeCoversTheNativeBoxOutline<TSPLEncoder>(GraphicCommand::kTsplBitmap);
  RoundedBoxStrokeCoversTheNativeBoxOutline<CPCLEncoder>(GraphicCommand::kCpclEg);
}


// The black part of a printed sheet with a white border of margin dots: the Data Matrix detector finds
// a symbol only where it fills much of the picture.
Dots Cropped(const Dots& sheet, int margin) {
  int left = 0, top = 0;
  const Dots area = encoders_test::BlackArea(sheet, left, top);
  Dots d = Blank(area.width + 2 * margin, area.height + 2 * margin);
  for (int y = 0; y < area.height; ++y)
    for (int x = 0; x < area.width; ++x) d.dots[margin + y][margin + x] = area.dots[y][x];
  return d;
}

template <typename Encoder>
void SymbolGraphicsDecode(GraphicCommand kind) {
  for (int32_t rotation : {0, 90, 180, 270}) {
    Job<Encoder> job(kWidth, kHeight, rotation);
    job.encoder->EncodeBarcode(*encoders_test::MakeBarcode({.text = u"KEST-128", .graphicOnly = true}));
    size_t graphics = 0;
    const Dots bars = Printed(job, kind, &graphics);
    EXPECT_EQ(graphics, 1u);
    EXPECT_EQ(encoders_test::ReadSymbol(bars, ZXing::BarcodeFormat::Code128), "KEST-128") << rotation;

    Job<Encoder> qr(kWidth, kHeight, rotation);
    qr.encoder->EncodeBarcode2D(*encoders_test::MakeSymbol({.text = u"标签 QR-9", .graphicOnly = true}));
    EXPECT_EQ(encoders_test::ReadSymbol(Printed(qr, kind), ZXing::BarcodeFormat::QRCode), "标签 QR-9") << rotation;
  }
}

TEST(LineLanguageGraphics, SymbolGraphicsDecodeUnderEveryPageRotation) {
  SymbolGraphicsDecode<PPLEEncoder>(GraphicCommand::kPpleGw);
  SymbolGraphicsDecode<TSPLEncoder>(GraphicCommand::kTsplBitmap);
  SymbolGraphicsDecode<CPCLEncoder>(GraphicCommand::kCpclEg);
}

TEST(LineLanguageGraphics, TurnedDataMatrixOfTsplDecodes) {
  for (int32_t rotation : {90, 180, 270}) {
    Job<TSPLEncoder> job(kWidth, kHeight, rotation);
    job.encoder->EncodeBarcode2D(*encoders_test::MakeSymbol({.kind = "Data Matrix", .text = u"DM-42 TSPL"}));
    size_t graphics = 0;
    const Dots printed = Printed(job, GraphicCommand::kTsplBitmap, &graphics);
    EXPECT_EQ(graphics, 1u);
    EXPECT_EQ(encoders_test::ReadSymbol(Cropped(printed, 12), ZXing::BarcodeFormat::DataMatrix), "DM-42 TSPL") << rotation;
  }
}

TEST(LineLanguageGraphics, CpclDataMatrixAndTurnedBarcodesDecode) {
  Job<CPCLEncoder> matrix(kWidth, kHeight, 90);
  matrix.encoder->EncodeBarcode2D(*encoders_test::MakeSymbol({.kind = "Data Matrix", .text = u"DM CPCL"}));
  EXPECT_EQ(encoders_test::ReadSymbol(Cropped(Printed(matrix, GraphicCommand::kCpclEg), 12), ZXing::BarcodeFormat::DataMatrix),
            "DM CPCL");
  Job<CPCLEncoder> bars(kWidth, kHeight, 270);
  bars.encoder->EncodeBarcode(*encoders_test::MakeBarcode({.text = u"CPCL-270"}));
  EXPECT_EQ(encoders_test::ReadSymbol(Printed(bars, GraphicCommand::kCpclEg), ZXing::BarcodeFormat::Code128),
            "CPCL-270");
}


}  // namespace
