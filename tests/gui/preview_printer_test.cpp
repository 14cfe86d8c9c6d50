// The preview's print button: from a preview with three records through the GUI's print ports to
// files, a TCP printer and the print service, with the pages' states, the progress and the result.

#include <gtest/gtest.h>
#include <json/value.h>

#include <QImage>
#include <QTest>
#include <QWidget>
#ifdef KEST_HAVE_QTPDF
#include <QPdfDocument>
#endif

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "common/json/json_bytes.h"
#include "common/text/text_convert.h"
#include "designview/print_control/page_records.h"
#include "engine/context/lfx_context.h"
#include "gui/preview/print/preview_print_window.h"
#include "gui/preview/print/preview_printer.h"
#include "platform/gfx/image_codec.h"
#include "tests/designview/print_control_fixture.h"
#include "tests/engine/port_platform.h"
#include "tests/gui/dialog_fixture.h"
#include "tests/support/tcp_printer_stand_in.h"
#include "tests/support/zxing_reader.h"

namespace gui_test {
namespace {

using kest::test::LfxRecord;
using kest::test::LfxTemplate;
namespace code = kest::test::lfx_code;

// One page is made from each record. The codes differ, so a page that is lost, repeated or out of
// order shows up in the decoded QR Codes, the printer's commands and the platform's answers.
const char* const kRecords[] = {R"({"code":"K-1"})", R"({"code":"K-2"})", R"({"code":"K-3"})"};

// 40 x 30 mm, ZPL, a QR Code of "code", a keyword when asked for.
LfxTemplate Label(bool keyword = false) {
  LfxTemplate t;
  t.Cell(4000, 3000).Language("ZPL");
  // The symbol's text comes from the record's "code". U8(5) is 1 only for Label(true), which makes
  // "code" the label's keyword, so that a record without it can be refused.
  t.Add(LfxRecord::Make(code::kBarcode2D)
            .Box(300, 300, 1400, 1400)
            .Symbology("QR Code")
            .DataSource("code")
            .U8(5, keyword ? 1 : 0)
            .I32(32, 4)
            .I32(36, 4)
            .I32(60, 1)
            .I32(68, -1)
            .Tails({"-", "", ""}));
  return t;
}

// The preview window as the printing sees it: its options, its print control on a windowless
// manager and a host widget; everything it is told is recorded in order.
class TestPreviewWindow final : public orvane::PreviewPrintWindow {
 public:
  orvane::PreviewPrintOptions PrintOptions() const override { return options; }
  orvane::UIBasePrint* PrintControl() override { return &control.print; }
  QWidget* HostWindow() override { return &host; }
  kest::gui::ClientSource PlatformClient() const override { return client; }
  void ShowStatus(const std::u16string& text) override { status.push_back(text); }
  void EnableControls(bool on) override { events.push_back(on ? "enabled" : "disabled"); }
  // Progress and scrolling are noted in the same call, so scrolls[i] is where the view stood when
  // progress[i] was posted. The value is the page's number counted from 1, negative for a failed
  // page, and 0 at the end of a run.
  void PostPrintProgress(int value) override {
    progress.push_back(value);
    scrolls.push_back(control.print.scrollY);
    events.push_back("progress " + std::to_string(value));
  }
  void PostClosePreview() override { events.push_back("close"); }
  // The counter, not the text, tells that a run has ended: two runs can store the same JSON.
  void StorePrintResult(std::u16string json) override {
    result = std::move(json);
    ++results;
  }

