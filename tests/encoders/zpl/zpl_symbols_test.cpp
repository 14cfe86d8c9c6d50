// 1D and 2D symbol elements through the ZPL operations: native 2D commands, and graphics that decode.

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "label/barcode/k_barcode.h"
#include "label/barcode/k_barcode_2d.h"
#include "label/encoders/zpl/zpl_encoder.h"
#include "label/page/k_paper.h"
#include "tests/support/graphic_decoders.h"
#include "tests/support/lfx_builder.h"

#include "tests/support/zxing_dots.h"

namespace {

using namespace orvane;
using kest::test::LfxRecord;
namespace code = kest::test::lfx_code;

constexpr int32_t kDpi = 254;  // one dot is 0.1 mm, the template's resolution too

// A page record of zeros except for the resolution, stored low byte first at offset 40: 254 gives
// 0xFE, then 0.
std::array<uint8_t, KBarcode::kPageRecordSize> PageRecord() {
  std::array<uint8_t, KBarcode::kPageRecordSize> page{};
  page[40] = kDpi & 0xFF;
  page[41] = kDpi >> 8;
  return page;
}

// In the middle of the 800 x 600 label, so that every turn stays on it.
std::unique_ptr<KBarcode> Code128(const std::u16string& text, int32_t rotation) {
  // The box comes to 300 x 120 dots at (350, 300), so its middle is at (500, 360), far enough from
  // each edge for a quarter turn.
  kest::test::LfxFont font;
  font.height = 240;
  LfxRecord r = LfxRecord::Make(code::kBarcode);
  r.Box(3500, 3000, 3000, 1200).Rotation(rotation).Font(font).Symbology("Code 128");
  r.U8(3, 1).U8(6, 1).U8(8, 0).U8(10, 1);
  r.I32(28, 2).I32(32, 800).I32(52, 0).I32(56, -1).I32(60, 200).F32(64, 3.0f);
  const std::vector<uint8_t> record = r.Bytes();
  const auto page = PageRecord();
  auto barcode = std::make_unique<KBarcode>(kDpi, page.data(), page.size(), record.data(), record.size());
  // The text is set on the finished element; the record carries the symbology and the layout.
  barcode->text = text;
  return barcode;
}

// x and y are tenths of a dot, but module goes in as whole dots and serves both offsets, 32 and
// 36. So x = 500 with module = 4 is expected as ^FO50 and a magnification of 4.
std::unique_ptr<KBarcode2D> Symbol2D(const char* kind, const std::u16string& text, int32_t rotation, int32_t x,
                                     int32_t y, int32_t module) {
  LfxRecord r = LfxRecord::Make(code::kBarcode2D);
  r.Box(x, y, 2000, 2000).Rotation(rotation).Symbology(kind);
  r.I32(32, module).I32(36, module).I32(48, 0).I32(52, -1).I32(56, 160).I32(60, 1).I32(68, -1);
  const std::vector<uint8_t> record = r.Bytes();
  const auto page = PageRecord();
  auto symbol = std::make_unique<KBarcode2D>(kDpi, page.data(), page.size(), record.data(), record.size());
  symbol->text = text;
  return symbol;
}

// The default place gives ^FO50,60. Tests that turn the symbol pass 3000, 2500 instead, which puts
// the 200-dot box at (300, 250), clear of the edges.
std::unique_ptr<KBarcode2D> QrSymbol(const std::u16string& text, int32_t rotation, int32_t x = 500, int32_t y = 600) {
  return Symbol2D("QR Code", text, rotation, x, y, 4);
}

// The bytes of the first ^FD field, its ^FH escapes decoded.
std::string FieldData(const std::string& out) {
  // With no field at all the marker text comes back, so a comparison fails with a readable value.
  const size_t fd = out.find("^FD");
  if (fd == std::string::npos) return "<none>";
  // Escapes count only when ^FH_ stands directly before the ^FD. The size test comes first because
  // fd - 4 would wrap round for a smaller fd and compare would throw.
  const bool hex = fd >= 5 && out.compare(fd - 4, 4, "^FH_") == 0;
  // The length is the distance to ^FS less the three characters of ^FD: in ^FDMA,A^FS the end is
  // at 7, which leaves the 4 characters MA,A.
  const std::string raw = out.substr(fd + 3, out.find("^FS", fd) - fd - 3);
  std::string data;
  for (size_t i = 0; i < raw.size(); ++i) {
    // An underscore needs two characters after it to count as an escape. _5E becomes ^, and i
    // skips both digits.
    if (hex && raw[i] == '_' && i + 2 < raw.size()) {
      data.push_back(static_cast<char>(std::stoi(raw.substr(i + 1, 2), nullptr, 16)));
      i += 2;
    } else {
      data.push_back(raw[i]);
    }
  }
  return data;
}

// A one-cell 800 x 600 job with a chosen page rotation. The constructor has already begun the
// label, so a test adds its elements and then calls Output.
struct Job {
  explicit Job(int32_t rotation) {
    paper.cellWidthDots = 800;
    paper.cellHeightDots = 600;
    paper.rows = paper.columns = 1;
    paper.rotation = rotation;
    encoder = std::make_unique<ZPLEncoder>(paper, 1, 0);
    encoder->BeginLabel();
  }
  // Ends the label before taking the text, so it belongs after the last element.
  std::string Output() {
    encoder->EndLabel();
    std::string out;
    encoder->TakeOutput(out);
    return out;
  }
  KPaper paper;
  std::unique_ptr<ZPLEncoder> encoder;
};

// Reads the first downloaded graphic of a job. Without a download it returns a default Dots, so
// callers check ok before they decode.
encoders_test::Dots Graphic(const std::string& out) {
  const size_t at = out.find("~DGR:");
  return at == std::string::npos ? encoders_test::Dots{} : encoders_test::ReadZplDownload(out.substr(at));
}

// Neither page nor element is turned, so the symbol goes out as ^BQ. The caret in the data must be
// sent as _5E, its hex code, since a bare one would start a new command.
TEST(ZplSymbols, UnturnedQrIsNativeWithEscapedData) {
  Job job(0);
  job.encoder->EncodeBarcode2D(*QrSymbol(u"A^B", 0));
  const std::string out = job.Output();
  EXPECT_NE(out.find("^FO50,60^BQN,2,4,M^FH_^FDMA,A_5EB^FS\r\n"), std::string::npos) << out;
  EXPECT_EQ(out.find("~DGR"), std::string::npos);
}

// Covers both kinds of element on a turned page: empty text must leave not even a ^FO behind.
TEST(ZplSymbols, EmptySymbolsAreLeftOut) {
  Job job(90);
  job.encoder->EncodeBarcode(*Code128(u"", 0));
  job.encoder->EncodeBarcode2D(*QrSymbol(u"", 0));
  EXPECT_EQ(job.Output().find("^FO"), std::string::npos);
}

TEST(ZplSymbols, NativeSymbolsOnlyWhatTheSymbolHoldsWithinRange) {
  // 8000 digits exceed what any of the three symbologies can hold; QR Code, the roomiest, stops at
  // 7089.
  const std::u16string tooLong(8000, u'7');
  for (const char* kind : {"QR Code", "PDF 417", "Data Matrix"}) {
    Job job(0);
    job.encoder->EncodeBarcode2D(*Symbol2D(kind, tooLong, 0, 500, 600, 4));
    const std::string out = job.Output();
    EXPECT_EQ(out.find("^FD"), std::string::npos) << kind;  // refused, as the drawing draws nothing
    EXPECT_EQ(out.find("~DGR"), std::string::npos) << kind;
  }
  // A QR module above 10 and a PDF417 module width above 10 are outside ^BQ and ^BY: a graphic.
  for (const char* kind : {"QR Code", "PDF 417"}) {
    Job job(0);
    // 11 is the first module size past the native range, so the same short text that would fit ^BQ
    // has to arrive as a download.
    job.encoder->EncodeBarcode2D(*Symbol2D(kind, u"HIGH-RES", 0, 500, 600, 11));
    const std::string out = job.Output();
    EXPECT_EQ(out.find("^FD"), std::string::npos) << kind;
    EXPECT_NE(out.find("~DGR"), std::string::npos) << kind;
  }
  // The other side of the limit: 10 is still sent natively.
  Job ten(0);
  ten.encoder->EncodeBarcode2D(*Symbol2D("QR Code", u"TEN", 0, 500, 600, 10));
  EXPECT_NE(ten.Output().find("^BQN,2,10,"), std::string::npos);
}

TEST(ZplSymbols, ControlBytesInNativeDataAreFieldHex) {
  Job job(0);
  // The explicit length of 6 keeps the zero byte and the C after it; built from the bare literal,
  // the string would stop at the B.
  job.encoder->EncodeBarcode2D(*QrSymbol(std::u16string(u"A\r\nB\0C", 6), 0));
  const std::string out = job.Output();
  EXPECT_NE(out.find("^FH_^FDMA,A_0D_0AB_00C^FS\r\n"), std::string::npos) << out;
}


// On the unturned page the data is read from the ^FD field, on the turned pages by decoding the
// graphic. Both must give back the CR LF and the lone LF unchanged, so a reader sees the same text
// whichever way the label was sent.
TEST(ZplSymbols, LineBreaksInDataReadTheSameOnEveryPageRotation) {
  const std::u16string text = u"LINE 1\r\nLINE 2\nEND";
  Job native(0);
  native.encoder->EncodeBarcode2D(*QrSymbol(text, 0, 3000, 2500));
  const std::string nativeOut = native.Output();
  ASSERT_NE(nativeOut.find("^BQN"), std::string::npos);
  EXPECT_EQ(FieldData(nativeOut), "MA,LINE 1\r\nLINE 2\nEND");
  for (int page : {90, 180, 270}) {
    Job turned(page);
    turned.encoder->EncodeBarcode2D(*QrSymbol(text, 0, 3000, 2500));
    const encoders_test::Dots dots = Graphic(turned.Output());
    ASSERT_TRUE(dots.ok) << page;
    EXPECT_EQ(encoders_test::ReadSymbol(dots, ZXing::BarcodeFormat::QRCode), "LINE 1\r\nLINE 2\nEND") << page;
  }
}

TEST(ZplSymbols, BarcodeGraphicDecodes) {
  // Each pair is the page rotation, then the element's own. They cover no turn, each kind of turn
  // alone and both together, and even the unturned barcode is expected as a graphic.
  for (const auto& [page, element] : {std::pair{0, 0}, std::pair{90, 0}, std::pair{0, 90}, std::pair{270, 180}}) {
    Job job(page);
    job.encoder->EncodeBarcode(*Code128(u"ZPL-0042", element));
    const encoders_test::Dots dots = Graphic(job.Output());
    ASSERT_TRUE(dots.ok) << page << " " << element;
    EXPECT_EQ(encoders_test::ReadSymbol(dots, ZXing::BarcodeFormat::Code128), "ZPL-0042") << page << " " << element;
  }
}

TEST(ZplSymbols, TurnedQrIsAGraphicThatDecodes) {
  // Either turn alone is enough to rule out the native command. The Chinese text also checks that
  // characters outside ASCII survive the way through the graphic.
  for (const auto& [page, element] : {std::pair{0, 90}, std::pair{90, 0}}) {
    Job job(page);
    job.encoder->EncodeBarcode2D(*QrSymbol(u"标签 QR-7", element, 3000, 2500));
    const std::string out = job.Output();
    EXPECT_EQ(out.find("^BQN"), std::string::npos);
    const encoders_test::Dots dots = Graphic(out);
    ASSERT_TRUE(dots.ok) << page << " " << element;
    EXPECT_EQ(encoders_test::ReadSymbol(dots, ZXing::BarcodeFormat::QRCode), "标签 QR-7") << page << " " << element;
  }
}


}  // namespace
