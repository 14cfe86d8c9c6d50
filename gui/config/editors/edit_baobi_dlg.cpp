/*
 * Edits the printer, paper, chip and channel of one BAOBI section, or creates such a section when
 * none is named. The constructor builds the widgets, and OnInitDialog fills them from the printer
 * catalog and the stored keys. After that a change of printer reloads the papers, and OK checks
 * the choices before it writes them. ports_ runs parallel to the entries of printers_, so both
 * must grow together and the printer list must keep its insertion order.
 */
#include "gui/config/editors/edit_baobi_dlg.h"

#include <QComboBox>
#include <QFormLayout>
#include <QRadioButton>
#include <QVBoxLayout>

#include "common/ini/port_section_keys.h"
#include "gui/config/app_ini.h"
#include "gui/config/editors/editor_support.h"
#include "gui/config/port_section_defaults.h"
#include "gui/config/section_writer.h"
#include "gui/dialog/dialog_buttons.h"
#include "platform/clock/clock.h"

namespace kest::gui {
namespace {

// Must equal the number of chip entries OnInitDialog adds, because it bounds the stored class
// there.
constexpr int kChipCount = 3;

QComboBox* MakeList(QWidget& parent, const char* objectName) {
  auto* list = Named(new QComboBox(&parent), objectName);
  list->setMinimumContentsLength(24);
  return list;
}

}  // namespace

TEditBaoBiDlg::TEditBaoBiDlg(std::u16string section, MessageBoxes& messages, PrinterCatalog& printers,
                             QWidget* parent)
    : TEditBaoBiDlg(SharedConfigFile(), std::move(section), Variant{}, messages, printers, parent) {}

TEditBaoBiDlg::TEditBaoBiDlg(ConfigFile file, std::u16string section, Variant variant, MessageBoxes& messages,
                             PrinterCatalog& printers, QWidget* parent)
    : SectionEditor(std::move(file), std::move(section), messages, parent),
      variant_(variant),
      catalog_(printers),
      now_(kest::clock::CurrentTime) {
  setWindowTitle(QStringLiteral("配置 BAOBI 端口"));
  printers_ = MakeList(*this, "printer");
  papers_ = MakeList(*this, "paper");
  chips_ = MakeList(*this, "chip");
  upper_ = Named(new QRadioButton(QStringLiteral("上通道")), "upperChannel");
  lower_ = Named(new QRadioButton(QStringLiteral("下通道")), "lowerChannel");

  auto* layout = new QVBoxLayout(this);
  auto* form = new QFormLayout;
  form->addRow(QStringLiteral("宝比RFID打印机："), printers_);
  form->addRow(QStringLiteral("纸张类型："), papers_);
  form->addRow(QStringLiteral("芯片类型："), chips_);
  form->addRow(QStringLiteral("通道类型："), MakeRow(*this, {upper_, lower_}));
  if (variant_.showNote) AddNoteRow(*form, QStringLiteral("备注："));
  layout->addLayout(form);
  AddOkCancelRow(*this, *layout, [this] { OnBnClickedOk(); });
  OnInitDialog();
  // Connected only after OnInitDialog, so filling the printer list does not trigger paper lookups.
  // For the same reason OnInitDialog has to call ListPapers itself for the stored printer.
  connect(printers_, &QComboBox::currentIndexChanged, this, [this] { OnCbnSelchangePrinter(); });
}

void TEditBaoBiDlg::OnInitDialog() {
  DeviceEntryList printers;
  catalog_.Printers(printers);
  for (const auto& [name, port] : printers) {
    printers_->addItem(ToQString(name));
    ports_.push_back(port);
  }
  for (const char* chip : {"M1S50", "M1S70", "FM11RF08"}) chips_->addItem(QString::fromLatin1(chip));
  // A combo box selects its first entry as soon as it gets one. Clearing that leaves a new section
  // with no choices, so OK can ask for each of them.
  for (QComboBox* list : {printers_, papers_, chips_}) list->setCurrentIndex(-1);
  if (section_.empty()) return;

  std::u16string printer;
  if (file_.ReadString(section_, port_section::kPrinter, printer) > 0) {
    // A stored printer the catalog no longer lists leaves the index at -1: the papers stay empty,
    // and OK asks for a printer.
    SelectExact(*printers_, ToQString(printer));
    if (printers_->currentIndex() >= 0) {
      ListPapers(printers_->currentIndex());
      std::u16string paper;
      file_.ReadString(section_, port_section::kPaper, paper);
      SelectExact(*papers_, ToQString(paper));
    }
  }
  const int chip = file_.ReadInt(section_, port_section::kChipClass.name, variant_.absentChip);
  // A class past the list falls back to the first chip, while a negative one selects nothing: 2
  // shows FM11RF08, 5 shows M1S50, -1 shows no chip.
  SelectIndex(*chips_, chip >= kChipCount ? 0 : chip);
  (file_.ReadInt(section_, port_section::kUpChannel) != 0 ? upper_ : lower_)->setChecked(true);
}

void TEditBaoBiDlg::ListPapers(int printerIndex) {
  papers_->clear();
  // Index -1 comes from a printer list without a selection; the papers then stay empty.
  if (printerIndex < 0 || printerIndex >= static_cast<int>(ports_.size())) return;
  std::vector<std::u16string> names;
  catalog_.Papers(ToU16(printers_->itemText(printerIndex)), ports_[printerIndex], names);
  for (const std::u16string& name : names) papers_->addItem(ToQString(name));
  papers_->setCurrentIndex(-1);
}

void TEditBaoBiDlg::OnCbnSelchangePrinter() { ListPapers(printers_->currentIndex()); }

void TEditBaoBiDlg::OnBnClickedOk() {
  // Finds the first missing choice in the order of the form, so one message is shown per click.
  // Neither channel is checked for a new section, since OnInitDialog returns before it sets one.
  const char* missing = printers_->currentIndex() < 0 ? "请选择宝比RFID打印机"
                        : papers_->currentIndex() < 0 ? "请选择纸张类型"
                        : chips_->currentIndex() < 0  ? "请选择芯片类型"
                        : !upper_->isChecked() && !lower_->isChecked() ? "请选择通道类型"
                                                                       : nullptr;
  if (missing != nullptr) {
    messages_.ShowMessage(this, QString::fromUtf8(missing));
    return;
  }
  const bool created = section_.empty();
  SectionWriter section(file_, created ? NewSectionName(file_, u"BAOBI", now_()) : section_);
  // Written on creation only, so editing a section leaves its `Name` and `Backlog` alone.
  if (created && variant_.nameNewSections) section.Text(u"Name", kNoName).Int(u"Backlog", kDefaultBacklog);
  section.Text(port_section::kType, u"BAOBI").Text(port_section::kPrinter, ToU16(printers_->currentText()));
  section.Text(port_section::kPaper, ToU16(papers_->currentText()));
  // The chip is stored as its list position, so reordering the entries would change the meaning of
  // stored sections.
  section.Int(port_section::kChipClass.name, chips_->currentIndex());
  section.Int(port_section::kUpChannel.name, upper_->isChecked() ? 1 : 0);
  WriteNote(section);
  FinishSave(section.ok());
}

}  // namespace kest::gui
