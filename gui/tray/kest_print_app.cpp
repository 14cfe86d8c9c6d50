/*
 * Runs the program in one of two modes and returns its exit status. The tray mode first takes the
 * instance lock and then stays in the application's event loop. The preview mode takes no lock, so
 * a preview can open while a tray is running, and it blocks in the window's own modal loop. Both
 * run within the lifetime of one thumbnail cache.
 */
#include "gui/tray/kest_print_app.h"

#include <QApplication>

#include <memory>

#include "common/image/async_image_cache.h"
#include "gui/dialog/message_boxes.h"
#include "gui/preview/preview_dialogs.h"
#include "gui/tray/kest_binder.h"
#include "gui/tray/kest_print_dlg.h"
#include "gui/tray/kest_web_preview.h"
#include "gui/tray/launch_mode.h"
#include "gui/tray/program_kernel_dialogs.h"
#include "gui/tray/tray_icons.h"
#include "platform/process/instance_lock.h"
#include "ui/cards/label_cards.h"

namespace kest::gui {

namespace {

constexpr char kInstanceLockName[] = "KestLanPrint";

int RunTray() {
  // A local of the function that runs the event loop, so the lock object lives as long as the tray
  // does.
  kest::process::InstanceLock lock;
  // Without a runtime folder nothing is known of other instances: the tray runs.
  if (lock.Acquire(kInstanceLockName) == kest::process::InstanceLock::Result::kHeldElsewhere) {
    StandardMessageBoxes().ShowMessage(nullptr, QStringLiteral("应用程序已经运行!"));
    return 0;
  }
  // The tray may have no window open, so closing a dialog must not end the program; the exit item
  // does that through SetOnExit.
  QApplication::setQuitOnLastWindowClosed(false);
  QApplication::setWindowIcon(MainIcon());
  // Declared before the tray because openBinding refers to it and the tray keeps that function
  // until it is destroyed.
  ProgramKernelDialogs kernelDialogs;
  TraySetup setup;
  setup.openBinding = [&kernelDialogs](BindingRequest request) {
    CKestBinder binder(std::move(request.service), std::move(request.login), kernelDialogs, StandardMessageBoxes());
    binder.OnInitDialog();
    binder.exec();
  };
  CKestPrintDlg tray(std::move(setup));
  tray.SetOnExit([] { QApplication::quit(); });
  tray.OnInitDialog();
  return QApplication::exec();
}

// The preview of the link's id; no window for an empty id. The program ends with the window.
int RunPreview(const std::u16string& previewId) {
  if (previewId.empty()) return 0;
  ProgramKernelDialogs kernelDialogs;
  const std::unique_ptr<PreviewDialogs> previewDialogs = MakeStandardPreviewDialogs(StandardMessageBoxes());
  CKestWebPreview preview(previewId, PreviewServicePort(), kernelDialogs, *previewDialogs, StandardMessageBoxes());
  preview.OnInitDialog();
  preview.exec();
  return 0;
}

// The label cards' thumbnails for the whole run.
class ThumbnailCache {
 public:
  ThumbnailCache() { orvane::UILabelItem::UseImageCache(&cache_); }
  // The destructor's body runs before cache_ is destroyed, so the label items never keep a pointer
  // to a dead cache.
  ~ThumbnailCache() { orvane::UILabelItem::UseImageCache(nullptr); }

 private:
  AsyncImageCache cache_;
};

}  // namespace

int RunKestPrintApp(const QStringList& parameters) {
  const LaunchMode mode = LaunchModeOf(parameters);
  ThumbnailCache thumbnails;
  return mode.kind == LaunchMode::Kind::kTray ? RunTray() : RunPreview(mode.previewId);
}

}  // namespace kest::gui
