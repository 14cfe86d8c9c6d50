// Barcode elements from a template: the loader builds them with their texts, and each print record
// binds the text to encode and the human-readable line.

#include "engine/binding/barcode_binding.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/context/lfx_context.h"
#include "label/barcode/k_barcode.h"
#include "tests/engine/lfx_test_helpers.h"
#include "tests/engine/test_json.h"
#include "tests/support/lfx_builder.h"
#include "tests/support/linear_reader.h"

namespace {

using kest::test::LfxRecord;
using kest::test::LfxTemplate;
using orvane::BindBarcode;
using orvane::BindRoute;
using orvane::KBarcode;
using orvane::testing::Parse;
namespace code = kest::test::lfx_code;

// {"datasource": name, "value": constant} items of a kind-1 rule.
std::string Piece(const std::string& datasource, const std::string& value) {
  // A piece with an empty datasource contributes its constant, and one with a datasource
  // contributes that record member. Neither argument is escaped.
  return R"({"datasource":")" + datasource + R"(","value":")" + value +
         R"(","valueExt":false,"formatType":0,"format":""})";
}

// The 3 at offset 28 is the module width in template dots, which loading scales to the printer's
// resolution. Tests that use a content rule set byte 10 themselves.
LfxRecord BarcodeRecord(const std::string& symbology, const std::string& dataSource) {
  LfxRecord r = LfxRecord::Make(code::kBarcode);
  r.Box(254, 254, 5080, 1270).Symbology(symbology).DataSource(dataSource);
  r.I32(28, 3).I32(32, 1016).U8(8, 2).U8(9, 2);
  return r;
}

// A load error is recorded without ending the test, since a function with a return value can't use
// the fatal macros.
std::unique_ptr<orvane::LFXContext> Load(const LfxTemplate& t, int32_t dpi) {
  auto context = std::make_unique<orvane::LFXContext>();
  EXPECT_EQ(kest::test::LoadCopy(*context, t.Build(), dpi), 0);
  return context;
}

// The element stays in the context's list, so the reference is valid only as long as the context
// lives.
KBarcode& BarcodeAt(orvane::LFXContext& context, size_t index) {
  auto* barcode = dynamic_cast<KBarcode*>(context.elements.at(index).get());
  EXPECT_NE(barcode, nullptr);
  return *barcode;
}

TEST(BarcodeLoading, TheLoaderBuildsBarcodesWithTheirTexts) {
  const std::string rules = "[" + Piece("", "No.") + "]";
  LfxTemplate t;
  t.Dpi(300);
  t.Add(BarcodeRecord("Code 128", "code").Tails({"DEFAULT-1", rules}).U8(10, 1));
  // This record carries the same rules as the first one. Only its data source differs, and that
  // alone makes the loader drop them.
  t.Add(BarcodeRecord("Code 128", "$打印份数$").Tails({"7", rules}).U8(10, 1));
  auto context = Load(t, 203);
  ASSERT_EQ(context->elements.size(), 2u);
  KBarcode& first = BarcodeAt(*context, 0);
  EXPECT_EQ(first.GetKind(), 7);
  EXPECT_EQ(first.text, u"DEFAULT-1");
  EXPECT_EQ(first.defaultText, u"DEFAULT-1");
  // The loaded rules are wide text and the source is narrow. The rules are plain ASCII, so equal
  // lengths are enough to show that nothing was cut.
  EXPECT_EQ(first.contentRules.size(), rules.size());
  // 3 * 203 / 300 is 2.03, so the bars become 2 dots wide.
  EXPECT_EQ(first.moduleWidth, 2) << "3 dots at the template's 300 dpi";
  EXPECT_EQ(first.xDots, 20);
  KBarcode& copies = BarcodeAt(*context, 1);
  EXPECT_EQ(copies.text, u"7");
  EXPECT_TRUE(copies.contentRules.empty()) << "a copy variable takes no content rule";
}

// One binding and its outcome. The text of a case that doesn't print is compared only when it is
// not empty, so an empty text there means "not checked". The display text is compared in every
// case.
struct BindCase {
  const char* name;
  std::string dataSource;
  std::string rules;  // kind 1 when not empty
  std::string record;
  bool printDefault;
  BindRoute route;
  bool prints;
  std::u16string text;
  std::u16string display;
};

