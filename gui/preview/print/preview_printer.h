#pragma once
// The preview's print button: saves the panel's options, builds the port the print-settings file
// chooses, hands the pages that still need printing to a print thread and shows what it reports on
// the pages, in the status and in the print result. One run at a time; the window's controls stay
// disabled while it runs.
//
// The thread reports each step to the host window's thread and waits until it has been handled;
// once the window has gone it prints on without reporting. Its message boxes are posted to the
// window's thread. Destroying the printer waits for the thread to finish its pages, so a program
// that closes the preview does not end in the middle of a run.

#include <atomic>
#include <memory>
#include <thread>

#include "engine/ports/print_params.h"
#include "gui/dialog/message_boxes.h"
#include "gui/preview/print/preview_print_thread.h"
#include "gui/preview/print/preview_print_window.h"
#include "platform/window/send_channel.h"

namespace orvane {

class PreviewPrinter {
 public:
  // window and messages outlive the printer.
  PreviewPrinter(PreviewPrintWindow& window, kest::gui::MessageBoxes& messages);
  ~PreviewPrinter();
  PreviewPrinter(const PreviewPrinter&) = delete;
  PreviewPrinter& operator=(const PreviewPrinter&) = delete;

  // The print button. Nothing without a print control.
  void OnClick();
  // Loads the template for the port, gathers the pages to print and starts the thread; false, with
  // the reason shown and the controls enabled again, when no run started.
  bool StartPrint(int intervalSeconds, std::unique_ptr<PrintParams> port);

  // The handlers of the thread's reports, on the window's thread.
  void OnPrintStarted(int count);
  void OnPrintRecordBegin(int index);
  void OnPrintRecordDone(int index, const PrintRecordResult& result, bool printed);
  void OnPrintFinished(int total, int failures);

  // The wait between two pages; a sleep unless a test replaces it before a run.
  PrintPause pause;

 private:
  class ChannelReports;

  // Messages for the user from the thread and its port, shown on the window's thread.
  UserMessageSink MessagesToWindow();

  PreviewPrintWindow& window_;
  kest::gui::MessageBoxes& messages_;
  kest::window::SendChannel channel_;  // to the host window, made for each run
  std::thread thread_;
  std::atomic<bool> threadDone_{true};
};

}  // namespace orvane