  orvane::PreviewPrintOptions options;
  kest::test::PrintControl control;
  QWidget host;
  kest::gui::ClientSource client;
  std::vector<std::u16string> status;
  std::vector<std::string> events;
  std::vector<int> progress;
  std::vector<int> scrolls;  // the print control's scrolling at each progress
  std::u16string result;
  int results = 0;
};

// Message boxes that also note whether they were shown on the GUI thread.
class ThreadNotingMessages final : public kest::gui::MessageBoxes {
 public:
  void ShowMessage(QWidget*, const QString& text) override {
    shown.push_back(text.toStdString());
    // Compares the calling thread with the one that built this object, so the object has to be
    // created on the GUI thread, as the fixture does.
    onGuiThread.push_back(std::this_thread::get_id() == guiThread);
  }
  bool AskYesNo(QWidget*, const QString&, const QString&) override { return false; }
  std::thread::id guiThread = std::this_thread::get_id();
  std::vector<std::string> shown;
  std::vector<bool> onGuiThread;
};

// Sets a logged-in scripted platform, a recording window and recorded message boxes around a real
// printer. Tests store a port in the settings file, load pages, queue the platform's answers in
// page order and then press the button.
class PreviewPrinting : public PrintSettingsTest {
 protected:
  PreviewPrinting() {
    platform.LogIn();
    window.client = [this] { return &platform.client; };
    // A view this small holds about one page, so printing has to scroll from page to page. The
    // failed-page test enlarges it to get all three into its picture.
    window.control.Size(400, 300);
    // Pauses are written down instead of slept, which keeps tests with long intervals quick. The
    // lock is there because the pages print on a thread of their own.
    printer.pause = [this](std::chrono::milliseconds span) {
      std::lock_guard<std::mutex> guard(pausesLock);
      pauses.push_back(span);
    };
  }

  // Pages have to be laid out after they are added, before a test looks at their pitch or
  // scrolling. A failed ASSERT leaves only this function; the calling test goes on.
  void LoadPreview(const LfxTemplate& t = Label()) {
    ASSERT_EQ(window.control.Load(t), 0);
    for (const char* record : kRecords) window.control.AddPage(record);
    window.control.print.Layout();
  }
  // Each page registered with the platform, which answers with the page's data and a number.
  void PlatformAnswersEveryPage() {
    // The first answer is {"code":"K-1","no":1}. The records have no "no", so finding it in a page
    // shows that the answer replaced the page's data.
    for (int i = 0; i < 3; ++i)
      platform.http.Enqueue(kest::test::PlatformPrinted(R"({"code":"K-)" + std::to_string(i + 1) +
                                                        R"(","no":)" + std::to_string(i + 1) + "}"));
  }
  // Presses the print button and waits for the run to end.
  void PrintAndWait() {
    // The count is taken before the click because a run could store its result before OnClick
    // returns. qWaitFor keeps handling events meanwhile, so what the printing thread posts to the
    // GUI thread gets delivered.
    const int before = window.results;
    printer.OnClick();
    EXPECT_TRUE(QTest::qWaitFor([&] { return window.results > before; }, 20000));
  }
  int State(int page) const { return window.control.print.pages[size_t(page)]->state; }
  // Parsing the result lets tests compare its values without depending on spaces and line breaks.
  Json::Value Result() const {
    Json::Value parsed;
    std::string utf8;
    WideToUtf8(window.result, utf8);
    EXPECT_TRUE(orvane::ParseJsonBytes(utf8.data(), utf8.size(), parsed)) << utf8;
    return parsed;
  }
  static Json::Value Parsed(const char* text) { return kest::test::ParseJson(text); }

  kest::test::PortPlatform platform;
  TestPreviewWindow window;
  ThreadNotingMessages messages;
  // Built from the window and the messages, so it is declared after them: members are destroyed in
  // reverse order, and the printer goes before what it uses.
  orvane::PreviewPrinter printer{window, messages};
  std::mutex pausesLock;
  std::vector<std::chrono::milliseconds> pauses;
};

// The QR Code in a picture, as ZXing reads it.
std::string QrIn(const QImage& image) {
  const QImage grey = image.convertToFormat(QImage::Format_Grayscale8);
  std::vector<uint8_t> lum;
  lum.reserve(size_t(grey.width()) * grey.height());
  for (int y = 0; y < grey.height(); ++y) {
    // Qt pads every scan line to a multiple of four bytes, while the reader gets rows without
    // gaps. A row 317 pixels wide takes 320 bytes in the image, and only the first 317 are copied.
    const uchar* line = grey.constScanLine(y);
    lum.insert(lum.end(), line, line + grey.width());
  }
  ZXing::DecodeHints hints;
  hints.setFormats(ZXing::BarcodeFormat::QRCode).setTryHarder(true);
  return ReadWithZXing(lum, grey.width(), grey.height(), hints).text;
}

// Saves a picture as "screenshots/gui/<name>.png" below the working folder.
void SavePicture(const kest::gfx::Bitmap& picture, const std::string& name) {
  std::filesystem::create_directories("screenshots/gui");
  EXPECT_TRUE(kest::gfx::SaveImageFile(picture, "screenshots/gui/" + name + ".png", "image/png")) << name;
}

std::vector<std::filesystem::path> FilesIn(const std::string& folder) {
  std::vector<std::filesystem::path> files;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) files.push_back(entry.path());
  // A directory is listed in no particular order. Sorting by path gives the page order, provided
  // the written names sort that way, and the file test compares its pictures on that footing.
  std::sort(files.begin(), files.end());
  return files;
}

