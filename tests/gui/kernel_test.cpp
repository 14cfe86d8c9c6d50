// The label kernel's common part: its window in the host, its modes, the records workers hand back,
// the platform identity, the pickers and the user's labels.

#include <gtest/gtest.h>

#include <QApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <QVariantMap>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

#include <thread>

#include "common/text/text_convert.h"
#include "gui/kernel/record_post.h"
#include "tests/gui/kernel_fixture.h"
#include "ui/control/ui_control.h"
#include "tests/support/test_texts.h"

using kest::test::Utf8;

namespace gui_test {
namespace {

using orvane::UIExample;
using Log = std::vector<std::string>;

// A control that logs the keys and presses that reach it.
class KeyProbe : public orvane::UIControl {
 public:
  // The size is fixed so that the tests can aim clicks: a probe covers 100 by 50 units from its x
  // and y.
  KeyProbe(orvane::UIBaseManager* manager, std::string name, Log* log, bool takesKeys)
      : UIControl(manager), name_(std::move(name)), log_(log), takesKeys_(takesKeys) {
    width = 100;
    height = 50;
  }
  // Logs before it answers, so a key counts as seen even when the probe declines it. The number is
  // the Windows virtual-key code, not Qt's: Return is 13, Left is 37 and A is 65.
  bool OnKeyDownCore(uint32_t key, uint16_t) override {
    log_->push_back(name_ + " key " + std::to_string(key));
    return takesKeys_;
  }
  void OnMouseDownCore(orvane::Point) override { log_->push_back(name_ + " down"); }

