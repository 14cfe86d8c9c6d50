// The preview's print data: refusals, copies and serial copies from the template's data sources,
// table pages, sheets of several labels and the platform's serial numbers.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/gui/preview_fixture.h"
#include "ui/controls/ui_image.h"
#include "ui/controls/ui_label.h"

namespace gui_test {
namespace {

using kest::test::LfxRecord;
using kest::test::LfxTemplate;
using kest::test::PlatformReply;
using kest::test::ScriptedReply;

class PreviewPrintData : public PreviewTest {
 protected:
  PreviewPrintData() {
    Open();
    LogIn();
  }
  // Setting the value sends no notification. Pages already loaded stay as they are until data is
  // set again or OnValueChanged is called.
  void SerialCopies(int value) { kernel->Panel().serialCopies->value = value; }
};

TEST_F(PreviewPrintData, RefusedDataIsShownAndLeavesThePrintButtonOff) {
  // The data itself is well formed here. The missing label is the reason for the refusal and is
  // reported first.
  EXPECT_EQ(SetData("[{}]"), -1);
  EXPECT_EQ(kernel->GetStatusText(), u"请先加载标签！");
  LoadTemplate(NameAndCodeLabel());
  struct Case {
    std::string json;
    int result;
    std::u16string status;
  } cases[] = {
      {"", -1, u"打印数据不能为空！"},        {"[1,", -1, u"打印数据格式不正确！"},
      {R"({"name":"A"})", -2, u"打印数据格式不正确！"}, {"[]", -3, u"打印数据不能为空！"},
      {"null", -3, u"打印数据不能为空！"},     {R"([1, 2, "x"])", -4, u"打印数据不能为空！"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(SetData(c.json), c.result) << c.json;
    EXPECT_EQ(kernel->GetStatusText(), c.status) << c.json;
    EXPECT_FALSE(kernel->Panel().printButton->enabled) << c.json;
  }
  EXPECT_EQ(kernel->SetFlowPrintData(u"", false), -1);
  EXPECT_EQ(kernel->GetStatusText(), u"打印数据不能为空！");
  // None of the refused texts may be kept, since the last data is loaded again when the copies box
  // changes.
  EXPECT_TRUE(kernel->LastPrintData().empty());

  EXPECT_EQ(kernel->SetFlowPrintData(u"[{\"name\":\"宽\"}]", false), 0);
  // The wide text is kept as UTF-8, the same form that the narrow call takes.
  EXPECT_EQ(kernel->LastPrintData(), R"([{"name":"宽"}])");
  EXPECT_EQ(Pages()[0]["name"].asString(), "宽");
}

TEST_F(PreviewPrintData, PagesAreNumberedAndCopiedByTheSerialCopiesBox) {
  LoadTemplate(NameAndCodeLabel());
  SerialCopies(2);
  // The number 5 is skipped, but null counts as a record without fields. The record's own count
  // may be a text: "3" times the 2 of the box gives six copies.
  ASSERT_EQ(SetData(R"([{"name":"A"}, 5, null, {"name":"B","$流水份数$":"3"}])"), 0);
  const std::vector<Json::Value> pages = Pages();
  // A twice, null twice, B 2 x 3 times; each copy numbered.
  ASSERT_EQ(pages.size(), 10u);
  // The serial number starts again at 1 for each record, while the page number runs on through all
  // ten pages.
  const int serialNumbers[] = {1, 2, 1, 2, 1, 2, 3, 4, 5, 6};
  for (size_t i = 0; i < pages.size(); ++i) {
    EXPECT_EQ(pages[i]["$页码$"].asInt(), int(i) + 1);
    EXPECT_EQ(pages[i]["$总页数$"].asInt(), 10);
    EXPECT_EQ(pages[i]["$流水页码$"].asInt(), serialNumbers[i]) << i;
  }
  EXPECT_EQ(pages[0]["$流水份数$"].asInt(), 2);
  EXPECT_EQ(pages[9]["$流水份数$"].asInt(), 6);
  EXPECT_EQ(kernel->Panel().total->Text(), u"总计：10 张标签");
  EXPECT_TRUE(kernel->Panel().printButton->enabled);

  // The box changed: the last data is loaded anew.
  SerialCopies(1);
  // With the box at 1 the same data gives 1 + 1 + 3 = 5 pages. The handler is called directly
  // because the helper only sets the value.
  kernel->OnValueChanged(kernel->Panel().serialCopies, 1);
  EXPECT_EQ(Pages().size(), 5u);
}

TEST_F(PreviewPrintData, CopyCountsAndSerialCopiesFromTheTemplatesDataSources) {
  LfxTemplate label = NameAndCodeLabel();
  // These two elements supply the counts: each takes its value from the record's field n or s and
  // not from a field with the element's own name.
  label.Add(FormattedSource("$打印份数$", "n"));
  label.Add(FormattedSource("$流水份数$", "s"));
  LoadTemplate(label);
  SerialCopies(3);
  // For A the print copies of 20000 are cut to 10000, and 5000 times the box's 3 is 15000, cut to
  // 10000 as well. For C, 1 times 3 gives three pages. The print copies are only stored in the
  // page and do not add pages.
  ASSERT_EQ(SetData(R"([{"name":"A","n":"20000","s":"5000"}, {"name":"B","n":"x","s":"y"},
                        {"name":"C","n":"2","s":"1"}])"),
            0);
  const std::vector<Json::Value> pages = Pages();
  ASSERT_EQ(pages.size(), 10000u + 3u + 3u);
  EXPECT_EQ(pages[0]["$打印份数$"].asInt(), 10000);
  EXPECT_EQ(pages[0]["$流水份数$"].asInt(), 10000);
  EXPECT_EQ(pages[9999]["$流水页码$"].asInt(), 10000);
  // A text that is no number: three copies without serial numbers, and its own copies.
  EXPECT_EQ(pages[10000]["name"].asString(), "B");
  EXPECT_FALSE(pages[10000].isMember("$流水页码$"));
  EXPECT_FALSE(pages[10000].isMember("$打印份数$"));
  EXPECT_EQ(pages[10000]["$流水份数$"].asInt(), 3);
  // The pages of C begin at index 10003, after the 10000 of A and the three of B.
  EXPECT_EQ(pages[10003]["$打印份数$"].asInt(), 2);
  EXPECT_EQ(pages[10005]["$流水页码$"].asInt(), 3);
}

TEST_F(PreviewPrintData, SerialCopiesMultiplyWithoutOverflow) {
  LoadTemplate(NameAndCodeLabel());
  SerialCopies(10000);
  // The product of 2147483647 and 10000 does not fit in 32 bits. A wrapped result could be
  // negative or small, so the expected 10000 shows that the limit is applied to the true product.
  ASSERT_EQ(SetData(R"([{"name":"A","$流水份数$":2147483647}])"), 0);
  EXPECT_EQ(kernel->PrintControl()->pages.size(), 10000u);
  EXPECT_EQ(Pages()[0]["$流水份数$"].asInt(), 10000);
}

TEST_F(PreviewPrintData, GroupedRecordsShareTheSheetsOfSeveralLabels) {
  LfxTemplate label = NameAndCodeLabel();
  // Three by two cells hold six labels, so seven records fill one sheet and put one label on a
  // second.
  label.Sheet(3, 2);
  LoadTemplate(label);
  const std::string seven = R"([{"name":"1"},{"name":"2"},{"name":"3"},{"name":"4"},{"name":"5"},{"name":"6"},
                                 {"name":"7"}])";
  ASSERT_EQ(SetData(seven, true), 0);
  std::vector<Json::Value> pages = Pages();
  ASSERT_EQ(pages.size(), 2u);
  ASSERT_EQ(pages[0].size(), 6u);
  ASSERT_EQ(pages[1].size(), 1u);
  EXPECT_EQ(pages[1][0]["name"].asString(), "7");
  EXPECT_EQ(pages[1][0]["$页码$"].asInt(), 7);
  // Inside a grouped page each label keeps its own numbering out of seven, while the panel's total
  // counts the two sheets.
  EXPECT_EQ(pages[1][0]["$总页数$"].asInt(), 7);
  EXPECT_EQ(kernel->Panel().total->Text(), u"总计：2 张标签");
  ASSERT_EQ(SetData(seven, false), 0);
  EXPECT_EQ(Pages().size(), 7u);
}