TEST_F(PreviewPrinting, FilePortsWriteEveryPageWithItsValuesAtOnce) {
  struct Case {
    const char* saveType;
    const char* extension;
  };
  // Save types 0 and 4 give a single PDF holding all the pages; 1, 2 and 3 give one picture a
  // page, so three files.
  for (const Case& c : {Case{"0", ".pdf"}, Case{"1", ".png"}, Case{"2", ".jpg"}, Case{"3", ".bmp"},
                        Case{"4", ".pdf"}}) {
    SCOPED_TRACE(c.saveType);
    // A folder for each save type, "out0" to "out4", keeps the files of one case out of the next
    // one's listing.
    const std::string folder = dir.File(std::string("out") + c.saveType);
    std::filesystem::create_directory(folder);
    Store("[DEFAULT]\nPrintPort=FILE\n[FILE]\nType=FILE\nSaveType=" + std::string(c.saveType) + "\nPath=" + folder +
          "\n");
    // Pages of the case before are already marked as printed and would be left out. Starting from
    // none makes pages 0 to 2 the ones of this case.
    window.control.print.pages.clear();
    LoadPreview();
    PlatformAnswersEveryPage();
    pauses.clear();
    PrintAndWait();

    std::vector<std::string> read;
    const std::vector<std::filesystem::path> files = FilesIn(folder);
    for (const auto& file : files) EXPECT_EQ(file.extension().string(), c.extension);
    if (std::string(c.extension) == ".pdf") {
#ifdef KEST_HAVE_QTPDF
      ASSERT_EQ(files.size(), 1u);
      QPdfDocument document;
      ASSERT_EQ(document.load(QString::fromStdString(files[0].string())), QPdfDocument::Error::None);
      // Four pixels a point is 288 dpi, which draws the small QR modules large enough to be read.
      for (int page = 0; page < document.pageCount(); ++page)
        read.push_back(QrIn(document.render(page, (document.pagePointSize(page) * 4).toSize())));
#endif
    } else {
      for (const auto& file : files) read.push_back(QrIn(QImage(QString::fromStdString(file.string()))));
    }
#ifndef KEST_HAVE_QTPDF
    // Without Qt's PDF module the pages cannot be read back, so a PDF case ends here with only its
    // file extension checked.
    if (std::string(c.extension) == ".pdf") continue;
#endif
    EXPECT_EQ(read, (std::vector<std::string>{"K-1", "K-2", "K-3"}));
    EXPECT_TRUE(pauses.empty());  // files are written without waiting
    for (int page = 0; page < 3; ++page) EXPECT_EQ(State(page), orvane::row_state::kPrinted);
  }
}

