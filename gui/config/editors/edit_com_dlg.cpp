/*
 * Edits the rate, data bits, parity and stop bits of a serial port section, with an optional note.
 * The constructor builds the lists, then OnInitDialog fills them and selects the stored values.
 * Restoring the defaults changes only the selections; the file is written on OK. A list without a
 * selection stands for a stored value the dialog cannot show.
 */
#include "gui/config/editors/edit_com_dlg.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/ini/port_section_keys.h"
#include "gui/config/app_ini.h"
#include "gui/config/editors/editor_support.h"
#include "gui/config/section_writer.h"
#include "gui/dialog/dialog_buttons.h"

namespace kest::gui {
namespace {

using namespace kest::port_section;

// Rates and data bits are stored as the numbers the entries show; parity and stop bits as the
// entry's position.
const char* const kByteSizes[] = {"5", "6", "7", "8"};
// The order is part of the file format: 偶校验 is stored as 2. New entries belong at the end.
const char16_t* const kParities[] = {u"无", u"奇校验", u"偶校验", u"标志", u"空格"};
// Position and text differ here: "1" is stored as 0, "1.5" as 1 and "2" as 2.
const char* const kStopBitEntries[] = {"1", "1.5", "2"};

// The stored text of key, or the default number when it is missing or empty.
QString StoredText(const ConfigFile& file, const std::u16string& section, IntKey key) {
  // The fallback also keeps an empty prefix away from SelectByPrefix, where it would match the
  // first entry, as every text begins with the empty one.
  std::u16string text;
  return file.ReadString(section, key.name, text) > 0 ? ToQString(text) : QString::number(key.fallback);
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
  // Runs last because it needs the four lists to exist. The note is not its concern: AddNoteRow
  // has already loaded it.
  OnInitDialog();
}

void TEditCOMDlg::OnInitDialog() {
  setWindowTitle(QStringLiteral("配置 %1 属性").arg(ToQString(section_)));
  for (const int rate : kBaudRates) rate_->addItem(QString::number(rate));
  for (const char* size : kByteSizes) byteSize_->addItem(QString::fromLatin1(size));
  for (const char16_t* parity : kParities) parity_->addItem(ToQString(parity));
  for (const char* bits : kStopBitEntries) stopBits_->addItem(QString::fromLatin1(bits));
  // Undoes the automatic selection of the first entry. Otherwise a stored value without a match
  // would show as that entry, and OK would overwrite it.
  for (QComboBox* list : {rate_, byteSize_, parity_, stopBits_}) list->setCurrentIndex(-1);

  SelectByPrefix(*rate_, StoredText(file_, section_, kRate));
  // Stored data bits of 7 select "7"; a stored 9 matches no entry and leaves the list unselected.
  SelectByPrefix(*byteSize_, StoredText(file_, section_, kByteSize));
  // A position outside the list clears the selection: parity has positions 0 to 4, so a stored 7
  // shows nothing.
  SelectIndex(*parity_, file_.ReadInt(section_, kParity));
  SelectIndex(*stopBits_, file_.ReadInt(section_, kStopBits));
}

void TEditCOMDlg::OnBnClickedRestoreDefaults() {
  // Uses the same fallbacks that loading uses for absent keys. The exact match keeps a default
  // from picking a longer rate that merely begins with the same digits.
  SelectExact(*rate_, QString::number(kRate.fallback));
  SelectExact(*byteSize_, QString::number(kByteSize.fallback));
  SelectIndex(*parity_, kParity.fallback);
  SelectIndex(*stopBits_, kStopBits.fallback);
}

void TEditCOMDlg::OnBnClickedOk() {
  SectionWriter section(file_, section_);
  section.Text(kType, u"COM");
  // Index -1 must be skipped: the text would be empty and toInt would give 0, replacing a stored
  // value the list does not know.
  if (rate_->currentIndex() >= 0) section.Int(kRate.name, rate_->currentText().toInt());
  if (byteSize_->currentIndex() >= 0) section.Int(kByteSize.name, byteSize_->currentText().toInt());
  if (parity_->currentIndex() >= 0) section.Int(kParity.name, parity_->currentIndex());
  if (stopBits_->currentIndex() >= 0) section.Int(kStopBits.name, stopBits_->currentIndex());
  WriteNote(section);
  FinishSave(section.ok());
}

}  // namespace kest::gui
