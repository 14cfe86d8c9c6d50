// The labels bound to a print service read from the platform's replies: the counts of each class and
// its ancestors, the tree of the classes that have labels, data of other shapes, loops of parents and
// the reply envelope.

#include "gui/binding/bound_labels.h"

#include <gtest/gtest.h>
#include <json/value.h>

#include <map>
#include <string>
#include <vector>

#include "common/json/json_bytes.h"
#include "common/text/text_convert.h"
#include "tests/support/test_texts.h"

using kest::test::Utf8;
using kest::test::ParseJson;

namespace gui_test {
namespace {

using kest::gui::BoundLabels;
using Lines = std::vector<std::string>;
using Counts = std::map<std::u16string, int>;

// The tree's classes, two spaces of indent a level below the top.
Lines TreeLines(const BoundLabels& bound) {
  Lines lines;
  for (const kest::gui::ClassNode& node : kest::gui::BoundClassTree(bound)) {
    const orvane::ClassInfo& info = bound.classes[node.classIndex];
    lines.push_back(std::string(size_t(2 * (node.depth - 1)), ' ') + Utf8(info.name));
  }
  return lines;
}

Lines LabelLines(const BoundLabels& bound) {
  Lines lines;
  for (const orvane::LabelBindInfo& label : bound.labels)
    lines.push_back(Utf8(label.id + u" " + label.labelClass + u" " + label.name + u" @" + label.printer));
  return lines;
}

TEST(BoundLabels, EachLabelCountsForItsOwnClassAndEveryAncestor) {
  // L2 is listed under 包装 but belongs to its child 内包装; 孤类 names a parent that is not listed.
  BoundLabels bound;
  ASSERT_TRUE(kest::gui::ReadBoundLabels(ParseJson(R"([
    {"FID": "C1", "FName": "包装", "FParentID": "0", "Labels": [
      {"FID": "L1", "FClass": "C1", "FName": "外箱", "FPrinter": "LPT1"},
      {"FID": "L2", "FClass": "C2", "FName": "内衬", "FPrinter": 7}]},
    {"FID": "C2", "FName": "内包装", "FParentID": "C1", "Labels": [{"FID": "L3", "FClass": "C2", "FName": "袋"}, 5]},
    {"FID": "C3", "FName": "空类", "FParentID": "0"},
    {"FID": "C4", "FName": "空子类", "FParentID": "C3", "Labels": []},
    {"FID": "C5", "FName": "孤类", "FParentID": "CX", "Labels": [{"FID": "L4", "FClass": "C5", "FName": "孤"}]},
    {"FID": "C6", "FName": "发货", "Labels": [{"FID": "L5", "FClass": "C6"}, {"FID": "L6", "FClass": "C6"}]},
    "not a class"])"),
                                         bound));
  EXPECT_EQ(LabelLines(bound),
            (Lines{"L1 C1 外箱 @LPT1", "L2 C2 内衬 @", "L3 C2 袋 @", "L4 C5 孤 @", "L5 C6  @", "L6 C6  @"}));
  EXPECT_EQ(bound.classCounts, (Counts{{u"0", 5}, {u"C1", 3}, {u"C2", 2}, {u"C5", 1}, {u"CX", 1}, {u"C6", 2}}));
  ASSERT_EQ(bound.classes.size(), 6u);
  EXPECT_EQ(bound.classes[5].parentId, u"0");  // a class that names no parent is a top class
  EXPECT_EQ(bound.classes[5].deptId, u"0");
  EXPECT_EQ(TreeLines(bound), (Lines{"包装", "  内包装", "发货"}));
}

TEST(BoundLabels, DataOfAnotherShapeGivesNothingAndClassesWithoutLabelsNoTree) {
  for (const char* data : {"[]", "null", "{\"FID\": \"C1\"}", "5", "\"x\""}) {
    BoundLabels bound;
    bound.labels.push_back({});
    EXPECT_FALSE(kest::gui::ReadBoundLabels(ParseJson(data), bound)) << data;
    EXPECT_TRUE(bound.classes.empty() && bound.labels.empty() && bound.classCounts.empty()) << data;
  }
  BoundLabels bound;
  EXPECT_TRUE(kest::gui::ReadBoundLabels(ParseJson(R"([{"FID": "C1", "FName": "包装", "Labels": null}])"), bound));
  EXPECT_EQ(bound.classes.size(), 1u);
  EXPECT_TRUE(bound.labels.empty());
  EXPECT_TRUE(TreeLines(bound).empty());
}

TEST(BoundLabels, ALoopOfParentsIsCutAtTheFirstClassMetAgain) {
  // A and B are each other's parent, out of reach of the top; X is listed twice, the second time
  // below its own child Y.
  BoundLabels bound;
  ASSERT_TRUE(kest::gui::ReadBoundLabels(ParseJson(R"([
    {"FID": "A", "FName": "甲", "FParentID": "B", "Labels": [{"FID": "L1", "FClass": "A"}]},
    {"FID": "B", "FName": "乙", "FParentID": "A"},
    {"FID": "X", "FName": "X", "FParentID": "0", "Labels": [{"FID": "L2", "FClass": "X"}]},
    {"FID": "Y", "FName": "Y", "FParentID": "X", "Labels": [{"FID": "L3", "FClass": "Y"}]},
    {"FID": "X", "FName": "X again", "FParentID": "Y"}])"),
                                         bound));
  // The later X replaced the parent of X: a count walks between X and Y until it meets one again.
  EXPECT_EQ(bound.classCounts, (Counts{{u"A", 1}, {u"B", 1}, {u"X", 2}, {u"Y", 2}}));
  EXPECT_EQ(TreeLines(bound), (Lines{"X", "  Y"}));
}