 private:
  std::string name_;
  Log* log_;
  bool takesKeys_;
};

// Sends the events of one key stroke straight to the widget, in the order Qt uses for a real key:
// the shortcut query, the press, the release. An event that the widget does not accept goes on to
// its parent, which is how a key could reach the host dialog.
void PressKey(QWidget* target, Qt::Key key, const QString& text = {}) {
  QKeyEvent shortcut(QEvent::ShortcutOverride, key, Qt::NoModifier, text);
  QApplication::sendEvent(target, &shortcut);
  QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
  QApplication::sendEvent(target, &press);
  QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
  QApplication::sendEvent(target, &release);
}

class KernelWindow : public KernelTest {};

TEST_F(KernelWindow, FillsItsHostStartsLockedAndKeepsEnterFromTheHost) {
  QWidget* window = kernel->Window();
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(window->parentWidget(), host.get());
  // The host is resized after the kernel was created, so the window must follow it and pass the
  // new size on to the root.
  host->resize(520, 360);
  QApplication::processEvents();
  EXPECT_EQ(window->size(), host->size());
  EXPECT_EQ(kernel->Root()->width, 520);
  EXPECT_EQ(kernel->Root()->height, 360);

  // The host's own default button, which Enter would press if the kernel let it through.
  int okClicks = 0;
  auto* ok = new QPushButton(QStringLiteral("OK"), host.get());
  ok->setDefault(true);
  QObject::connect(ok, &QPushButton::clicked, [&] { ++okClicks; });

  Log log;
  orvane::UIManager& manager = *kernel->Manager();
  auto* focused = new KeyProbe(&manager, "focus", &log, false);
  auto* other = new KeyProbe(&manager, "other", &log, false);
  // Moves the second probe clear of the first, which covers y from 0 to 50. A click at (20, 20)
  // can thus meet only "focus" and one at (20, 70) only "other".
  other->y = 60;
  kernel->Root()->AddChild(focused);
  kernel->Root()->AddChild(other);
  // The popup is no child of the root; keys reach it only through popupControl. Each probe is made
  // to decline keys so that the whole route of a key shows in the log.
  auto* popup = new KeyProbe(&manager, "popup", &log, false);
  manager.Own(popup);
  manager.focusControl = focused;
  manager.popupControl = popup;
  QApplication::setActiveWindow(host.get());
  window->setFocus();
  QApplication::processEvents();

  // Locked: the root takes no keys and no presses until a login or a label enables it.
  EXPECT_FALSE(kernel->Root()->enabled);
  PressKey(window, Qt::Key_Return, "\r");
  manager.popupControl = nullptr;
  QTest::mouseClick(window, Qt::LeftButton, {}, QPoint(20, 20));
  // A locked root does not stop the focus control and the popup from getting the key, because they
  // are asked before the root. "other" is missing, and so is the click.
  EXPECT_EQ(log, (Log{"focus key 13", "popup key 13"}));
  log.clear();

  // Keys go to the focus control, then the popup, then the root's other controls.
  kernel->Root()->SetEnabled(true);
  manager.popupControl = popup;
  PressKey(window, Qt::Key_Return, "\r");
  PressKey(window, Qt::Key_Left);
  // Without a popup the key passes from the focus control directly to the root's children, which
  // gives the two entries for key 65. The focus control is a child of the root too, but is not
  // asked twice.
  manager.popupControl = nullptr;
  PressKey(window, Qt::Key_A, "a");
  QTest::mouseClick(window, Qt::LeftButton, {}, QPoint(20, 70));
  EXPECT_EQ(log, (Log{"focus key 13", "popup key 13", "other key 13", "focus key 37", "popup key 37", "other key 37",
                      "focus key 65", "other key 65", "other down"}));
  EXPECT_EQ(okClicks, 0);
  EXPECT_TRUE(host->isVisible());
}

// Built without the fixture, whose constructor has already created its kernel in a host.
TEST(KernelCreate, WantsAHost) {
  RecordedMessages messages;
  ScriptedDialogs dialogs;
  TestKernel kernel(UIExample::kBind, dialogs, messages);
  EXPECT_EQ(kernel.Create(nullptr), 0);
  EXPECT_EQ(kernel.Root(), nullptr);
  EXPECT_EQ(kernel.Window(), nullptr);
  EXPECT_EQ(kernel.Tag(), u"");
  // Without a window an unsupported operation still answers.
  EXPECT_EQ(kernel.SetPrintCopies(2), -1);
  EXPECT_EQ(kernel.LastStatus(), u"该函数不能在绑定模式调用！");
}

// The kernels are never created, so the calls must answer without a window. Each of the ten
// returns -1 and shows the text of its mode; 7 is no known mode and shows nothing at all.
TEST(KernelModes, EachModeNamesItselfInTheMessageOfWhatItDoesNotSupply) {
  const std::vector<std::pair<int, std::u16string>> modes = {
      {UIExample::kDesign, u"该函数不能在设计模式调用！"}, {UIExample::kPreview, u"该函数不能在预览模式调用！"},
      {UIExample::kPrint, u"该函数不能在打印模式调用！"},  {UIExample::kBind, u"该函数不能在绑定模式调用！"},
      {7, u""},
  };
  RecordedMessages messages;
  ScriptedDialogs dialogs;
  for (const auto& [mode, message] : modes) {
    TestKernel kernel(mode, dialogs, messages);
    const std::vector<int> results = {
        kernel.LoadLabelById(u"L1", true),
        kernel.LoadLabelByCode(u"C1", false),
        kernel.LoadPrintDataFromDatabase(u"dsn", u"select 1", 0),
        kernel.SetPrintData("[]", 2, true),
        kernel.SetFlowPrintData(u"{}", false),
        kernel.SetPrintPort(u"USB1"),
        kernel.SetPrintCopies(3),
        kernel.Reserved6(1, 2),
        kernel.Reserved17(1, 2, 3, 4, 5, 6, 7, 8, 9, 10),
        kernel.Reserved46(),
    };
    for (int result : results) EXPECT_EQ(result, -1) << mode;
    // One status for each call, so a call that stayed silent or spoke twice changes the length and
    // fails the comparison.
    const std::vector<std::u16string> shown(results.size(), message);
    EXPECT_EQ(kernel.statuses, message.empty() ? std::vector<std::u16string>{} : shown) << mode;
    EXPECT_EQ(kernel.IsAvailable(0), 1);
    EXPECT_EQ(kernel.ReturnsTrue47(0, 0), 1);
    EXPECT_EQ(kernel.GetPrintResult(), u"");
    EXPECT_EQ(kernel.Tag(), mode == UIExample::kPreview ? u"0" : u"");
  }
}

// A label-file record handed back from a worker thread, as its worker does.
void PostLabelFile(TestKernel& kernel, std::unique_ptr<UIExample::LabelFileRecord> record) {
  // The post is made on the test's thread and used on another. The join ends that thread before
  // the captured references go, but the record is handled only when the test next processes
  // events, after the post itself is gone.
  kest::gui::RecordPost<UIExample::LabelFileRecord> post(
      kernel.Window(), [&kernel](std::unique_ptr<UIExample::LabelFileRecord> r) { kernel.LabelFileAnswered(std::move(r)); });
  std::thread([&] { post.Post(std::move(record)); }).join();
}

std::unique_ptr<UIExample::LabelFileRecord> LabelFileRecord(const std::u16string& id, int code) {
  auto payload = std::make_unique<orvane::LabelInfo>();
  payload->id = id;
  auto record = std::make_unique<UIExample::LabelFileRecord>(nullptr, std::move(payload));
  record->Result().code = code;
  return record;
}

class KernelRecords : public KernelTest, public testing::WithParamInterface<int> {
 protected:
  // GetParam() is static and gtest sets the parameter before it builds the fixture, so it can be
  // used here although the base that declares it is constructed after KernelTest.
  KernelRecords() : KernelTest(GetParam()) {}
};

// TestKernel's handler returns the record's code, and that becomes the value of event kind 2. The
// null record stands between two real ones, so an event of its own would push {2, 0} out of second
// place.
TEST_P(KernelRecords, ALabelFileGoesToTheHandlerAndOnlyThePreviewAndPrintModesTellTheHost) {
  PostLabelFile(*kernel, LabelFileRecord(u"L-7", -3));
  PostLabelFile(*kernel, nullptr);  // consumed, nothing happens
  PostLabelFile(*kernel, LabelFileRecord(u"L-8", 0));
  const bool tells = GetParam() == UIExample::kPreview || GetParam() == UIExample::kPrint;
  if (tells) {
    ASSERT_TRUE(WaitForEvents(2));
    EXPECT_EQ(host->events, (std::vector<std::pair<int, int>>{{2, -3}, {2, 0}}));
  } else {
    // There is no event to wait for in the design and bind modes; this wait is also what delivers
    // the records to the handler checked below.
    Settle();
    EXPECT_TRUE(host->events.empty());
  }
  EXPECT_EQ(kernel->labelFiles, (std::vector<std::u16string>{u"L-7", u"L-8"}));
  EXPECT_EQ(kernel->LastResult(), -1);  // only logins set it
}

INSTANTIATE_TEST_SUITE_P(EveryMode, KernelRecords,
                         testing::Values(UIExample::kDesign, UIExample::kPreview, UIExample::kPrint, UIExample::kBind));

TEST_F(KernelWindow, ARecordForAWindowThatHasGoneIsFreedUnhandled) {
  // The post is bound to the window while it still lives, as with a worker started before the
  // window closed.
  kest::gui::RecordPost<UIExample::LabelFileRecord> post(
      kernel->Window(), [this](std::unique_ptr<UIExample::LabelFileRecord> r) { kernel->LabelFileAnswered(std::move(r)); });
  host.reset();  // takes the kernel's window with it; the kernel stays
  EXPECT_EQ(kernel->Window(), nullptr);
  std::thread([&] { post.Post(LabelFileRecord(u"L-9", 0)); }).join();
  Settle();
  EXPECT_TRUE(kernel->labelFiles.empty());
  // A post without a window frees the record at once.
  kest::gui::RecordPost<UIExample::LabelFileRecord>().Post(LabelFileRecord(u"L-10", 0));
}

// Setting a text returns 0 only when it changes something; the same text again, or null, gives -1.
TEST_F(KernelWindow, OwnerBinderNameAndExtraIdChangeOnlyToANewText) {
  EXPECT_EQ(kernel->SetOwner(u"dept-1"), 0);
  EXPECT_EQ(kernel->SetOwner(u"dept-1"), -1);
  EXPECT_EQ(kernel->SetOwner(nullptr), -1);
  EXPECT_EQ(kernel->SetBinder(u"张三"), 0);
  EXPECT_EQ(kernel->SetBinder(u"张三"), -1);
  EXPECT_EQ(kernel->SetName(u"预览"), 0);
  EXPECT_EQ(kernel->SetName(u"预览"), -1);
  EXPECT_EQ(kernel->SetName(nullptr), -1);
  EXPECT_EQ(kernel->SetAuxText(u"extra"), 0);
  EXPECT_EQ(kernel->SetAuxText(u"extra"), -1);
  EXPECT_EQ(kernel->Name(), u"预览");
  {
    // The block ends the lock before LogIn() takes it again: std::mutex is not recursive, so the
    // thread would block on itself.
    std::lock_guard<std::mutex> guard(client->Lock());
    EXPECT_EQ(client->Owner(), u"dept-1");
    EXPECT_EQ(client->Binder(), u"张三");
  }
  // The owner travels with the platform's requests.
  LogIn();
  platform.Answer("GetUserLabels", kest::test::PlatformReply(0, "\"\"", "[]"));
  // The returned text does not matter here; the call is made for the request it sends.
  kernel->GetUserLabelsJson();
  ASSERT_EQ(platform.Requests("GetUserLabels").size(), 1u);
  EXPECT_EQ(kest::test::FormValue(platform.Requests("GetUserLabels")[0].body, "FOwner"), "dept-1");

  // From here there is no client. The texts differ from those set above, so -1 can only come from
  // the missing client and not from a repeated text.
  kernel->platformClient = [] { return nullptr; };
  EXPECT_EQ(kernel->SetOwner(u"dept-2"), -1);
  EXPECT_EQ(kernel->SetBinder(u"李四"), -1);
  EXPECT_EQ(kernel->SetAuxText(u"other"), -1);
  EXPECT_FALSE(kernel->IsLoggedIn());
}

// The members of a JSON object text, read by Qt's own JSON reader; the test fails unless the members
// stand in the text in the sorted order of their names and the numbers are written as integers.
QVariantMap Members(const std::u16string& text) {
  const QString json = QString::fromStdU16String(text);
  const QJsonDocument document = QJsonDocument::fromJson(json.toUtf8());
  EXPECT_TRUE(document.isObject()) << json.toStdString();
  const QJsonObject object = document.object();
  // Starts at -1, which is also what indexOf gives for a missing name, so even the first name
  // fails if it is not in the text. The space before the colon is part of the expected style.
  qsizetype last = -1;
  for (const QString& key : object.keys()) {  // sorted
    const qsizetype at = json.indexOf(QStringLiteral("\"%1\" :").arg(key));
    EXPECT_GT(at, last) << key.toStdString();
    last = at;
    // The number is sought in the raw text because the parsed value no longer shows how it was
    // written. For a value with a fraction toInt() gives 0, so 1.5 would be sought as 0 and fail.
    if (object.value(key).isDouble()) {
      EXPECT_TRUE(json.contains(QStringLiteral("\"%1\" : %2").arg(key).arg(object.value(key).toInt())))
          << key.toStdString();
    }
  }
  return object.toVariantMap();
}

TEST_F(KernelWindow, TheUsersLabelsComeAsTheyAreOrAsTheFailure) {
  // QVariant compares numbers by value, so the plain ints here match whatever numeric type Qt made
  // of the JSON.
  EXPECT_EQ(Members(kernel->GetUserLabelsJson()),
            (QVariantMap{{"ret", -1}, {"msg", QStringLiteral("请先登录！")}}));
  EXPECT_FALSE(kernel->IsLoggedIn());
  LogIn();
  EXPECT_TRUE(kernel->IsLoggedIn());
  const std::string body = R"({"ret":0,"msg":"","data":{"Labels":[{"FID":"标签-1"}]}})";
  platform.Answer("GetUserLabels", kest::test::ScriptedReply::Json(body));
  // A good answer is passed on byte for byte, without being parsed and written anew. The HTTP
  // status 500 below is replaced by the kernel's own object with -507.
  EXPECT_EQ(Utf8(kernel->GetUserLabelsJson()), body);
  platform.Answer("GetUserLabels", kest::test::ScriptedReply::Json("{}", 500));
  EXPECT_EQ(Members(kernel->GetUserLabelsJson()), (QVariantMap{{"ret", -507}, {"msg", QStringLiteral("网络异常")}}));
}

TEST_F(KernelWindow, PickedLabelsServicesAndPortsBecomeTheirTexts) {
  dialogs.label =
      kest::gui::LabelChoice{u"C-1", u"包装", u"L-1", u"CODE-1", u"瓶贴", u"备注", u"[]", u"http://t/1.png", 600, 400};
  EXPECT_EQ(Members(kernel->SelectLabel()), (QVariantMap{{"ClassID", "C-1"},
                                                         {"ClassName", QStringLiteral("包装")},
                                                         {"DataSource", "[]"},
                                                         {"LabelCode", "CODE-1"},
                                                         {"LabelID", "L-1"},
                                                         {"LabelName", QStringLiteral("瓶贴")},
                                                         {"LabelNote", QStringLiteral("备注")},
                                                         {"Length", 400},
                                                         {"Thumb", "http://t/1.png"},
                                                         {"Width", 600}}));
  // An empty script stands for a cancelled picker, and the kernel then returns an empty text
  // instead of an empty object.
  dialogs.label.reset();
  EXPECT_EQ(kernel->SelectLabel(), u"");

  dialogs.service = kest::gui::ServiceChoice{u"S-1", u"仓库电脑", u"ZT410"};
  const QVariantMap service{{"ServiceID", "S-1"}, {"ServiceName", QStringLiteral("仓库电脑")}};
  QVariantMap withPrinter = service;
  withPrinter.insert("PrinterName", "ZT410");
  // Zero asks for the printer as well; other values, here 1 and -4, leave PrinterName out even
  // though the picker still supplies it.
  EXPECT_EQ(Members(kernel->SelectPrintService(0)), withPrinter);
  EXPECT_EQ(Members(kernel->SelectPrintService(1)), service);
  EXPECT_EQ(Members(kernel->SelectPrintService(-4)), service);
  // The flag must reach the picker too, not just shape the text: true for 0, then false twice.
  EXPECT_EQ(dialogs.servicePickers, (std::vector<bool>{true, false, false}));
  dialogs.service.reset();
  EXPECT_EQ(kernel->SelectPrintService(0), u"");

  dialogs.port = u"USB20240101000000";
  EXPECT_EQ(kernel->ShowPrintSetting(), u"USB20240101000000");
  dialogs.port.reset();
  EXPECT_EQ(kernel->ShowPrintSetting(), u"");
}

}  // namespace
}  // namespace gui_test