TEST_F(PreviewPrinting, ATcpPrinterGetsWhatCommandPrintingGivesAndTheRunIsReported) {
  kest::test::TcpPrinterStandIn stand({kest::test::PrinterReply::Kind::kWhole, 0, "OK"});
  Store("[DEFAULT]\nPrintPort=NETWORK1\n[NETWORK1]\nType=NETWORK\nAddress=127.0.0.1\nPort=" +
        std::to_string(stand.Port()) + "\n");
  LoadPreview();
  window.options.copies = 2;
  window.options.interval = 3;
  window.options.autoClose = false;
  window.options.printDefault = true;
  PlatformAnswersEveryPage();
  PrintAndWait();

  // The run can end before the printer's side has finished reading, so the jobs are awaited and
  // not just counted.
  ASSERT_TRUE(stand.WaitForJobs(3));
  const std::vector<kest::test::PrinterJob> jobs = stand.Jobs();
  ASSERT_EQ(jobs.size(), 3u);
  orvane::LFXContext context;
  const std::vector<uint8_t>& bytes = window.control.print.templateBytes;
  // A second context loads the control's own template bytes and produces the commands that each
  // job must match exactly.
  ASSERT_EQ(context.LoadTemplate(bytes.data(), int32_t(bytes.size()), 0, 1), 0);
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    // The plain record is enough here although the platform's answer adds "no": the label prints
    // nothing but "code".
    const std::string data = orvane::WriteStyledJson(Parsed(kRecords[i]));
    std::string expected;
    ASSERT_EQ(context.PrintCommands(1, 2, data.data(), int32_t(data.size()), expected), 0);
    EXPECT_TRUE(jobs[size_t(i)].complete);
    EXPECT_EQ(jobs[size_t(i)].commands, expected);
    // Equal texts alone could both lack the data; this makes sure the page's own code is in the
    // commands.
    EXPECT_NE(expected.find("K-" + std::to_string(i + 1)), std::string::npos);
  }
  const auto requests = platform.http.Requests();
  ASSERT_EQ(requests.size(), 3u);
  // Copies travel as a number inside the request. Two copies of three pages make three requests,
  // not six.
  EXPECT_EQ(requests[0].FormPart("FPrintCount"), "2");
  EXPECT_EQ(requests[0].FormPart("FLabelID"), "L-1");

  // The interval box counts seconds: three pages, two pauses of 3 s.
  EXPECT_EQ(pauses, (std::vector<std::chrono::milliseconds>{std::chrono::seconds(3), std::chrono::seconds(3)}));
  // The controls come back before the progress returns to 0. A listener that sees the final 0 can
  // count on the buttons being enabled.
  EXPECT_EQ(window.events, (std::vector<std::string>{"disabled", "progress 1", "progress 2", "progress 3", "enabled",
                                                     "progress 0"}));
  EXPECT_EQ(window.status.front(), u"打印线程已启动");
  EXPECT_EQ(window.status.back(), u"打印完成！总计：3 成功：3 失败：0");
  EXPECT_EQ(Result(), Parsed(R"({"total":3,"failture":0,"items":[{"index":0,"ret":2},{"index":1,"ret":2},
                                 {"index":2,"ret":2}]})"));
  // One page fills the view: each page was scrolled to the top as it printed, the last as far as it goes.
  const int pitch = window.control.print.pagePitch;
  ASSERT_GT(pitch, 0);
  // Four entries for four progress posts: page one at 0, page two one pitch down, page three at
  // the end of the scrolling, and the closing 0, which moves nothing.
  EXPECT_EQ(window.scrolls, (std::vector<int>{0, -pitch, window.control.print.scrollY, window.control.print.scrollY}));
  EXPECT_LT(window.control.print.scrollY, -pitch);
  // The platform's answer replaces each page's data.
  EXPECT_EQ(window.control.print.pages[1]->data, Parsed(R"({"code":"K-2","no":2})"));
  // The options went to the print-settings file.
  const KeyList saved = Keys("DEFAULT");
  EXPECT_NE(std::find(saved.begin(), saved.end(), KeyList::value_type{"PrintInterval", "3"}), saved.end());
  EXPECT_NE(std::find(saved.begin(), saved.end(), KeyList::value_type{"PrintDefaultValue", "1"}), saved.end());
  EXPECT_NE(std::find(saved.begin(), saved.end(), KeyList::value_type{"AutoClose", "0"}), saved.end());
  EXPECT_NE(std::find(saved.begin(), saved.end(), KeyList::value_type{"UniqueKey", "0"}), saved.end());

  // Printed pages are left out of the next run.
  printer.OnClick();
  // Checked straight after the click, without a wait: a run with no page left to print ends inside
  // OnClick.
  EXPECT_EQ(window.status.back(), u"没有可打印数据");
  EXPECT_EQ(window.events.back(), "enabled");
}

