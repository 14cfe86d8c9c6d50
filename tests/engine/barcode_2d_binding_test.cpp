// 2D symbols from a template: the loader builds them with their texts and logo, and each print
// record binds the data, GS1 lists with GS separators.

#include "engine/binding/barcode_2d_binding.h"

#include <gtest/gtest.h>

#include <string>

#include "common/text/text_convert.h"
#include "engine/context/lfx_context.h"
#include "label/barcode/k_barcode_2d.h"
#include "platform/gfx/image_codec.h"
#include "tests/engine/lfx_test_helpers.h"
#include "tests/engine/test_json.h"
#include "tests/support/lfx_builder.h"
#include "tests/support/matrix_reader.h"

namespace {

using kest::test::LfxRecord;
using kest::test::LfxTemplate;
using orvane::BindBarcode2D;
using orvane::BindRoute;
using orvane::KBarcode2D;
using orvane::testing::Parse;
namespace code = kest::test::lfx_code;

// The box is in hundredths of a millimetre: 254 is a tenth of an inch, so at 203 dpi it lands on
// dot 20 (20.3 rounded). The loading test checks that as xDots.
LfxRecord SymbolRecord(const std::string& symbology, const std::string& dataSource) {
  LfxRecord r = LfxRecord::Make(code::kBarcode2D);
  r.Box(254, 254, 2540, 2540).Symbology(symbology).DataSource(dataSource);
  r.I32(32, 6).I32(36, 6).I32(60, 1).I32(68, -1);
  return r;
}

// The 16-pixel side is what the loading test looks for in the loaded logo. A failed encoding is
// reported, and the string is still returned.
std::string PicturePng() {
  kest::gfx::Bitmap picture(16, 16, kest::gfx::PixelFormat::Rgb24);
  picture.Fill(0xFF00FF00u);
  std::string png;
  EXPECT_TRUE(kest::gfx::EncodeImage(picture, "image/png", png));
  return png;
}

// EXPECT is used because the fatal ASSERT macros need a function that returns void. The test
// therefore goes on after a failed load and meets the context as the loader left it.
std::unique_ptr<orvane::LFXContext> Load(const LfxTemplate& t, int32_t dpi) {
  auto context = std::make_unique<orvane::LFXContext>();
  EXPECT_EQ(kest::test::LoadCopy(*context, t.Build(), dpi), 0);
  return context;
}

// The reference points into an element held by the context, so the context has to outlive it. The
// cast also proves that the loader chose the 2D class for the record.
KBarcode2D& SymbolAt(orvane::LFXContext& context, size_t index) {
  auto* symbol = dynamic_cast<KBarcode2D*>(context.elements.at(index).get());
  EXPECT_NE(symbol, nullptr);
  return *symbol;
}

// Both arguments are pasted into the JSON unescaped, so they must hold no quote or backslash. The
// datasource names the record member that supplies the value behind the code.
std::string GsCode(const std::string& code, const std::string& datasource) {
  return R"({"code":")" + code + R"(","value":"","datasource":")" + datasource + R"(","formatType":0,"format":""})";
}

TEST(Barcode2DLoading, TheLoaderBuildsSymbolsWithTextsAndLogo) {
  const std::string rules = "[]";
  LfxTemplate t;
  t.Dpi(300);
  // Tails takes the default text, the content rules and the logo bytes, in that order.
  t.Add(SymbolRecord("QR Code", "code").Tails({"默认 DEFAULT", rules, PicturePng()}).U8(9, 1));
  // The logo bytes are no image. Loading still succeeds, and the element just ends up without a
  // logo.
  t.Add(SymbolRecord("Data Matrix", "$流水份数$").Tails({"3", rules, "broken picture"}).U8(9, 1));
  t.Add(SymbolRecord("PDF 417", "").Tails({"PDF", "", ""}));
  auto context = Load(t, 203);
  ASSERT_EQ(context->elements.size(), 3u);
  KBarcode2D& first = SymbolAt(*context, 0);
  EXPECT_EQ(first.GetKind(), 8);
  EXPECT_EQ(first.text, u"默认 DEFAULT");
  EXPECT_EQ(first.defaultText, u"默认 DEFAULT");
  EXPECT_EQ(first.contentRules, u"[]");
  // 6 * 203 / 300 is 4.06, which gives 4 dots.
  EXPECT_EQ(first.moduleWidth, 4) << "MulDiv(6, 203, 300)";
  EXPECT_EQ(first.xDots, 20);
  ASSERT_TRUE(first.HasLogo());
  EXPECT_EQ(first.logo.Width(), 16);
  KBarcode2D& copies = SymbolAt(*context, 1);
  EXPECT_EQ(copies.text, u"3");
  EXPECT_TRUE(copies.contentRules.empty()) << "a copy variable takes no content rule";
  EXPECT_FALSE(copies.HasLogo());
  EXPECT_EQ(SymbolAt(*context, 2).symbology, u"PDF 417");
  EXPECT_FALSE(SymbolAt(*context, 2).HasLogo());
}

// The calls share one symbol and each changes it in place, so the order matters: the default text
// expected near the end replaces the one bound first.
TEST(Barcode2DBinding, MembersAnyTextAndTheDefaults) {
  LfxTemplate t;
  t.Add(SymbolRecord("QR Code", "code").Tails({"DEF", "", ""}));
  auto context = Load(t, 203);
  KBarcode2D& symbol = SymbolAt(*context, 0);
  // A left-over value shows that binding clears the display text and doesn't merely leave it
  // alone.
  symbol.displayText = u"stale";
  EXPECT_TRUE(BindBarcode2D(symbol, nullptr, Parse(R"({"code":"任意文字 any text ✓"})"), false, BindRoute::kCommands));
  EXPECT_EQ(symbol.text, u"任意文字 any text ✓") << "no symbology check for 2D symbols";
  EXPECT_TRUE(symbol.displayText.empty());
  // A missing member leaves the symbol out unless defaults are asked for. With them, the next call
  // binds the template's "DEF".
  EXPECT_FALSE(BindBarcode2D(symbol, nullptr, Parse(R"({"other":1})"), false, BindRoute::kCommands));
  EXPECT_TRUE(BindBarcode2D(symbol, nullptr, Parse(R"({"other":1})"), true, BindRoute::kCommands));
  EXPECT_EQ(symbol.text, u"DEF");
  EXPECT_FALSE(BindBarcode2D(symbol, nullptr, Parse(R"({"code":""})"), false, BindRoute::kCommands));
}

TEST(Barcode2DBinding, Gs1ListsCarryGroupSeparatorsIntoTheSymbol) {
  const std::string rules = "[" + GsCode("01", "gtin") + "," + GsCode("10", "lot") + "," + GsCode("21", "sn") + "]";
  LfxTemplate t;
  // Byte 9 holds 2 for this list of codes, where the loading test has 1. The empty data source
  // leaves the rules as the only source of the text.
  t.Add(SymbolRecord("QR Code", "").Tails({"DEF", rules, ""}).U8(9, 2));
  auto context = Load(t, 203);
  KBarcode2D& symbol = SymbolAt(*context, 0);
  const auto record = Parse(R"({"gtin":"09501101020917","lot":"ABC","sn":"42"})");
  ASSERT_TRUE(BindBarcode2D(symbol, nullptr, record, false, BindRoute::kCommands));
  // The text opens with a separator. The 14-digit gtin has a fixed length and needs none after it,
  // the lot "ABC" varies in length and gets one, and the serial number is last and gets none. The
  // literal is split because a hex escape would otherwise take the digits after it as part of its
  // own number.
  EXPECT_EQ(symbol.text,
            u"\x1D"
            u"0109501101020917"
            u"10ABC\x1D"
            u"2142");
  kest::gfx::Point offset;
  const kest::gfx::Bitmap bitmap = symbol.CreateBitmap(offset);
  ASSERT_FALSE(bitmap.IsNull());
  // Twenty white pixels on each side give the reader the quiet margin it needs to find the edges
  // of the symbol.
  kest::gfx::Bitmap framed(bitmap.Width() + 40, bitmap.Height() + 40);
  framed.Fill(kest::gfx::kOpaqueWhite);
  for (int y = 0; y < bitmap.Height(); ++y)
    for (int x = 0; x < bitmap.Width(); ++x) framed.SetPixel(x + 20, y + 20, bitmap.GetPixel(x, y));
  const MatrixReading reading = ReadMatrix(framed, MatrixFormat::Qr);
  ASSERT_TRUE(reading.valid);
  std::string expected;
  // The symbol holds UTF-16 and the reader returns bytes, so the bound text is converted before
  // the two are compared. This proves that the separators are really encoded in the printed
  // symbol.
  WideToUtf8(symbol.text, expected);
  EXPECT_EQ(reading.bytes, expected);
}

}  // namespace