TEST_F(PreviewPrintData, APagedTableSplitsItsRecordIntoTablePages) {
  // The table takes ten rows a page, so 25 rows give pages of 10, 10 and 5.
  LfxTemplate label = NameAndCodeLabel();
  label.Add(LfxRecord::Make(kest::test::lfx_code::kDataGrid).Box(0, 2000, 4000, 400).U8(1, 1).I32(28, 10)
                .DataSource("rows").Tails({"[]"}));
  LoadTemplate(label);
  std::string rows;
  for (int i = 0; i < 25; ++i) rows += (i ? "," : "") + std::string(R"({"v":")") + std::to_string(i) + "\"}";
  ASSERT_EQ(SetData(R"([{"name":"T","rows":[)" + rows + "]}]"), 0);
  const std::vector<Json::Value> pages = Pages();
  ASSERT_EQ(pages.size(), 3u);
  EXPECT_EQ(pages[2]["rows"].size(), 5u);
  // The table page number is a text, unlike the page number below, which is an integer.
  EXPECT_EQ(pages[2]["$表格页码$"].asString(), "3");
  EXPECT_EQ(pages[2]["$页码$"].asInt(), 3);
}

class PreviewSerialNumbers : public PreviewPrintData {
 protected:
  PreviewSerialNumbers() {
    LfxTemplate label = NameAndCodeLabel();
    // Two elements with different names share one flow, which lets the tests check that a record
    // takes one number for both of them.
    label.Add(BoundText(300, 2000, "sn").Flow("F-1"));
    label.Add(BoundText(300, 2000, "sn2").Flow("F-1"));
    LoadTemplate(label);
  }
};

