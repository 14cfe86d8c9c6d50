/*
 * Edits one DASCOM port section of an ini file and lets the user try the device and its tags from
 * the same window. The constructor builds the widgets, gives them to an HfTagConsole that handles
 * the tag buttons, then fills the fields from the section, or with defaults when the section name
 * is empty. Enumerating, connecting and closing go through the one kit instance and leave the file
 * alone; OK writes it once SettingsProblem has nothing to report. OK needs a device in the list,
 * not a connected one.
 */
#include "gui/config/editors/dascom_port_editor.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QSpinBox>
#include <QVBoxLayout>

#include <vector>

#include "common/ini/port_section_reader.h"
#include "common/text/text_convert.h"
#include "engine/rfid/thermal_binding.h"
#include "gui/config/editors/editor_support.h"
#include "gui/config/port_section_defaults.h"
#include "gui/config/section_writer.h"
#include "gui/dialog/dialog_buttons.h"
#include "gui/rfid/console_checks.h"
#include "gui/rfid/kit_reply.h"
#include "platform/clock/clock.h"

namespace kest::gui {
namespace {

constexpr char16_t kFactoryKey[] = u"FFFFFFFFFFFF";  // of new MIFARE Classic S50/S70 cards

orvane::ThermalBinding& Kit() { return orvane::ThermalBinding::Instance(); }

QLabel* Label(QWidget& parent, const char* text) { return new QLabel(QString::fromUtf8(text), &parent); }

QPushButton* Button(QWidget& parent, const char* text, const char* objectName) {
  return Named(new QPushButton(QString::fromUtf8(text), &parent), objectName);
}

QLineEdit* Edit(QWidget& parent, const char* objectName) { return Named(new QLineEdit(&parent), objectName); }

// The pattern also matches empty text and sets no upper limit, so a number from this field still
// needs a check for presence and range.
QLineEdit* DigitsEdit(QWidget& parent, const char* objectName) {
  QLineEdit* edit = Edit(parent, objectName);
  edit->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), edit));
  return edit;
}

// Wrapping keeps a long hint from setting the width of the whole dialog.
QLabel* Hint(QWidget& parent, const char* text) {
  QLabel* hint = Label(parent, text);
  hint->setWordWrap(true);
  return hint;
}

}  // namespace

// creating_ looks at section_, which the base class has already taken over, because the parameter
// section is moved from by then. It is stored separately because the first OK gives section_ a
// name, after which an empty name can no longer tell a new section from an existing one.
DascomPortEditor::DascomPortEditor(std::u16string section, DascomPortFile file, MessageBoxes& messages,
                                   QWidget* parent)
    : SectionEditor(std::move(file.file), std::move(section), messages, parent),
      shared_(file.shared),
      creating_(section_.empty()),
      now_(kest::clock::CurrentTime) {
  setWindowTitle(QStringLiteral("配置 DASCOM 端口"));
  BuildWindow();
  // BuildWindow has to run first, so that controls_ points to real widgets when the console
  // receives it; OnInitDialog comes last because it fills those widgets.
  console_ = std::make_unique<HfTagConsole>(controls_, connected_, messages_, this);
  OnInitDialog();
}

