// The label picker against the label-platform stand-in: the tree and the class lists, thumbnails that
// arrive later from at most five workers, failed replies, OK, closing while the workers run, and the
// kernel's operation that runs it.

#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QListWidget>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include <atomic>
#include <set>
#include <stdexcept>
#include <thread>

#include "gui/kernel/label_picker/label_list_dlg.h"
#include "gui/kernel/label_picker/label_thumb_worker.h"
#include "tests/gui/kernel_fixture.h"

namespace gui_test {
namespace {

using kest::gui::CLabelListDlg;
using kest::test::PlatformReply;
using kest::test::ScriptedReply;
using Names = std::vector<std::string>;

// Both widgets are looked up by name on each call, so the dialog must keep the names "classes" and
// "labels" for its tree and its list.
QTreeWidget& Tree(CLabelListDlg& dialog) { return Child<QTreeWidget>(dialog, "classes"); }
QListWidget& List(CLabelListDlg& dialog) { return Child<QListWidget>(dialog, "labels"); }

// The tree's rows in order, two spaces of indent a level.
Names TreeRows(CLabelListDlg& dialog) {
  Names rows;
  // The lambda calls itself for the children, so it needs a named std::function captured by
  // reference; an auto variable could not be used inside its own initialiser. Parents are added
  // before their children, which gives the order seen on the screen.
  std::function<void(QTreeWidgetItem*, int)> add = [&](QTreeWidgetItem* item, int depth) {
    rows.push_back(std::string(size_t(2 * depth), ' ') + item->text(0).toStdString());
    for (int i = 0; i < item->childCount(); ++i) add(item->child(i), depth + 1);
  };
  for (int i = 0; i < Tree(dialog).topLevelItemCount(); ++i) add(Tree(dialog).topLevelItem(i), 0);
  return rows;
}

// Reads what the list holds at this moment, so the result follows the tree row clicked last.
Names LabelNames(CLabelListDlg& dialog) {
  Names names;
  for (int i = 0; i < List(dialog).count(); ++i) names.push_back(List(dialog).item(i)->text().toStdString());
  return names;
}

// A click on the tree row with that text, its parents opened first as a user would.
void ClickClass(CLabelListDlg& dialog, const char* text) {
  QTreeWidget& tree = Tree(dialog);
  // The text must match the whole row, count included, as in "包装(3)". Zero or several matches fail
  // the assertion, which leaves this helper but not the calling test.
  const QList<QTreeWidgetItem*> found = tree.findItems(QString::fromUtf8(text), Qt::MatchExactly | Qt::MatchRecursive);
  ASSERT_EQ(found.size(), 1) << text;
  for (QTreeWidgetItem* parent = found[0]->parent(); parent != nullptr; parent = parent->parent())
    parent->setExpanded(true);
  // visualItemRect is in viewport coordinates, so the click goes to the viewport and not to the
  // tree itself. A row under a closed parent has no rectangle to click, hence the expanding above.
  QTest::mouseClick(tree.viewport(), Qt::LeftButton, {}, tree.visualItemRect(found[0]).center());
  ASSERT_EQ(tree.currentItem(), found[0]) << text;
}

// Searches the labels of the class now shown. Returns null when the name is missing or occurs more
// than once, so callers have to check before using the item.
QListWidgetItem* LabelItem(CLabelListDlg& dialog, const char* name) {
  const QList<QListWidgetItem*> found = List(dialog).findItems(QString::fromUtf8(name), Qt::MatchExactly);
  return found.size() == 1 ? found[0] : nullptr;
}

void ClickLabel(CLabelListDlg& dialog, const char* name) {
  QListWidgetItem* item = LabelItem(dialog, name);
  ASSERT_NE(item, nullptr) << name;
  QTest::mouseClick(List(dialog).viewport(), Qt::LeftButton, {}, List(dialog).visualItemRect(item).center());
}

QImage Icon(CLabelListDlg& dialog, const char* name) {
  // A label that is not listed gives a null image. The conversion to RGB32 drops the alpha
  // channel, so the pixel tests compare plain colours.
  QListWidgetItem* item = LabelItem(dialog, name);
  return item != nullptr ? item->icon().pixmap(kest::gui::kThumbnailSize).toImage().convertToFormat(QImage::Format_RGB32)
                         : QImage();
}

// The placeholder's frame is light grey; a fetched thumbnail's is black.
bool ShowsThumbnail(CLabelListDlg& dialog, const char* name) {
  // Pixel (0, 0) belongs to the frame. A label that is not listed also gives false, so a false
  // answer speaks of the placeholder only while the label's class is shown.
  const QImage icon = Icon(dialog, name);
  return !icon.isNull() && icon.pixelColor(0, 0) == QColor(0, 0, 0);
}

// The set folds repeated requests for one label together. To prove that nothing was asked for
// twice, compare its size with the number of recorded requests as well.
std::set<std::string> ThumbnailRequests(const kest::test::LabelPlatformStandIn& platform) {
  std::set<std::string> ids;
  for (const kest::test::RecordedRequest& request : platform.Requests("GetLabelThumb"))
    ids.insert(kest::test::FormValue(request.body, "FLabelID"));
  return ids;
}

// Counts climb to the parents: C1 has two labels of its own and one from C2, so it shows 3, C2
// shows 1 and D1 shows 3. D2 and C3 have no labels, which tests that empty rows are left out.
constexpr char kWarehouse[] = R"({
  "Departments": [{"FID": "D1", "FName": "仓库"}, {"FID": "D2", "FName": "门店"}],
  "Classes": [
    {"FID": "C1", "FName": "包装", "FDeptID": "D1", "FParentID": "0"},
    {"FID": "C2", "FName": "内包装", "FDeptID": "D1", "FParentID": "C1"},
    {"FID": "C3", "FName": "空类", "FDeptID": "D2", "FParentID": "0"}],
  "Labels": [
    {"FID": "L1", "FDeptID": "D1", "FClass": "C1", "FCode": "P-1", "FName": "瓶贴", "FNote": "正面",
     "FDataSource": "[\"批号\"]", "FThumb": "1.png", "FWidth": 600, "FLength": 400},
    {"FID": "L2", "FDeptID": "D1", "FClass": "C1", "FName": "箱贴"},
    {"FID": "L3", "FDeptID": "D1", "FClass": "C2", "FName": "内衬"}]})";

