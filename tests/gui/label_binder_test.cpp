// The binding kernel against the label-platform stand-in, driven through its window with real mouse
// events: the layout, the login, the service it is given or chooses, the class tree with the counts of
// each class and its ancestors, the cards with their thumbnails, the bind with its printer picker and
// waiting dialog, every failure the user is told of, and the reload of the bound labels.

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QTableWidget>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <QTreeWidget>

#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "common/image/async_image_cache.h"
#include "common/text/text_convert.h"
#include "gui/binding/ui_label_binder.h"
#include "tests/gui/kernel_fixture.h"
#include "ui/controls/ui_image.h"
#include "ui/controls/ui_label.h"
#include "ui/controls/ui_status_label.h"
#include "ui/controls/ui_text_button.h"
#include "ui/windows/loading_dialog.h"
#include "tests/support/test_texts.h"

using kest::test::Utf8;

namespace gui_test {
namespace {

using kest::test::BoundClass;
using kest::test::FormFields;
using kest::test::PlatformReply;
using kest::test::ScriptedReply;
using kest::test::ServicePrinters;
using orvane::UILabelBinder;
using Lines = std::vector<std::string>;
using Fields = std::vector<std::pair<std::string, std::string>>;

// 内衬 is listed under 包装 but belongs to its child 内包装; 孤类 hangs under a class that is not listed.
const std::vector<BoundClass> kWarehouse = {
    {"C1", "包装", "0", {{"L1", "C1", "外箱", "LPT1"}, {"L2", "C2", "内衬", ""}}},
    {"C2", "内包装", "C1", {{"L3", "C2", "袋子", "LPT1"}}},
    {"C3", "空类", "0", {}},
    {"C5", "孤类", "CX", {{"L4", "C5", "孤", ""}}},
    {"C6", "发货", "0", {{"L5", "C6", "快递单", "USB1"}}},
};
// Each count covers a class and its descendants, by the class a label names: 包装 has L1 of its own
// plus L2 and L3 of 内包装, which makes 3. 空类 has no labels and is left out. 孤类 cannot be reached
// from the root and is not shown either, but its L4 still counts in the root's 5.
const Lines kWarehouseTree = {"我的标签(5)", "  包装(3)", "    内包装(2)", "  发货(1)"};
const std::string kPrinters = ServicePrinters({{"LPT1", "前台打印机"}, {"USB1", "发货"}});

// The cards' frames (checked orange, else light blue) and the box of a card without its thumbnail.
const QColor kCheckedFrame(255, 142, 10), kFrame(119, 181, 224), kNoThumbnail(240, 240, 240);

// Processes events until the condition holds, for five seconds at most; the caller then checks.
template <typename Condition>
void WaitFor(Condition condition) {
  static_cast<void>(QTest::qWaitFor(condition, 5000));
}

// The last field carries the printers as JSON text, so a test can hand over text of another shape.
orvane::ServiceInfo Service(const std::string& printers = kPrinters) {
  return {u"S1", u"D1", u"一号仓库", u"10.0.0.5", printers};
}

class Binder : public PlatformTest {
 protected:
  Binder() {
    // The cache is set for the item class as a whole, not for one kernel, so the destructor has to
    // take it back before thumbnails is destroyed.
    orvane::UILabelItem::UseImageCache(&thumbnails);
    binder = std::make_unique<UILabelBinder>(dialogs, messages);
    binder->platformClient = Source();
    binder->SetEventListener(host.get());
    host->resize(760, 520);
    EXPECT_EQ(binder->Create(host.get()), 1);
    binder->Root()->SetEnabled(false);  // as the binding dialog does
    // Both values return in the requests as FBinder and FOwner.
    binder->SetBinder(u"binder-1");
    binder->SetOwner(u"owner-1");
    ShowAndWait(*host);
  }
  ~Binder() override {
    // The kernel goes first, as it reports to the host and sits on it. A test may have freed the
    // host already; resetting it again does nothing.
    binder.reset();
    host.reset();
    orvane::UILabelItem::UseImageCache(nullptr);
  }

