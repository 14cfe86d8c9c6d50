/*
 * Edits the network target in one section of the settings file. The constructor builds the fields
 * and loads the stored values into them; OK writes them back under the same section.
 */
#include "gui/config/print_settings/tcp_target_editor.h"

#include <QFormLayout>
#include <QLineEdit>
#include <QSpinBox>
#include <QVBoxLayout>

#include "gui/config/editors/editor_support.h"
#include "gui/config/print_settings/print_settings_file.h"
#include "gui/config/section_writer.h"
#include "gui/dialog/dialog_buttons.h"

namespace kest::gui {

CEditTCPDlg::CEditTCPDlg(std::u16string section, MessageBoxes& messages, QWidget* parent)
    : SectionEditor(PrintSettingsFile(), std::move(section), messages, parent) {
  setWindowTitle(QStringLiteral("配置 TCP/IP 端口"));
  address_ = Named(new QLineEdit(this), "address");
  address_->setMinimumWidth(220);
  port_ = Named(new QSpinBox(this), "port");
  port_->setRange(1, 65535);

  auto* layout = new QVBoxLayout(this);
  auto* form = new QFormLayout;
  form->addRow(QStringLiteral("IP地址："), address_);
  form->addRow(QStringLiteral("端口号："), MakeRow(*this, {port_}));
  AddNoteRow(*form, QStringLiteral("备注："));
  layout->addLayout(form);
  AddOkCancelRow(*this, *layout, [this] { OnBnClickedOk(); });
  // Comes last because it fills the address and port fields, which must exist by then.
  OnInitDialog();
}

void CEditTCPDlg::OnInitDialog() {
  std::u16string address;
  file_.ReadString(section_, u"Address", address);
  address_->setText(ToQString(address));
  // The spin box limits the value to its range: a missing port reads as 0 and is shown as 1, and
  // 70000 would be shown as 65535.
  port_->setValue(file_.ReadInt(section_, u"Port", 0));
}

void CEditTCPDlg::OnBnClickedOk() {
  SectionWriter section(file_, section_);
  // The type is written as well, so the section is complete even if it did not exist before.
  section.Text(u"Type", kNetworkTarget).Text(u"Address", ToU16(address_->text()));
  WriteNote(section);
  section.Int(u"Port", port_->value());
  FinishSave(section.ok());
}

}  // namespace kest::gui