// Answers are set up before a test makes its dialog. The three labels cover the three ends of a
// thumbnail request: L1 gets a picture, L2 an error reply, and L3 bytes that cannot be decoded. A
// test may replace any answer by setting it again.
class LabelPicker : public PlatformTest {
 protected:
  LabelPicker() {
    LogIn();
    platform.Answer("GetUserLabels", PlatformReply(0, "\"\"", kWarehouse));
    platform.AnswerFor("GetLabelThumb", "FLabelID", "L1", ScriptedReply::Bytes(Png(300, 100, Qt::red), "image/png"));
    platform.AnswerFor("GetLabelThumb", "FLabelID", "L2", PlatformReply(7, "\"无缩略图\""));
    platform.AnswerFor("GetLabelThumb", "FLabelID", "L3", ScriptedReply::Bytes("not a picture", "image/png"));
  }
  // n labels "标签k" with ids "K<k>" in class K of department D, each with a thumbnail.
  void ManyLabels(int n) {
    // Call this before the dialog is made, since it replaces the list the fixture set up. With n =
    // 12 the rows read "部门(12)" and "大类(12)", and ClickClass needs exactly these texts.
    std::string labels;
    for (int k = 1; k <= n; ++k) {
      const std::string id = "K" + std::to_string(k);
      labels += std::string(k > 1 ? "," : "") + R"({"FID":")" + id + R"(","FDeptID":"D","FClass":"K","FName":"标签)" +
                std::to_string(k) + "\"}";
      platform.AnswerFor("GetLabelThumb", "FLabelID", id, ScriptedReply::Bytes(Png(40, 40, Qt::blue), "image/png"));
    }
    platform.Answer("GetUserLabels",
                    PlatformReply(0, "\"\"",
                                  R"({"Departments":[{"FID":"D","FName":"部门"}],"Classes":[{"FID":"K","FName":"大类",)"
                                  R"("FDeptID":"D","FParentID":"0"}],"Labels":[)" + labels + "]}"));
  }
};