  // Logs in through the stand-in; true once the host heard of it.
  bool LogIn() {
    platform.AcceptLogin("app", Md5Upper("key"));
    // A refused login may already have left an event, so success means exactly one more than
    // before, and that one being (1, 0).
    const size_t heard = host->events.size();
    // A return of 0 says that the login was started, not that it worked: a wrong key gives 0 as
    // well and is refused later through an event.
    if (binder->Login(u"app", u"key", true) != 0) return false;
    WaitFor([&] { return host->events.size() > heard; });
    return host->events.size() == heard + 1 && host->events.back() == std::make_pair(1, 0);
  }
  // With a service and its bound labels, logged in and its tree shown.
  bool LogInWithTheWarehouse() {
    platform.BindService("S1", kWarehouse);
    // With the service set beforehand, the login's success starts the first load of the labels.
    // Without a service a login loads nothing.
    binder->SetService(Service());
    if (!LogIn()) return false;
    WaitFor([this] { return Tree() == kWarehouseTree; });
    return Tree() == kWarehouseTree;
  }

  void ClickAt(int x, int y) { QTest::mouseClick(binder->Window(), Qt::LeftButton, {}, QPoint(x, y)); }
  void ClickControl(const orvane::UIControl& control) {
    const orvane::RectL r = control.HostRect();
    ClickAt((r.left + r.right) / 2, (r.top + r.bottom) / 2);
  }
  // A click on the text of the visible tree row with that text.
  void ClickClass(const std::string& text) {
    const orvane::UITree& tree = *binder->ClassTree();
    // The index among the visible rows gives the row's height in the tree. The text must include
    // the count, as in "包装(3)".
    for (size_t row = 0; row < tree.VisibleRows().size(); ++row) {
      const orvane::UITreeItem& item = *tree.VisibleRows()[row];
      if (Utf8(item.text) != text) continue;
      const orvane::Point origin = tree.PointToRoot(0, 0);
      // The sum passes the indent and the expander and lands 8 pixels further on, so that the
      // click selects the row rather than folding it. Vertically it hits the middle: row 2 lies
      // two and a half row heights below the content's top. No scroll offset is added, so the tree
      // has to stand at its top.
      ClickAt(origin.x + tree.content.left + item.level * tree.indent + tree.expanderWidth + 8,
              origin.y + tree.content.top + int(row) * tree.rowHeight + tree.rowHeight / 2);
      return;
    }
    ADD_FAILURE() << "no row " << text;
  }
  // The card of that index, once the grid has placed it.
  const orvane::UIControl* Card(int index) {
    // Pending events run first, so that a placement still queued is done before the views are
    // read.
    QApplication::processEvents();
    // The identifier is the card's index in the current class. A hidden view is passed over even
    // if its identifier matches.
    for (const auto& view : binder->CardGrid()->Children())
      if (view->visible && view->identifier == index) return view.get();
    ADD_FAILURE() << "no card " << index;
    return nullptr;
  }
  void ClickCard(int index) {
    if (const orvane::UIControl* card = Card(index)) ClickControl(*card);
  }
  // Grabs the window anew at each call, so the colour reflects the state after the latest click.
  QColor PixelAt(int x, int y) { return binder->Window()->grab().toImage().pixelColor(x, y); }
  // The middle of the card's left frame line, and of its thumbnail box.
  QColor FrameOf(int index) {
    const orvane::UIControl* card = Card(index);
    if (card == nullptr) return {};
    const orvane::RectL r = card->HostRect();
    return PixelAt(r.left, (r.top + r.bottom) / 2);
  }
  QColor ThumbnailOf(int index) {
    const orvane::UIControl* card = Card(index);
    if (card == nullptr) return {};
    const orvane::RectL r = card->HostRect();
    return PixelAt((r.left + r.right) / 2, r.top + 82);
  }

