/*
 * Builds a three-page configuration dialog around one setup object and decides when it may close.
 * The constructor makes the tab widget and the button row, then OnInitDialog fills the tabs. OK
 * asks just the first page to save, and only a successful save ends the dialog.
 */
#include "gui/config/service_dialog/setting_dlg.h"

#include <QTabWidget>
#include <QVBoxLayout>

#include "gui/config/service_dialog/base_page.h"
#include "gui/config/service_dialog/port_page.h"
#include "gui/config/service_dialog/printer_page.h"
#include "gui/dialog/dialog_buttons.h"

namespace kest::gui {

CSettingDlg::CSettingDlg(ServiceDialogSetup setup, QWidget* parent) : QDialog(parent), setup_(std::move(setup)) {
  // A window of its own with a taskbar button, not a tool window of its owner.
  setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
  setWindowTitle(QStringLiteral("服务配置"));
  tab_ = new QTabWidget(this);
  tab_->setObjectName(QStringLiteral("tab"));
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(tab_);
  AddOkCancelRow(*this, *layout, [this] { OnBnClickedOk(); });
  OnInitDialog();
}

void CSettingDlg::OnInitDialog() {
  // The pages are children of tab_, so tab_ must exist before this runs.
  basePage_ = new CBasePage(setup_, tab_);
  portPage_ = new CPortPage(setup_, tab_);
  printerPage_ = new CPrinterPage(setup_, tab_);
  tab_->addTab(basePage_, QStringLiteral("服务"));
  tab_->addTab(portPage_, QStringLiteral("端口"));
  tab_->addTab(printerPage_, QStringLiteral("打印机"));
  tab_->setCurrentIndex(0);
}

void CSettingDlg::OnBnClickedOk() {
  if (basePage_->SaveSettings()) {
    accept();
    return;
  }
  // Index 0 is basePage_ because it is added first; reordering the addTab calls would bring the
  // wrong page forward.
  tab_->setCurrentIndex(0);
}

}  // namespace kest::gui