TEST_F(LabelPicker, ClassesListTheirOwnLabelsAndThumbnailsArriveLater) {
  // Holding the thumbnail replies keeps the workers busy, so the placeholders and the number of
  // workers can be checked without a race against the replies.
  platform.Hold("GetLabelThumb");
  CLabelListDlg dialog(Source(), messages);
  ShowAndWait(dialog);
  EXPECT_EQ(dialog.windowTitle(), QStringLiteral("请选择标签"));
  // Departments and classes without labels are not shown; the first department is selected.
  EXPECT_EQ(TreeRows(dialog), (Names{"仓库(3)", "  包装(3)", "    内包装(1)"}));
  EXPECT_EQ(Tree(dialog).currentItem(), Tree(dialog).topLevelItem(0));
  EXPECT_TRUE(LabelNames(dialog).empty());

  ClickClass(dialog, "包装(3)");
  EXPECT_EQ(LabelNames(dialog), (Names{"瓶贴", "箱贴"}));  // not the child class's label
  EXPECT_EQ(dialog.ThumbnailWorkers(), 2);
  EXPECT_FALSE(ShowsThumbnail(dialog, "瓶贴"));
  // A department shows no labels and keeps the class chosen last.
  ClickClass(dialog, "仓库(3)");
  EXPECT_TRUE(LabelNames(dialog).empty());
  ClickClass(dialog, "包装(3)");
  // The label is marked before its thumbnail arrives, so that the selection check further down
  // shows that setting the icon does not disturb the selection.
  ClickLabel(dialog, "瓶贴");

  platform.Release();
  // The waiting macro runs the event loop, which the window needs in order to take over a finished
  // thumbnail; a plain check here would come too early.
  QTRY_VERIFY(ShowsThumbnail(dialog, "瓶贴"));
  // With no worker left, the error reply for L2 has been dealt with too. Without this wait, the
  // check that L2 keeps its placeholder could pass merely because its reply was still on the way.
  QTRY_COMPARE(dialog.ThumbnailWorkers(), 0);
  // The picture 300 x 100 fills the width and stands in the middle: white above and below, red inside.
  const QImage icon = Icon(dialog, "瓶贴");
  // 300 x 100 shrinks by 148/300 to 148 x 49.33, which leaves 49.33 above and below. Rows 20 and
  // 128 are therefore white and row 74 is red; (147, 147) lies on the frame.
  EXPECT_EQ(icon.pixelColor(74, 20), QColor(Qt::white));
  EXPECT_EQ(icon.pixelColor(74, 74), QColor(Qt::red));
  EXPECT_EQ(icon.pixelColor(3, 74), QColor(Qt::red));
  EXPECT_EQ(icon.pixelColor(74, 128), QColor(Qt::white));
  EXPECT_EQ(icon.pixelColor(147, 147), QColor(Qt::black));
  // The platform's error reply leaves the placeholder; the label the user marked stays marked.
  EXPECT_FALSE(ShowsThumbnail(dialog, "箱贴"));
  EXPECT_TRUE(LabelItem(dialog, "瓶贴")->isSelected());
  EXPECT_EQ(ThumbnailRequests(platform), (std::set<std::string>{"L1", "L2"}));

  ClickClass(dialog, "内包装(1)");
  // Wait for the third request first: the request shows that L3's thumbnail was really asked for,
  // and the worker count then shows that its reply is finished.
  QTRY_COMPARE(ThumbnailRequests(platform).size(), size_t(3));
  QTRY_COMPARE(dialog.ThumbnailWorkers(), 0);
  EXPECT_FALSE(ShowsThumbnail(dialog, "内衬"));  // bytes that are no picture
  ClickClass(dialog, "包装(3)");
  ClickLabel(dialog, "瓶贴");
  SaveScreenshot(dialog, "label_picker");
  // Each thumbnail is asked for once, however often its class is shown.
  EXPECT_EQ(platform.Requests("GetLabelThumb").size(), 3u);

  Click(dialog, "ok");
  ASSERT_EQ(dialog.result(), QDialog::Accepted);
  // The choice joins two records: the class name comes from the class C1, the other texts and the
  // sizes from the label L1.
  const kest::gui::LabelChoice& chosen = dialog.Result();
  EXPECT_EQ(chosen.classId, u"C1");
  EXPECT_EQ(chosen.className, u"包装");
  EXPECT_EQ(chosen.labelId, u"L1");
  EXPECT_EQ(chosen.labelCode, u"P-1");
  EXPECT_EQ(chosen.labelName, u"瓶贴");
  EXPECT_EQ(chosen.labelNote, u"正面");
  EXPECT_EQ(chosen.dataSource, u"[\"批号\"]");
  EXPECT_EQ(chosen.thumb, u"1.png");
  EXPECT_EQ(chosen.width, 600);
  EXPECT_EQ(chosen.length, 400);
  EXPECT_TRUE(messages.shown.empty());
}

