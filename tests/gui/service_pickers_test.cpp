// The print-service pickers against the label-platform stand-in.

#include <gtest/gtest.h>

#include <QTableWidget>
#include <QTest>
#include <QTreeWidget>

#include <string>
#include <vector>

#include "gui/pickers/service_grid_dlg.h"
#include "gui/pickers/service_list_dlg.h"
#include "gui/pickers/service_port_dlg.h"
#include "tests/gui/dialog_fixture.h"
#include "tests/gui/kernel_fixture.h"
#include "tests/support/label_platform_stand_in.h"

namespace gui_test {
namespace {

using namespace kest::gui;
using kest::test::OlderServiceListReply;
using kest::test::PlatformService;
using kest::test::ScriptedReply;
using kest::test::ServiceListReply;
using kest::test::ServicePrinters;
using Lines = std::vector<std::string>;

const std::string kFrontPrinters = ServicePrinters({{"LPT1", "前台打印机"}, {"USB20240101120000", "发货"}});

// Two departments, one without services; services in another case than their department's id,
// twice the same id, one without printers and one under no department.
ScriptedReply CurrentShape() {
  // Both pickers are expected to show three services under D1: "d1" matches whatever its case, and
  // the two with the id S1 stay separate entries. D2 keeps its heading without children, and S9 is
  // left out because no department D3 is listed.
  return ServiceListReply({{"D1", "仓储部"}, {"D2", "生产部"}},
                          {{"S1", "d1", "前台", "10.0.0.5", kFrontPrinters},
                           {"S2", "D1", "无打印机", "10.0.0.6", std::nullopt},
                           {"S9", "D3", "别处", "10.0.0.9", "[]"},
                           {"S1", "D1", "同号", "10.0.0.7", ServicePrinters({{"COM1", "秤"}})}});
}

// Each top-level item, with its children indented below it; the columns joined by " | ".
Lines TreeLines(QTreeWidget& tree) {
  const auto text = [&](QTreeWidgetItem* item) {
    std::string line;
    for (int column = 0; column < tree.columnCount(); ++column) {
      // An empty later column is dropped together with its separator, so "S2", "后台" and an empty
      // address read "S2 | 后台". The first column is written even when empty, which lets a heading
      // without text show up as "".
      if (column > 0 && item->text(column).isEmpty()) continue;
      line += (column > 0 ? " | " : "") + item->text(column).toStdString();
    }
    return line;
  };
  Lines lines;
  for (int i = 0; i < tree.topLevelItemCount(); ++i) {
    QTreeWidgetItem* top = tree.topLevelItem(i);
    lines.push_back(text(top));
    // One level of children is read; an item nested deeper would not appear in the lines.
    for (int c = 0; c < top->childCount(); ++c) lines.push_back("  " + text(top->child(c)));
  }
  return lines;
}

// Needs an item in the first two columns of each row; empty text is fine and gives " | ".
Lines TableLines(QTableWidget& table) {
  Lines lines;
  for (int row = 0; row < table.rowCount(); ++row)
    lines.push_back(table.item(row, 0)->text().toStdString() + " | " + table.item(row, 1)->text().toStdString());
  return lines;
}

// The item's rectangle is in viewport coordinates, so the click goes to the viewport and not to
// the tree. The item must be visible: a child of a collapsed parent has no rectangle to hit.
void ClickItem(QTreeWidget& tree, QTreeWidgetItem* item) {
  QTest::mouseClick(tree.viewport(), Qt::LeftButton, {}, tree.visualItemRect(item).center());
}

class ServicePickers : public PlatformTest {
 protected:
  // The client needs a session before a picker loads its list; the test without a session makes a
  // client of its own instead.
  ServicePickers() { LogIn(); }
  void Answer(ScriptedReply reply) { platform.Answer("GetServiceList", std::move(reply)); }
};

TEST_F(ServicePickers, TheGridShowsServicesUnderTheirDepartmentsAndThePrintersOfTheOneSelected) {
  Answer(CurrentShape());
  CServiceGridDlg dialog(messages, client.get());
  ShowAndWait(dialog);
  EXPECT_EQ(dialog.windowTitle().toStdString(), "选择打印服务");
  // Opening the dialog costs exactly one request.
  EXPECT_EQ(platform.Requests("GetServiceList").size(), 1u);

  QTreeWidget& tree = Child<QTreeWidget>(dialog, "services");
  EXPECT_EQ(TreeLines(tree), (Lines{"仓储部", "  前台[10.0.0.5]", "  无打印机[10.0.0.6]", "  同号[10.0.0.7]", "生产部"}));
  EXPECT_TRUE(tree.topLevelItem(0)->isExpanded());
  EXPECT_FALSE(tree.topLevelItem(0)->icon(0).isNull());
  SaveScreenshot(dialog, "service_grid");

  QTableWidget& printers = Child<QTableWidget>(dialog, "printers");
  ClickItem(tree, tree.topLevelItem(0)->child(0));
  EXPECT_EQ(TableLines(printers), (Lines{"LPT1 | 前台打印机", "USB20240101120000 | 发货"}));
  ClickItem(tree, tree.topLevelItem(0)->child(1));  // no "printers" member
  EXPECT_TRUE(TableLines(printers).empty());
  // This service shares its id S1 with the first child. Getting COM1 and not LPT1 shows that the
  // printers follow the selected item, not a lookup by id.
  ClickItem(tree, tree.topLevelItem(0)->child(2));
  EXPECT_EQ(TableLines(printers), (Lines{"COM1 | 秤"}));
  ClickItem(tree, tree.topLevelItem(0));  // a department
  EXPECT_TRUE(TableLines(printers).empty());
  // With a department selected the printer table is empty, so there is no row to take and OK is
  // refused.
  Click(dialog, "ok");
  EXPECT_EQ(messages.shown, (Lines{"请选中一条记录！"}));
  EXPECT_TRUE(IsOpen(dialog));

  ClickItem(tree, tree.topLevelItem(0)->child(0));
  // Row 1 is the second printer. PrinterName later returns its first column, not the description
  // beside it.
  ClickRow(printers, 1);
  Click(dialog, "ok");
  ASSERT_EQ(dialog.result(), QDialog::Accepted);
  EXPECT_EQ(dialog.ServiceId(), u"S1");
  EXPECT_EQ(dialog.ServiceName(), u"前台");
  EXPECT_EQ(dialog.PrinterName(), u"USB20240101120000");
}

TEST_F(ServicePickers, TheListGroupsServicesByDepartmentAndGivesThePrintersText) {
  Answer(CurrentShape());
  CServiceListDlg dialog(messages, client.get());
  ShowAndWait(dialog);
  QTreeWidget& list = Child<QTreeWidget>(dialog, "services");
  EXPECT_EQ(TreeLines(list), (Lines{"仓储部", "  S1 | 前台 | 10.0.0.5", "  S2 | 无打印机 | 10.0.0.6",
                                    "  S1 | 同号 | 10.0.0.7", "生产部"}));
  SaveScreenshot(dialog, "service_list");
  ClickItem(list, list.topLevelItem(0));  // a group heading is no row
  Click(dialog, "ok");
  EXPECT_EQ(messages.shown, (Lines{"请选中一条记录！"}));

  // The second entry with the id S1: name and printers below must be those of the clicked item,
  // since the id alone would also fit the first.
  ClickItem(list, list.topLevelItem(0)->child(2));
  Click(dialog, "ok");
  ASSERT_EQ(dialog.result(), QDialog::Accepted);
  EXPECT_EQ(dialog.ServiceId(), u"S1");
  EXPECT_EQ(dialog.ServiceName(), u"同号");
  // As the styled writer writes it, non-ASCII text escaped.
  EXPECT_EQ(dialog.Printers(), "[\n   {\n      \"desc\" : \"\\u79e4\",\n      \"name\" : \"COM1\"\n   }\n]\n");
}

TEST_F(ServicePickers, EveryReplyShapeShowsInBothPickers) {
  // Each reply has two expected results because the pickers differ. The list drops an empty
  // address from the line, while the grid keeps empty brackets, as in "后台[]". When the older shape
  // holds no readable service, the list still shows its heading and the grid shows nothing.
  struct Case {
    const char* what;
    ScriptedReply reply;
    Lines list, grid;
  };
  const Case cases[] = {
      {"older shape", OlderServiceListReply({{"S1", "", "前台", "10.0.0.5", kFrontPrinters}, {"S2", "", "后台", "", "[]"}}),
       {"打印服务", "  S1 | 前台 | 10.0.0.5", "  S2 | 后台"}, {"打印服务", "  前台[10.0.0.5]", "  后台[]"}},
      {"older shape, no service read", ScriptedReply::Json(R"({"ret":0,"data":[1,"x"]})"), {"打印服务"}, {}},
      {"empty array", OlderServiceListReply({}), {}, {}},
      {"data neither object nor array", ScriptedReply::Json(R"({"ret":0,"data":"S1"})"), {}, {}},
      {"empty lists", ScriptedReply::Json(R"({"ret":0,"data":{"Departments":[],"Services":[]}})"), {}, {}},
      {"null entries and lists",
       ScriptedReply::Json(R"({"ret":0,"data":{"Departments":[null,{"id":5,"name":"无号"}],"Services":null}})"),
       {"", "无号"}, {"", "无号"}},
      // A service whose parent is its own id and a department named like a service: no loop, each once.
      {"looping ids",
       ServiceListReply({{"S1", "环"}}, {{"S1", "S1", "自己", "1.1.1.1", "[]"}, {"S2", "S1", "子", "", "[]"}}),
       {"环", "  S1 | 自己 | 1.1.1.1", "  S2 | 子"}, {"环", "  自己[1.1.1.1]", "  子[]"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each picker loads for itself, so the reply is set again before the second one. The case is
    // const, so Answer gets a copy and the original stays usable.
    Answer(c.reply);
    CServiceListDlg list(messages, client.get());
    ShowAndWait(list);
    EXPECT_EQ(TreeLines(Child<QTreeWidget>(list, "services")), c.list);
    Answer(c.reply);
    CServiceGridDlg grid(messages, client.get());
    ShowAndWait(grid);
    EXPECT_EQ(TreeLines(Child<QTreeWidget>(grid, "services")), c.grid);
  }
  // None of these shapes counts as an error, not even a "data" that is plain text: the picker just
  // stays empty.
  EXPECT_TRUE(messages.shown.empty());
}

TEST_F(ServicePickers, AFailedLoadShowsWhyAndKeepsWhatWasShown) {
  // Success takes the integer 0 in "ret": the text "0", 0.0 and false all count as failures. The
  // reply's "msg" is shown if it is text, otherwise the general message. A reply that is no
  // object, or has no "ret", is a format error, and status 500 is a network error although its
  // body is valid JSON.
  const std::pair<ScriptedReply, const char*> cases[] = {
      {ScriptedReply::Json("not json"), "JSON格式不正确！"},
      {ScriptedReply::Json(R"([{"ret":0}])"), "JSON格式不正确！"},
      {ScriptedReply::Json("7"), "JSON格式不正确！"},
      {ScriptedReply::Json(R"({"data":[]})"), "JSON格式不正确！"},
      {ScriptedReply::Json(R"({"ret":"0","msg":"ret 是文本"})"), "ret 是文本"},
      {ScriptedReply::Json(R"({"ret":0.0})"), "获取打印服务列表失败！"},
      {ScriptedReply::Json(R"({"ret":false})"), "获取打印服务列表失败！"},
      {ScriptedReply::Json(R"({"ret":3,"msg":"没有权限"})"), "没有权限"},
      {ScriptedReply::Json(R"({"ret":3,"msg":{"text":"x"}})"), "获取打印服务列表失败！"},
      {ScriptedReply::Json("{}", 500), "网络异常"},
      {ScriptedReply::Failure(ScriptedReply::Kind::kCloseAtOnce), "网络异常"},
  };
  Answer(CurrentShape());
  CServiceGridDlg dialog(messages, client.get());
  ShowAndWait(dialog);
  QTreeWidget& tree = Child<QTreeWidget>(dialog, "services");
  // The lines of the first, good load are the baseline that each failed refresh must leave
  // standing.
  const Lines shown = TreeLines(tree);
  for (const auto& [reply, message] : cases) {
    // Cleared in each round, so the comparison also fails if a refresh shows a second message.
    messages.shown.clear();
    Answer(reply);
    Click(dialog, "refresh");
    EXPECT_EQ(messages.shown, (Lines{message})) << reply.body;
    EXPECT_EQ(TreeLines(tree), shown) << reply.body;
  }
  // A good reply without "data" changes nothing and says nothing.
  messages.shown.clear();
  Answer(ScriptedReply::Json(R"({"ret":0})"));
  Click(dialog, "refresh");
  EXPECT_TRUE(messages.shown.empty());
  EXPECT_EQ(TreeLines(tree), shown);
}

TEST_F(ServicePickers, WithoutASessionNothingIsAskedAndTheLoginIsAskedFor) {
  // This client has never logged in, unlike the fixture's own. The request list staying empty
  // shows that the check comes before anything is sent.
  TestClient loggedOut;
  CServiceListDlg dialog(messages, &loggedOut);
  ShowAndWait(dialog);
  EXPECT_EQ(messages.shown, (Lines{"请先登录！"}));
  EXPECT_TRUE(platform.Requests("GetServiceList").empty());
  EXPECT_EQ(Child<QTreeWidget>(dialog, "services").topLevelItemCount(), 0);
}

// The shortcut needs exactly one row to choose from, and a group heading does not count as one.
// With several rows and no selection the other tests expect a message instead.
TEST_F(ServicePickers, OkWithoutASelectionTakesTheOnlyRow) {
  Answer(ServiceListReply({{"D1", "仓储部"}}, {{"S1", "D1", "前台", "10.0.0.5", kFrontPrinters}}));
  CServiceListDlg list(messages, client.get());
  ShowAndWait(list);
  Click(list, "ok");
  ASSERT_EQ(list.result(), QDialog::Accepted);
  EXPECT_EQ(list.ServiceId(), u"S1");
  // The row taken by OK is also marked as selected in the list.
  EXPECT_TRUE(Child<QTreeWidget>(list, "services").topLevelItem(0)->child(0)->isSelected());

  Answer(ServiceListReply({{"D1", "仓储部"}}, {{"S1", "D1", "前台", "", ServicePrinters({{"COM2", ""}})}}));
  CServiceGridDlg grid(messages, client.get());
  ShowAndWait(grid);
  QTreeWidget& tree = Child<QTreeWidget>(grid, "services");
  // The service still has to be clicked here, since the printer table is filled from the selected
  // one. The shortcut then applies to its single printer.
  ClickItem(tree, tree.topLevelItem(0)->child(0));
  Click(grid, "ok");
  ASSERT_EQ(grid.result(), QDialog::Accepted);
  EXPECT_EQ(grid.PrinterName(), u"COM2");
  EXPECT_TRUE(messages.shown.empty());
}

TEST_F(ServicePickers, ThePortPickerListsThePrintersItIsGiven) {
  {
    // An object in place of the array and a text that breaks off are both refused, each with its
    // own message. The block ends this dialog before the one that is really used.
    CServicePortDlg dialog(messages);
    EXPECT_FALSE(dialog.SetPrinters(R"({"name":"LPT1"})"));
    EXPECT_FALSE(dialog.SetPrinters("[1,"));
    EXPECT_EQ(messages.shown, (Lines{"JSON格式不正确！", "JSON格式不正确！"}));
  }
  messages.shown.clear();
  CServicePortDlg dialog(messages);
  EXPECT_EQ(dialog.windowTitle().toStdString(), "请选择打印机");
  // Five entries give four rows: the number, the null and the object with members of the wrong
  // kind yield two blank rows between them. A missing name leaves its cell empty but keeps the
  // description.
  ASSERT_TRUE(dialog.SetPrinters(R"([{"name":"LPT1","desc":"前台"},3,null,{"name":7,"desc":["x"]},{"desc":"无名"}])"));
  ShowAndWait(dialog);
  QTableWidget& printers = Child<QTableWidget>(dialog, "printers");
  EXPECT_EQ(TableLines(printers), (Lines{"LPT1 | 前台", " | ", " | ", " | 无名"}));
  SaveScreenshot(dialog, "service_port");
  // Four rows and no selection, so there is no only row to fall back on.
  Click(dialog, "ok");
  EXPECT_EQ(messages.shown, (Lines{"请选中一条记录！"}));
  ClickRow(printers, 0);
  Click(dialog, "ok");
  ASSERT_EQ(dialog.result(), QDialog::Accepted);
  EXPECT_EQ(dialog.PrinterName(), u"LPT1");
  // The picker was given its text and no client, so the platform must not have been asked.
  EXPECT_TRUE(platform.Requests("GetServiceList").empty());
}

}  // namespace
}  // namespace gui_test
