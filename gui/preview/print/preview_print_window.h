#pragma once
// What the preview window gives its printing: the options of its panel, its print control with the
// pages, and its host window, which hears the progress and keeps the result. Used on the window's
// thread only.

#include <string>

#include "gui/kernel/client_source.h"

class QWidget;

namespace orvane {

class UIBasePrint;

// The panel's options as its boxes show them.
struct PreviewPrintOptions {
  int interval = 1;           // "打印间隔(秒)": seconds between pages, 0 to 10
  int copies = 1;             // "打印份数": copies of every page
  bool printDefault = false;  // "数据源为空时打印默认值"
  bool autoClose = false;     // "打印后自动关闭"
  bool uniqueKey = false;     // "关键词重复不打印"
};

class PreviewPrintWindow {
 public:
  virtual ~PreviewPrintWindow() = default;

  virtual PreviewPrintOptions PrintOptions() const = 0;
  // Null when the window has no print control.
  virtual UIBasePrint* PrintControl() = 0;
  // The host window: the print thread reports to its thread, and only while it exists.
  virtual QWidget* HostWindow() = 0;
  // Where the print ports find the label platform.
  virtual kest::gui::ClientSource PlatformClient() const = 0;

  virtual void ShowStatus(const std::u16string& text) = 0;
  // The window's controls take input again (true) or not while a print run is prepared or runs.
  virtual void EnableControls(bool enabled) = 0;
  // Posts the kernel event of print progress to the host: the 1-based number of the page that
  // printed, negated when it failed, 0 when the run ended.
  virtual void PostPrintProgress(int value) = 0;
  // Posts the request to close the preview to the host.
  virtual void PostClosePreview() = 0;
  // Keeps the JSON text of the run that ended as the window's print result.
  virtual void StorePrintResult(std::u16string json) = 0;
};

}  // namespace orvane