TEST_F(LabelPicker, OkWantsAMarkedLabelAndTheOlderShapeListsOneDepartment) {
  // This replaces the fixture's reply with the array shape. It names no department, so the class
  // appears under the built-in "我的标签".
  platform.Answer("GetUserLabels",
                  PlatformReply(0, "\"\"", R"([{"FID":"A","FName":"甲","FParentID":"0","Labels":[{"FID":"a1","FClass":"A","FName":"单个"}]}])"));
  CLabelListDlg dialog(Source(), messages);
  ShowAndWait(dialog);
  EXPECT_EQ(TreeRows(dialog), (Names{"我的标签(1)", "  甲(1)"}));
  ClickClass(dialog, "甲(1)");
  EXPECT_EQ(LabelNames(dialog), Names{"单个"});
  // No label is marked yet, so OK must report it and leave the dialog open; the cancel afterwards
  // shows that it can still be closed normally.
  Click(dialog, "ok");
  EXPECT_EQ(messages.shown, Names{"请选中一个标签"});
  EXPECT_TRUE(IsOpen(dialog));
  Click(dialog, "cancel");
  EXPECT_EQ(dialog.result(), QDialog::Rejected);
}

TEST_F(LabelPicker, ARefreshThatFailsSaysWhyAndKeepsTheTree) {
  std::atomic<bool> throwing{false};
  // The flag is captured by reference, so one source serves the first load normally and fails
  // later. What client() returned is kept inside the lambda, which then hands out its raw pointer.
  const kest::gui::ClientSource source = [&, held = client]() -> orvane::DataService* {
    if (throwing) throw std::runtime_error("no client");
    return held.get();
  };
  CLabelListDlg dialog(source, messages);
  ShowAndWait(dialog);
  const Names tree = TreeRows(dialog);
  ASSERT_EQ(tree.size(), 3u);
  // Each reply fails at another step: a non-zero ret with its own message, a ret that is text and
  // falls back to the general message, and a failed HTTP request. The last has ret 0 but no data,
  // which is no error, so nullptr stands for no message at all.
  const std::vector<std::pair<ScriptedReply, const char*>> replies = {
      {PlatformReply(3, "\"账号已停用\""), "账号已停用"},
      {ScriptedReply::Json(R"({"ret":"0"})"), "获取标签列表失败！"},
      {ScriptedReply::Json("{}", 500), "JSON格式不正确！"},
      {ScriptedReply::Json(R"({"ret":0})"), nullptr},
  };
  for (const auto& [reply, message] : replies) {
    // Messages pile up in the recorder, so it is emptied for each reply; otherwise an earlier
    // message would spoil the comparison.
    messages.shown.clear();
    platform.Answer("GetUserLabels", reply);
    Click(dialog, "refresh");
    EXPECT_EQ(messages.shown, message != nullptr ? Names{message} : Names{});
    EXPECT_EQ(TreeRows(dialog), tree);
  }
  messages.shown.clear();
  // An exception from the source must end as a message in the dialog. If it escaped from the click
  // handler, the checks below would not be reached.
  throwing = true;
  Click(dialog, "refresh");
  EXPECT_EQ(messages.shown, Names{"获取我的标签失败：网络异常！"});
  EXPECT_EQ(TreeRows(dialog), tree);
}