TEST_F(PreviewPrinting, TheIntervalIsSecondsAndNoneLeavesTheRoadsOwnPause) {
  struct Case {
    int seconds;
    std::chrono::milliseconds pause;
  };
  // An interval of 0 gives a 10 ms pause, 1 to 10 are taken as seconds, and 99 is held to 10 s.
  // Slept for real, the two pauses of each case would add up to about 42 s.
  for (const Case& c : {Case{0, std::chrono::milliseconds(10)}, Case{1, std::chrono::seconds(1)},
                        Case{10, std::chrono::seconds(10)}, Case{99, std::chrono::seconds(10)}}) {
    SCOPED_TRACE(c.seconds);
    Store("[DEFAULT]\nPrintPort=SRV\n[SRV]\nType=SERVER\n");
    window.control.print.pages.clear();
    LoadPreview();
    PlatformAnswersEveryPage();
    pauses.clear();
    window.options.interval = c.seconds;
    PrintAndWait();
    // Three pages give two pauses: there is none after the last page.
    EXPECT_EQ(pauses, (std::vector<std::chrono::milliseconds>{c.pause, c.pause}));
  }
}

TEST_F(PreviewPrinting, AFailedPageKeepsItsMessageAndTheOthersPrint) {
  Store("[DEFAULT]\nPrintPort=SERVICE\n[SERVICE]\nType=SERVICE\nID=5F0C2D1A\nPrinter=仓库打印机\n");
  LoadPreview();
  window.options.copies = 2;
  // Answers are used in the order they are queued, so the refusal falls on the first page and the
  // two successes on the others.
  platform.http.Enqueue(kest::test::ScriptedReply::Json(R"({"ret":3,"msg":"服务离线"})"));
  platform.http.Enqueue(kest::test::PlatformPrinted(R"({"code":"K-2"})"));
  platform.http.Enqueue(kest::test::PlatformPrinted(R"({"code":"K-3"})"));
  PrintAndWait();

  const auto requests = platform.http.Requests();
  ASSERT_EQ(requests.size(), 3u);
  for (const auto& request : requests) {
    EXPECT_EQ(request.QueryValue("method"), "PrintToService");
    EXPECT_EQ(request.FormPart("FServiceID"), "5F0C2D1A");
    EXPECT_EQ(request.FormPart("FPrinterName"), "仓库打印机");
    EXPECT_EQ(request.FormPart("FPrintCount"), "2");
  }
  EXPECT_EQ(State(0), orvane::row_state::kFailed);
  EXPECT_EQ(window.control.print.pages[0]->message, u"服务离线");
  EXPECT_EQ(State(1), orvane::row_state::kPrinted);
  // The failed first page is reported as -1, its number with the sign turned; pages two and three
  // follow as usual, so one refusal does not stop the run.
  EXPECT_EQ(window.progress, (std::vector<int>{-1, 2, 3, 0}));
  EXPECT_EQ(window.status.back(), u"打印完成！总计：3 成功：2 失败：1");
  // The index counts from 0 while the progress counts from 1. A failed page gets -1 here, not the
  // 3 that the platform answered, and a printed one gets 2.
  EXPECT_EQ(Result(), Parsed(R"({"total":3,"failture":1,"items":[{"index":0,"ret":-1},{"index":1,"ret":2},
                                 {"index":2,"ret":2}]})"));
  // The result is the styled writer's text.
  EXPECT_NE(window.result.find(u"\n   \"failture\" : 1,"), std::u16string::npos);
  // The states on the pages, all three in view.
  window.control.print.fitWholePage = false;
  window.control.print.scrollY = 0;
  window.control.Size(300, 720);
  // The picture is meant for the eye; the test checks only that it could be saved.
  SavePicture(window.control.Paint(), "preview_print_failed_page");

  // Only the failed page prints again.
  platform.http.Enqueue(kest::test::PlatformPrinted());
  PrintAndWait();
  // Three requests from the first run and one from the second. The status below counts the pages
  // of its own run, so its total is 1 and not 3.
  EXPECT_EQ(platform.http.Requests().size(), 4u);
  EXPECT_EQ(State(0), orvane::row_state::kPrinted);
  EXPECT_EQ(window.status.back(), u"打印完成！总计：1 成功：1 失败：0");
}

