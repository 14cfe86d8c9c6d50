/*
 * Builds the sheets and elements that the encoder tests feed to line-oriented encoders, and checks
 * what comes out. Element lengths arrive in dots, are packed into a template record at fixed
 * offsets and pass through the real constructors, so tests exercise record parsing as well as
 * encoding. Gbk and CommandsBetween work on the output side, giving expected field bytes and
 * stripping the fixed header and trailer.
 */
#include "tests/encoders/line_language_fixtures.h"

#include <gtest/gtest.h>
#include <iconv.h>

#include <array>
#include <cerrno>
#include <vector>

#include "tests/support/lfx_builder.h"

namespace encoders_test {

using kest::test::LfxRecord;
namespace code = kest::test::lfx_code;

namespace {

std::array<uint8_t, orvane::KBarcode::kPageRecordSize> PageRecord() {
  std::array<uint8_t, orvane::KBarcode::kPageRecordSize> page{};
  // The resolution is stored low byte first: 254 becomes 0xFE, 0x00.
  page[40] = kFixtureDpi & 0xFF;
  page[41] = kFixtureDpi >> 8;
  return page;
}

}  // namespace

void SetSheet(orvane::KPaper& paper, int32_t width, int32_t height, int32_t rotation, int32_t dpi) {
  paper.cellWidthDots = paper.cellWidth = width;
  paper.cellHeightDots = paper.cellHeight = height;
  paper.rows = paper.columns = 1;
  paper.rotation = rotation;
  // Both resolutions get the same value, so a test that needs them to differ must overwrite
  // templateDpi after this call.
  paper.dpi = paper.templateDpi = dpi;
}

std::unique_ptr<orvane::KLabel> MakeText(const TextSetup& s) {
  kest::test::LfxFont font;
  font.height = s.fontHeight * 10;
  font.weight = s.bold ? 700 : 400;
  font.underline = s.underline ? 1 : 0;
  LfxRecord r = LfxRecord::Make(code::kText);
  // Record lengths are ten times the dots: x = 10 is stored as 100 and comes back as dot 10 at 254
  // dpi.
  r.Box(s.x * 10, s.y * 10, 3000, 600).Rotation(s.rotation).Font(font);
  r.U8(1, s.inverse).U8(2, s.autoSize).U8(3, s.singleLine).U8(7, s.fitToWidth);
  r.I32(36, -1);
  const std::vector<uint8_t> record = r.Bytes();
  auto label = std::make_unique<orvane::KLabel>(kFixtureDpi, record.data(), record.size());
  label->SetTemplateTexts(s.text, u"");
  return label;
}

std::unique_ptr<orvane::KBarcode> MakeBarcode(const BarcodeSetup& s) {
  kest::test::LfxFont font;
  font.height = 240;
  LfxRecord r = LfxRecord::Make(code::kBarcode);
  r.Box(s.x * 10, s.y * 10, 3000, 1200).Rotation(s.rotation).Font(font).Symbology(s.symbology);
  r.U8(3, s.graphicOnly).U8(8, uint8_t(s.textPosition)).U8(9, uint8_t(s.alignment));
  r.I32(28, s.module).I32(32, s.barHeight * 10).I32(52, 0).I32(56, -1).I32(60, 200).F32(64, s.ratio);
  const std::vector<uint8_t> record = r.Bytes();
  const auto page = PageRecord();
  auto barcode = std::make_unique<orvane::KBarcode>(kFixtureDpi, page.data(), page.size(), record.data(), record.size());
  // The data is assigned after construction instead of being packed into the record.
  barcode->text = s.text;
  return barcode;
}

std::unique_ptr<orvane::KBarcode2D> MakeSymbol(const SymbolSetup& s) {
  LfxRecord r = LfxRecord::Make(code::kBarcode2D);
  r.Box(s.x * 10, s.y * 10, 2000, 2000).Rotation(s.rotation).Symbology(s.kind);
  r.U8(1, s.graphicOnly);
  r.I32(32, s.module).I32(36, s.moduleHeight).I32(48, 0).I32(52, -1).I32(56, 160).I32(60, 1).I32(68, -1);
  const std::vector<uint8_t> record = r.Bytes();
  const auto page = PageRecord();
  auto symbol =
      std::make_unique<orvane::KBarcode2D>(kFixtureDpi, page.data(), page.size(), record.data(), record.size());
  symbol->text = s.text;
  return symbol;
}

std::string Gbk(const std::string& utf8) {
  iconv_t cd = iconv_open("GBK", "UTF-8");
  std::string out;
  if (cd == reinterpret_cast<iconv_t>(-1)) return out;
  std::vector<char> in(utf8.begin(), utf8.end());
  char* src = in.data();
  size_t left = in.size();
  while (left > 0) {
    char buffer[64];
    char* dst = buffer;
    size_t room = sizeof buffer;
    const size_t rc = iconv(cd, &src, &left, &dst, &room);
    out.append(buffer, sizeof buffer - room);
    // An unmappable character stops iconv at its first byte. Stepping over the continuation bytes
    // turns a three-byte character into one '?', not three.
    if (rc == static_cast<size_t>(-1) && errno == EILSEQ) {
      // Skip one UTF-8 character.
      size_t n = 1;
      while (n < left && (static_cast<unsigned char>(src[n]) & 0xC0) == 0x80) ++n;
      src += n;
      left -= n;
      out.push_back('?');
    } else if (rc == static_cast<size_t>(-1) && errno != E2BIG) {
      break;
    }
  }
  iconv_close(cd);
  return out;
}

std::string CommandsBetween(const std::string& out, const std::string& header, const std::string& trailer) {
  // With position 0, rfind matches only at the very start.
  EXPECT_EQ(out.rfind(header, 0), 0u) << out;
  EXPECT_EQ(out.substr(out.size() - trailer.size()), trailer);
  return out.substr(header.size(), out.size() - header.size() - trailer.size());
}

}  // namespace encoders_test
