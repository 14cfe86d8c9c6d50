// Template and JSON data to the printer command bytes of one sheet.

#include <gtest/gtest.h>

#include <string>

#include "engine/context/lfx_context.h"
#include "tests/engine/print_test_helpers.h"

namespace {

using kest::test::FilledBox;
using kest::test::LfxRecord;
using kest::test::LfxTemplate;
using kest::test::Line;
using kest::test::Print;

// Output is matched against these bytes with rfind at position 0, which is a starts-with test. The
// array holds no zero byte before its end, so it can be passed as a C string.
constexpr char kZplStart[] = "\xEF\xBB\xBF\x10";

std::u16string Message(const orvane::LFXContext& context) { return context.message; }

// Each case runs in a fresh context, and its code must come back twice: as the return value and in
// context.status. A failed call neither touches the caller's string nor counts a page.
TEST(PrintCommands, EveryFailureHasItsCodeAndMessageAndLeavesTheOutput) {
  struct Case {
    const char* what;
    int32_t columns;
    bool withElement;
    bool withRfid;
    const char* language;
    const char* data;
    int32_t copies;
    int32_t status;
    const char16_t* message;
  };
  // The order of the checks is pinned too. The first case has both a bad copy count and bad JSON,
  // and -1 shows that the copies are judged before the data is parsed. The last three cases are
  // valid JSON of the wrong kind.
  const Case cases[] = {
      {"copies 0 before the data", 1, true, false, "ZPL", "not json", 0, -1, u"打印份数不正确"},
      {"negative copies", 1, true, false, "ZPL", "{}", -3, -1, u"打印份数不正确"},
      {"nothing to print", 1, false, false, "ZPL", "{}", 1, -2, u"没有打印元素"},
      {"not JSON", 1, true, false, "ZPL", "{\"a\":", 1, -3, u"JSON格式不正确"},
      {"a number on a sheet", 2, true, false, "ZPL", "5", 1, -4, u"打印数据必须的JSON对象或JSON对象数组"},
      {"an array on one label", 1, true, false, "ZPL", "[1, 2]", 1, -5, u"打印数据必须的JSON对象"},
      {"a text on one label", 1, true, false, "ZPL", "\"x\"", 1, -5, u"打印数据必须的JSON对象"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    LfxTemplate t;
    // The column count picks the rule for the data: two columns make a sheet, which takes an
    // object or an array (-4 otherwise), while one column is a single label, which takes an object
    // alone (-5 otherwise).
    t.Sheet(1, c.columns).Language(c.language);
    if (c.withElement) t.Add(Line(0, 0, 10, 0));
    orvane::LFXContext context;
    kest::test::LoadTemplate(context, t);
    std::string out = "kept";
    EXPECT_EQ(Print(context, c.data, out, c.copies), c.status);
    EXPECT_EQ(context.status, c.status);
    EXPECT_EQ(Message(context), c.message);
    EXPECT_EQ(out, "kept");
    EXPECT_EQ(context.pageCounter, 0);
  }
}

// Lower case, an empty name and an unknown name must all give the same ZPL framing as "ZPL"
// itself, so a template with an odd language still prints.
TEST(PrintCommands, CopiesReachTheTrailerAndTheLanguageNameDefaultsToZpl) {
  for (const char* language : {"ZPL", "zpl", "", "NoSuchPrinter"}) {
    SCOPED_TRACE(language);
    LfxTemplate t;
    t.Language(language).Add(Line(0, 0, 10, 0));
    orvane::LFXContext context;
    kest::test::LoadTemplate(context, t);
    // Leftovers of an earlier failure: a successful call has to reset both, not just leave them
    // alone.
    context.status = -9;
    context.message = u"old";
    for (int32_t copies : {1, 5}) {
      std::string out;
      ASSERT_EQ(Print(context, nullptr, out, copies), 0);
      EXPECT_EQ(context.status, 0);
      EXPECT_EQ(Message(context), u"");
      EXPECT_EQ(out.rfind(kZplStart, 0), 0u);
      const std::string trailer = "^PQ" + std::to_string(copies) + ",0,1,Y^XZ\r\n";
      // Checked first because the subtraction below is unsigned and would wrap around on an output
      // shorter than the trailer.
      ASSERT_GE(out.size(), trailer.size());
      EXPECT_EQ(out.substr(out.size() - trailer.size()), trailer);
    }
  }
}

// The counter goes up by one for each record placed in a cell, not for each sheet. Eight records
// on 3 x 2 cells count 6, as two find no cell, and two records count 2. Absent or empty data
// places nothing on a sheet, but a single label still prints once without data.
TEST(PrintCommands, RecordsFillTheCellsOfTheSheetAndCountPages) {
  struct Case {
    int32_t rows, columns;
    const char* data;
    int32_t pages;
  };
  for (const Case& c : {Case{3, 2, "[{}, {}, {}, {}, {}, {}, {}, {}]", 6}, Case{3, 2, "[{}, {}]", 2},
                        Case{3, 2, nullptr, 0}, Case{3, 2, "", 0}, Case{3, 2, "{}", 1}, Case{1, 2, "[1, 2]", 2},
                        Case{1, 1, nullptr, 1}, Case{1, 1, "{}", 1}}) {
    SCOPED_TRACE(c.data == nullptr ? "absent" : c.data);
    LfxTemplate t;
    t.Sheet(c.rows, c.columns).Add(Line(0, 0, 10, 0));
    orvane::LFXContext context;
    kest::test::LoadTemplate(context, t);
    std::string out;
    ASSERT_EQ(Print(context, c.data, out), 0);
    EXPECT_EQ(context.pageCounter, c.pages);
    ASSERT_EQ(Print(context, c.data, out), 0);
    EXPECT_EQ(context.pageCounter, 2 * c.pages);  // page numbers go on across calls
  }
}

// The tag takes its value from the call's data as one object. A missing member falls back to the
// template's text only with print-default on. An array gives no tag even if its record has the
// member, and a value that is not hexadecimal gives none either, default or not.
TEST(PrintCommands, TagDataIsWrittenOncePerCallFromTheWholeData) {
  LfxTemplate t;
  t.Sheet(1, 2).Rfid(R"({"mimeType": 1, "text": "0A0B", "type": 1, "dataSource": "epc"})");
  orvane::LFXContext context;
  kest::test::LoadTemplate(context, t);  // no elements: the tag alone is a label
  struct Case {
    const char* data;
    int32_t printDefault;
    const char* tag;  // null: no tag command
  };
  for (const Case& c : {Case{R"({"epc": "C0FFEE"})", 0, "C0FFEE"}, Case{"{}", 0, nullptr}, Case{"{}", 1, "0A0B"},
                        Case{R"([{"epc": "C0FFEE"}])", 1, nullptr}, Case{R"({"epc": "XYZ1"})", 1, nullptr}}) {
    SCOPED_TRACE(std::string(c.data) + " default " + std::to_string(c.printDefault));
    std::string out;
    ASSERT_EQ(Print(context, c.data, out, 1, c.printDefault), 0);
    const size_t write = out.find("^RFW,H,2,");
    if (c.tag == nullptr) {
      EXPECT_EQ(write, std::string::npos) << out;
      EXPECT_EQ(out.find("^RFW"), std::string::npos) << out;
    } else {
      ASSERT_NE(write, std::string::npos) << out;
      // The search starts at the write command, so a field that merely stands earlier in the
      // output cannot satisfy it.
      EXPECT_NE(out.find(std::string("^FD") + c.tag + "^FS", write), std::string::npos) << out;
    }
  }
}

}  // namespace

namespace {

using kest::test::LfxFont;

size_t Count(const std::string& text, const std::string& what) {
  size_t n = 0;
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

// Ten template units make one dot here: the gaps 80 and 160 are 8 dots between rows and 16 between
// columns, and the margins 100 and 200 are 10 and 20 dots.
TEST(PrintCommandsZpl, EachCellIsEncodedAtItsPlace) {
  // Cells of 300 x 200 dots, column gap 16, row gap 8, margins left 10 and top 20; a 2-dot line
  // from (0, 0) to (100, 0) of a cell becomes a box of height 0 one dot above it.
  LfxTemplate t;
  t.Cell(3000, 2000).Sheet(2, 2).Gaps(80, 160).Margins(100, 200, 0, 0).Add(Line(0, 0, 100, 0));
  orvane::LFXContext context;
  kest::test::LoadTemplate(context, t);
  std::string out;
  ASSERT_EQ(Print(context, "[{}, {}, {}, {}, {}]", out), 0);
  // The x places are 10 and 10 + 300 + 16 = 326; the y places are 20 - 1 = 19 and 19 + 200 + 8 =
  // 227. Records fill a row from left to right before the next row starts.
  const size_t c0 = out.find("^FO10,19^GB100,0,2^FS");
  const size_t c1 = out.find("^FO326,19^GB100,0,2^FS");
  const size_t c2 = out.find("^FO10,227^GB100,0,2^FS");
  const size_t c3 = out.find("^FO326,227^GB100,0,2^FS");
  // Checking the last place is enough: npos is the largest size_t, so once c3 is found, the rising
  // order below proves that the other three were found as well.
  ASSERT_NE(c3, std::string::npos) << out;
  EXPECT_LT(c0, c1);
  EXPECT_LT(c1, c2);
  EXPECT_LT(c2, c3);
  EXPECT_EQ(Count(out, "^GB"), 4u);  // the fifth record has no cell
  EXPECT_EQ(Count(out, "^XA"), 2u);  // one set-up block and one label for the whole sheet
  // The same string goes in again, and a count of 1 rather than 5 shows that a successful call
  // replaces its contents instead of appending.
  ASSERT_EQ(Print(context, "[{}]", out), 0);
  EXPECT_EQ(Count(out, "^GB"), 1u);
  ASSERT_EQ(Print(context, "{}", out), 0);
  EXPECT_NE(out.find("^FO10,19^GB100,0,2^FS"), std::string::npos) << out;  // an object fills cell 0
  ASSERT_EQ(Print(context, nullptr, out), 0);
  EXPECT_EQ(Count(out, "^GB"), 0u);  // no data: header and trailer only
}

// Margins of 300 and 400 units put the line at x 30 and y 40 - 1 = 39. Printing moves the element
// by the margins, so the test prints twice from one context.
TEST(PrintCommandsZpl, SingleLabelAtTheMargins) {
  LfxTemplate t;
  t.Margins(300, 400, 0, 0).Add(Line(0, 0, 100, 0));
  orvane::LFXContext context;
  kest::test::LoadTemplate(context, t);
  std::string out;
  ASSERT_EQ(Print(context, R"({"x": 1})", out), 0);
  EXPECT_NE(out.find("^FO30,39^GB100,0,2^FS"), std::string::npos) << out;
  // The element is back at its template place for the next call.
  ASSERT_EQ(Print(context, nullptr, out), 0);
  // A shift left over from the first call would add the margins again and give 60,79.
  EXPECT_NE(out.find("^FO30,39^GB100,0,2^FS"), std::string::npos) << out;
}

// Print-default stands in for a missing member only. A member that is present but empty prints
// nothing even with the default on, and a number prints as text.
TEST(PrintCommandsZpl, BoundTextsPrintOrAreLeftOutByTheirMembers) {
  LfxTemplate t;
  t.Add(LfxRecord::Make(kest::test::lfx_code::kText)
            .Box(0, 0, 3000, 500)
            .I32(36, -1)
            .Font(LfxFont{})
            .DataSource("name")
            .Tails({"DEF"}));
  // An unbound neighbour, to show that leaving out a text does not take the next element with it.
  t.Add(Line(0, 100, 100, 100));
  orvane::LFXContext context;
  kest::test::LoadTemplate(context, t);
  struct Case {
    const char* data;
    int32_t printDefault;
    size_t graphics;  // the text goes as a downloaded graphic
  };
  for (const Case& c : {Case{R"({"name": "A"})", 0, 1}, Case{"{}", 0, 0}, Case{"{}", 1, 1},
                        Case{R"({"name": ""})", 1, 0}, Case{R"({"name": 5})", 0, 1}}) {
    SCOPED_TRACE(std::string(c.data) + " default " + std::to_string(c.printDefault));
    std::string out;
    ASSERT_EQ(Print(context, c.data, out, 1, c.printDefault), 0);
    EXPECT_EQ(Count(out, "^XGR:"), c.graphics);
    EXPECT_EQ(Count(out, "^GB100,0,2^FS"), 1u);  // the line always prints
  }
}

TEST(PrintCommandsZpl, CopyVariablesAreMembersNotLists) {
  // A text bound to "$打印份数$" with a format text prints the member's value, not the format.
  LfxTemplate t;
  t.Add(LfxRecord::Make(kest::test::lfx_code::kText)
            .Box(0, 0, 3000, 500)
            .I32(36, -1)
            .U8(9, 1)
            .Font(LfxFont{})
            .DataSource("$打印份数$")
            .Tails({"", R"([{"datasource":"","value":"SPEC","valueExt":false,"formatType":0,"format":""}])"}));
  orvane::LFXContext context;
  kest::test::LoadTemplate(context, t);
  // Two outputs are needed because the first alone proves little: the format's fixed value SPEC
  // would also draw one graphic. Only the call without the member tells the two apart, as the
  // format would still print there.
  std::string withCopies, withoutCopies;
  ASSERT_EQ(Print(context, R"({"$打印份数$": 3})", withCopies), 0);
  EXPECT_EQ(Count(withCopies, "^XGR:"), 1u);
  ASSERT_EQ(Print(context, "{}", withoutCopies), 0);
  EXPECT_EQ(Count(withoutCopies, "^XGR:"), 0u);  // no member, no text: the rule is not used
}

}  // namespace

#include "tests/support/sample_label.h"

namespace {

// Resolution may change sizes and places but not which elements print or how each is sent, so the
// same counts must hold at 203 and 300 dpi.
TEST(PrintCommandsZpl, SampleLabelAtBothResolutions) {
  for (int32_t dpi : {203, 300}) {
    SCOPED_TRACE(dpi);
    orvane::LFXContext context;
    ASSERT_EQ(kest::test::LoadCopy(context, kest::test::SampleLabel().Build(), dpi), 0);
    ASSERT_EQ(context.elements.size(), 5u);
    const std::string record = kest::test::SampleRecord();
    std::string out;
    ASSERT_EQ(Print(context, record.c_str(), out, 2), 0);
    EXPECT_EQ(Count(out, "^XGR:"), 4u) << out.substr(0, 400);  // three texts and the barcode
    EXPECT_EQ(Count(out, "^GB"), 1u);
    EXPECT_EQ(Count(out, "^PQ2,0,1,Y^XZ"), 1u);
    ASSERT_EQ(Print(context, R"({"name": "A"})", out), 0);
    EXPECT_EQ(Count(out, "^XGR:"), 1u);  // the other members are missing and print no default
    // The last two arguments are one copy and print-default on.
    ASSERT_EQ(Print(context, R"({"name": "A"})", out, 1, 1), 0);
    EXPECT_EQ(Count(out, "^XGR:"), 4u);  // with print-default they print their defaults
  }
}

}  // namespace
