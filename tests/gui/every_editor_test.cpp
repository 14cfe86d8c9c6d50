// What holds for every editor of the shared file: Cancel writes nothing, a file that cannot be
// written is reported and keeps the dialog open, and each one looks right.

#include <gtest/gtest.h>

#include <QComboBox>
#include <QTableWidget>
#include <QTest>

#include <filesystem>
#include <functional>
#include <memory>

#include "gui/config/editors/edit_baobi_dlg.h"
#include "gui/config/editors/edit_com_dlg.h"
#include "gui/config/editors/edit_lpt_dlg.h"
#include "gui/config/editors/mapping_dlg.h"
#include "gui/config/editors/printer_map.h"
#include "gui/config/editors/sel_port_dlg.h"
#include "gui/config/editors/usb_wizard.h"
#include "tests/gui/dialog_fixture.h"
#include "tests/support/usb_device_tree.h"

namespace gui_test {
namespace {

using namespace kest::gui;

// Every key the editors show, with the USB section's path on the given device.
std::string StoredFile(const std::string& usbPath) {
  // OkKeepsEveryOtherSectionAndKey compares the whole file byte for byte, so each value has to be
  // one that its editor writes back in the same spelling.
  return "[Server]\nServiceName=标签打印服务\nIPAddr=10.0.0.5\n"
    "[LPT1]\nEnable=1\nType=LPT\nName=前台打印机\nBacklog=10\nTimeInterval=90\n"
    "[COM1]\nEnable=0\nType=COM\nName=--\nBacklog=10\nRate=19200\nByteSize=7\nParity=2\nStopBits=2\n"
    "[USB20240101000000]\nType=USB\nEnable=1\nName=发货\nPort=31707\nBacklog=10\nPath=" + usbPath + "\n"
    "[BAOBI20240101000000]\nName=--\nBacklog=10\nType=BAOBI\nPrinter=宝比 RFID\nPaper=100 x 50 mm\nChipClass=1\n"
    "UpChannel=1\n"
    "[标签机]\nType=LOCAL\nLangSet=1\nAutoAdaptive=0\nSingleColor=0\nInitParams=1\nDpiConvert=1\nDpiValue=300\n"
    "Enable=1\nRotate=90\n";
}

class OnePrinter final : public PrinterCatalog {
 public:
  // Offers the printer stored in the BAOBI section, and Papers() its paper, so the editor can show
  // and write back the stored values.
  bool Printers(DeviceEntryList& printers) override {
    printers = {{u"宝比 RFID", u"usb://BaoBi"}, {u"Office", u"ipp://office"}};
    return true;
  }
  bool Papers(const std::u16string&, const std::u16string&, std::vector<std::u16string>& names) override {
    names = {u"100 x 50 mm", u"60 x 40 mm"};
    return true;
  }
};

// An editor added to the table needs its section in StoredFile() as well, with a value for each
// key it writes.
struct Editor {
  const char* name;
  // Opens the editor on the stored file.
  std::function<std::unique_ptr<QDialog>(RecordedMessages&, const std::string& devicesRoot)> open;
  // Once shown: what the editor needs before OK takes the stored values.
  std::function<void(QDialog&)> prepare = nullptr;
};

// GoogleTest finds this by its name and argument types and prints the editor's name for a
// parameter instead of its raw bytes.
void PrintTo(const Editor& editor, std::ostream* out) { *out << editor.name; }

// The names become part of the test names and of the screenshot files, so they must be unique and
// made of letters, digits and underscores.
const Editor kEditors[] = {
    {"mapping", [](RecordedMessages& m, const std::string&) { return std::make_unique<TMappingDlg>(u"LPT1", m); }},
    {"lpt", [](RecordedMessages& m, const std::string&) { return std::make_unique<TEditLPTDlg>(u"LPT1", m); }},
    {"com", [](RecordedMessages& m, const std::string&) { return std::make_unique<TEditCOMDlg>(u"COM1", m); }},
    {"usb",
     [](RecordedMessages& m, const std::string& root) {
       // The wizard searches the device tree built in the temporary folder, not the machine's own
       // /dev and /sys.
       return std::make_unique<TUSBWizard>(u"USB20240101000000", m, nullptr,
                                           kest::devices::DeviceRoots{root + "/dev", root + "/sys"});
     },
     [](QDialog& dialog) { Click(dialog, "refresh"); }},  // selects the stored device
    {"baobi",
     [](RecordedMessages& m, const std::string&) {
       // Static, because the dialog is returned and used after this function has ended.
       static OnePrinter printers;
       return std::make_unique<TEditBaoBiDlg>(u"BAOBI20240101000000", m, printers);
     }},
    {"printer_map", [](RecordedMessages& m, const std::string&) { return std::make_unique<CPrinterMap>(u"标签机", m); }},
};

class EveryEditor : public SharedFileTest, public testing::WithParamInterface<Editor> {
 protected:
  EveryEditor() {
    kest::test::AddUsbPrinter(devices, "lp0", "1-1", "Kest", "L200");
    kest::test::AddUsbPrinter(devices, "lp1", "1-2", "汉印", "N41");
    Store(stored);
  }
  // Shows the dialog before prepare runs, since Click() insists on a visible button.
  std::unique_ptr<QDialog> Open() {
    std::unique_ptr<QDialog> dialog = GetParam().open(messages, devices.path());
    ShowAndWait(*dialog);
    if (GetParam().prepare) GetParam().prepare(*dialog);
    return dialog;
  }
  std::vector<std::string> FolderEntries() const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir.path())) names.push_back(entry.path().filename());
    return names;
  }

  kest::test::TempDir devices;
  // Must stay below devices: members are initialised in the order of their declaration, and this
  // one asks devices for a path. It names lp1, the second of the two printers, so picking the
  // first one found would change the file.
  const std::string stored = StoredFile(devices.File("dev/usb/lp1"));
};

