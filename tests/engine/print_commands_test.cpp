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

constexpr char kZplStart[] = "\xEF\xBB\xBF\x10";

std::u16string Message(const orvane::LFXContext& context) { return context.message; }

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
  const Case cases[] = {
      {"copies 0 before the data", 1, true, false, "ZPL", "not json", 0, -1, u"打印份数不正确"},
      {"negative copies", 1, true, false, "ZPL", "{}", -3, -1, u"打印份数不正确"},
      {"nothing to print", 1, false, false, "ZPL", "{}", 1, -2, u"没有打印元素"},
      {"not JSON", 1, true, false, "ZPL", "{\"a\":", 1, -3, u"JSON格式不正确"},
      {"a number on a sheet", 2, true, false, "ZPL", "5", 1, -4, u"打印数据必须的JSON对象或JSON对象数组"},
      {"an array on one label", 1, true, false, "ZPL", "[1, 2]", 1, -5, u"打印数据必须的JSON对象"},
      {"a text on one label", 1, true, false, "ZPL", "\"x\"", 1, -5, u"打印数据必须的JSON对象"},
      {"a language without encoder", 1, true, false, "SBPL", "{}", 1, -6, u"不支持的打印语言"},
      {"a picture language", 1, true, false, "DP", "{}", 1, -6, u"不支持的打印语言"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    LfxTemplate t;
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

TEST(PrintCommands, CopiesReachTheTrailerAndTheLanguageNameDefaultsToZpl) {
  for (const char* language : {"ZPL", "zpl", "", "NoSuchPrinter"}) {
    SCOPED_TRACE(language);
    LfxTemplate t;
    t.Language(language).Add(Line(0, 0, 10, 0));
    orvane::LFXContext context;
    kest::test::LoadTemplate(context, t);
    context.status = -9;
    context.message = u"old";
    for (int32_t copies : {1, 5}) {
      std::string out;
      ASSERT_EQ(Print(context, nullptr, out, copies), 0);
      EXPECT_EQ(context.status, 0);
      EXPECT_EQ(Message(context), u"");
      EXPECT_EQ(out.rfind(kZplStart, 0), 0u);
      const std::string trailer = "^PQ" + std::to_string(copies) + ",0,1,Y^XZ\r\n";
      ASSERT_GE(out.size(), trailer.size());
      EXPECT_EQ(out.substr(out.size() - trailer.size()), trailer);
    }
  }
}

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
      EXPECT_NE(out.find(std::string("^FD") + c.tag + "^FS", write), std::string::npos) << out;
    }
  }
}

}  // namespace
