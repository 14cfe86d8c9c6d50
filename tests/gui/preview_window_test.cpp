// The preview window: its panel and the options of the print-settings file, templates loaded from
// the platform or from bytes, the port and copies calls, and the buttons clicked.

#include <gtest/gtest.h>

#include <QTest>

#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "gui/kernel/kernel_events.h"
#include "tests/gui/preview_fixture.h"
#include "ui/controls/ui_label.h"

namespace gui_test {
namespace {

using kest::gui::KernelEvents;
using kest::test::PlatformReply;
using kest::test::ScriptedReply;

// Goes through iterators because the template is binary: a string made from a bare pointer would
// end at the first zero byte.
std::string TemplateBytes(const kest::test::LfxTemplate& label) {
  const std::vector<uint8_t> bytes = label.Build();
  return std::string(bytes.begin(), bytes.end());
}

class PreviewWindow : public PreviewTest {
 protected:
  // A label whose "note" is a form input, loaded.
  void OpenWithNotes() {
    Open();
    LogIn();
    kest::test::LfxTemplate label = NameAndCodeLabel();
    // U8(6) set to 1 makes "note" a form input. Without it the batch button stays hidden and the
    // edit forms have no "note" to change.
    label.Add(BoundText(300, 2000, "note").U8(6, 1));
    LoadTemplate(label);
  }
};

TEST_F(PreviewWindow, StartsLockedAndReadsItsOptionsFromThePrintSettingsFile) {
  Open();
  const orvane::PreviewPanel& p = kernel->Panel();
  // The kernel's own status text is still empty, while the panel already asks the user to log in.
  EXPECT_EQ(kernel->GetStatusText(), u"");
  EXPECT_EQ(p.status->Text(), u"请登录");
  EXPECT_EQ(p.total->Text(), u"总计：未知");
  EXPECT_FALSE(kernel->Root()->enabled);
  EXPECT_FALSE(p.printButton->enabled);
  EXPECT_FALSE(p.dataSource->visible);
  EXPECT_FALSE(p.batchEdit->visible);
  EXPECT_EQ(kernel->PrintOptions().interval, 1);
  EXPECT_EQ(kernel->PrintOptions().copies, 1);
  EXPECT_FALSE(kernel->PrintOptions().autoClose);
  EXPECT_FALSE(kernel->PrintOptions().printDefault);

  // Intervals from 0 to 10 are taken as they are; 11 and -1 fall back to 1. The switches count any
  // of the values 1 and 2 used here as on, and a missing key or 0 as off.
  struct Case {
    const char* settings;
    std::u16string port;
    int interval;
    bool autoClose, printDefault, uniqueKey;
  } cases[] = {
      {"[DEFAULT]\nPrintPort=打印机 A\nPrintInterval=5\nAutoClose=1\nPrintDefaultValue=2\nUniqueKey=1\n", u"打印机 A", 5,
       true, true, true},
      {"[DEFAULT]\nPrintInterval=11\n", u"", 1, false, false, false},
      {"[DEFAULT]\nPrintInterval=-1\nAutoClose=0\n", u"", 1, false, false, false},
      {"[DEFAULT]\nPrintInterval=0\n", u"", 0, false, false, false},
  };
  for (const Case& c : cases) {
    // The old window is destroyed before the next one opens, so each case reads its settings
    // afresh.
    kernel.reset();
    Open(c.settings);
    EXPECT_EQ(kernel->Panel().target->Text(), c.port) << c.settings;
    const orvane::PreviewPrintOptions options = kernel->PrintOptions();
    EXPECT_EQ(options.interval, c.interval) << c.settings;
    EXPECT_EQ(options.autoClose, c.autoClose) << c.settings;
    EXPECT_EQ(options.printDefault, c.printDefault) << c.settings;
    // The setting has to reach the print control too, not only the options, since the control
    // keeps a flag of its own.
    EXPECT_EQ(kernel->PrintControl()->printDefaultValues, c.printDefault) << c.settings;
    EXPECT_EQ(options.uniqueKey, c.uniqueKey) << c.settings;
  }
}

TEST_F(PreviewWindow, LoadsByIdInTheBackgroundTitledByTheReplysFileName) {
  Open();
  LogIn();
  // The second type carries another parameter after the file name. The title has to end at the
  // closing quote, so "size=9" stays out of it.
  const char* types[] = {"application/octet-stream;filename=\"货架.lfx\"",
                         "application/octet-stream; filename=\"货架.lfx\"; size=9"};
  for (const char* type : types) {
    host->events.clear();
    platform.Answer("GetLabelFile", ScriptedReply::Bytes(TemplateBytes(NameAndCodeLabel()), type));
    // In the background the call returns 0 once loading has started. The outcome arrives later as
    // a kLabelFile event, and until then the window takes no input.
    EXPECT_EQ(kernel->LoadLabelById(u"L-42", true), 0);
    EXPECT_EQ(kernel->GetStatusText(), u"正在加载标签...");
    EXPECT_FALSE(kernel->Root()->enabled);
    ASSERT_TRUE(WaitUntil([&] { return !host->events.empty(); }));
    EXPECT_EQ(host->events[0], std::make_pair(KernelEvents::kLabelFile, 0));
    EXPECT_EQ(kernel->GetStatusText(), u"载入标签文件成功！");
    EXPECT_EQ(kernel->PrintControl()->title, u"货架.lfx") << type;
    EXPECT_TRUE(kernel->PrintControl()->loaded);
    EXPECT_TRUE(kernel->Root()->enabled);
    EXPECT_FALSE(kernel->Panel().dataSource->visible);
  }
  const auto requests = platform.Requests("GetLabelFile");
  ASSERT_EQ(requests.size(), 2u);
  EXPECT_EQ(kest::test::FormValue(requests[0].body, "FID"), "L-42");
}

TEST_F(PreviewWindow, ALabelLoadedByCodeWithoutAFileNameIsTitledByItsCodeAndTakesData) {
  Open();
  LogIn();
  kest::test::LfxTemplate label = NameAndCodeLabel();
  label.Add(BoundText(300, 2000, "kw").U8(6, 1).U8(8, 1));  // a form input and a keyword
  platform.Answer("GetLabelFileByCode", ScriptedReply::Bytes(TemplateBytes(label), "application/octet-stream"));
  // Passing false loads before the call returns, so the title and the panel can be checked at
  // once. With no file name in the reply, the code "C-7" becomes the title.
  EXPECT_EQ(kernel->LoadLabelByCode(u"C-7", false), 0);
  EXPECT_EQ(kernel->PrintControl()->title, u"C-7");
  EXPECT_TRUE(kernel->Panel().batchEdit->visible);
  EXPECT_TRUE(kernel->Panel().keyword->visible);
  EXPECT_TRUE(kernel->Panel().keywordLabel->visible);
  // Data is accepted because the label has a title; an untitled label is refused in the test that
  // loads from bytes.
  EXPECT_EQ(SetData(R"([{"name":"A"}])"), 0);
  EXPECT_EQ(kernel->GetStatusText(), u"打印数据加载成功！");
  EXPECT_EQ(kest::test::FormValue(platform.Requests("GetLabelFileByCode")[0].body, "FCode"), "C-7");
}

TEST_F(PreviewWindow, RefusalsAreShownWithTheirCodes) {
  Open();
  // The login is checked first: even a usable ID is refused before it.
  EXPECT_EQ(kernel->LoadLabelById(u"L-1", false), -1);
  EXPECT_EQ(kernel->GetStatusText(), u"请先登录！");
  LogIn();
  EXPECT_EQ(kernel->LoadLabelById(u"", false), -1);
  EXPECT_EQ(kernel->GetStatusText(), u"加载标签失败：标签版本不存在！");
  // A null code counts as a missing one and is refused at once, even when background loading is
  // asked for.
  EXPECT_EQ(kernel->LoadLabelByCode(nullptr, true), -1);
  EXPECT_EQ(kernel->GetStatusText(), u"加载标签失败：标签编号不能为空！");

  // A "ret" other than 0 comes back negated, 3 as -3, with the reply's message or a general one. A
  // JSON reply with 0 is still no label and gives -4, unreadable JSON gives -2, and a bad or empty
  // file gives -1.
  struct Case {
    ScriptedReply reply;
    int result;
    std::u16string status;
  } cases[] = {
      {ScriptedReply::Json(R"({"ret":3,"msg":"标签不存在"})"), -3, u"标签不存在"},
      {ScriptedReply::Json(R"({"ret":3})"), -3, u"载入标签文件失败！"},
      {ScriptedReply::Json(R"({"ret":0,"msg":"?"})"), -4, u"载入标签文件失败！"},
      {ScriptedReply::Json("{not json"), -2, u"JSON解析出错！"},
      // A parameter after the JSON type makes it a label file, which the reader refuses.
      {ScriptedReply::Bytes(R"({"ret":3,"msg":"x"})", "application/json; charset=utf-8"), -1, u"载入标签文件失败！"},
      {ScriptedReply::Bytes("", "application/octet-stream"), -1, u"加载标签版本失败！"},
  };
  for (const Case& c : cases) {
    platform.Answer("GetLabelFile", c.reply);
    EXPECT_EQ(kernel->LoadLabelById(u"L-1", false), c.result);
    EXPECT_EQ(kernel->GetStatusText(), c.status);
    // Every refusal has to unlock the window again, or the user could not try another label.
    EXPECT_TRUE(kernel->Root()->enabled);
  }
}

TEST_F(PreviewWindow, AWorkerThatThrowsShowsItsMessageAndTheWindowTakesInputAgain) {
  Open();
  LogIn();
  // The client is reached on this thread; the worker's call throws.
  const std::thread::id gui = std::this_thread::get_id();
  // The same function answers both threads: the GUI thread gets the client and passes the login
  // check, while the worker gets the exception. The captured copy keeps the client alive.
  kernel->platformClient = [held = client, gui]() -> orvane::DataService* {
    if (std::this_thread::get_id() != gui) throw std::runtime_error("no network");
    return held.get();
  };
  // Returns 0 although the load will fail: the exception comes later, on the worker, and reaches
  // the user as a message box.
  EXPECT_EQ(kernel->LoadLabelById(u"L-1", true), 0);
  ASSERT_TRUE(WaitUntil([&] { return !messages.shown.empty(); }));
  EXPECT_EQ(messages.shown[0], "加载标签版本失败：网络异常！");
  EXPECT_TRUE(kernel->Root()->enabled);
  // No kLabelFile event follows an exception, so a host cannot learn of this failure from its
  // events.
  EXPECT_TRUE(host->events.empty());
}

TEST_F(PreviewWindow, ALabelFromBytesShowsAsAPageOfItsOwnAndTakesNoDataUntitled) {
  Open();
  LogIn();
  const std::vector<uint8_t> bytes = NameAndCodeLabel().Build();
  // Three bytes are too few for a template; the refusal leaves the window ready for the full load
  // that follows.
  EXPECT_EQ(kernel->LoadLabelFile(bytes.data(), 3), -1);
  EXPECT_EQ(kernel->GetStatusText(), u"载入标签文件失败！");
  EXPECT_EQ(kernel->LoadLabelFile(bytes.data(), bytes.size()), 0);
  EXPECT_TRUE(kernel->Panel().dataSource->visible);
  EXPECT_TRUE(kernel->Root()->enabled);
  // The template shows as one page of its own elements, which nothing prints.
  ASSERT_EQ(kernel->PrintControl()->pages.size(), 1u);
  // Null data marks the page as the template itself, not a record, and the print button stays
  // disabled for it.
  EXPECT_TRUE(kernel->PrintControl()->pages[0]->data.isNull());
  EXPECT_FALSE(kernel->Panel().printButton->enabled);
  // Bytes bring no title, and without one the data is refused; the page on show stays as it was.
  EXPECT_EQ(SetData(R"([{"name":"A"}])"), -1);
  EXPECT_EQ(kernel->GetStatusText(), u"请先加载标签！");
  EXPECT_EQ(kernel->PrintControl()->pages.size(), 1u);
}

TEST_F(PreviewWindow, PortAndCopiesCalls) {
  Open("[DEFAULT]\nPrintPort=x\n[Zebra 1]\nType=LPT\n");
  // Section names match without regard to case, and the panel shows the name as the caller wrote
  // it.
  EXPECT_EQ(kernel->SetPrintPort(u"zEBRA 1"), 0);
  EXPECT_EQ(kernel->Panel().target->Text(), u"zEBRA 1");
  // The whole name has to match: "Zebra" is only the start of "Zebra 1". A refused name leaves the
  // chosen port alone.
  EXPECT_EQ(kernel->SetPrintPort(u"Zebra"), -1);
  EXPECT_EQ(kernel->SetPrintPort(nullptr), -1);
  EXPECT_EQ(kernel->Panel().target->Text(), u"zEBRA 1");

  EXPECT_EQ(kernel->SetPrintCopies(0), -1);
  EXPECT_EQ(kernel->SetPrintCopies(7), 0);
  EXPECT_EQ(kernel->PrintOptions().copies, 7);
  EXPECT_EQ(kernel->PrintControl()->copies, 7);
  // A count of 20000 also returns 0 but leaves the copies at 7, so the return value does not tell
  // whether the number was taken.
  EXPECT_EQ(kernel->SetPrintCopies(20000), 0);
  EXPECT_EQ(kernel->PrintOptions().copies, 7);
}

TEST_F(PreviewWindow, ButtonsClickedWithTheMouse) {
  // A chosen port section without a type: printing runs and prints nothing.
  Open("[DEFAULT]\nPrintPort=Old\n[Old]\n");
  LogIn();
  LoadTemplate(NameAndCodeLabel());
  const orvane::PreviewPanel& p = kernel->Panel();

  ClickControl(*p.printButton);  // disabled without data
  // The status is still the one from loading, which shows that the click on the disabled button
  // did nothing.
  EXPECT_EQ(kernel->GetStatusText(), u"载入标签文件成功！");

  previewDialogs.printData = R"([{"name":"A","code":"C-1"},{"name":"B","code":"C-2"}])";
  ClickControl(*p.dataSource);
  // The data dialog is offered the fields the label binds, in the label's order.
  EXPECT_EQ(previewDialogs.dataDialogNames, (std::vector<std::u16string>{u"name", u"code"}));
  EXPECT_EQ(kernel->PrintControl()->pages.size(), 2u);
  EXPECT_EQ(kernel->LastPrintData(), *previewDialogs.printData);
  EXPECT_EQ(p.total->Text(), u"总计：2 张标签");
  EXPECT_TRUE(p.printButton->enabled);
  ClickControl(*p.printButton);
  // The port section has no type, so the run ends inside the click with a total of 0, though two
  // pages are loaded.
  EXPECT_EQ(kernel->GetStatusText(), u"打印完成！总计：0 成功：0 失败：0");
  ASSERT_TRUE(WaitUntil([&] { return !host->events.empty(); }));
  EXPECT_EQ(host->events.back(), std::make_pair(KernelEvents::kPrint, 0));
  EXPECT_FALSE(kernel->GetPrintResult().empty());
  // Cleared so that the wait after the cancel button cannot be met by the kPrint event.
  host->events.clear();

  previewDialogs.port = u"Zebra 2";
  ClickControl(*p.changePort);
  // The port dialog opens with the current port chosen, "Old", before the new one replaces it.
  EXPECT_EQ(previewDialogs.portPresets, std::vector<std::u16string>{u"Old"});
  EXPECT_EQ(p.target->Text(), u"Zebra 2");

  ClickControl(*p.printDefault);
  EXPECT_TRUE(kernel->PrintControl()->printDefaultValues);
  ClickControl(*p.printDefault);
  EXPECT_FALSE(kernel->PrintControl()->printDefaultValues);

  ClickControl(*p.cancel);
  ASSERT_TRUE(WaitUntil([&] { return !host->events.empty(); }));
  EXPECT_EQ(host->events.back(), std::make_pair(KernelEvents::kClosePreview, 0));
}

TEST_F(PreviewWindow, BatchEditWritesTheListsValuesIntoThePages) {
  OpenWithNotes();
  ASSERT_TRUE(kernel->Panel().batchEdit->visible);
  ASSERT_EQ(SetData(R"([{"name":"A","note":"n1"},{"name":"B","note":"n2"}])"), 0);
  size_t maps = 0;
  // Only the last page's input is changed. The first page then has to keep "n1", which shows that
  // values go back to their own pages.
  previewDialogs.editRecords = [&](orvane::FormInputMapArray& inputs) {
    maps = inputs.maps.size();
    inputs.maps.back()->inputs[u"note"]->value = u"批量";
    return true;
  };
  ClickControl(*kernel->Panel().batchEdit);
  EXPECT_EQ(maps, 2u);
  EXPECT_EQ(Pages()[0]["note"].asString(), "n1");
  EXPECT_EQ(Pages()[1]["note"].asString(), "批量");
}

TEST_F(PreviewWindow, ADoubleClickedPageTakesTheFormsValues) {
  OpenWithNotes();
  ASSERT_EQ(SetData(R"([{"name":"A","note":"n1"},{"name":"B","note":"n2"}])"), 0);
  // Returning false cancels the form. If "note" were missing, the page would stay as it was and
  // the check below would fail.
  previewDialogs.editRecord = [](orvane::FormInputMap& inputs) {
    if (inputs.inputs.count(u"note") == 0) return false;
    inputs.inputs[u"note"]->value = u"改过";
    return true;
  };
  // The second page stands below the first in the view.
  const orvane::RectL view = kernel->PrintControl()->HostRect();
  // The click lands in the middle of the view's width and 100 pixels above its lower edge, where
  // the second page lies.
  QTest::mouseDClick(kernel->Window(), Qt::LeftButton, {}, QPoint((view.left + view.right) / 2, view.bottom - 100));
  EXPECT_EQ(Pages()[1]["note"].asString(), "改过");
  EXPECT_EQ(Pages()[0]["note"].asString(), "n1");
}

}  // namespace
}  // namespace gui_test