void DascomPortEditor::BuildWindow() {
  auto* layout = new QVBoxLayout(this);
  HfConsoleControls& c = controls_;

  auto* top = new QGridLayout;
  device_ = Named(new QComboBox(this), "device");
  // With this size policy the width follows the 24 characters asked for, not the longest entry, so
  // a long device text does not stretch the dialog.
  device_->setMinimumContentsLength(24);
  device_->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  enumerate_ = Button(*this, "枚举设备", "enumDevices");
  connect_ = Button(*this, "连接设备", "connectDevice");
  close_ = Button(*this, "关闭连接", "closeDevice");
  connect_->setEnabled(false);  // until an enumeration finds a device
  close_->setEnabled(false);
  note_ = Edit(*this, "note");
  top->addWidget(Label(*this, "设备："), 0, 0);
  top->addWidget(device_, 0, 1);
  top->addWidget(MakeRow(*this, {enumerate_, connect_, close_}), 0, 2);
  top->addWidget(Label(*this, "备注："), 1, 0);
  top->addWidget(note_, 1, 1, 1, 2);
  layout->addLayout(top);

  auto* chip = new QGroupBox(QStringLiteral("芯片位置"), this);
  auto* chipGrid = new QGridLayout(chip);
  c.chipPosition = Named(new QSpinBox(chip), "cpu");
  // setValue moves a number outside this range to the nearest end: 300 becomes 255.
  c.chipPosition->setRange(0, 255);
  auto* feedForward = Button(*chip, "前走纸", "feedForward");
  auto* feedBackward = Button(*chip, "后走纸", "feedBackward");
  auto* skipLabel = Button(*chip, "空走一标签长度", "skipLabel");
  chipGrid->addWidget(Label(*chip, "cpu位置："), 0, 0);
  chipGrid->addWidget(MakeRow(*chip, {c.chipPosition, Label(*chip, "毫米")}), 0, 1);
  chipGrid->addWidget(MakeRow(*chip, {feedForward, feedBackward, skipLabel}), 0, 2);
  layout->addWidget(chip);

  auto* protocol = new QGroupBox(QStringLiteral("协议类型"), this);
  auto* protocolGrid = new QGridLayout(protocol);
  // Qt makes radio buttons exclude each other among siblings of one parent. Keep this pair
  // together in its row and apart from keyA and keyB, or choosing a key type could clear the
  // protocol.
  c.iso14443A = Named(new QRadioButton(QStringLiteral("ISO14443A")), "iso14443A");
  c.iso15693 = Named(new QRadioButton(QStringLiteral("ISO15693")), "iso15693");
  auto* queryProtocol = Button(*protocol, "协议查询", "queryProtocol");
  auto* setProtocol = Button(*protocol, "协议设置", "setProtocol");
  c.uid = Edit(*protocol, "uid");
  c.uid->setReadOnly(true);
  auto* getUid = Button(*protocol, "获取UID", "getUid");
  protocolGrid->addWidget(Label(*protocol, "当前协议："), 0, 0);
  protocolGrid->addWidget(MakeRow(*protocol, {c.iso14443A, c.iso15693}), 0, 1);
  protocolGrid->addWidget(MakeRow(*protocol, {queryProtocol, setProtocol}), 0, 2);
  protocolGrid->addWidget(Label(*protocol, "UID："), 1, 0);
  protocolGrid->addWidget(c.uid, 1, 1);
  protocolGrid->addWidget(MakeRow(*protocol, {getUid}), 1, 2);
  layout->addWidget(protocol);

  auto* mifare = new QGroupBox(QStringLiteral("ISO14443A协议"), this);
  auto* mifareGrid = new QGridLayout(mifare);
  c.keyA = Named(new QRadioButton(QStringLiteral("keyA")), "keyA");
  c.keyB = Named(new QRadioButton(QStringLiteral("keyB")), "keyB");
  c.key = Edit(*mifare, "key");
  c.blockAddress4443A = DigitsEdit(*mifare, "blockAddress4443A");
  c.blockData4443A = Edit(*mifare, "blockData4443A");
  auto* read4443A = Button(*mifare, "读取", "read4443A");
  auto* write4443A = Button(*mifare, "写入", "write4443A");
  mifareGrid->addWidget(Label(*mifare, "密码类型："), 0, 0);
  mifareGrid->addWidget(MakeRow(*mifare, {c.keyA, c.keyB}), 0, 1);
  mifareGrid->addWidget(Label(*mifare, "密钥："), 1, 0);
  mifareGrid->addWidget(c.key, 1, 1);
  mifareGrid->addWidget(Label(*mifare, "块地址："), 2, 0);
  mifareGrid->addWidget(c.blockAddress4443A, 2, 1);
  mifareGrid->addWidget(Hint(*mifare, "(1字节绝对地址，S50卡范围0~63;S70卡范围0~255)   "), 3, 1, 1, 2);
  mifareGrid->addWidget(Label(*mifare, "块数据："), 4, 0);
  mifareGrid->addWidget(c.blockData4443A, 4, 1);
  mifareGrid->addWidget(MakeRow(*mifare, {read4443A, write4443A}), 4, 2);
  layout->addWidget(mifare);

  auto* vicinity = new QGroupBox(QStringLiteral("ISO15693协议"), this);
  auto* vicinityGrid = new QGridLayout(vicinity);
  c.blockAddress15693 = DigitsEdit(*vicinity, "blockAddress15693");
  c.blockData15693 = Edit(*vicinity, "blockData15693");
  c.afi = Edit(*vicinity, "afi");
  auto* read15693 = Button(*vicinity, "读取", "read15693");
  auto* write15693 = Button(*vicinity, "写入", "write15693");
  auto* readAfi = Button(*vicinity, "读取", "readAfi");
  auto* writeAfi = Button(*vicinity, "写入", "writeAfi");
  vicinityGrid->addWidget(Label(*vicinity, "块地址："), 0, 0);
  vicinityGrid->addWidget(c.blockAddress15693, 0, 1);
  vicinityGrid->addWidget(
      Hint(*vicinity, "(值范围由卡容量决定，如 NXP ICode SLIX 芯片的标签，有 28 个块， 块号范围则从 0 至 27)"), 1, 1, 1,
      2);
  vicinityGrid->addWidget(Label(*vicinity, "块数据："), 2, 0);
  vicinityGrid->addWidget(c.blockData15693, 2, 1);
  vicinityGrid->addWidget(MakeRow(*vicinity, {read15693, write15693}), 2, 2);
  vicinityGrid->addWidget(Label(*vicinity, "AFI："), 3, 0);
  vicinityGrid->addWidget(c.afi, 3, 1);
  vicinityGrid->addWidget(MakeRow(*vicinity, {readAfi, writeAfi}), 3, 2);
  layout->addWidget(vicinity);

  // The labels of every group line up, and so do the fields.
  const int labelWidth = fontMetrics().horizontalAdvance(QStringLiteral("密码类型：")) + 8;
  // Each group has its own grid, so only this shared minimum lines them up. A label wider than the
  // measured one would widen column 0 of its own grid alone; measure the longest label if one is
  // added.
  for (QGridLayout* grid : {top, chipGrid, protocolGrid, mifareGrid, vicinityGrid}) {
    grid->setColumnMinimumWidth(0, labelWidth);
    grid->setColumnStretch(1, 1);
  }

  AddOkCancelRow(*this, *layout, [this] { OnBnClickedOk(); });

  connect(enumerate_, &QPushButton::clicked, this, [this] { OnBnClickedEnumDevices(); });
  connect(connect_, &QPushButton::clicked, this, [this] { OnBnClickedConnectDevice(); });
  connect(close_, &QPushButton::clicked, this, [this] { OnBnClickedCloseDevice(); });
  // Tag buttons and the console methods they run; a new tag button does nothing until it has a row
  // here.
  const std::pair<QPushButton*, void (HfTagConsole::*)()> handlers[] = {
      {feedForward, &HfTagConsole::OnBnClickedFeedForward},
      {feedBackward, &HfTagConsole::OnBnClickedFeedBackward},
      {skipLabel, &HfTagConsole::OnBnClickedSkipLabel},
      {queryProtocol, &HfTagConsole::OnBnClickedQueryProtocol},
      {setProtocol, &HfTagConsole::OnBnClickedSetProtocol},
      {getUid, &HfTagConsole::OnBnClickedGetUid},
      {read4443A, &HfTagConsole::OnBnClickedReadBlock14443A},
      {write4443A, &HfTagConsole::OnBnClickedWriteBlock14443A},
      {read15693, &HfTagConsole::OnBnClickedReadBlock15693},
      {write15693, &HfTagConsole::OnBnClickedWriteBlock15693},
      {readAfi, &HfTagConsole::OnBnClickedReadAfi},
      {writeAfi, &HfTagConsole::OnBnClickedWriteAfi},
  };
  // The lambda copies the method pointer, since the table is gone when BuildWindow returns. It
  // looks up console_ at the click, because the console does not exist yet while the buttons are
  // being connected.
  for (const auto& [button, handler] : handlers)
    connect(button, &QPushButton::clicked, this, [this, handler = handler] { (console_.get()->*handler)(); });
}