TEST_F(LabelPicker, AtMostFiveWorkersFetchTheThumbnailsEachOnce) {
  ManyLabels(12);
  platform.Hold("GetLabelThumb");
  CLabelListDlg dialog(Source(), messages);
  ShowAndWait(dialog);
  ClickClass(dialog, "大类(12)");
  EXPECT_EQ(dialog.ThumbnailWorkers(), 5);
  // Leaving the class and coming back while all replies are held must neither start a sixth worker
  // nor queue the same labels again; the request counts at the end prove the second point.
  ClickClass(dialog, "部门(12)");
  ClickClass(dialog, "大类(12)");
  EXPECT_EQ(dialog.ThumbnailWorkers(), 5);

  int most = 0;
  // The timer fires inside the event loop that the waiting macros run, and it starts before the
  // release so that it also sees workers while the queue drains.
  QTimer sampler;
  QObject::connect(&sampler, &QTimer::timeout, [&] { most = std::max(most, dialog.ThumbnailWorkers()); });
  sampler.start(2);
  platform.Release();
  QTRY_VERIFY_WITH_TIMEOUT(ShowsThumbnail(dialog, "标签12") && ShowsThumbnail(dialog, "标签1"), 8000);
  QTRY_COMPARE(dialog.ThumbnailWorkers(), 0);
  EXPECT_LE(most, 5);
  for (int k = 1; k <= 12; ++k) EXPECT_TRUE(ShowsThumbnail(dialog, ("标签" + std::to_string(k)).c_str())) << k;
  // Twelve requests with twelve different ids together mean one request for each label; either
  // count alone would not show it.
  EXPECT_EQ(platform.Requests("GetLabelThumb").size(), 12u);
  EXPECT_EQ(ThumbnailRequests(platform).size(), 12u);
}

TEST_F(LabelPicker, ClosingWhileTheWorkersRunHandsNothingOverAndWaitsForThem) {
  // Eight labels against five workers leave three in the queue. After the cancel these must not be
  // fetched, which is why at most five requests are allowed below.
  ManyLabels(8);
  platform.Hold("GetLabelThumb");
  {
    CLabelListDlg dialog(Source(), messages);
    ShowAndWait(dialog);
    ClickClass(dialog, "大类(8)");
    ASSERT_EQ(dialog.ThumbnailWorkers(), 5);
    Click(dialog, "cancel");
    platform.Release();
    // The workers end by themselves: the queue was emptied and nothing more is handed over.
    QTRY_COMPARE(dialog.ThumbnailWorkers(), 0);
    EXPECT_FALSE(ShowsThumbnail(dialog, "标签1"));
    EXPECT_LE(platform.Requests("GetLabelThumb").size(), 5u);
  }
  // Destroyed while its workers still wait for the platform: the destructor waits for them, and their
  // hand-over fails at once instead of waiting for the window.
  platform.Hold("GetLabelThumb");
  const size_t before = platform.Requests("GetLabelThumb").size();
  QElapsedTimer clock;
  {
    CLabelListDlg dialog(Source(), messages);
    ShowAndWait(dialog);
    ClickClass(dialog, "大类(8)");
    // The dialog must not be destroyed before a worker has really reached the platform, or the
    // destructor might have nothing to wait for.
    ASSERT_TRUE(platform.WaitForRequests("GetLabelThumb", before + 1));
    // The destructor at the end of this block keeps the test's own thread waiting, so the held
    // replies have to be released from another thread.
    std::thread release([this] {
      std::this_thread::sleep_for(std::chrono::milliseconds(300));
      platform.Release();
    });
    release.detach();
    clock.start();
  }
  // The release comes about 300 ms after its thread starts, and that is slightly before the clock
  // does, so the lower bound is 250. A destructor that did not wait would end far sooner; one
  // stuck on a hand-over to the window would pass the upper bound.
  EXPECT_GE(clock.elapsed(), 250);
  EXPECT_LT(clock.elapsed(), 5000);
}