TEST(BarcodeBinding, TextFromTheRulesTheMemberOrTheTemplate) {
  // The rule joins a constant and a member: with id 7 it gives "SN-7". It wins over the data
  // source, since the record in that case also has "code":"X", which is not used.
  const std::string rules = "[" + Piece("", "SN-") + "," + Piece("id", "") + "]";
  // The route matters for an empty member when defaults are on: the command route leaves the
  // barcode out, while drawing falls back to "DEF". A missing member without defaults is left out
  // on both routes. A record that is no object gives a rule nothing to read, so the default prints
  // only when it is allowed.
  const BindCase cases[] = {
      {"member", "code", "", R"({"code":"ABC-1"})", false, BindRoute::kCommands, true, u"ABC-1", u""},
      {"number member", "code", "", R"({"code":42})", false, BindRoute::kCommands, true, u"42", u""},
      {"missing member", "code", "", R"({"other":1})", false, BindRoute::kCommands, false, u"DEF", u""},
      {"missing member, defaults", "code", "", R"({"other":1})", true, BindRoute::kCommands, true, u"DEF", u""},
      {"empty member", "code", "", R"({"code":""})", true, BindRoute::kCommands, false, u"", u""},
      {"empty member drawn", "code", "", R"({"code":""})", true, BindRoute::kDrawing, true, u"DEF", u""},
      {"missing member drawn", "code", "", R"({})", false, BindRoute::kDrawing, false, u"", u""},
      {"rule", "code", rules, R"({"id":7,"code":"X"})", false, BindRoute::kCommands, true, u"SN-7",
       u"SN-7"},
      {"rule of no object", "code", rules, "[1]", false, BindRoute::kCommands, false, u"", u""},
      {"rule of no object, defaults", "", rules, "[1]", true, BindRoute::kCommands, true, u"DEF", u""},
      {"fixed text", "", "", R"({"code":"X"})", false, BindRoute::kCommands, true, u"DEF", u""},
  };
  // Every case loads its own context, because binding changes the element and would carry one
  // case's text into the next.
  for (const BindCase& c : cases) {
    SCOPED_TRACE(c.name);
    LfxTemplate t;
    LfxRecord r = BarcodeRecord("Code 128", c.dataSource);
    if (!c.rules.empty()) r.U8(10, 1);
    t.Add(r.Tails({"DEF", c.rules}));
    auto context = Load(t, 203);
    ASSERT_EQ(context->elements.size(), 1u);
    KBarcode& barcode = BarcodeAt(*context, 0);
    // The old value must be gone even when binding refuses the record. Only the rule case puts a
    // display text in its place.
    barcode.displayText = u"stale";
    EXPECT_EQ(BindBarcode(barcode, nullptr, Parse(c.record), c.printDefault, c.route), c.prints);
    if (c.prints || !c.text.empty()) {
      EXPECT_EQ(barcode.text, c.text);
    }
    EXPECT_EQ(barcode.displayText, c.display);
  }
}

// Defaults are allowed in both calls, yet the letter in the first text makes binding refuse it:
// the default stands in for a missing value, not for one that the symbology can't encode.
TEST(BarcodeBinding, TextsTheSymbologyRefusesLeaveTheElementOut) {
  LfxTemplate t;
  t.Add(BarcodeRecord("EAN 13", "ean").Tails({"400638133393", ""}));
  auto context = Load(t, 203);
  KBarcode& barcode = BarcodeAt(*context, 0);
  EXPECT_FALSE(BindBarcode(barcode, nullptr, Parse(R"({"ean":"40063813339A"})"), true, BindRoute::kCommands));
  // Twelve digits are enough, as the check digit is added when the symbol is drawn. The weighted
  // sum with factors 1 and 3 is 96, so the digit is 4, and the reader below returns all thirteen.
  EXPECT_TRUE(BindBarcode(barcode, nullptr, Parse(R"({"ean":"978020137962"})"), true, BindRoute::kCommands));
  kest::gfx::Point offset;
  const kest::gfx::Bitmap bitmap = barcode.CreateBitmap(offset);
  ASSERT_FALSE(bitmap.IsNull());
  // The white margin, 30 pixels left and right and 10 above and below, gives the reader the quiet
  // zone it needs beside the outer bars.
  kest::gfx::Bitmap framed(bitmap.Width() + 60, bitmap.Height() + 20);
  framed.Fill(kest::gfx::kOpaqueWhite);
  for (int y = 0; y < bitmap.Height(); ++y)
    for (int x = 0; x < bitmap.Width(); ++x) framed.SetPixel(x + 30, y + 10, bitmap.GetPixel(x, y));
  const LinearReading reading = ReadLinear(framed, LinearFormat::Ean13);
  ASSERT_TRUE(reading.valid);
  EXPECT_EQ(reading.text, "9780201379624");
}

}  // namespace
