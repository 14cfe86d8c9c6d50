/*
 * Turns a press of the print button into one run on a background thread. OnClick checks the
 * settings and the template, saves the options and builds the port; StartPrint loads the template
 * into a job, collects the unprinted pages and starts the thread. Reports come back through
 * ChannelReports to the OnPrint handlers, which update the pages, the status and the progress. The
 * controls disabled in OnClick are enabled again by a refusal or by OnPrintFinished, so each way
 * out of a run has to pass one of them.
 */
#include "gui/preview/print/preview_printer.h"

#include <QString>
#include <QWidget>

#include <algorithm>
#include <cstdint>
#include <deque>
#include <limits>
#include <mutex>
#include <new>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "common/json/json_bytes.h"
#include "common/text/text_convert.h"
#include "designview/print_control/ui_base_print.h"
#include "gui/config/print_settings/print_settings_file.h"
#include "gui/preview/print/preview_print_settings.h"
#include "gui/preview/print/print_result_json.h"
#include "gui/rfid/thermal_kit_use.h"
#include "platform/notify/queued_call.h"
#include "platform/threads/thread_name.h"

namespace orvane {
namespace {

constexpr char16_t kNoPortChosen[] = u"请设置打印端口！";
constexpr char16_t kNoTemplate[] = u"请先加载标签模板！";
constexpr char16_t kNoTemplateBytes[] = u"没有打印数据！";
constexpr char16_t kPortNotMade[] = u"打印端口参数初始化失败";
constexpr char16_t kJobNotMade[] = u"打印线程参数初始化失败";
constexpr char16_t kNothingToPrint[] = u"没有可打印数据";
constexpr char16_t kThreadNotStarted[] = u"打印线程启动失败";
constexpr char16_t kThreadStarted[] = u"打印线程已启动";
constexpr char16_t kKeywordMissing[] = u"关键词不能为空！";

constexpr int kMaxIntervalSeconds = 10;

// One run as the thread owns it: the job and, for a DASCOM port, the hold on the kit.
struct PrintRun {
  std::unique_ptr<PrintThreadParams> job;
  std::unique_ptr<kest::gui::ThermalKitUse> kit;
};

std::u16string Decimal(int value) { return Utf8ToWide(std::to_string(value)); }

// Only margins above 0 replace those of the paper; 0 or less leaves the paper's own value.
void SetMargins(const PrintParams& port, KPaper& paper) {
  if (port.marginLeft > 0) paper.SetLeftMargin(port.marginLeft);
  if (port.marginTop > 0) paper.SetTopMargin(port.marginTop);
  if (port.marginRight > 0) paper.SetRightMargin(port.marginRight);
  if (port.marginBottom > 0) paper.SetBottomMargin(port.marginBottom);
}

// The pages not printed yet, in order. With a keyword, a page that lacks it is marked failed and
// left out.
std::vector<PrintThreadRecord> PagesToPrint(UIBasePrint& control, const std::u16string& keyword) {
  std::vector<PrintThreadRecord> records;
  // Records and row states use int indexes, so the loop stops before i would no longer fit one.
  for (size_t i = 0; i < control.pages.size() && i < size_t(std::numeric_limits<int>::max()); ++i) {
    const Json::Value& data = control.pages[i]->data;
    // Only printed pages are skipped, so a page that failed earlier is tried again on the next
    // run.
    if (control.pages[i]->state == row_state::kPrinted) continue;
    std::vector<std::string> keys;
    if (!keyword.empty() && !CollectRowMemberValues(data, keyword, keys)) {
      // Such a page never becomes a record, so the run's total leaves it out: with 5 pages and one
      // lacking the keyword, the total is 4.
      control.SetRowState(int(i), row_state::kFailed, kKeywordMissing);
      control.Layout();
      continue;
    }
    // The record keeps the page's own index, so reports find the right page even when earlier ones
    // were skipped. The data goes along as text, so the thread does not read the control's pages.
    records.push_back({int(i), GetPrintCopies(data), WriteStyledJson(data)});
  }
  return records;
}

}  // namespace

// The thread's reports, each handled on the host window's thread before the thread goes on.
class PreviewPrinter::ChannelReports final : public PrintThreadReports {
 public:
  ChannelReports(kest::window::SendChannel channel, PreviewPrinter* printer)
      : channel_(std::move(channel)), printer_(printer) {}

  void Started(int count) override {
    // Send waits for the handler, so the arguments captured by reference outlive its use of them;
    // the reports below rely on the same.
    channel_.Send([&] { printer_->OnPrintStarted(count); });
  }
  void RecordBegin(int index) override {
    channel_.Send([&] { printer_->OnPrintRecordBegin(index); });
  }
  void RecordDone(int index, const PrintRecordResult& result, bool printed) override {
    channel_.Send([&] { printer_->OnPrintRecordDone(index, result, printed); });
  }
  void Finished(int total, int failures) override {
    channel_.Send([&] { printer_->OnPrintFinished(total, failures); });
  }