TEST(LabelThumbnail, ThePictureFillsItsLongerSideAndIsCentred) {
  struct Case {
    int width, height;
    QRect expected;  // the picture's pixels inside the 148 x 148 thumbnail
  };
  // The scale is 148 divided by the longer side. For 50 x 200 it is 0.74, so the picture is 37
  // wide and starts at (148 - 37) / 2 = 55.5; the rectangle takes in the half-covered columns 55
  // and 92.
  const std::vector<Case> cases = {
      {300, 100, QRect(0, 49, 148, 50)},   // 49.33 high at 49.33
      {50, 200, QRect(55, 0, 38, 148)},    // 37 wide at 55.5
      {20, 10, QRect(0, 37, 148, 74)},     // scaled up
      {148, 148, QRect(0, 0, 148, 148)},
  };
  for (const Case& c : cases) {
    QImage picture(c.width, c.height, QImage::Format_RGB32);
    picture.fill(Qt::green);
    const QImage thumbnail = kest::gui::MakeThumbnail(picture);
    ASSERT_EQ(thumbnail.size(), QSize(148, 148));
    // Rows and columns 0 and 147 are the frame, so the loops run from 1 to 146.
    for (int y = 1; y < 147; ++y) {
      for (int x = 1; x < 147; ++x) {
        const QColor pixel = thumbnail.pixelColor(x, y);
        // Edge pixels of the scaled picture may be blended; inside and outside must be pure.
        const bool inside = c.expected.adjusted(1, 1, -1, -1).contains(x, y);
        const bool outside = !c.expected.adjusted(-1, -1, 1, 1).contains(x, y);
        // A pixel may be neither inside nor outside. For 300 x 100 the rows 50 to 97 must be green
        // and rows up to 47 or from 100 on white, while 48, 49, 98 and 99 are left unchecked.
        if (inside) {
          ASSERT_EQ(pixel, QColor(Qt::green)) << c.width << "x" << c.height << " at " << x << "," << y;
        }
        if (outside) {
          ASSERT_EQ(pixel, QColor(Qt::white)) << c.width << "x" << c.height << " at " << x << "," << y;
        }
      }
    }
    // The point (74, 0) matters for 50 x 200 and 148 x 148, where the picture reaches the top
    // edge: the frame has to lie over the picture.
    for (const QPoint corner : {QPoint(0, 0), QPoint(147, 0), QPoint(0, 147), QPoint(147, 147), QPoint(74, 0)})
      EXPECT_EQ(thumbnail.pixelColor(corner), QColor(Qt::black)) << c.width << "x" << c.height;
  }
  // A null picture must give a null thumbnail, not an empty white square with a frame.
  EXPECT_TRUE(kest::gui::MakeThumbnail(QImage()).isNull());
}

// The kernel's SelectLabel through the real picker, driven like a user once it is on the screen.
class KernelPicksALabel : public KernelTest {};

// SelectLabel does not return until the modal picker closes, so the clicks come from a timer that
// was started beforehand and fires inside the picker's own event loop.
TEST_F(KernelPicksALabel, TheLabelChosenInThePickerBecomesTheKernelsText) {
  LogIn();
  platform.Answer("GetUserLabels", PlatformReply(0, "\"\"", kWarehouse));
  dialogs.labelPicker = [this](kest::gui::LabelChoice& choice) {
    return kest::gui::RunLabelPicker(Source(), messages, choice);
  };
  QTimer driver;
  QObject::connect(&driver, &QTimer::timeout, [&] {
    auto* picker = dynamic_cast<CLabelListDlg*>(QApplication::activeModalWidget());
    // The timer may fire before the picker is on the screen or has its tree; such a tick does
    // nothing and the next one, 20 ms later, tries again.
    if (picker == nullptr || !picker->isVisible() || Tree(*picker).topLevelItemCount() == 0) return;
    // Stopped before the first click, so that the steps run once even if a click lets further
    // events through.
    driver.stop();
    ClickClass(*picker, "内包装(1)");
    ClickLabel(*picker, "内衬");
    Click(*picker, "ok");
  });
  driver.start(20);
  const QString chosen = QString::fromStdU16String(kernel->SelectLabel());
  // The compared text includes the blanks around the colon, so a change in how the kernel formats
  // its JSON fails here just as a wrong id does.
  EXPECT_TRUE(chosen.contains(QStringLiteral("\"LabelID\" : \"L3\""))) << chosen.toStdString();
  EXPECT_TRUE(chosen.contains(QStringLiteral("\"ClassID\" : \"C2\""))) << chosen.toStdString();
}

}  // namespace
}  // namespace gui_test
