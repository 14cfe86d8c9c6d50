/*
 * Offers two ways to enter the same fields, a form page and a file page, and keeps the JSON of one
 * of them. Both pages are built from the same field names but hold separate rows, so switching
 * tabs carries nothing over.
 */
#include "gui/data/dialog/data_dlg.h"

#include <QTabWidget>
#include <QVBoxLayout>

#include "gui/data/dialog/data_file_page.h"
#include "gui/data/dialog/data_form_page.h"
#include "gui/dialog/dialog_buttons.h"

namespace kest::gui {

CDataDlg::CDataDlg(std::vector<std::u16string> fieldNames, MessageBoxes& messages, WorkbookPaths& paths,
                   QWidget* parent)
    : QDialog(parent), fieldNames_(std::move(fieldNames)) {
  setWindowTitle(QStringLiteral("打印数据设置"));
  tab_ = new QTabWidget(this);
  tab_->setObjectName(QStringLiteral("pages"));
  formPage_ = new CDataFormPage(fieldNames_, messages, tab_);
  formPage_->setObjectName(QStringLiteral("formPage"));
  filePage_ = new CDataFilePage(fieldNames_, messages, paths, tab_);
  filePage_->setObjectName(QStringLiteral("filePage"));
  tab_->addTab(formPage_, QStringLiteral("手动录入"));
  tab_->addTab(filePage_, QStringLiteral("文件导入"));
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(tab_, 1);
  AddOkCancelRow(*this, *layout, [this] { OnBnClickedOk(); });
  resize(690, 450);
}

void CDataDlg::OnBnClickedOk() {
  // Index 1 is the file page by the addTab order above. The text is built before accept(), so
  // Result() is ready when the dialog returns.
  result_ = tab_->currentIndex() == 1 ? filePage_->BuildJson() : formPage_->BuildJson();
  accept();
}

}  // namespace kest::gui