// Ends in one of three ways: the dialog closes because the kit did not load, the fields get the
// defaults of a new section, or they get the stored values.
void DascomPortEditor::OnInitDialog() {
  if (!kit_.loaded()) {
    messages_.ShowMessage(this, kit_.failure());
    // This runs inside the constructor, before the dialog is shown, when a direct reject would
    // have nothing to close. Queued, it takes effect once the event loop runs.
    QMetaObject::invokeMethod(this, &QDialog::reject, Qt::QueuedConnection);
    return;
  }
  HfConsoleControls& c = controls_;
  c.blockAddress4443A->setText(QStringLiteral("0"));
  c.blockAddress15693->setText(QStringLiteral("0"));
  if (section_.empty()) {
    c.iso14443A->setChecked(true);
    c.keyA->setChecked(true);
    c.key->setText(ToQString(kFactoryKey));
    c.chipPosition->setValue(port_section::kCpu.fallback);
    return;
  }
  const port_section::PortSectionReader keys(file_.Path(), section_, port_section::kIniTextChars);
  const port_section::DascomSettings stored = port_section::ReadDascomSettings(keys);
  // The stored device is listed without asking the kit, so the other settings can be changed and
  // saved while the printer is absent. Connecting stays disabled until an enumeration finds a
  // device.
  if (!stored.device.empty()) {
    device_->addItem(ToQString(stored.device));
    device_->setCurrentIndex(0);
  }
  // For the two choices below, any value other than 0 selects the second button: a mode of 2 would
  // show ISO15693, and OK would then write it back as 1.
  c.chipPosition->setValue(stored.cpu);
  (stored.mode != 0 ? c.iso15693 : c.iso14443A)->setChecked(true);
  (stored.keyType != 0 ? c.keyB : c.keyA)->setChecked(true);
  c.key->setText(ToQString(stored.key));
  note_->setText(ToQString(keys.Text(u"Note")));
}