TEST_F(PreviewPrinting, APortThatCannotOpenPrintsNothingAndSaysSoOnTheGuiThread) {
  struct Case {
    std::string port;
    const char* message;
  };
  // This folder is never created, which is what makes both file ports fail.
  const std::string missing = dir.File("missing");
  // The DASCOM kit is not loaded: its printer does not open.
  for (const Case& c : {Case{"Type=FILE\nSaveType=0\nPath=" + missing, "创建PDF失败！"},
                        Case{"Type=FILE\nSaveType=1\nPath=" + missing, "输出参数不正确！"},
                        Case{"Type=DASCOM\nDevice=DS-1\nKey=k", "无法打开打印机！"}}) {
    SCOPED_TRACE(c.message);
    Store("[DEFAULT]\nPrintPort=P\n[P]\n" + c.port + "\n");
    window.control.print.pages.clear();
    LoadPreview();
    messages.shown.clear();
    messages.onGuiThread.clear();
    PrintAndWait();
    // The result can be stored before the message box appears, so the message gets a wait of its
    // own.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !messages.shown.empty() && messages.shown.back() == c.message; }, 5000));
    ASSERT_FALSE(messages.shown.empty());
    EXPECT_EQ(messages.shown.back(), c.message);
    EXPECT_EQ(std::count(messages.onGuiThread.begin(), messages.onGuiThread.end(), false), 0);
    // The port is opened before any page is registered, so a port that fails leaves no print
    // record on the platform.
    EXPECT_TRUE(platform.http.Requests().empty());
    // Not one page printed: the run counts all of them failed.
    EXPECT_EQ(window.status.back(), u"打印完成！总计：3 成功：0 失败：3");
    EXPECT_EQ(window.progress.back(), 0);
    // The run counts three failures, yet the page keeps no failed mark: it was never tried.
    EXPECT_EQ(State(0), orvane::row_state::kNone);
  }
}

TEST_F(PreviewPrinting, RunsThatCannotStartSayWhyAndLeaveTheWindowUsable) {
  struct Case {
    const char* settings;
    bool loadPreview;
    const char16_t* status;
    bool optionsSaved;
  };
  // The first two cases stop before a run begins, so nothing is saved. The other two save the
  // options and then run with a total of 0, although three pages are loaded.
  const Case cases[] = {
      {"[DEFAULT]\n", true, u"请设置打印端口！", false},
      {"[DEFAULT]\nPrintPort=P\n", false, u"请先加载标签模板！", false},
      // Types compare exactly: an empty run.
      {"[DEFAULT]\nPrintPort=P\nPrintPortType=usb\n[P]\nType=USB\n", true, u"打印完成！总计：0 成功：0 失败：0", true},
      {"[DEFAULT]\nPrintPort=P\n[P]\n", true, u"打印完成！总计：0 成功：0 失败：0", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.settings);
    Store(c.settings);
    // Drops the template of the case before; otherwise the case that loads none would still find
    // one.
    window.control.print.Reset();
    window.control.print.pages.clear();
    window.events.clear();
    if (c.loadPreview) LoadPreview();
    printer.OnClick();
    EXPECT_EQ(window.status.back(), c.status);
    // A click that was stopped early leaves no events at all; a click that ran ends with the
    // progress back at 0.
    EXPECT_TRUE(window.events.empty() || window.events.back() == "progress 0") << window.events.back();
    EXPECT_EQ(std::find(window.events.begin(), window.events.end(), "enabled") != window.events.end(),
              c.optionsSaved);
    // None of the stored settings contains "AutoClose", so finding it means that the click wrote
    // the options.
    const KeyList saved = Keys("DEFAULT");
    EXPECT_EQ(std::find_if(saved.begin(), saved.end(), [](const auto& k) { return k.first == "AutoClose"; }) !=
                  saved.end(),
              c.optionsSaved);
  }
  EXPECT_TRUE(platform.http.Requests().empty());

  // A template the print road cannot load: its own message.
  Store("[DEFAULT]\nPrintPort=SRV\n[SRV]\nType=SERVER\n");
  LoadPreview();
  std::vector<uint8_t>& bytes = window.control.print.templateBytes;
  // The reference reaches the control's own bytes. The pages are loaded already, so cutting the
  // template in half fails only when the run loads it again.
  bytes.resize(bytes.size() / 2);
  orvane::LFXContext context;
  ASSERT_NE(context.LoadTemplate(bytes.data(), int32_t(bytes.size()), 0, 1), 0);
  ASSERT_FALSE(context.message.empty());
  window.events.clear();
  printer.OnClick();
  EXPECT_EQ(window.status.back(), context.message);
  // The failure comes after the controls were disabled, so they have to be enabled again. No
  // progress is posted, because no page was reached.
  EXPECT_EQ(window.events, (std::vector<std::string>{"disabled", "enabled"}));
  EXPECT_TRUE(platform.http.Requests().empty());
}