  // The tree's items in order, two spaces of indent a level.
  Lines Tree() const {
    Lines lines;
    for (const orvane::UITreeItem& item : binder->ClassTree()->Items())
      lines.push_back(std::string(size_t(2 * item.level), ' ') + Utf8(item.text));
    return lines;
  }
  // The cards shown: "name @printer", "[x] " before a checked one.
  Lines Cards() const {
    Lines lines;
    // A label without a printer keeps the separator and reads "内衬 @".
    for (const orvane::LabelBindInfo* label : binder->Cards()->records)
      lines.push_back((label->marked != 0 ? "[x] " : "") + Utf8(label->name + u" @" + label->printer));
    return lines;
  }
  std::string Status() const { return Utf8(binder->GetStatusText()); }
  std::string Selection() const { return Utf8(binder->SelectionField()->text); }
  std::string SelectedClass() const {
    const orvane::UITreeItem* item = binder->ClassTree()->Item(binder->ClassTree()->SelectedId());
    return item != nullptr ? Utf8(item->text) : "";
  }
  // Returns the form fields of the newest request as a list of pairs, so comparisons cover their
  // order too. Without such a request the list is empty.
  Fields LastRequest(const std::string& method) const {
    const auto requests = platform.Requests(method);
    return requests.empty() ? Fields{} : FormFields(requests.back().body);
  }
  // Clicks the bind button; the printer picker chooses the printer of that row, or is cancelled (-1).
  void Bind(int printerRow) {
    // The steps have to be in place before the click, because the picker is modal and the click
    // does not return until it has closed. They run inside the picker's own event loop.
    ModalSteps picker({[printerRow](QDialog& dialog) {
      EXPECT_EQ(dialog.windowTitle().toStdString(), "请选择打印机");
      if (printerRow < 0) return dialog.reject();
      ClickRow(Child<QTableWidget>(dialog, "printers"), printerRow);
      Click(dialog, "ok");
    }});
    ClickControl(*binder->BindButton());
    EXPECT_TRUE(picker.Done());
  }

