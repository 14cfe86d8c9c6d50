/*
 * Checks how a text element gets the text it prints from one JSON record, on the command route and
 * on the drawing route. BoundText builds a KLabel from record bytes and template texts, Bind runs
 * BindTextElement on it and hands back the verdict together with the label's displayText, and the
 * tests compare both. Binding works on the label in place, so a second call on the same label
 * starts from the text the first one left.
 */
#include "engine/binding/text_binding.h"

#include <gtest/gtest.h>

#include <memory>

#include "label/data/lua_data_map.h"
#include "label/text/k_label.h"
#include "tests/engine/fake_data_store.h"
#include "tests/engine/test_json.h"
#include "tests/support/lfx_builder.h"

namespace orvane {
namespace {

using orvane::testing::Parse;

// The offset must match the place where KLabel reads the format type in a text record.
constexpr size_t kFormatTypeOffset = 9;

// The two texts are not part of the record bytes: SetTemplateTexts adds them after construction.
// With formatType 0 the format text is ignored and the data-source name binds.
std::unique_ptr<KLabel> BoundText(const std::string& dataSource, const std::u16string& defaultText,
                                  const std::u16string& formatText = u"", uint8_t formatType = 0) {
  const std::vector<uint8_t> bytes = kest::test::LfxRecord::Make(kest::test::lfx_code::kText)
                                         .DataSource(dataSource)
                                         .U8(kFormatTypeOffset, formatType)
                                         .Bytes();
  auto label = std::make_unique<KLabel>(203, bytes.data(), bytes.size());
  label->SetTemplateTexts(defaultText, formatText);
  return label;
}

struct Outcome {
  bool prints;
  std::u16string text;
};

// The text is returned even when the element does not print, so that a test can see what a refused
// binding leaves behind. The store is null here; a test that needs one calls BindTextElement
// itself.
Outcome Bind(KLabel& label, bool printDefault, const std::string& record, BindRoute route) {
  const bool prints = BindTextElement(label, nullptr, printDefault, Parse(record), route);
  return Outcome{prints, label.displayText};
}

TEST(TextBinding, MemberByNameOnBothRoutes) {
  struct Case {
    const char* record;
    bool printDefault;
    BindRoute route;
    bool prints;
    std::u16string text;
  };
  const Case cases[] = {
      {R"({"name":"A"})", false, BindRoute::kCommands, true, u"A"},
      {R"({"name":5})", false, BindRoute::kCommands, true, u"5"},
      {R"({"name":1.5})", false, BindRoute::kDrawing, true, u"1.5"},
      {"{}", false, BindRoute::kCommands, false, u"default"},  // left out, text as it was
      {"{}", true, BindRoute::kCommands, true, u"default"},
      {R"({"name":null})", true, BindRoute::kCommands, true, u"default"},
      {"[1]", true, BindRoute::kCommands, true, u"default"},
      // A member holding the empty text: left out by the command route, default when drawing.
      {R"({"name":""})", true, BindRoute::kCommands, false, u""},
      {R"({"name":""})", true, BindRoute::kDrawing, true, u"default"},
      {R"({"name":""})", false, BindRoute::kDrawing, false, u""},
      {"{}", false, BindRoute::kDrawing, false, u""},
      {"{}", true, BindRoute::kDrawing, true, u"default"},
  };
  for (const Case& c : cases) {
    // Each row needs a fresh label: binding changes displayText, and the row that is left out
    // expects the template's default to be still there.
    auto label = BoundText("name", u"default");
    const Outcome outcome = Bind(*label, c.printDefault, c.record, c.route);
    EXPECT_EQ(outcome.prints, c.prints) << c.record << " " << c.printDefault;
    EXPECT_EQ(outcome.text, c.text) << c.record << " " << c.printDefault;
  }
}

// An element without a data source prints its own text even with printDefault off, and a record
// member that happens to be called like the text is not taken. With no text either, it does not
// print even with printDefault on.
TEST(TextBinding, FixedTextStays) {
  auto label = BoundText("", u"fixed");
  EXPECT_TRUE(Bind(*label, false, R"({"fixed":"x"})", BindRoute::kCommands).prints);
  EXPECT_EQ(label->displayText, u"fixed");
  auto empty = BoundText("", u"");
  EXPECT_FALSE(Bind(*empty, true, "{}", BindRoute::kDrawing).prints);
}

TEST(TextBinding, FormatTextIsEvaluated) {
  // Two pieces joined in list order: the constant "No. " and the member id, so that id 7 gives
  // "No. 7".
  const std::u16string rules =
      uR"([{"datasource":"","value":"No. ","valueExt":false,"formatType":0,"format":""},)"
      uR"({"datasource":"id","value":"","valueExt":false,"formatType":0,"format":""}])";
  auto label = BoundText("id", u"default", rules, 1);
  EXPECT_TRUE(Bind(*label, false, R"({"id":"7"})", BindRoute::kCommands).prints);
  EXPECT_EQ(label->displayText, u"No. 7");
  // The evaluation fails for a record that is no object.
  EXPECT_FALSE(Bind(*label, false, "[1]", BindRoute::kCommands).prints);
  // The failed evaluation kept the text of the earlier binding. The drawing call below runs on the
  // same label and replaces that text with the default.
  EXPECT_EQ(label->displayText, u"No. 7");
  const Outcome fallback = Bind(*label, true, "[1]", BindRoute::kDrawing);
  EXPECT_TRUE(fallback.prints);
  EXPECT_EQ(fallback.text, u"default");

  // Without a format type the data-source name binds instead.
  auto untyped = BoundText("id", u"default", rules, 0);
  EXPECT_EQ(Bind(*untyped, false, R"({"id":"7"})", BindRoute::kCommands).text, u"7");
}

TEST(TextBinding, SharedStoreIsUsed) {
  // The label script reads a value an earlier element of the same call left in the store.
  const std::u16string rules =
      uR"([{"datasource":"n","value":"","valueExt":false,"formatType":1,)"
      uR"("format":"{\"lua\":\"function format(r) return tostring(kest_data_get('k')) end\"}"}])";
  // The script never looks at its record, so the member's value "1" is replaced by whatever the
  // store holds under k.
  auto label = BoundText("n", u"", rules, 1);
  orvane::testing::FakeDataStore store;
  store.values["k"] = "kept";
  EXPECT_TRUE(BindTextElement(*label, &store, false, Parse(R"({"n":"1"})"), BindRoute::kCommands));
  EXPECT_EQ(label->displayText, u"kept");
  // Without a store each evaluation starts from a fresh one.
  EXPECT_TRUE(BindTextElement(*label, nullptr, false, Parse(R"({"n":"1"})"), BindRoute::kCommands));
  EXPECT_NE(label->displayText, u"kept");
}

