#pragma once
// A dialog that hosts one label kernel: the kernel's window fills the whole dialog and takes its keys
// first; the kernel goes when the dialog ends. The preview and binding windows are made of it.

#include <QDialog>

#include <memory>

#include "gui/dialog/message_boxes.h"
#include "gui/kernel/kernel_events.h"

namespace orvane {
class UIExample;
}

namespace kest::gui {

class KernelHostDialog : public QDialog, public KernelEvents {
 public:
  // A window of its own (a taskbar entry) with minimise and maximise boxes, 520 x 360 dialog units
  // of its font. messages outlives the dialog.
  KernelHostDialog(const QString& title, MessageBoxes& messages, QWidget* parent = nullptr);
  // The kernel goes before the dialog's widgets.
  ~KernelHostDialog() override;

  // Null before HostKernel succeeded and after the dialog ended.
  orvane::UIExample* Kernel() const { return kernel_.get(); }
  void OnKernelEvent(int kind, int value) override {}
  // Ends the dialog, then deletes the kernel: workers that answer later find no window.
  void done(int result) override;

 protected:
  // Builds the kernel's window in the dialog, its root locked, and listens to it. A null kernel
  // shows "Tallimo内核实例创建失败！", one whose window cannot be made "Tallimo内核初始化失败！";
  // false then, and the dialog stays empty.
  bool HostKernel(std::unique_ptr<orvane::UIExample> kernel);

  MessageBoxes& messages_;

 private:
  std::unique_ptr<orvane::UIExample> kernel_;
};

}  // namespace kest::gui