TEST_F(PreviewPrinting, APageWithoutTheKeywordIsMarkedAndTheOthersPrint) {
  Store("[DEFAULT]\nPrintPort=SRV\n[SRV]\nType=SERVER\n");
  ASSERT_EQ(window.control.Load(Label(true)), 0);
  window.control.AddPage(kRecords[0]);
  window.control.AddPage(R"({"other":"x"})");
  window.control.AddPage(kRecords[2]);
  window.options.uniqueKey = true;
  // Two answers for three pages: the page without a keyword is refused before the platform is
  // asked.
  platform.http.Enqueue(kest::test::PlatformPrinted());
  platform.http.Enqueue(kest::test::PlatformPrinted());
  PrintAndWait();

  EXPECT_EQ(State(1), orvane::row_state::kFailed);
  EXPECT_EQ(window.control.print.pages[1]->message, u"关键词不能为空！");
  const auto requests = platform.http.Requests();
  ASSERT_EQ(requests.size(), 2u);
  EXPECT_EQ(requests[0].FormPart("FPrimaryKey"), "code");
  EXPECT_EQ(requests[0].FormPart("FUniqueKey"), "1");
  // The refused second page posts no progress, not even a negative one, unlike a page the platform
  // turns down.
  EXPECT_EQ(window.progress, (std::vector<int>{1, 3, 0}));
  // The refused page is left out of the totals as well: 2 pages, not 3 with one failed. Only its
  // own state and message tell of it.
  EXPECT_EQ(window.status.back(), u"打印完成！总计：2 成功：2 失败：0");
}

TEST_F(PreviewPrinting, AutoCloseAsksAtOnceAndTheWindowWaitsForThePages) {
  Store("[DEFAULT]\nPrintPort=SRV\n[SRV]\nType=SERVER\n");
  LoadPreview();
  window.options.autoClose = true;
  PlatformAnswersEveryPage();
  // A printer of its own, held by pointer, so that the test can destroy it in the middle of a run.
  auto closing = std::make_unique<orvane::PreviewPrinter>(window, messages);
  // This pause really sleeps. Two pauses of 150 ms keep the run going for at least 300 ms, long
  // enough to destroy the printer while it prints.
  closing->pause = [](std::chrono::milliseconds) { std::this_thread::sleep_for(std::chrono::milliseconds(150)); };
  closing->OnClick();
  // The request to close comes before any page's result.
  EXPECT_EQ(window.events, (std::vector<std::string>{"disabled", "close"}));
  closing.reset();  // the preview goes while its thread prints
  // Counted as soon as reset returns, without a wait: the destructor has to let the thread finish
  // its pages, not drop the rest.
  EXPECT_EQ(platform.http.Requests().size(), 3u);
}

}  // namespace
}  // namespace gui_test