  ScriptedDialogs dialogs;
  // The loader captures a copy of the client handle instead of the fixture, so a fetch does not
  // reach into the fixture's members.
  AsyncImageCache thumbnails{[held = client](const std::u16string& id, ByteVector& reply, std::u16string& type) {
    return held->GetLabelThumb(id, reply, type);
  }};
  std::unique_ptr<HostDialog> host = std::make_unique<HostDialog>();
  std::unique_ptr<UILabelBinder> binder;
};

TEST_F(Binder, TheWindowLaysOutItsBarsTreeAndCardsAndWaitsForTheLogin) {
  const auto rect = [](const orvane::UIControl* control) {
    const orvane::RectL r = control->HostRect();
    return std::vector<int>{r.left, r.top, r.right, r.bottom};
  };
  using Rect = std::vector<int>;
  EXPECT_EQ(binder->Window()->size(), QSize(760, 520));
  // The toolbar's 38 pixels: "打印服务：" after a margin of 20, the service's box, "..." and the bind
  // button at the right end.
  EXPECT_EQ(rect(binder->ServiceLabel()), (Rect{92, 7, 252, 31}));
  // The edges are left, top, right, bottom. A box 24 high leaves 7 pixels above and below in the
  // bar of 38; the bind button is 32 high and leaves 3. Its right edge at 752 stays 8 short of the
  // window's 760.
  EXPECT_EQ(rect(binder->SelectButton()), (Rect{254, 7, 286, 31}));
  EXPECT_EQ(rect(binder->BindButton()), (Rect{720, 3, 752, 35}));
  // The status bar's 22 pixels, the class panel on the left and the cards filling the rest.
  EXPECT_EQ(rect(binder->SelectionField()), (Rect{540, 498, 760, 520}));
  // The heights add up to the host's 520: 38 for the toolbar, 460 for the panel and 22 for the
  // status bar. The panel's right edge is the grid's left edge, so no gap remains.
  EXPECT_EQ(rect(binder->ClassPanel()), (Rect{0, 38, 200, 498}));
  EXPECT_EQ(rect(binder->CardGrid()), (Rect{200, 38, 760, 498}));
  const Rect tree = rect(binder->ClassTree());
  // The tree is held to bounds instead of exact pixels: at least 5 inside the panel at the sides
  // and the bottom, and more than 5 below the panel's top at 38.
  EXPECT_TRUE(tree[0] >= 5 && tree[2] <= 195 && tree[1] > 43 && tree[3] <= 493 && tree[3] - tree[1] > 380)
      << tree[0] << "," << tree[1] << "," << tree[2] << "," << tree[3];

  // Nothing reacts before the login.
  EXPECT_EQ(Status(), "请登录");
  EXPECT_FALSE(binder->Root()->enabled);
  EXPECT_FALSE(binder->SelectButton()->enabled);
  EXPECT_TRUE(binder->SelectButton()->visible);
  EXPECT_FALSE(binder->BindButton()->enabled);
  // A printing call on the binding kernel is refused with -1, and the refusal replaces the login
  // prompt in the status.
  EXPECT_EQ(binder->SetPrintCopies(2), -1);
  EXPECT_EQ(Status(), "该函数不能在绑定模式调用！");

  // A reload without a session sends nothing and says the labels could not be had.
  binder->SetService(Service());
  // The 0 means the reload was started; its failure follows through the status.
  EXPECT_EQ(binder->ReloadBoundLabels(), 0);
  WaitFor([&] { return Status() == std::string("获取标签列表失败！"); });
  EXPECT_EQ(Status(), "获取标签列表失败！");
  {
    // The message is read under the client's lock, as workers use the same client. It holds the
    // precise reason, while the status shows the general text.
    std::lock_guard<std::mutex> guard(client->Lock());
    EXPECT_EQ(client->Message(), u"请先登录！");
  }
  EXPECT_FALSE(binder->BindButton()->enabled);
  EXPECT_TRUE(platform.Requests("GetBindLabels").empty());

  // A kernel whose window was never created must bear a status call: the text goes nowhere and
  // reads back empty. Create reports 0 without a host, against the 1 the fixture gets.
  ScriptedDialogs noDialogs;
  UILabelBinder unmade(noDialogs, messages);
  unmade.ShowStatus(u"无窗口");
  EXPECT_EQ(unmade.GetStatusText(), u"");
  EXPECT_EQ(unmade.Create(nullptr), 0);
}

TEST_F(Binder, LogsInShowsItsServiceAndTheBoundLabelsAsATreeOfClassesWithTheirCounts) {
  platform.BindService("S1", kWarehouse);
  binder->SetService(Service());
  EXPECT_EQ(binder->ServiceLabel()->Text(), u"一号仓库");
  EXPECT_EQ(binder->ServiceLabel()->tipText, u"一号仓库");
  EXPECT_FALSE(binder->SelectButton()->visible);  // the service is fixed

  // A refused login says why and leaves everything locked.
  ASSERT_EQ(binder->Login(u"app", u"wrong", true), 0);
  EXPECT_EQ(Status(), "正在登录...");
  WaitFor([&] { return !host->events.empty(); });
  // The refusal arrives as one login event with a negative value, and although a service is set,
  // no labels are requested.
  EXPECT_EQ(host->events, (std::vector<std::pair<int, int>>{{1, -13}}));
  EXPECT_EQ(Status(), "账号或密钥错误");
  EXPECT_FALSE(binder->Root()->enabled);
  EXPECT_FALSE(binder->SelectButton()->enabled);
  EXPECT_TRUE(platform.Requests("GetBindLabels").empty());

  ASSERT_TRUE(LogIn());
  EXPECT_EQ(Status(), "登录成功！");
  EXPECT_TRUE(binder->Root()->enabled);

  WaitFor([&] { return Tree() == kWarehouseTree; });
  EXPECT_EQ(Tree(), kWarehouseTree);
  EXPECT_EQ(LastRequest("GetBindLabels"),
            (Fields{{"FServiceID", "S1"}, {"FBinder", "binder-1"}, {"FOwner", "owner-1"}}));
  // The root has icon 0 and the tag "0", the same id that top classes name as their parent;
  // classes have icon 1 and their own id.
  std::vector<std::pair<int, std::string>> kinds;
  for (const orvane::UITreeItem& item : binder->ClassTree()->Items()) kinds.emplace_back(item.icon, Utf8(item.tag));
  EXPECT_EQ(kinds, (std::vector<std::pair<int, std::string>>{{0, "0"}, {1, "C1"}, {1, "C2"}, {1, "C6"}}));
  EXPECT_TRUE(binder->BindButton()->enabled);
  EXPECT_TRUE(Cards().empty());
  EXPECT_EQ(Selection(), "");
  EXPECT_FALSE(binder->SelectButton()->visible);
  // Setting the service and logging in lead to one load together, not to one each.
  EXPECT_EQ(platform.Requests("GetBindLabels").size(), 1u);
}

TEST_F(Binder, AClassShowsItsOwnLabelsAsCardsWithTheirThumbnails) {
  // The answers are set before a class is clicked, because showing its cards starts the fetches.
  // L2 gets a plain red picture, which a single pixel can identify; L3 is refused and has to keep
  // the empty box.
  platform.AnswerFor("GetLabelThumb", "FLabelID", "L2", ScriptedReply::Bytes(Png(300, 100, Qt::red), "image/png"));
  platform.AnswerFor("GetLabelThumb", "FLabelID", "L3", PlatformReply(7, "\"无缩略图\""));
  ASSERT_TRUE(LogInWithTheWarehouse());

  ClickClass("包装(3)");
  EXPECT_EQ(SelectedClass(), "包装(3)");
  EXPECT_EQ(Cards(), (Lines{"外箱 @LPT1"}));  // 内衬 belongs to the child class
  // The root counts all five labels but shows no cards, since none of them belongs to it directly.
  ClickClass("我的标签(5)");
  EXPECT_TRUE(Cards().empty());
  ClickClass("内包装(2)");
  EXPECT_EQ(Cards(), (Lines{"内衬 @", "袋子 @LPT1"}));
  EXPECT_EQ(Card(0)->tipText, u"内衬");

  ASSERT_TRUE(platform.WaitForRequests("GetLabelThumb", 2));
  WaitFor([&] { return ThumbnailOf(0) == QColor(Qt::red); });
  EXPECT_EQ(ThumbnailOf(0), QColor(Qt::red));
  EXPECT_EQ(ThumbnailOf(1), kNoThumbnail);
  EXPECT_EQ(FrameOf(0), kFrame);
  ClickCard(1);
  EXPECT_EQ(FrameOf(1), kCheckedFrame);
  EXPECT_EQ(Selection(), "已选中 1 张标签");
  SaveScreenshot(*host, "label_binder");
}

TEST_F(Binder, CheckedCardsOfTwoClassesAreBoundInOneRequestAndTheCardsReload) {
  ASSERT_TRUE(LogInWithTheWarehouse());
  ClickClass("包装(3)");
  ClickCard(0);
  EXPECT_EQ(Selection(), "已选中 1 张标签");
  ClickClass("内包装(2)");
  // Checks outlive a change of class: one in 包装 and two here make 3, and the second click on card
  // 0 takes its check away again, which leaves 2.
  ClickCard(0);
  ClickCard(1);
  EXPECT_EQ(Selection(), "已选中 3 张标签");
  ClickCard(0);
  EXPECT_EQ(Cards(), (Lines{"内衬 @", "[x] 袋子 @LPT1"}));
  EXPECT_EQ(Selection(), "已选中 2 张标签");

  // The request runs behind the waiting dialog, which closes once it has ended.
  platform.Hold("BindLabel");
  bool waited = false;
  QTimer watcher;
  // Bind does not return while its dialogs are open, so a timer has to do the looking. The printer
  // picker is no CLoadingDlg and is passed over; waited makes the steps run once. The release
  // comes last, since it lets the dialog close and the picture has to be taken before.
  QObject::connect(&watcher, &QTimer::timeout, [&] {
    auto* waiting = dynamic_cast<CLoadingDlg*>(QApplication::activeModalWidget());
    if (waiting == nullptr || waited || !QTest::qWaitForWindowExposed(waiting)) return;
    waited = true;
    EXPECT_TRUE(platform.WaitForRequests("BindLabel", 1));
    EXPECT_TRUE(QDir().mkpath(QStringLiteral("screenshots/gui")));
    EXPECT_TRUE(waiting->grab().save(QStringLiteral("screenshots/gui/label_binder_waiting.png")));
    platform.Release();
  });
  watcher.start(10);
  Bind(1);
  EXPECT_TRUE(waited);
  // One request carries the labels of both classes, numbered from 0. L2 is missing because its
  // check was removed, and USB1 is the printer in row 1 of the picker.
  EXPECT_EQ(LastRequest("BindLabel"), (Fields{{"FLabelCount", "2"},
                                              {"FLabelID_0", "L1"},
                                              {"FLabelID_1", "L3"},
                                              {"FServiceID", "S1"},
                                              {"FPrinter", "USB1"},
                                              {"FBinder", "binder-1"},
                                              {"FOwner", "owner-1"}}));
  WaitFor([&] { return Status() == std::string("绑定打印机成功！"); });
  EXPECT_EQ(Status(), std::string("绑定打印机成功！"));
  // Rebuilt from the reply: the class stays selected, its cards show their new printer, none checked.
  EXPECT_EQ(Tree(), kWarehouseTree);
  EXPECT_EQ(SelectedClass(), "内包装(2)");
  EXPECT_EQ(Cards(), (Lines{"内衬 @", "袋子 @USB1"}));
  EXPECT_EQ(Selection(), "");
  ClickClass("包装(3)");
  EXPECT_EQ(Cards(), (Lines{"外箱 @USB1"}));
  EXPECT_TRUE(messages.shown.empty());
}

TEST_F(Binder, AFailedBindSaysWhyAndKeepsTheCardsChecked) {
  ASSERT_TRUE(LogInWithTheWarehouse());
  ClickClass("包装(3)");
  ClickCard(0);
  // A message from the platform is shown as it stands, and without one a general text takes its
  // place. The ret must be the number 0: the string "0" counts as a failure. Text that is no JSON
  // and JSON that is no object have messages of their own. The last case succeeds but brings no
  // data, so the tree, the old printer and the check all stay.
  const std::vector<std::pair<ScriptedReply, std::string>> cases = {
      {PlatformReply(1, "\"打印机离线\""), "打印机离线"},
      {ScriptedReply::Json("{\"ret\":1}"), "绑定打印机失败！"},
      {ScriptedReply::Json("{\"ret\":\"0\",\"data\":[]}"), "绑定打印机失败！"},
      {ScriptedReply::Json("{}", 500), "绑定打印机失败！"},
      {ScriptedReply::Bytes("<html>", "text/html"), "JSON解析出错！"},
      {ScriptedReply::Json("[{\"ret\":0}]"), "JSON解析异常！"},
      {ScriptedReply::Json("{\"ret\":0}"), "绑定打印机成功！"},  // nothing to rebuild from
  };
  for (const auto& [reply, status] : cases) {
    platform.Answer("BindLabel", reply);
    // Three cases in a row expect the same text. Without clearing it, the wait would be met by the
    // message of the case before.
    binder->ShowStatus(u"");
    // The card stays checked from round to round, so each bind sends the same label without
    // another click.
    Bind(0);
    WaitFor([&] { return Status() == status; });
    EXPECT_EQ(Status(), status);
    EXPECT_EQ(Cards(), (Lines{"[x] 外箱 @LPT1"})) << status;
    EXPECT_EQ(Selection(), "已选中 1 张标签") << status;
    EXPECT_EQ(Tree(), kWarehouseTree) << status;
  }
  EXPECT_EQ(platform.Requests("BindLabel").size(), cases.size());
  // With one label the fields run FLabelCount, FLabelID_0, FServiceID, FPrinter, which puts the
  // printer at index 3. Row 0 of the picker is LPT1.
  EXPECT_EQ(FormFields(platform.Requests("BindLabel")[0].body)[3],
            (std::pair<std::string, std::string>{"FPrinter", "LPT1"}));
  EXPECT_TRUE(messages.shown.empty());
}

TEST_F(Binder, ABindWithoutLabelsOrPrintersSendsNothing) {
  ASSERT_TRUE(LogInWithTheWarehouse());
  ClickControl(*binder->BindButton());
  // The check for labels comes before the printer picker, so this click opens no dialog and needs
  // no steps.
  EXPECT_EQ(messages.shown, (Lines{"请至少选中一张标签！"}));
  ClickClass("发货(1)");
  ClickCard(0);
  Bind(-1);  // the printer picker cancelled

  // The printers are now an object instead of an array. The card checked above outlived the
  // cancelled picker, or the message about missing labels would come again.
  binder->SetService(Service("{\"name\":\"LPT1\"}"));
  ClickControl(*binder->BindButton());
  EXPECT_EQ(messages.shown, (Lines{"请至少选中一张标签！", "JSON格式不正确！"}));
  binder->SetService(Service(""));
  ClickControl(*binder->BindButton());
  EXPECT_EQ(messages.shown.size(), 2u);
  // Time for a request to arrive, so that the empty list below means something.
  Settle();
  EXPECT_TRUE(platform.Requests("BindLabel").empty());
}

TEST_F(Binder, AChosenServiceShowsAndReloadsUnlessItIsTheOneShown) {
  platform.Answer("GetServiceList",
                  kest::test::ServiceListReply({{"D1", "仓储部"}}, {{"S2", "D1", "二号仓库", "10.0.0.6", kPrinters},
                                                                    {"s2", "D1", "二号小写", "10.0.0.7", "[]"}}));
  platform.BindService("S2", kWarehouse);
  ASSERT_TRUE(LogIn());
  EXPECT_TRUE(binder->SelectButton()->enabled);
  EXPECT_FALSE(binder->BindButton()->enabled);
  Settle();
  EXPECT_TRUE(platform.Requests("GetBindLabels").empty());  // no service yet

  // Opens the service picker and takes the service with that id; a null id cancels the picker
  // instead.
  const auto choose = [this](const char* id) {
    ModalSteps picker({[id](QDialog& dialog) {
      EXPECT_EQ(dialog.windowTitle().toStdString(), "选择打印服务");
      auto& list = Child<QTreeWidget>(dialog, "services");
      // The list is filled after the picker has opened. Its top level holds departments, of which
      // there is one, with the services as children.
      WaitFor([&] { return list.topLevelItemCount() == 1; });
      EXPECT_EQ(list.topLevelItemCount(), 1);
      if (id == nullptr) return dialog.reject();
      QTreeWidgetItem* group = list.topLevelItem(0);
      for (int i = 0; i < group->childCount(); ++i) {
        // This comparison heeds upper and lower case, so "S2" and "s2" click different rows,
        // although the kernel treats them as the same service.
        if (group->child(i)->text(0).toStdString() != id) continue;
        QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, list.visualItemRect(group->child(i)).center());
      }
      Click(dialog, "ok");
    }});
    ClickControl(*binder->SelectButton());
    EXPECT_TRUE(picker.Done());
  };
  choose("S2");
  EXPECT_EQ(binder->ServiceLabel()->Text(), u"二号仓库");
  EXPECT_EQ(binder->ServiceId(), u"S2");
  WaitFor([&] { return Tree() == kWarehouseTree; });
  EXPECT_EQ(Tree(), kWarehouseTree);
  EXPECT_EQ(LastRequest("GetBindLabels")[0], (std::pair<std::string, std::string>{"FServiceID", "S2"}));
  EXPECT_TRUE(binder->BindButton()->enabled);
  SaveScreenshot(*host, "label_binder_chosen_service");

