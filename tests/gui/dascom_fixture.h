#pragma once
// What the DASCOM editor and tag console tests share: the kit stand-in as the binding's library,
// the shared file and a print-settings file of the test's own, and steps through real widgets.

#include <QLineEdit>
#include <QSpinBox>

#include <memory>
#include <string>

#include "gui/config/editors/edit_dascom_dlg.h"
#include "tests/gui/dialog_fixture.h"
#include "tests/support/kits/fake_dascom_control.h"

namespace gui_test {

class DascomTest : public SharedFileTest {
 protected:
  // A shown service-side editor of the section ("" = a new one).
  std::unique_ptr<kest::gui::TEditDascomDlg> OpenService(const std::u16string& section = u"");
  // A shown print-settings editor of the section in printSettings.
  std::unique_ptr<kest::gui::CEditDascomDlg> OpenPrintSettings(const std::u16string& section = u"");

  kest::test::FakeDascom kit;
  std::string printSettings = dir.File("KestLanPrint.ini");
};

// "枚举设备" then "连接设备".
void Connect(QDialog& dialog);
// Replaces the text of the named edit by typing it.
void Type(QDialog& dialog, const char* edit, const QString& text);
// Leaves both radio buttons of a pair unchecked, which a click cannot do.
void UncheckBoth(QDialog& dialog, const char* first, const char* second);
// Sets the chip position through the spin control's own edit, as typed.
void TypeChipPosition(QDialog& dialog, const QString& text);

}  // namespace gui_test
