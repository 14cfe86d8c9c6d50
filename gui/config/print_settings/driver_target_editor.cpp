/*
 * Edits the print options and page margins kept in the print-settings section named after a
 * printer. Margins pass between file and edits as whole hundredths of a millimetre, with no
 * conversion on load or save. The constructor builds the controls before loading values into them,
 * and OK writes all the keys back, changed or not.
 */
#include "gui/config/print_settings/driver_target_editor.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QSpinBox>
#include <QVBoxLayout>

#include "gui/config/editors/editor_support.h"
#include "gui/config/print_settings/float_spin_box.h"
#include "gui/config/print_settings/print_settings_file.h"
#include "gui/config/section_writer.h"
#include "gui/dialog/dialog_buttons.h"
#include "ui/windows/float_edit.h"

namespace kest::gui {
namespace {

// Ties a section key to the label and object name of its edit, so that building, loading and
// saving can share one index.
struct Margin {
  const char16_t* key;
  const char* label;
  const char* objectName;
};
// In the order of margins_; laid out left and right on the first row, top and bottom below.
constexpr Margin kMargins[] = {{u"MarginLeft", "左边距：", "marginLeft"},
                               {u"MarginTop", "上边距：", "marginTop"},
                               {u"MarginRight", "右边距：", "marginRight"},
                               {u"MarginBottom", "下边距：", "marginBottom"}};
constexpr int kMaximumMargin = 100000;  // 1000.00 mm
constexpr int kMarginStep = 10;         // 0.10 mm

}  // namespace

CEditDriverDlg::CEditDriverDlg(std::u16string printer, MessageBoxes& messages, QWidget* parent)
    : SectionEditor(PrintSettingsFile(), std::move(printer), messages, parent), flags_(*this) {
  setWindowTitle(QStringLiteral("配置 %1 打印参数").arg(ToQString(section_)));

  auto* layout = new QVBoxLayout(this);
  auto* options = new QGroupBox(QStringLiteral("打印选项"), this);
  auto* optionRows = new QGridLayout(options);
  optionRows->addWidget(flags_.langSet, 0, 0);
  optionRows->addWidget(flags_.initParams, 0, 1);
  optionRows->addWidget(flags_.autoAdaptive, 1, 0);
  optionRows->addWidget(flags_.singleColor, 1, 1);
  optionRows->addWidget(flags_.dpiConvert, 2, 0);
  optionRows->addWidget(flags_.dpiValue, 2, 1, Qt::AlignLeft);
  layout->addWidget(options);

  auto* margins = new QGroupBox(QStringLiteral("页边距"), this);
  auto* marginRows = new QGridLayout(margins);
  for (int i = 0; i < 4; ++i) {
    margins_[i] = Named(new FloatSpinBox(this), kMargins[i].objectName);
    CFloatEdit& edit = margins_[i]->edit();
    // With two decimals shown, a stored 1250 appears as 12.50. The range and step below are
    // therefore in hundredths as well.
    edit.SetScale(100);
    edit.SetRange(0, kMaximumMargin);
    edit.SetStep(kMarginStep);
    // The width follows the widget's font: room for seven characters, as in 1000.00, plus 40
    // pixels.
    margins_[i]->setMinimumWidth(margins_[i]->fontMetrics().horizontalAdvance(QStringLiteral("0000.00")) + 40);
    // Even indexes go on the first row and odd ones on the second; the first two start at column
    // 0, the others at column 4. Index 2, the right margin, thus fills columns 4 to 6 of row 0,
    // and column 3 remains as the gap.
    const int row = i % 2 == 0 ? 0 : 1;
    const int column = i < 2 ? 0 : 4;
    marginRows->addWidget(new QLabel(QString::fromUtf8(kMargins[i].label), this), row, column);
    marginRows->addWidget(margins_[i], row, column + 1);
    marginRows->addWidget(new QLabel(QStringLiteral("毫米"), this), row, column + 2);
  }
  marginRows->setColumnMinimumWidth(3, 16);
  layout->addWidget(margins);
  AddOkCancelRow(*this, *layout, [this] { OnBnClickedOk(); });
  OnInitDialog();
}

void CEditDriverDlg::OnInitDialog() {
  flags_.Load(file_, section_);
  // A margin missing from the section loads as 0.
  for (int i = 0; i < 4; ++i) margins_[i]->edit().SetValue(file_.ReadInt(section_, kMargins[i].key, 0));
}

void CEditDriverDlg::OnBnClickedOk() {
  SectionWriter section(file_, section_);
  // The printer list does not come from this file, so the section may not exist before this save;
  // the type is written each time for that reason.
  section.Text(u"Type", kPrinterTarget);
  flags_.Write(section);
  for (int i = 0; i < 4; ++i) section.Int(kMargins[i].key, margins_[i]->edit().GetValue());
  FinishSave(section.ok());
}

}  // namespace kest::gui