// The list is emptied before the kit is asked, so after a failure or an empty reply no device is
// selected and OK asks for one. The whole reply text becomes a single entry; it is not split.
void DascomPortEditor::OnBnClickedEnumDevices() {
  device_->clear();
  std::vector<char> list(kKitReplyBufferSize, 0);
  // Passed by address: it carries the buffer's capacity into the call, and ReadKitReply afterwards
  // takes it as the length of the reply.
  int32_t length = kKitReplyBufferSize;
  int32_t count = 0;
  const int32_t result = Kit().EnumPrinters(1, list.data(), &length, &count);
  const KitReply read = ReadKitReply(list, length);
  // A reply that is too long counts as a failure even when the kit returns 0.
  if (result != 0 || read.kind == KitReply::Kind::kTooLong) {
    messages_.ShowMessage(this, QStringLiteral("枚举设备失败"));
    return;
  }
  // Success without text adds nothing, shows no message and leaves the buttons as they were.
  if (read.kind != KitReply::Kind::kText) return;
  std::u16string device;
  Utf8ToWideN(read.text.data(), static_cast<int>(read.text.size()), device);
  device_->addItem(ToQString(device));
  device_->setCurrentIndex(0);
  connect_->setEnabled(true);
  close_->setEnabled(true);
}

void DascomPortEditor::OnBnClickedConnectDevice() {
  // The button stays enabled after a later enumeration finds nothing, so an empty list can still
  // get here.
  if (device_->currentIndex() < 0) {
    messages_.ShowMessage(this, QStringLiteral("请选择设备"));
    return;
  }
  const QString device = device_->currentText();
  std::string utf8;
  WideToUtf8(ToU16(device), utf8);
  const int32_t result = Kit().SelectPrinter(utf8.c_str());
  if (result != 0) {
    messages_.ShowMessage(this, OperationFailedText(result));
    return;
  }
  // Set only after the kit has accepted the device; a failed attempt leaves the previous value and
  // the enabled state of the controls unchanged.
  connected_ = device;
  ShowConnected(true);
}

