// The user's labels read from the platform's replies: both reply shapes, the counts, the tree of
// departments and classes, loops of parents and entries that lack members.

#include <gtest/gtest.h>
#include <json/value.h>

#include <string>
#include <vector>

#include "common/json/json_bytes.h"
#include "common/text/text_convert.h"
#include "gui/kernel/label_picker/label_catalog.h"
#include "tests/support/test_texts.h"

using kest::test::Utf8;
using kest::test::ParseJson;

namespace gui_test {
namespace {

using kest::gui::BuildLabelCatalog;
using kest::gui::LabelCatalog;
using Counts = std::map<std::u16string, int>;
using Rows = std::vector<std::string>;

// The tree's rows, two spaces of indent a level.
Rows TreeRows(const LabelCatalog& catalog) {
  const std::vector<kest::gui::CatalogTreeRow> rows = kest::gui::CatalogTree(catalog);
  Rows shown;
  for (const kest::gui::CatalogTreeRow& row : rows) {
    int depth = 0;
    for (int parent = row.parentRow; parent >= 0; parent = rows[size_t(parent)].parentRow) ++depth;
    shown.push_back(std::string(size_t(2 * depth), ' ') + Utf8(row.text));
  }
  return shown;
}

std::vector<std::string> LabelIds(const LabelCatalog& catalog, const std::u16string& classId) {
  std::vector<std::string> ids;
  for (size_t index : kest::gui::LabelsOfClass(catalog, classId)) ids.push_back(Utf8(catalog.labels[index].id));
  return ids;
}

TEST(LabelCatalog, TheObjectShapeCountsEachLabelForItsDepartmentAndItsClassChain) {
  const LabelCatalog catalog = BuildLabelCatalog(ParseJson(R"({
    "Departments": [{"FID": "D1", "FName": "仓库"}, {"FID": "D2", "FName": "空部门"}, {"FName": "无编号"}, 5],
    "Classes": [
      {"FID": "C1", "FName": "包装", "FDeptID": "d1", "FParentID": "0"},
      {"FID": "C2", "FName": "内包装", "FDeptID": "D1", "FParentID": "C1"},
      {"FID": "C3", "FName": "空类", "FDeptID": "D1", "FParentID": "0"},
      {"FID": "C4", "FName": "外部", "FDeptID": "DX", "FParentID": "0"}],
    "Labels": [
      {"FID": "L1", "FDeptID": "D1", "FClass": "C1", "FCode": "P-1", "FName": "瓶贴", "FNote": "注",
       "FDataSource": "[]", "FThumb": "t.png", "FIsRegex": true, "FPriority": 3, "FWidth": 600, "FLength": 400.5},
      {"FID": "L2", "FDeptID": "D1", "FClass": "c2", "FName": "箱贴"},
      {"FID": "L3", "FDeptID": "DX", "FClass": "C4", "FName": "外部标签", "FWidth": "600"},
      "not a label",
      null]})"));
  ASSERT_EQ(catalog.departments.size(), 2u);
  EXPECT_EQ(catalog.departments[1].name, u"空部门");
  ASSERT_EQ(catalog.labels.size(), 4u);
  const orvane::LabelInfo& first = catalog.labels[0];
  EXPECT_EQ(first.code, u"P-1");
  EXPECT_EQ(first.note, u"注");
  EXPECT_EQ(first.dataSource, u"[]");
  EXPECT_EQ(first.thumb, u"t.png");
  EXPECT_EQ(first.isRegex, 1);
  EXPECT_EQ(first.priority, 3);
  EXPECT_EQ(first.width, 600);
  EXPECT_EQ(first.length, 0);            // not an integer
  EXPECT_EQ(catalog.labels[2].width, 0);  // a text is no number
  EXPECT_EQ(catalog.labels[3].id, u"");   // a null entry is a label of empty texts

  EXPECT_EQ(catalog.departmentCounts, (Counts{{u"D1", 2}, {u"DX", 1}, {u"", 1}}));
  // L2 names its class in other letters: it counts for "c2", which has no parent to climb.
  EXPECT_EQ(catalog.classCounts, (Counts{{u"C1", 1}, {u"c2", 1}, {u"C4", 1}, {u"0", 2}, {u"", 1}}));
  // Departments and classes without labels are left out, as is DX, which is no listed department.
  EXPECT_EQ(TreeRows(catalog), (Rows{"仓库(2)", "  包装(1)"}));
  // Classes match their labels without regard to case; a child's labels are not the parent's.
  EXPECT_EQ(LabelIds(catalog, u"c1"), std::vector<std::string>{"L1"});
  EXPECT_EQ(LabelIds(catalog, u"C2"), std::vector<std::string>{"L2"});
}

TEST(LabelCatalog, TheClassArrayShapePutsEveryClassInOneDepartment) {
  const LabelCatalog catalog = BuildLabelCatalog(ParseJson(R"([
    {"FID": "A", "FName": "甲", "FParentID": "0", "Labels": [{"FID": "a1", "FClass": "A", "FDeptID": "9"},
                                                            {"FID": "a2", "FClass": "A"}]},
    {"FID": "B", "FName": "乙", "FParentID": "A", "Labels": [{"FID": "b1", "FClass": "B"}]},
    {"FID": "N", "FName": "无父", "Labels": [{"FID": "n1", "FClass": "N"}]},
    {"FID": "X", "FName": "错类", "FParentID": "0", "Labels": [{"FID": "x1", "FClass": "X"}, {"FID": "x2", "FClass": "A"}]},
    {"FID": "E", "FName": "空", "FParentID": "0", "Labels": []},
    7])"));
  ASSERT_EQ(catalog.departments.size(), 1u);
  EXPECT_EQ(catalog.departments[0].id, u"0");
  EXPECT_EQ(catalog.departments[0].name, u"我的标签");
  ASSERT_EQ(catalog.classes.size(), 5u);
  EXPECT_EQ(catalog.classes[2].parentId, u"");
  for (const orvane::ClassInfo& info : catalog.classes) EXPECT_EQ(info.deptId, u"0");
  ASSERT_EQ(catalog.labels.size(), 6u);
  for (const orvane::LabelInfo& label : catalog.labels) EXPECT_EQ(label.deptId, u"0");
  EXPECT_EQ(catalog.departmentCounts, (Counts{{u"0", 6}}));
  // X's two labels count for A, the class of its last label; B's count climbs to A, N's to its empty
  // parent.
  EXPECT_EQ(catalog.classCounts, (Counts{{u"A", 5}, {u"B", 1}, {u"N", 1}, {u"0", 5}, {u"", 1}}));
  // N has no parent and is not shown, though its label counts for the department.
  EXPECT_EQ(TreeRows(catalog), (Rows{"我的标签(6)", "  甲(5)", "    乙(1)"}));

  for (const char* empty : {"[]", "null"}) {
    const LabelCatalog none = BuildLabelCatalog(ParseJson(empty));
    EXPECT_EQ(none.departments.size(), 1u) << empty;
    EXPECT_TRUE(none.departmentCounts.empty()) << empty;
    EXPECT_TRUE(TreeRows(none).empty()) << empty;
  }
  for (const char* other : {"\"labels\"", "3", "true"}) {
    const LabelCatalog none = BuildLabelCatalog(ParseJson(other));
    EXPECT_TRUE(none.departments.empty() && none.classes.empty() && none.labels.empty()) << other;
  }
}

TEST(LabelCatalog, LoopsOfParentsAreCutAtTheFirstClassMetAgain) {
  const LabelCatalog catalog = BuildLabelCatalog(ParseJson(R"({
    "Departments": [{"FID": "D", "FName": "部门"}],
    "Classes": [
      {"FID": "P", "FName": "甲", "FDeptID": "D", "FParentID": "Q"},
      {"FID": "Q", "FName": "乙", "FDeptID": "D", "FParentID": "P"},
      {"FID": "0", "FName": "自环", "FDeptID": "D", "FParentID": "0"},
      {"FID": "R", "FName": "根", "FDeptID": "D", "FParentID": "0"},
      {"FID": "S", "FName": "子", "FDeptID": "D", "FParentID": "R"},
      {"FID": "r", "FName": "回环", "FDeptID": "D", "FParentID": "S"}],
    "Labels": [{"FDeptID": "D", "FClass": "P"}, {"FDeptID": "D", "FClass": "r"}, {"FDeptID": "D", "FClass": "0"}]})"));
  EXPECT_EQ(catalog.classCounts,
            (Counts{{u"P", 1}, {u"Q", 1}, {u"r", 1}, {u"S", 1}, {u"R", 1}, {u"0", 2}}));
  // "0" is its own parent and "r" is R again below S: both are cut where they come back.
  EXPECT_EQ(TreeRows(catalog), (Rows{"部门(3)", "  根(1)", "    子(1)"}));
}

TEST(LabelCatalog, AMissingMemberIsAnEmptyTextNotThePreviousEntrysValue) {
  const LabelCatalog catalog = BuildLabelCatalog(ParseJson(R"({
    "Departments": [{"FID": "D", "FName": 5}],
    "Classes": [{"FID": "K1", "FName": "一", "FDeptID": "D", "FParentID": "0"}, {"FID": "K2"}, null],
    "Labels": [{"FID": "x", "FClass": "K2", "FDeptID": "D"}]})"));
  ASSERT_EQ(catalog.classes.size(), 3u);
  for (size_t i : {size_t(1), size_t(2)}) {
    EXPECT_EQ(catalog.classes[i].name, u"") << i;
    EXPECT_EQ(catalog.classes[i].deptId, u"") << i;
    EXPECT_EQ(catalog.classes[i].parentId, u"") << i;
  }
  EXPECT_EQ(catalog.classes[2].id, u"");
  EXPECT_EQ(catalog.departments[0].name, u"");
  // K2 has no parent and no department of its own now, so it is not shown.
  EXPECT_EQ(TreeRows(catalog), (Rows{"(1)"}));
}

TEST(LabelCatalog, RepliesThatAreNotAListChangeNothingAndSayWhy) {
  struct Case {
    const char* body;
    kest::gui::CatalogReply outcome;
    std::u16string message;
  };
  const std::vector<Case> cases = {
      {"", kest::gui::CatalogReply::kFailed, u"JSON格式不正确！"},  // a failed request has no body
      {"<html>", kest::gui::CatalogReply::kFailed, u"JSON格式不正确！"},
      {"[1]", kest::gui::CatalogReply::kFailed, u"JSON格式不正确！"},
      {"null", kest::gui::CatalogReply::kFailed, u"JSON格式不正确！"},
      {R"({"msg":"x"})", kest::gui::CatalogReply::kFailed, u"JSON格式不正确！"},
      {R"({"ret":0.0,"msg":"x","data":[]})", kest::gui::CatalogReply::kFailed, u"x"},
      {R"({"ret":"0","data":[]})", kest::gui::CatalogReply::kFailed, u"获取标签列表失败！"},
      {R"({"ret":3,"msg":"账号已停用"})", kest::gui::CatalogReply::kFailed, u"账号已停用"},
      {R"({"ret":3,"msg":5})", kest::gui::CatalogReply::kFailed, u"获取标签列表失败！"},
      {R"({"ret":true,"data":[]})", kest::gui::CatalogReply::kFailed, u"获取标签列表失败！"},
      {R"({"ret":0,"msg":""})", kest::gui::CatalogReply::kNoData, u""},
  };
  for (const Case& c : cases) {
    LabelCatalog catalog = BuildLabelCatalog(ParseJson(R"([{"FID":"A","FParentID":"0","Labels":[{"FClass":"A"}]}])"));
    std::u16string message;
    const std::string body = c.body;
    EXPECT_EQ(kest::gui::ReadUserLabelsReply(ByteVector(body.begin(), body.end()), catalog, message), c.outcome)
        << c.body;
    EXPECT_EQ(message, c.message) << c.body;
    EXPECT_EQ(catalog.labels.size(), 1u) << c.body;
  }
  LabelCatalog catalog;
  std::u16string message;
  const std::string body = R"({"ret":0,"msg":"","data":{"Labels":[{"FID":"a"},{"FID":"b"}]}})";
  EXPECT_EQ(kest::gui::ReadUserLabelsReply(ByteVector(body.begin(), body.end()), catalog, message),
            kest::gui::CatalogReply::kRead);
  EXPECT_EQ(catalog.labels.size(), 2u);
}

}  // namespace
}  // namespace gui_test
