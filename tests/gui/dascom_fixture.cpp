/*
 * Opens editors over the fixture's shared state and drives their child widgets by object name, so
 * a test first opens a dialog and then hands it to the step functions.
 */
#include "tests/gui/dascom_fixture.h"

#include <QRadioButton>
#include <QTest>

namespace gui_test {

std::unique_ptr<kest::gui::TEditDascomDlg> DascomTest::OpenService(const std::u16string& section) {
  auto dialog = std::make_unique<kest::gui::TEditDascomDlg>(section, messages);
  ShowAndWait(*dialog);
  return dialog;
}

std::unique_ptr<kest::gui::CEditDascomDlg> DascomTest::OpenPrintSettings(const std::u16string& section) {
  auto dialog = std::make_unique<kest::gui::CEditDascomDlg>(section, printSettings, messages);
  ShowAndWait(*dialog);
  return dialog;
}

void Connect(QDialog& dialog) {
  Click(dialog, "enumDevices");
  Click(dialog, "connectDevice");
}

void Type(QDialog& dialog, const char* edit, const QString& text) { TypeInto(Child<QLineEdit>(dialog, edit), text); }

void UncheckBoth(QDialog& dialog, const char* first, const char* second) {
  for (const char* name : {first, second}) {
    auto& radio = Child<QRadioButton>(dialog, name);
    // A checked radio button of an exclusive group refuses to be unchecked, so exclusivity goes
    // off first, and it stays off afterwards.
    radio.setAutoExclusive(false);
    radio.setChecked(false);
  }
}

void TypeChipPosition(QDialog& dialog, const QString& text) {
  auto& spin = Child<QSpinBox>(dialog, "cpu");
  auto* field = spin.findChild<QLineEdit*>();
  ASSERT_NE(field, nullptr);
  field->clear();
  // Keys sent to the spin control reach its inner edit; without the clear they would join the old
  // number.
  QTest::keyClicks(&spin, text);
}

}  // namespace gui_test