TEST(BindingReply, OnlyTheIntegerZeroSucceedsAndEveryFailureSaysWhy) {
  struct Case {
    std::string body;
    int result;
    std::u16string message;
    bool data;
  };
  const std::vector<Case> cases = {
      {"", -1, u"失败文本", false},
      {"{\"ret\":", -2, u"JSON解析出错！", false},
      {"[{\"ret\":0}]", -4, u"JSON解析异常！", false},
      {"0", -4, u"JSON解析异常！", false},
      {"null", -3, u"失败文本", false},
      {"{\"msg\":\"无返回码\"}", -3, u"无返回码", false},
      {"{\"ret\":0.0,\"msg\":\"实数\"}", -3, u"实数", false},
      {"{\"ret\":\"0\"}", -3, u"失败文本", false},
      {"{\"ret\":true}", -3, u"失败文本", false},
      {"{\"ret\":4294967296,\"msg\":\"过大\"}", -3, u"过大", false},
      {"{\"ret\":3,\"msg\":5}", -3, u"失败文本", false},
      {"{\"ret\":3,\"msg\":\"服务离线\",\"data\":[]}", -3, u"服务离线", false},
      {"{\"ret\":0,\"msg\":\"\"}", 0, u"", false},
      {"{\"ret\":-0,\"data\":null}", 0, u"", true},
      {"{\"ret\":0,\"data\":[{\"FID\":\"C1\"}]}", 0, u"", true},
  };
  for (const Case& c : cases) {
    const kest::gui::BindingReply reply =
        kest::gui::ReadBindingReply(ByteVector(c.body.begin(), c.body.end()), u"失败文本");
    EXPECT_EQ(reply.result, c.result) << c.body;
    EXPECT_EQ(reply.message, c.message) << c.body;
    EXPECT_EQ(reply.data.has_value(), c.data) << c.body;
  }
  const std::string body = "{\"ret\":0,\"data\":[{\"FID\":\"C1\"}]}";
  const kest::gui::BindingReply reply = kest::gui::ReadBindingReply(ByteVector(body.begin(), body.end()), u"");
  ASSERT_TRUE(reply.data.has_value());
  EXPECT_EQ((*reply.data)[0]["FID"].asString(), "C1");
}

}  // namespace
}  // namespace gui_test