  choose("s2");  // the same service in other letters
  choose(nullptr);
  Settle();
  EXPECT_EQ(binder->ServiceLabel()->Text(), u"二号仓库");
  // Neither the same service nor the cancelled picker reloads the labels, while the service list
  // is fetched anew at each of the three openings.
  EXPECT_EQ(platform.Requests("GetBindLabels").size(), 1u);
  EXPECT_EQ(platform.Requests("GetServiceList").size(), 3u);
}

TEST_F(Binder, AReloadThatFailsSaysWhyAndDataOfAnotherShapeEmptiesTheTree) {
  ASSERT_TRUE(LogInWithTheWarehouse());
  ClickClass("包装(3)");
  // A new text starts a reload by itself, the second request after the one at login.
  EXPECT_EQ(binder->SetAuxText(u"aux-0"), 0);
  ASSERT_TRUE(platform.WaitForRequests("GetBindLabels", 2));
  EXPECT_EQ(binder->SetAuxText(u"aux-0"), -1);  // the text it holds: no reload

  // The platform's own message wins over the general text. A ret of 0.0 is no success here, even
  // though it equals 0; cut-off JSON and JSON that is no object are told apart.
  const std::vector<std::pair<ScriptedReply, std::string>> failures = {
      {PlatformReply(2, "\"服务不存在\""), "服务不存在"},
      {ScriptedReply::Json("{\"ret\":0.0,\"data\":[]}"), "获取标签列表失败！"},
      {ScriptedReply::Json("{}", 500), "获取标签列表失败！"},
      {ScriptedReply::Json("{\"ret\":0"), "JSON解析出错！"},
      {ScriptedReply::Json("\"text\""), "JSON解析异常！"},
  };
  // Gives each reload a text not used before, "3", "4" and so on, because a repeated text is
  // refused with -1 and would load nothing.
  int reloads = 2;
  const auto reload = [&] {
    binder->ShowStatus(u"");
    EXPECT_EQ(binder->SetAuxText(QString::number(++reloads).toStdU16String().c_str()), 0);
  };
  for (const auto& [reply, status] : failures) {
    platform.Answer("GetBindLabels", reply);
    reload();
    WaitFor([&] { return Status() == status; });
    EXPECT_EQ(Status(), status);
    // A failed reload leaves the tree, the selected class and its cards as they were.
    EXPECT_EQ(Tree(), kWarehouseTree) << status;
    EXPECT_EQ(Cards(), (Lines{"外箱 @LPT1"})) << status;
  }

  // A reply without usable data empties the tree, the root item too, and the cards.
  for (const char* data : {"[]", "null", "{\"FID\":\"C1\"}"}) {
    platform.Answer("GetBindLabels", PlatformReply(0, "\"\"", data));
    reload();
    // These replies leave the status empty, so the wait watches the bind button instead. That
    // relies on the reload having disabled it by the time the call returns.
    WaitFor([&] { return binder->BindButton()->enabled; });
    EXPECT_TRUE(binder->BindButton()->enabled);
    EXPECT_TRUE(Tree().empty()) << data;
    EXPECT_TRUE(Cards().empty()) << data;
    EXPECT_EQ(Status(), "") << data;
  }
  // An array with a class in it counts as data, so the root comes back with 0. The class has no
  // labels and is left out, like 空类 in the warehouse.
  platform.Answer("GetBindLabels", PlatformReply(0, "\"\"", "[{\"FID\":\"C1\",\"FName\":\"包装\"}]"));
  reload();
  WaitFor([&] { return Tree() == (Lines{"我的标签(0)"}); });
  EXPECT_EQ(Tree(), (Lines{"我的标签(0)"}));
}

TEST_F(Binder, ClassesWhoseParentsLoopAreCutAtTheFirstClassMetAgain) {
  // A and B name each other as parent and never reach the root, so they are not shown, but L1
  // still counts in the total of 3. X is listed twice, under the root and under Y. Its label L2
  // therefore counts for Y as well, which gives Y 2 with its own L3, and the tree stops where X
  // would appear again below Y.
  platform.BindService("S1", {{"A", "甲", "B", {{"L1", "A", "甲标签", ""}}},
                              {"B", "乙", "A", {}},
                              {"X", "X", "0", {{"L2", "X", "X标签", ""}}},
                              {"Y", "Y", "X", {{"L3", "Y", "Y标签", ""}}},
                              {"X", "X again", "Y", {}}});
  binder->SetService(Service());
  ASSERT_TRUE(LogIn());
  WaitFor([&] { return Tree() == (Lines{"我的标签(3)", "  X(2)", "    Y(2)"}); });
  EXPECT_EQ(Tree(), (Lines{"我的标签(3)", "  X(2)", "    Y(2)"}));
  ClickClass("Y(2)");
  // The cards follow the label's own class, so Y shows one card although its count is 2.
  EXPECT_EQ(Cards(), (Lines{"Y标签 @"}));
}

TEST_F(Binder, AWorkerThatFailsShowsTheNetworkMessageAndAnAnswerAfterTheWindowIsFreed) {
  ASSERT_TRUE(LogInWithTheWarehouse());
  ClickClass("包装(3)");
  ClickCard(0);
  // The client cannot be had on the workers' threads.
  binder->platformClient = [held = client]() -> orvane::DataService* {
    if (QThread::currentThread() != QCoreApplication::instance()->thread()) throw std::runtime_error("no client");
    return held.get();
  };
  Bind(0);
  WaitFor([&] { return !messages.shown.empty(); });
  EXPECT_EQ(messages.shown, (Lines{"获取我的标签失败：网络异常！"}));
  // The reload takes the same way out as the bind: the exception ends in a message box and leaves
  // status, tree and checks alone.
  EXPECT_EQ(binder->SetAuxText(u"aux-1"), 0);
  WaitFor([&] { return messages.shown.size() == 2; });
  EXPECT_EQ(messages.shown, (Lines{"获取我的标签失败：网络异常！", "获取我的标签失败：网络异常！"}));
  EXPECT_EQ(Status(), "登录成功！");
  EXPECT_EQ(Tree(), kWarehouseTree);
  EXPECT_EQ(Cards(), (Lines{"[x] 外箱 @LPT1"}));

  // The window goes while a reload waits for its answer.
  binder->platformClient = Source();
  platform.Hold("GetBindLabels");
  EXPECT_EQ(binder->SetAuxText(u"aux-2"), 0);
  // Two requests are the one at login and this one, as the failed reload above never reached the
  // platform.
  ASSERT_TRUE(platform.WaitForRequests("GetBindLabels", 2));
  // Frees the window while the kernel object lives on. The held answer is released afterwards and
  // finds no window to show itself in; the kernel must still return its last status.
  host.reset();
  platform.Release();
  Settle(300);
  EXPECT_EQ(Status(), "登录成功！");
}

}  // namespace
}  // namespace gui_test
