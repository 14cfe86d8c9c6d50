#pragma once
// The preview kernel: a label kernel whose window shows a template in the print control and, on its
// left, the print options, the target port and the buttons that load data, edit it and print. It
// loads templates from the platform (by id or by code) or from bytes, and fills the control's pages
// from JSON print data (with copies, serial copies and the platform's serial numbers) or from the rows
// of a database query. Its print button prints through PreviewPrinter (gui/preview/print/).

#include <memory>
#include <string>
#include <utility>

#include "common/label_platform/request_records.h"
#include "designview/print_control/ui_base_print.h"
#include "gui/kernel/kernel_events.h"
#include "gui/kernel/ui_example.h"
#include "gui/preview/preview_panel.h"
#include "gui/preview/print/preview_print_window.h"
#include "ui/controls/ui_check_box.h"
#include "ui/updown/ui_numeric_up_down.h"

namespace kest::gui {
class PreviewDialogs;
}  // namespace kest::gui

namespace orvane {

class PreviewPrinter;

class UILabelPreview : public UIExample,
                       public PreviewPrintWindow,
                       public OnClickListener,
                       public OnCheckChangedListener,
                       public OnValueChangedListener,
                       public OnDataItemDbClickListener {
 public:
  using FlowNumbersRecord = HttpPostParams<FlowPrintInfo>;

  // dialogs, previewDialogs and messages outlive the kernel.
  UILabelPreview(kest::gui::KernelDialogs& dialogs, kest::gui::PreviewDialogs& previewDialogs,
                 kest::gui::MessageBoxes& messages = kest::gui::StandardMessageBoxes());
  ~UILabelPreview() override;

  // The kernel's window, then the panel and the print control; the options from the print-settings
  // file. 1, or 0 when the window could not be made.
  int Create(QWidget* host) override;
  void ShowStatus(const std::u16string& text) override;
  const std::u16string& GetStatusText() override;

  // Templates: from the platform (0 once a worker started, else the load's result), or handed over.
  int LoadLabelById(const char16_t* labelId, bool async) override;
  int LoadLabelByCode(const char16_t* labelCode, bool async) override;
  int LoadLabelFile(const uint8_t* bytes, size_t length);
  int OnLabelFileLoaded(HttpPostResult& result, LabelInfo* request) override;

  // 0 when the print-settings file has that section (ignoring case): the target label shows it.
  int SetPrintPort(const char16_t* section) override;
  int SetPrintCopies(int count) override;

  // Print data.
  int SetPrintData(const char* utf8, int length, bool group) override;
  int SetFlowPrintData(const char16_t* text, bool group) override;
  int LoadPrintDataFromDatabase(const char16_t* connection, const char16_t* sql, int value) override;
  // The common loading of JSON print data; also the data dialog's and the serial copies box's.
  int LoadPrintDataJson(const char* bytes, size_t length, bool group);
  // The serial numbers that came for the records (posted by the worker).
  void FlowNumbersAnswered(std::unique_ptr<FlowNumbersRecord> record);
  int OnFlowDataLoaded(HttpPostResult& result, FlowPrintInfo* request);

  void OnClick(UIControl* control) override;
  void OnCheckChanged(UIControl* control, bool checked) override;
  void OnValueChanged(UIControl* control, int value) override;
  void OnDataItemDbClick(UIBasePrint* sender, int pageIndex) override;

  // What the printing takes from the window.
  PreviewPrintOptions PrintOptions() const override;
  // Null before Create.
  UIBasePrint* PrintControl() override { return panel_.print; }
  QWidget* HostWindow() override { return Host(); }
  kest::gui::ClientSource PlatformClient() const override { return platformClient; }
  void EnableControls(bool enabled) override { SetRootEnabled(enabled); }
  void PostPrintProgress(int value) override { PostEvent(kest::gui::KernelEvents::kPrint, value); }
  void PostClosePreview() override { PostEvent(kest::gui::KernelEvents::kClosePreview, 0); }
  void StorePrintResult(std::u16string json) override { printResult_ = std::move(json); }

  // The controls; null before Create.
  const PreviewPanel& Panel() const { return panel_; }
  // The last print data accepted, UTF-8.
  const std::string& LastPrintData() const { return lastPrintData_; }

 private:
  int LoadFromPlatform(const char16_t* key, bool byCode, bool async);
  // After a template was read: the batch-edit button and the keyword option as the template asks.
  void ShowTemplateOptions();
  // An untitled template (handed over by the host) as one page of its own elements.
  void ShowTemplateAlone();
  void ReadOptions();
  // The shared checks of the print-data calls; -1 with the message shown when one fails.
  int CheckPrintDataTarget(const char16_t* noTemplateMessage);
  int StorePrintData(const char* bytes, size_t length, bool group);
  void StartFlowNumbers(Json::Value records, bool group);
  // The pages built: the total, the layout, the print button and the status.
  void PagesLoaded(int pageCount);
  // The same without the pages' snapshots (rows of a database).
  void ShowPages(int pageCount);
  void SetRootEnabled(bool enabled);
  void RunDataDialog();
  void RunBatchEdit();
  void RunPortDialog();

  kest::gui::PreviewDialogs& previewDialogs_;
  std::unique_ptr<PreviewPrinter> printer_;  // waits for its print thread when the kernel goes
  PreviewPanel panel_;
  std::string lastPrintData_;
  std::u16string statusText_;
};

}  // namespace orvane
