/*
 * Fetches a label template with its print data and feeds both to a hosted preview kernel.
 * OnInitDialog shows the loading text and starts the fetch; the answer comes back through a
 * callback that either hands the body to OnPreviewData or shows a network error. Without an id
 * neither the kernel nor the fetch is started.
 */
#include "gui/tray/kest_web_preview.h"

#include "gui/preview/ui_label_preview.h"
#include "gui/preview/web_preview_fetch.h"

namespace kest::gui {

CKestWebPreview::CKestWebPreview(std::u16string previewId, uint16_t port, KernelDialogs& dialogs,
                                 PreviewDialogs& previewDialogs, MessageBoxes& messages, QWidget* parent)
    : KernelHostDialog(QStringLiteral("打印预览"), messages, parent),
      previewId_(std::move(previewId)),
      port_(port),
      dialogs_(dialogs),
      previewDialogs_(previewDialogs) {}

orvane::UILabelPreview* CKestWebPreview::Preview() const { return static_cast<orvane::UILabelPreview*>(Kernel()); }

void CKestWebPreview::OnInitDialog() {
  if (previewId_.empty()) return;
  if (!HostKernel(std::make_unique<orvane::UILabelPreview>(dialogs_, previewDialogs_, messages_))) return;
  Preview()->ShowStatus(u"正在加载标签模板...");
  StartPreviewFetch(this, port_, previewId_, [this](bool fetched, const std::vector<uint8_t>& body) {
    // The dialog may have ended before the answer came; done has then deleted the kernel.
    if (Preview() == nullptr) return;
    if (fetched)
      OnPreviewData(body);
    else
      Preview()->ShowStatus(u"加载标签模板失败：网络故障！");
  });
}

void CKestWebPreview::OnPreviewData(const std::vector<uint8_t>& body) {
  const PreviewReply reply = ReadPreviewReply(body);
  orvane::UILabelPreview& preview = *Preview();
  // The two flags are tested apart: a malformed reply shows the error and still loads its template
  // if loadTemplate is set.
  if (!reply.wellFormed) preview.ShowStatus(u"加载标签模板失败：文件格式不正确！");
  if (!reply.loadTemplate) return;
  // Print data is set only after the template loaded with result 0, and only if there is some.
  if (preview.LoadLabelFile(reply.templateBytes.data(), reply.templateBytes.size()) != 0 || reply.printData.empty())
    return;
  preview.SetPrintData(reply.printData.data(), static_cast<int>(reply.printData.size()), true);
}

void CKestWebPreview::OnKernelEvent(int kind, int) {
  if (kind == KernelEvents::kClosePreview) reject();
}

}  // namespace kest::gui