TEST_F(PreviewSerialNumbers, EveryRecordTakesTheNextNumberOfItsFlow) {
  platform.Answer("GetFlowNo", PlatformReply(0, R"("")", R"(["SN-001","SN-002"])"));
  ASSERT_EQ(SetData(R"([{"name":"A"},{"name":"B"}])"), 0);
  // The call returns 0 before the platform has answered. Printing must stay off in between, or
  // labels could be printed without their numbers.
  EXPECT_FALSE(kernel->Panel().printButton->enabled);  // until the numbers came
  ASSERT_TRUE(WaitUntil([&] { return kernel->GetStatusText() == u"打印数据加载成功！"; }));
  const std::vector<Json::Value> pages = Pages();
  ASSERT_EQ(pages.size(), 2u);
  EXPECT_EQ(pages[0]["sn"].asString(), "SN-001");
  EXPECT_EQ(pages[0]["sn2"].asString(), "SN-001");
  EXPECT_EQ(pages[1]["sn"].asString(), "SN-002");
  EXPECT_TRUE(kernel->Panel().printButton->enabled);
  const auto requests = platform.Requests("GetFlowNo");
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(kest::test::FormValue(requests[0].body, "FID"), "F-1");
  // The count is the number of records and not of elements: two records with two elements each ask
  // for two numbers, in a single request.
  EXPECT_EQ(kest::test::FormValue(requests[0].body, "Count"), "2");
}

TEST_F(PreviewSerialNumbers, TooFewNumbersOrAFailedRequestTakeNoData) {
  struct Case {
    ScriptedReply reply;
    std::u16string status;
  } cases[] = {
      {PlatformReply(0, R"("")", R"(["SN-001"])"), u"打印数据加载失败：流水号数量不足！"},
      {PlatformReply(7, R"("流水号已停用")", "null"), u"打印数据加载失败：流水号已停用"},
      {ScriptedReply::Json("{}", 500), u"打印数据加载失败：网络异常"},
  };
  for (const Case& c : cases) {
    platform.Answer("GetFlowNo", c.reply);
    // The status is emptied before each round. Otherwise the wait below would end at once on the
    // text of the round before.
    kernel->ShowStatus(u"");
    // The data itself is accepted, so the result is 0 even here. The failure arrives later and
    // shows only in the status, the missing pages and the disabled button.
    ASSERT_EQ(SetData(R"([{"name":"A"},{"name":"B"}])"), 0);
    ASSERT_TRUE(WaitUntil([&] { return kernel->GetStatusText() != u""; }));
    EXPECT_EQ(kernel->GetStatusText(), c.status);
    EXPECT_TRUE(kernel->PrintControl()->pages.empty());
    EXPECT_FALSE(kernel->Panel().printButton->enabled);
  }
}

}  // namespace
}  // namespace gui_test