TEST_P(EveryEditor, CancelWritesNothing) {
  std::unique_ptr<QDialog> dialog = Open();
  Click(*dialog, "cancel");
  // Rejected is also the result of a dialog that was never closed, so the visibility check below
  // is what shows that Cancel closed it.
  EXPECT_EQ(dialog->result(), QDialog::Rejected);
  EXPECT_FALSE(dialog->isVisible());
  EXPECT_EQ(Bytes(), stored);
  // No temporary or extra file may be left beside the shared one.
  EXPECT_EQ(FolderEntries(), (std::vector<std::string>{"KestLanPrintService.ini"}));
  EXPECT_TRUE(messages.shown.empty());
}

TEST_P(EveryEditor, OkKeepsEveryOtherSectionAndKey) {
  std::unique_ptr<QDialog> dialog = Open();
  Click(*dialog, "ok");
  ASSERT_EQ(dialog->result(), QDialog::Accepted);
  EXPECT_EQ(Bytes(), stored);  // every stored value shown is written back as it was
  EXPECT_TRUE(messages.shown.empty());
}

TEST_P(EveryEditor, AFileThatCannotBeWrittenIsReportedAndTheDialogStaysOpen) {
  std::unique_ptr<QDialog> dialog = Open();
  {
    // The folder turns read-only after the dialog has opened, so just the saving meets it. The
    // block ends before the checks and makes the folder writable again.
    ReadOnlyFolder readOnly(dir.path());
    Click(*dialog, "ok");
  }
  EXPECT_EQ(messages.shown, (std::vector<std::string>{"保存失败！"}));
  EXPECT_TRUE(IsOpen(*dialog));
  EXPECT_EQ(Bytes(), stored);
}

TEST_P(EveryEditor, LooksRight) {
  std::unique_ptr<QDialog> dialog = Open();
  SaveScreenshot(*dialog, GetParam().name);
}

// Gives names such as Editors/EveryEditor.LooksRight/lpt.
INSTANTIATE_TEST_SUITE_P(Editors, EveryEditor, testing::ValuesIn(kEditors),
                         [](const testing::TestParamInfo<Editor>& info) { return std::string(info.param.name); });

// The chooser takes no section name and so does not fit the table above.
TEST(PortTypeChooserLooks, Right) {
  RecordedMessages messages;
  TSelPortDlg dialog(messages);
  ShowAndWait(dialog);
  Child<QComboBox>(dialog, "portType").setCurrentIndex(1);
  SaveScreenshot(dialog, "port_type");
}

}  // namespace
}  // namespace gui_test
