#include "gui/config/editors/edit_com_dlg.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QPushButton>
#include <QVBoxLayout>

#include "gui/config/app_ini.h"
#include "gui/config/editors/editor_support.h"
#include "gui/config/port_section_defaults.h"
#include "gui/config/section_writer.h"
#include "gui/dialog/dialog_buttons.h"

namespace kest::gui {
namespace {

// Rates and data bits are stored as the numbers the entries show; parity and stop bits as the
// entry's position.
const char* const kRates[] = {"1200", "2400", "4800", "9600", "14400", "19200", "38400"};
const char* const kByteSizes[] = {"5", "6", "7", "8"};
const char16_t* const kParities[] = {u"无", u"奇校验", u"偶校验", u"标志", u"空格"};
const char* const kStopBits[] = {"1", "1.5", "2"};

// The stored text of key, or the default number when it is missing or empty.
QString StoredText(const ConfigFile& file, const std::u16string& section, std::u16string_view key, int defaultValue) {
  std::u16string text;
  return file.ReadString(section, key, text) > 0 ? ToQString(text) : QString::number(defaultValue);
}

}  // namespace

TEditCOMDlg::TEditCOMDlg(std::u16string section, MessageBoxes& messages, QWidget* parent)
    : TEditCOMDlg(SharedConfigFile(), std::move(section), false, messages, parent) {}

TEditCOMDlg::TEditCOMDlg(ConfigFile file, std::u16string section, bool showNote, MessageBoxes& messages,
                         QWidget* parent)
    : SectionEditor(std::move(file), std::move(section), messages, parent) {
  rate_ = Named(new QComboBox(this), "rate");
  byteSize_ = Named(new QComboBox(this), "byteSize");
  parity_ = Named(new QComboBox(this), "parity");
  stopBits_ = Named(new QComboBox(this), "stopBits");
  auto* restore = Named(new QPushButton(QStringLiteral("还原为默认值"), this), "restoreDefaults");
  connect(restore, &QPushButton::clicked, this, [this] { OnBnClickedRestoreDefaults(); });

  auto* layout = new QVBoxLayout(this);
  auto* group = new QGroupBox(QStringLiteral("端口设置"), this);
  auto* form = new QFormLayout(group);
  form->addRow(QStringLiteral("位/秒(B):"), rate_);
  form->addRow(QStringLiteral("数据位(D):"), byteSize_);
  form->addRow(QStringLiteral("奇偶校验(P):"), parity_);
  form->addRow(QStringLiteral("停止位(S):"), stopBits_);
  auto* restoreRow = new QHBoxLayout;
  restoreRow->addStretch(1);
  restoreRow->addWidget(restore);
  form->addRow(restoreRow);
  layout->addWidget(group);
  if (showNote) {
    auto* noteForm = new QFormLayout;
    AddNoteRow(*noteForm, QStringLiteral("备注(N):"));
    layout->addLayout(noteForm);
  }
  AddOkCancelRow(*this, *layout, [this] { OnBnClickedOk(); });
  OnInitDialog();
}

void TEditCOMDlg::OnInitDialog() {
  setWindowTitle(QStringLiteral("配置 %1 属性").arg(ToQString(section_)));
  for (const char* rate : kRates) rate_->addItem(QString::fromLatin1(rate));
  for (const char* size : kByteSizes) byteSize_->addItem(QString::fromLatin1(size));
  for (const char16_t* parity : kParities) parity_->addItem(ToQString(parity));
  for (const char* bits : kStopBits) stopBits_->addItem(QString::fromLatin1(bits));
  for (QComboBox* list : {rate_, byteSize_, parity_, stopBits_}) list->setCurrentIndex(-1);

  SelectByPrefix(*rate_, StoredText(file_, section_, u"Rate", kDefaultBaudRate));
  SelectByPrefix(*byteSize_, StoredText(file_, section_, u"ByteSize", kDefaultByteSize));
  SelectIndex(*parity_, file_.ReadInt(section_, u"Parity", 0));
  SelectIndex(*stopBits_, file_.ReadInt(section_, u"StopBits", 0));
}

void TEditCOMDlg::OnBnClickedRestoreDefaults() {
  SelectExact(*rate_, QString::number(kDefaultBaudRate));
  SelectExact(*byteSize_, QString::number(kDefaultByteSize));
  SelectIndex(*parity_, 0);
  SelectIndex(*stopBits_, 0);
}

void TEditCOMDlg::OnBnClickedOk() {
  SectionWriter section(file_, section_);
  section.Text(u"Type", u"COM");
  if (rate_->currentIndex() >= 0) section.Int(u"Rate", rate_->currentText().toInt());
  if (byteSize_->currentIndex() >= 0) section.Int(u"ByteSize", byteSize_->currentText().toInt());
  if (parity_->currentIndex() >= 0) section.Int(u"Parity", parity_->currentIndex());
  if (stopBits_->currentIndex() >= 0) section.Int(u"StopBits", stopBits_->currentIndex());
  WriteNote(section);
  FinishSave(section.ok());
}

}  // namespace kest::gui
