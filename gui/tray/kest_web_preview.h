#pragma once
// "打印预览": the preview a "halvern://kest/preview/<id>" link opens. The preview kernel fills the
// window; the template and its print data come from the local preview service.

#include <cstdint>
#include <string>
#include <vector>

#include "gui/kernel/kernel_dialogs.h"
#include "gui/tray/kernel_host_dialog.h"

namespace orvane {
class UILabelPreview;
}

namespace kest::gui {

class PreviewDialogs;

class CKestWebPreview final : public KernelHostDialog {
 public:
  // port: the local preview service's. dialogs, previewDialogs and messages outlive the dialog.
  CKestWebPreview(std::u16string previewId, uint16_t port, KernelDialogs& dialogs, PreviewDialogs& previewDialogs,
                  MessageBoxes& messages, QWidget* parent = nullptr);

  // With an id: the preview kernel, locked, "正在加载标签模板..." and the fetch on a thread of its own.
  void OnInitDialog();
  // The kernel's request to close the preview ends the dialog.
  void OnKernelEvent(int kind, int value) override;
  // Null before OnInitDialog, without an id and after the dialog ended.
  orvane::UILabelPreview* Preview() const;

 private:
  // "加载标签模板失败：文件格式不正确！" for a malformed reply; the template, then its print data.
  void OnPreviewData(const std::vector<uint8_t>& body);

  std::u16string previewId_;
  uint16_t port_;
  KernelDialogs& dialogs_;
  PreviewDialogs& previewDialogs_;
};

}  // namespace kest::gui