 private:
  kest::window::SendChannel channel_;
  PreviewPrinter* printer_;
};

PreviewPrinter::PreviewPrinter(PreviewPrintWindow& window, kest::gui::MessageBoxes& messages)
    : pause([](std::chrono::milliseconds span) { std::this_thread::sleep_for(span); }),
      window_(window),
      messages_(messages) {}

PreviewPrinter::~PreviewPrinter() {
  // Nothing is reported any more; the thread prints its remaining pages and ends.
  channel_.Close();
  // The channel has to be closed before this join: a report waiting for the window's thread while
  // that thread waits here would block both.
  if (thread_.joinable()) thread_.join();
}

void PreviewPrinter::OnClick() {
  UIBasePrint* control = window_.PrintControl();
  if (control == nullptr) return;
  const kest::gui::ConfigFile settings = kest::gui::PrintSettingsFile();
  const std::u16string section = ChosenPrintPort(settings);
  // These refusals come before the controls are disabled, so they only show a text.
  if (section.empty()) return window_.ShowStatus(kNoPortChosen);
  if (control->title.empty()) return window_.ShowStatus(kNoTemplate);
  if (control->templateBytes.empty()) return window_.ShowStatus(kNoTemplateBytes);

  const PreviewPrintOptions options = window_.PrintOptions();
  SavePrintOptions(settings, options);
  window_.EnableControls(false);
  std::unique_ptr<PrintParams> port;
  try {
    port = MakePreviewPort(settings, section, ChosenPortType(settings, section), options,
                           !control->keywordNames.empty());
  } catch (const std::bad_alloc&) {
    window_.ShowStatus(kPortNotMade);
    window_.EnableControls(true);
    return;
  }
  if (port) {
    StartPrint(options.interval, std::move(port));
  } else {
    OnPrintFinished(0, 0);  // a type that names no port: an empty run
  }
  // The thread goes on printing on its own; the host waits for it when it destroys the preview.
  if (options.autoClose) window_.PostClosePreview();
}

// Everything that reads the control or the window happens here, before the thread starts. Each
// refusal ends through the lambda below, which undoes the disabling done in OnClick.
bool PreviewPrinter::StartPrint(int intervalSeconds, std::unique_ptr<PrintParams> port) {
  UIBasePrint* control = window_.PrintControl();
  const auto refuse = [&](const std::u16string& text) {
    window_.ShowStatus(text);
    window_.EnableControls(true);
    return false;
  };
  if (control == nullptr || !port) return refuse(kJobNotMade);

  // The box counts seconds; 0 leaves the print road's own least pause.
  const int seconds = std::clamp(intervalSeconds, 0, kMaxIntervalSeconds);
  // The client must be set before the port moves into the job; from then on the port is reached
  // through jobPort.
  port->platformClient = window_.PlatformClient();
  PrintRun run;
  try {
    // The job takes its pause in milliseconds: 3 seconds become 3000, and 15 is clamped to 10 and
    // becomes 10000.
    run.job = std::make_unique<PrintThreadParams>(std::move(port), MessagesToWindow(), seconds * 1000);
  } catch (const std::bad_alloc&) {
    return refuse(kJobNotMade);
  }
  PrintThreadParams& job = *run.job;
  const PrintParams& jobPort = *job.port;
  const std::vector<uint8_t>& bytes = control->templateBytes;
  const auto length = static_cast<int32_t>(std::min<size_t>(bytes.size(), std::numeric_limits<int32_t>::max()));
  if (job.context.LoadTemplate(bytes.data(), length, jobPort.dpi, jobPort.loadFlag) != 0)
    return refuse(job.context.message);
  SetMargins(jobPort, job.context.paper);

  // The first keyword name is the primary key, whether or not the uniqueKey option is ticked.
  // Without keyword names the key stays empty and PagesToPrint rejects no page for it.
  if (!job.context.keyNames.empty()) job.primaryKey = job.context.keyNames.front();
  job.records = PagesToPrint(*control, job.primaryKey);
  if (job.records.empty()) return refuse(kNothingToPrint);
  job.labelId = control->title;
  job.context.GetFlowDataSources(job.flowDataSources);
  // The hold belongs to run, so a refusal further down releases it as well.
  if (jobPort.kind == kPortDascom) run.kit = std::make_unique<kest::gui::ThermalKitUse>();

  // Two runs never overlap: the controls stay disabled until the last one has ended.
  if (!threadDone_) return refuse(kThreadNotStarted);
  // A finished thread stays joinable until it is joined, and assigning to a joinable std::thread
  // ends the program. The wait is short, because the flag is the last thing the thread's body
  // sets.
  if (thread_.joinable()) thread_.join();
  channel_ = kest::window::SendChannel(window_.HostWindow());
  // Cleared before the thread exists: a short run could set the flag at once, and clearing it
  // afterwards would make every later run be refused.
  threadDone_ = false;
  try {
    // The thread owns the run and its own copy of pause, so changing the member affects later runs
    // only. It also uses this, which stays valid because the destructor joins.
    thread_ = std::thread([this, run = std::move(run), reports = ChannelReports(channel_, this),
                           pause = pause]() mutable {
      kest::threads::NameCurrentThread("preview print");
      PrintThread(*run.job, reports, pause);
      // The assignment goes member by member in declaration order, so the job and its port are
      // gone before the hold on the kit is released.
      run = {};  // the job, its port and its context end on the thread
      threadDone_ = true;
    });
  } catch (const std::system_error&) {
    // No thread will set the flag in this case, and left false it would block every later run.
    threadDone_ = true;
    return refuse(kThreadNotStarted);
  }
  return true;
}

// The returned sink may be called from any thread: it queues the text and posts one call to the
// host's thread, which takes one text off the queue. The queue is shared by the sink and the
// posted calls, so it lives as long as either.
UserMessageSink PreviewPrinter::MessagesToWindow() {
  QWidget* host = window_.HostWindow();
  // An empty sink means no messages; Tell checks for that before calling it.
  if (host == nullptr) return {};
  struct Pending {
    std::mutex lock;
    std::deque<std::u16string> texts;
  };
  auto pending = std::make_shared<Pending>();
  // The posted call captures this pointer and not the printer, so it does not need the printer to
  // exist still.
  kest::gui::MessageBoxes* messages = &messages_;
  // Owned by no window: the preview may close while a box is up.
  std::function<void()> showNext = kest::notify::QueuedOn(host, [pending, messages] {
    std::u16string text;
    {
      std::lock_guard<std::mutex> guard(pending->lock);
      if (pending->texts.empty()) return;
      text = std::move(pending->texts.front());
      pending->texts.pop_front();
    }
    // The lock is already released here, so the print thread can queue more texts while a box is
    // up.
    messages->ShowMessage(nullptr, QString::fromStdU16String(text));
  });
  return [pending, showNext](const std::u16string& text) {
    {
      std::lock_guard<std::mutex> guard(pending->lock);
      pending->texts.push_back(text);
    }
    // Posted after the text is queued, so the call finds something to show.
    showNext();
  };
}

void PreviewPrinter::OnPrintStarted(int) { window_.ShowStatus(kThreadStarted); }

void PreviewPrinter::OnPrintRecordBegin(int index) {
  UIBasePrint* control = window_.PrintControl();
  if (control == nullptr) return;
  if (index >= 0 && size_t(index) < control->pages.size()) {
    // Scrolling happens only when the pages are taller than the view. With a pitch of 300, 4 pages
    // and a view height of 1000, 1200 does not fit, and page index 2 sets scrollY to -600. The
    // 64-bit products keep long lists from overflowing.
    const bool pagesFit = int64_t{control->pagePitch} * int64_t(control->pages.size()) <= control->viewRect.Height();
    if (!pagesFit) control->scrollY = int(std::max<int64_t>(-int64_t{index} * control->pagePitch,
                                                            std::numeric_limits<int>::min()));
    control->SetRowState(index, row_state::kPrinting);
  }
  control->Layout();
}

void PreviewPrinter::OnPrintRecordDone(int index, const PrintRecordResult& result, bool printed) {
  UIBasePrint* control = window_.PrintControl();
  if (control == nullptr) return;
  if (!printed) {
    control->SetRowState(index, row_state::kFailed, result.message);
    // Counting from 1 keeps a failure of page index 0 distinct: it posts -1, while 0 is reserved
    // for the end of the run.
    window_.PostPrintProgress(-(index + 1));
  } else {
    if (index >= 0 && size_t(index) < control->pages.size()) {
      control->SetRowState(index, row_state::kPrinted);
      ParseJsonRow(control->pages[size_t(index)]->data, result.data);
    }
    window_.PostPrintProgress(index + 1);
  }
  control->Layout();
}

void PreviewPrinter::OnPrintFinished(int total, int failures) {
  window_.ShowStatus(u"打印完成！总计：" + Decimal(total) + u" 成功：" + Decimal(total - failures) + u" 失败：" +
                     Decimal(failures));
  window_.EnableControls(true);
  window_.StorePrintResult(PrintResultJson(total, failures, window_.PrintControl()));
  // Posted last, so the print result is already stored when the host learns that the run ended.
  window_.PostPrintProgress(0);
}

}  // namespace orvane
