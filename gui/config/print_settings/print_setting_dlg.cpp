/*
 * Gathers five kinds of print target under tabs and ends with the section name of the chosen one.
 * The pages are all created at opening with the same current target and tools. OK asks just the
 * visible page to save, and the dialog stays open when that page refuses.
 */
#include "gui/config/print_settings/print_setting_dlg.h"

#include <QTabWidget>
#include <QVBoxLayout>

#include "gui/config/editors/editor_support.h"
#include "gui/config/print_settings/print_setting_device.h"
#include "gui/config/print_settings/print_setting_file.h"
#include "gui/config/print_settings/print_setting_port.h"
#include "gui/config/print_settings/print_setting_server.h"
#include "gui/config/print_settings/print_setting_service.h"
#include "gui/dialog/dialog_buttons.h"

namespace kest::gui {

CPrintSetting::CPrintSetting(std::u16string current, PrintSettingTools tools, QWidget* parent)
    : QDialog(parent), tools_(std::move(tools)), result_(std::move(current)) {
  setWindowTitle(QStringLiteral("打印设置-请选择一个目标端口或打印机"));
  tabs_ = Named(new QTabWidget(this), "tabs");
  auto* layout = new QVBoxLayout(this);
  layout->setSizeConstraint(QLayout::SetMinimumSize);  // grows with lists that widen to their rows
  layout->addWidget(tabs_);
  AddOkCancelRow(*this, *layout, [this] { OnBnClickedOk(); });
  resize(560, 420);
  OnInitDialog();
}

void CPrintSetting::OnInitDialog() {
  // Until OK succeeds, result_ still holds the current target, which is the value the pages need
  // here.
  pages_[0] = Named(new CPrintSettingDevice(result_, tools_, tabs_), "devicePage");
  pages_[1] = Named(new CPrintSettingPort(result_, tools_, tabs_), "portPage");
  pages_[2] = Named(new CPrintSettingFile(result_, tools_, tabs_), "filePage");
  pages_[3] = Named(new CPrintSettingService(result_, tools_, tabs_), "servicePage");
  pages_[4] = Named(new CPrintSettingServer(result_, tools_, tabs_), "serverPage");
  const char* const titles[] = {"打印机", "端口", "文件", "服务", "服务器"};
  // Tabs are added in the order of pages_, because OK uses the tab index to find the page. A new
  // or moved page needs its title moved along with it.
  for (int i = 0; i < 5; ++i) tabs_->addTab(pages_[i], QString::fromUtf8(titles[i]));
  tabs_->setCurrentIndex(0);
}

void CPrintSetting::OnBnClickedOk() {
  // A separate string keeps result_ at the earlier target if the page refuses and the user then
  // cancels.
  std::u16string chosen;
  if (!pages_[tabs_->currentIndex()]->SaveSelection(chosen)) return;
  result_ = std::move(chosen);
  accept();
}

}  // namespace kest::gui