TEST(TextBinding, OverLongTextsAreCutToTheElementBound) {
  const std::string tenMillion(10'000'000, 'x');
  // Each emoji is two UTF-16 units, so 250,000 of them make 500,000 units, more than the element
  // bound.
  std::string emoji;
  for (int i = 0; i < 250'000; ++i) emoji += "\xF0\x9F\x98\x80";  // U+1F600, a surrogate pair each
  const std::u16string rules =
      uR"([{"datasource":"t","value":"","valueExt":false,"formatType":1,"format":"{\"caseType\":1}"}])";
  for (const auto route : {BindRoute::kCommands, BindRoute::kDrawing}) {
    auto member = BoundText("t", u"");
    EXPECT_TRUE(Bind(*member, false, R"({"t":")" + tenMillion + R"("})", route).prints);
    EXPECT_EQ(member->displayText, std::u16string(kMaxElementTextLength, u'x'));

    auto pairs = BoundText("t", u"");
    EXPECT_TRUE(Bind(*pairs, false, R"({"t":")" + emoji + R"("})", route).prints);
    ASSERT_EQ(pairs->displayText.size(), kMaxElementTextLength);  // an even count: pairs whole
    EXPECT_EQ(pairs->displayText.substr(kMaxElementTextLength - 2), u"\U0001F600");

    // The leading "a" shifts each pair to an odd index, so the even bound would fall between the
    // two halves of a pair. The cut goes one unit lower, and the last unit is 0xDE00, the second
    // half of U+1F600.
    auto odd = BoundText("t", u"");
    EXPECT_TRUE(Bind(*odd, false, R"({"t":"a)" + emoji + R"("})", route).prints);
    EXPECT_EQ(odd->displayText.size(), kMaxElementTextLength - 1);  // the pair at the end stays out
    EXPECT_EQ(odd->displayText.back(), 0xDE00);

    // The capital X shows that the format rule ran and that its result is bounded as well.
    auto formatted = BoundText("t", u"", rules, 1);
    EXPECT_TRUE(Bind(*formatted, false, R"({"t":")" + tenMillion + R"("})", route).prints);
    EXPECT_EQ(formatted->displayText, std::u16string(kMaxElementTextLength, u'X'));
  }
  auto fixed = BoundText("", std::u16string(kMaxElementTextLength + 5, u'f'));
  EXPECT_TRUE(Bind(*fixed, false, "{}", BindRoute::kCommands).prints);
  EXPECT_EQ(fixed->displayText.size(), kMaxElementTextLength);
}

}  // namespace
}  // namespace orvane