// The dialog returns to the unconnected state even when the kit reports an error, so the user can
// enumerate or pick a device again instead of being stuck with a locked list.
void DascomPortEditor::OnBnClickedCloseDevice() {
  const int32_t result = Kit().ClearSelectedPrinter();
  if (result != 0) messages_.ShowMessage(this, OperationFailedText(result));
  connected_.clear();
  ShowConnected(false);
}

// Locking the list and the enumeration while connected keeps the device shown the same as the one
// selected in the kit.
void DascomPortEditor::ShowConnected(bool connected) {
  device_->setEnabled(!connected);
  enumerate_->setEnabled(!connected);
}

// Returns the message for the first problem found, in the order of the checks, or an empty string
// when the settings can be saved.
QString DascomPortEditor::SettingsProblem() const {
  const HfConsoleControls& c = controls_;
  if (device_->currentIndex() < 0) return QStringLiteral("请选择设备");
  // An erased spin box still returns a number from value(), so the text itself is tested.
  if (c.chipPosition->cleanText().isEmpty()) return QStringLiteral("请输入cpu位置");
  if (QString problem = CheckChipPosition(*c.chipPosition); !problem.isEmpty()) return problem;
  if (!c.iso14443A->isChecked() && !c.iso15693->isChecked()) return QStringLiteral("请选择协议类型");
  if (!c.keyA->isChecked() && !c.keyB->isChecked()) return QStringLiteral("请选择密钥类型！");
  return CheckSectorKey(c.key->text());
}

// Nothing is written until every check has passed, so a rejected entry leaves the file as it was.
void DascomPortEditor::OnBnClickedOk() {
  if (const QString problem = SettingsProblem(); !problem.isEmpty()) {
    messages_.ShowMessage(this, problem);
    return;
  }
  const HfConsoleControls& c = controls_;
  // A new section's name is fixed by the first OK, so that a retry after a failed write goes on
  // with the same section.
  if (section_.empty()) section_ = NewSectionName(file_, u"DASCOM", now_());
  SectionWriter section(file_, section_);
  // Tests creating_, not section_, which has a name by now. A retry after a failed write therefore
  // writes these two keys again. An existing section keeps its own Name and Backlog.
  if (creating_ && shared_) section.Text(u"Name", kNoName).Int(u"Backlog", kDefaultBacklog);
  section.Text(port_section::kType, u"DASCOM").Text(port_section::kDevice, ToU16(device_->currentText()));
  // The dereference relies on SettingsProblem having accepted the chip position above; keep that
  // check before this line.
  section.Int(port_section::kCpu.name, *SpinPosition(*c.chipPosition));
  // 0 stands for ISO14443A and 1 for ISO15693, and below 0 for keyA and 1 for keyB, matching how
  // OnInitDialog reads them back.
  section.Int(port_section::kMode.name, c.iso15693->isChecked() ? 1 : 0);
  section.Int(port_section::kKeyType.name, c.keyB->isChecked() ? 1 : 0);
  section.Text(port_section::kKey, ToU16(c.key->text()));
  section.Text(u"Note", ToU16(note_->text()));
  // ok() is read after the last key, so the result passed on covers the whole section.
  FinishSave(section.ok());
}

}  // namespace kest::gui
