// The editors and wizards of the print-settings file's targets.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTest>

#include <functional>
#include <memory>

#include "gui/config/print_settings/baobi_target_editor.h"
#include "gui/config/print_settings/com_target_editor.h"
#include "gui/config/print_settings/driver_target_editor.h"
#include "gui/config/print_settings/float_spin_box.h"
#include "gui/config/print_settings/lpt_target_editor.h"
#include "gui/config/print_settings/new_port_wizard.h"
#include "gui/config/print_settings/tcp_target_editor.h"
#include "gui/config/print_settings/usb_target_editor.h"
#include "gui/config/print_settings/usb_target_wizard.h"
#include "tests/gui/dialog_fixture.h"
#include "tests/support/usb_device_tree.h"

namespace gui_test {
namespace {

using namespace kest::gui;

// A fixed clock for the dialogs that create targets. It is handed to SetTimeSource, so the stamped
// section names are known beforehand and two targets made in one test fall in the same second.
constexpr int64_t kNoon = 1704110400;  // 2024-01-01 12:00:00 UTC

// A catalog with fixed answers, so the RFID editor can be tested without an installed printer.
// Both lists put the longer name before the one that is its prefix: kStored names 宝比 RFID and 100
// x 50, which sit at index 1, and a lookup by prefix would stop at index 0.
class RfidPrinters final : public PrinterCatalog {
 public:
  bool Printers(DeviceEntryList& printers) override {
    printers = {{u"宝比 RFID 2", u"usb://BaoBi/2"}, {u"宝比 RFID", u"usb://BaoBi"}};
    return true;
  }
  bool Papers(const std::u16string&, const std::u16string&, std::vector<std::u16string>& names) override {
    // The arguments are ignored, so both printers offer the same papers.
    names = {u"100 x 50 mm", u"100 x 50"};
    return true;
  }
};

RfidPrinters& Rfid() {
  // The static object outlives every dialog the tests open, so the reference given to an editor
  // stays valid however long the editor keeps it.
  static RfidPrinters printers;
  return printers;
}

// Every key the editors show, written as each editor writes it.
constexpr char kStored[] =
    "[DEFAULT]\nPrintPort=LPT1\nPrintPortType=LPT\n"
    "[LPT1]\nType=LPT\nTimeInterval=-5\nNote=前台\n"
    "[COM2]\nType=COM\nRate=19200\nByteSize=7\nParity=2\nStopBits=1\nNote=秤\n"
    "[NETWORK1]\nType=NETWORK\nAddress=10.0.0.9\nNote=仓库\nPort=9100\n"
    "[USB20240101120000]\nType=USB\nName=USB 虚拟机打印端口\nPath=/dev/usb/lp3\nNote=发货\n"
    "[标签机]\nType=LOCAL\nLangSet=1\nAutoAdaptive=0\nSingleColor=0\nInitParams=1\nDpiConvert=1\nDpiValue=300\n"
    "MarginLeft=150\nMarginTop=0\nMarginRight=1234\nMarginBottom=100000\n"
    "[BAOBI20240101120000]\nType=BAOBI\nPrinter=宝比 RFID\nPaper=100 x 50\nChipClass=2\nUpChannel=0\nNote=RFID\n";

// One parameter of the suite below. The name serves twice, as the suffix of the test's name and as
// the name of its screenshot.
struct Editor {
  const char* name;
  // A factory and not a ready dialog: the message recorder belongs to the fixture and exists only
  // while a test runs, and one test needs two dialogs in turn.
  std::function<std::unique_ptr<QDialog>(RecordedMessages&)> open;
};

// GoogleTest finds this by argument-dependent lookup and prints the name in its messages, where it
// would otherwise dump the bytes of the struct.
void PrintTo(const Editor& editor, std::ostream* out) { *out << editor.name; }

// Each section name here must be one that kStored holds. An editor opened on an absent section
// adds it on OK, and the comparison with kStored would then fail.
const Editor kEditors[] = {
    {"target_lpt", [](RecordedMessages& m) { return std::make_unique<CEditLPTDlg>(u"LPT1", m); }},
    {"target_com", [](RecordedMessages& m) { return std::make_unique<CEditCOMDlg>(u"COM2", m); }},
    {"target_tcp", [](RecordedMessages& m) { return std::make_unique<CEditTCPDlg>(u"NETWORK1", m); }},
    {"target_usb", [](RecordedMessages& m) { return std::make_unique<CEditUSBDlg>(u"USB20240101120000", m); }},
    {"target_driver", [](RecordedMessages& m) { return std::make_unique<CEditDriverDlg>(u"标签机", m); }},
    {"target_baobi",
     [](RecordedMessages& m) { return std::make_unique<CEditBaoBiDlg>(u"BAOBI20240101120000", m, Rfid()); }},
};

class EveryTargetEditor : public PrintSettingsTest, public testing::WithParamInterface<Editor> {
 protected:
  // GoogleTest builds a new fixture for each test, so each one starts from these exact bytes
  // whatever an earlier test wrote.
  EveryTargetEditor() { Store(kStored); }
  std::unique_ptr<QDialog> Open() {
    std::unique_ptr<QDialog> dialog = GetParam().open(messages);
    ShowAndWait(*dialog);
    return dialog;
  }
};

// Cancel comes first, so its check runs on a file no dialog has saved yet. The second dialog is
// not edited at all: OK must turn every stored value into widgets and back without loss, for
// instance MarginRight=1234 through 12.34 mm to 1234 again.
TEST_P(EveryTargetEditor, OkWritesBackWhatItShowedAndCancelWritesNothing) {
  std::unique_ptr<QDialog> cancelled = Open();
  // findChild gives null where an editor has no such field, and the test then goes on without an
  // edit. The driver's section is the one in kStored without a Note.
  if (auto* note = cancelled->findChild<QLineEdit*>(QStringLiteral("note"))) note->setText(QStringLiteral("新的备注"));
  Click(*cancelled, "cancel");
  EXPECT_EQ(cancelled->result(), QDialog::Rejected);
  EXPECT_EQ(Bytes(), kStored);
  std::unique_ptr<QDialog> dialog = Open();
  Click(*dialog, "ok");
  ASSERT_EQ(dialog->result(), QDialog::Accepted);
  // The whole file is compared, so a changed key order, a lost section or an added key fails as
  // surely as a wrong value.
  EXPECT_EQ(Bytes(), kStored);
  EXPECT_TRUE(messages.shown.empty());
}

TEST_P(EveryTargetEditor, AFileThatCannotBeWrittenIsReportedAndTheDialogStaysOpen) {
  std::unique_ptr<QDialog> dialog = Open();
  if (auto* note = dialog->findChild<QLineEdit*>(QStringLiteral("note"))) note->setText(QStringLiteral("新的备注"));
  {
    // The guard's scope holds just the click on OK, so the folder is locked for the save and not
    // for the checks after it.
    ReadOnlyFolder readOnly(dir.path());
    Click(*dialog, "ok");
  }
  EXPECT_EQ(messages.shown, (std::vector<std::string>{"保存失败！"}));
  EXPECT_TRUE(IsOpen(*dialog));
  // Comparing all bytes also catches a file that was emptied or half written before the save
  // failed.
  EXPECT_EQ(Bytes(), kStored);
}

TEST_P(EveryTargetEditor, LooksRight) {
  std::unique_ptr<QDialog> dialog = Open();
  SaveScreenshot(*dialog, GetParam().name);
}

// GoogleTest allows only letters, digits and underscores in such a suffix, so the names in
// kEditors must keep to them and stay unique.
INSTANTIATE_TEST_SUITE_P(Editors, EveryTargetEditor, testing::ValuesIn(kEditors),
                         [](const testing::TestParamInfo<Editor>& info) { return std::string(info.param.name); });

using TargetEditor = PrintSettingsTest;

// Nothing is stored first, so both dialogs open on a file without their section and show their
// defaults.
TEST_F(TargetEditor, LptAndComKeepTheirOwnNotesAndTakeTheirDefaultsOnANewFile) {
  CEditLPTDlg lpt(u"LPT2", messages);
  EXPECT_EQ(lpt.windowTitle().toStdString(), "配置 LPT2 属性");
  EXPECT_EQ(Child<QLineEdit>(lpt, "retry").text().toStdString(), "90");
  EXPECT_EQ(Child<QLineEdit>(lpt, "note").text().toStdString(), "");
  ShowAndWait(lpt);
  // Text that is not wholly a number is not cut down to its leading digits: "12s" is stored as
  // TimeInterval=0, not 12.
  Child<QLineEdit>(lpt, "retry").setText(QStringLiteral("12s"));
  Child<QLineEdit>(lpt, "note").setText(QStringLiteral("二楼"));
  Click(lpt, "ok");
  ASSERT_EQ(lpt.result(), QDialog::Accepted);

  CEditCOMDlg com(u"COM3", messages);
  EXPECT_EQ(com.windowTitle().toStdString(), "配置 COM3 属性");
  EXPECT_EQ(Child<QComboBox>(com, "rate").currentText().toStdString(), "9600");
  ShowAndWait(com);
  // This list is stored by position, so index 2 becomes StopBits=2, while the rate is stored by
  // its text, 9600.
  Child<QComboBox>(com, "stopBits").setCurrentIndex(2);
  Child<QLineEdit>(com, "note").setText(QStringLiteral("秤"));
  Click(com, "ok");
  ASSERT_EQ(com.result(), QDialog::Accepted);

  const std::vector<IniSection> sections = Sections();
  // The second save keeps the section the first one wrote and puts its own after it.
  EXPECT_EQ(SectionNames(sections), (std::vector<std::string>{"LPT2", "COM3"}));
  EXPECT_EQ(KeysOf(sections, "LPT2"), (KeyList{{"Type", "LPT"}, {"TimeInterval", "0"}, {"Note", "二楼"}}));
  EXPECT_EQ(KeysOf(sections, "COM3"), (KeyList{{"Type", "COM"},
                                               {"Rate", "9600"},
                                               {"ByteSize", "8"},
                                               {"Parity", "0"},
                                               {"StopBits", "2"},
                                               {"Note", "秤"}}));
}

TEST_F(TargetEditor, TcpWritesTheAddressAsTypedAndThePortOfItsSpin) {
  Store("[NETWORK7]\nNote=old\n");
  CEditTCPDlg dialog(u"NETWORK7", messages);
  EXPECT_EQ(dialog.windowTitle().toStdString(), "配置 TCP/IP 端口");
  QSpinBox& port = Child<QSpinBox>(dialog, "port");
  EXPECT_EQ(port.minimum(), 1);
  EXPECT_EQ(port.maximum(), 65535);
  EXPECT_EQ(port.value(), 1);  // an absent port is 0, below the spin's range
  EXPECT_EQ(Child<QLineEdit>(dialog, "note").text().toStdString(), "old");
  ShowAndWait(dialog);
  // The text after the colon is not taken as a port and not refused: the address is stored whole,
  // and Port comes from the spin box alone.
  Child<QLineEdit>(dialog, "address").setText(QStringLiteral("printer.local:x"));
  port.setValue(9100);
  // One key press adds one to 9100, so 9101 is stored.
  QTest::keyClick(&port, Qt::Key_Up);
  Click(dialog, "ok");
  ASSERT_EQ(dialog.result(), QDialog::Accepted);
  // A key that was already there keeps its place, so Note stays first; the absent ones follow in
  // the order the editor writes them.
  EXPECT_EQ(Keys("NETWORK7"),
            (KeyList{{"Note", "old"}, {"Type", "NETWORK"}, {"Address", "printer.local:x"}, {"Port", "9101"}}));
}

TEST_F(TargetEditor, UsbShowsItsPathReadOnlyAndWritesOnlyTypeAndNote) {
  Store("[usb1]\nPath=/dev/usb/lp0\nName=x\n");
  CEditUSBDlg dialog(u"usb1", messages);
  EXPECT_EQ(dialog.windowTitle().toStdString(), "配置 usb1 属性");
  QPlainTextEdit& path = Child<QPlainTextEdit>(dialog, "path");
  EXPECT_TRUE(path.isReadOnly());
  EXPECT_EQ(path.toPlainText().toStdString(), "/dev/usb/lp0");
  ShowAndWait(dialog);
  // Typing into the read-only field must have no effect. The Path expected below is still the
  // stored one.
  QTest::keyClicks(&path, "/etc/passwd");
  Child<QLineEdit>(dialog, "note").setText(QStringLiteral("发货"));
  Click(dialog, "ok");
  EXPECT_EQ(Keys("usb1"), (KeyList{{"Path", "/dev/usb/lp0"}, {"Name", "x"}, {"Type", "USB"}, {"Note", "发货"}}));
}

// ADD_FAILURE marks the test as failed but lets it go on, so an absent key cannot pass for one
// with an empty value.
std::string ValueOf(const KeyList& keys, const std::string& name) {
  for (const auto& [key, value] : keys)
    if (key == name) return value;
  ADD_FAILURE() << "no key " << name;
  return {};
}

// The margins of the driver editor in hundredths of a millimetre, shown in millimetres.
class DriverEditor : public PrintSettingsTest {
 protected:
  // The text is read from the line edit inside the spin box, since an empty margin can be told
  // from 0.00 only by what is shown. The spin box must contain one, as the pointer is used
  // unchecked.
  static QLineEdit& MarginText(QDialog& dialog, const char* name) {
    return *Child<FloatSpinBox>(dialog, name).findChild<QLineEdit*>();
  }
};

// The section holds only its type, so every flag comes from a default. These differ: InitParams
// starts at 1 and the others at 0.
TEST_F(DriverEditor, AbsentFlagsStartAsThePrintRoadReadsThem) {
  Store("[Office]\nType=LOCAL\n");
  CEditDriverDlg dialog(u"Office", messages);
  EXPECT_EQ(dialog.windowTitle().toStdString(), "配置 Office 打印参数");
  EXPECT_FALSE(Child<QCheckBox>(dialog, "langSet").isChecked());
  EXPECT_TRUE(Child<QCheckBox>(dialog, "initParams").isChecked());
  EXPECT_FALSE(Child<QCheckBox>(dialog, "initParams").isEnabled());  // drawn pages: the command-set rule
  EXPECT_TRUE(Child<QCheckBox>(dialog, "autoAdaptive").isEnabled());
  EXPECT_EQ(Child<QSpinBox>(dialog, "dpiValue").value(), 203);
  ShowAndWait(dialog);
  Click(dialog, "ok");
  // The greyed InitParams box is written with the state it shows, 1, like the boxes that can be
  // clicked.
  EXPECT_EQ(Keys("Office"), (KeyList{{"Type", "LOCAL"},
                                     {"LangSet", "0"},
                                     {"AutoAdaptive", "0"},
                                     {"SingleColor", "0"},
                                     {"InitParams", "1"},
                                     {"DpiConvert", "0"},
                                     {"DpiValue", "203"},
                                     {"MarginLeft", "0"},
                                     {"MarginTop", "0"},
                                     {"MarginRight", "0"},
                                     {"MarginBottom", "0"}}));
}

TEST_F(DriverEditor, TheCommandSetBoxSwapsWhichOptionsApply) {
  CEditDriverDlg dialog(u"Office", messages);
  ShowAndWait(dialog);
  // The box starts clear, so this click turns the command set on: the two page options are greyed
  // and initParams becomes available.
  Click(dialog, "langSet");
  EXPECT_FALSE(Child<QCheckBox>(dialog, "autoAdaptive").isEnabled());
  EXPECT_FALSE(Child<QCheckBox>(dialog, "singleColor").isEnabled());
  EXPECT_TRUE(Child<QCheckBox>(dialog, "initParams").isEnabled());
  // Checked by default, so one click clears it and 0 is stored.
  Click(dialog, "initParams");
  Click(dialog, "ok");
  const KeyList keys = Keys("Office");
  // Guards the fixed positions read below. The keys are written as Type, LangSet, AutoAdaptive,
  // SingleColor, InitParams, which puts LangSet at 1 and InitParams at 4.
  ASSERT_GE(keys.size(), 5u);
  EXPECT_EQ(keys[1], (std::pair<std::string, std::string>{"LangSet", "1"}));
  EXPECT_EQ(keys[4], (std::pair<std::string, std::string>{"InitParams", "0"}));
}

// The valid range is 0 to 100000, both ends included. 100001 and -5 fall outside and leave the
// field empty, which OK stores as 0. Text is read up to its first non-digit: "7.9" gives 7, shown
// as 0.07, and "abc" gives 0, shown as 0.00 and not as empty.
TEST_F(DriverEditor, StoredMarginsShowInMillimetresAndOutOfRangeOnesAreEmptyAndWrittenAsZero) {
  struct Case {
    const char *stored, *shown, *written;
  } cases[] = {
      {"1234", "12.34", "1234"}, {"5", "0.05", "5"},    {"100000", "1000.00", "100000"}, {"0", "0.00", "0"},
      {"100001", "", "0"},       {"-5", "", "0"},        {"abc", "0.00", "0"},            {"7.9", "0.07", "7"},
  };
  for (const Case& c : cases) {
    Store(std::string("[P]\nMarginTop=") + c.stored + "\n");
    CEditDriverDlg dialog(u"P", messages);
    // Read before the dialog is shown, so the margins must already be filled in by the
    // constructor.
    EXPECT_EQ(MarginText(dialog, "marginTop").text().toStdString(), c.shown) << c.stored;
    ShowAndWait(dialog);
    Click(dialog, "ok");
    EXPECT_EQ(ValueOf(Keys("P"), "MarginTop"), c.written) << c.stored;
  }
}

// A step is 0.1 mm, which is 10 in stored units, and it stops at the ends of the range. Left goes
// 100, 110, 120; right would reach 100005 from 99995 and stops at 100000; bottom would fall to -5
// from 5 and stops at 0.
TEST_F(DriverEditor, TheSpinStepsByATenthWithinTheRange) {
  Store("[P]\nMarginLeft=100\nMarginRight=99995\nMarginBottom=5\n");
  CEditDriverDlg dialog(u"P", messages);
  ShowAndWait(dialog);
  FloatSpinBox& left = Child<FloatSpinBox>(dialog, "marginLeft");
  QTest::keyClick(&left, Qt::Key_Up);
  EXPECT_EQ(MarginText(dialog, "marginLeft").text().toStdString(), "1.10");
  QTest::mouseClick(&left, Qt::LeftButton, {}, QPoint(left.width() - 6, 4));  // the up arrow
  EXPECT_EQ(MarginText(dialog, "marginLeft").text().toStdString(), "1.20");
  QTest::keyClick(&Child<FloatSpinBox>(dialog, "marginRight"), Qt::Key_Up);
  EXPECT_EQ(MarginText(dialog, "marginRight").text().toStdString(), "1000.00");
  QTest::keyClick(&Child<FloatSpinBox>(dialog, "marginBottom"), Qt::Key_Down);
  EXPECT_EQ(MarginText(dialog, "marginBottom").text().toStdString(), "0.00");
  Click(dialog, "ok");
  const KeyList keys = Keys("P");
  EXPECT_EQ(ValueOf(keys, "MarginLeft"), "120");
  EXPECT_EQ(ValueOf(keys, "MarginRight"), "100000");
  EXPECT_EQ(ValueOf(keys, "MarginBottom"), "0");
}

// A half is rounded up: 12.345 gives 1235 and 0.005 gives 1, while 12.344 gives 1234. In "1x2" the
// letter is dropped as it is typed, which leaves 12 and so 1200. An empty field is stored as 0.
TEST_F(DriverEditor, TypedMarginsAreRoundedToHundredths) {
  const std::pair<const char*, const char*> typed[] = {{"12.34", "1234"}, {"12.345", "1235"}, {"12.344", "1234"},
                                                       {"3", "300"},      {"0.005", "1"},      {"", "0"},
                                                       {"1x2", "1200"}};  // the edit takes digits and one point
  for (const auto& [text, stored] : typed) {
    // Nothing is stored between the rounds, so from the second on the field opens with the margin
    // just saved. That is why the whole text is selected and deleted before typing.
    CEditDriverDlg dialog(u"P", messages);
    ShowAndWait(dialog);
    MarginText(dialog, "marginTop").selectAll();  // "0.00"
    // The keys go to the spin box and not to its line edit, so their way into the text is tested
    // too.
    QTest::keyClick(&Child<FloatSpinBox>(dialog, "marginTop"), Qt::Key_Backspace);
    QTest::keyClicks(&Child<FloatSpinBox>(dialog, "marginTop"), text);
    Click(dialog, "ok");
    EXPECT_EQ(ValueOf(Keys("P"), "MarginTop"), stored) << text;
  }
}

TEST_F(TargetEditor, BaoBiShowsM1S70WithoutAStoredChipAndANewTargetGetsOnlyItsKeys) {
  Store("[BAOBI1]\nPrinter=宝比 RFID\nPaper=100 x 50\n");
  {
    // The block ends this dialog before the file under it is replaced for the second half.
    CEditBaoBiDlg dialog(u"BAOBI1", messages, Rfid());
    EXPECT_EQ(Child<QComboBox>(dialog, "printer").currentIndex(), 1);  // the exact name, not its prefix
    EXPECT_EQ(Child<QComboBox>(dialog, "paper").currentIndex(), 1);
    EXPECT_EQ(Child<QComboBox>(dialog, "chip").currentText().toStdString(), "M1S70");
  }
  // Takes the very name that kNoon gives, so the new target has to find another.
  Store("[BAOBI20240101120000]\nType=BAOBI\n");
  // An empty section name asks for a new target. Unlike the stored one, which shows M1S70 when its
  // chip is absent, it opens with nothing chosen.
  CEditBaoBiDlg dialog(u"", messages, Rfid());
  // The clock is set after construction, so the name can be stamped only later, when the target is
  // saved.
  dialog.SetTimeSource([] { return kNoon; });
  EXPECT_EQ(Child<QComboBox>(dialog, "printer").currentIndex(), -1);
  EXPECT_EQ(Child<QComboBox>(dialog, "chip").currentIndex(), -1);
  EXPECT_FALSE(Child<QRadioButton>(dialog, "upperChannel").isChecked());
  EXPECT_FALSE(Child<QRadioButton>(dialog, "lowerChannel").isChecked());
  ShowAndWait(dialog);
  Child<QComboBox>(dialog, "printer").setCurrentIndex(0);
  Child<QComboBox>(dialog, "paper").setCurrentIndex(0);
  // The chip is stored by its index, 2, while printer and paper are stored by their text.
  Child<QComboBox>(dialog, "chip").setCurrentIndex(2);
  Click(dialog, "upperChannel");
  Child<QLineEdit>(dialog, "note").setText(QStringLiteral("仓库"));
  Click(dialog, "ok");
  ASSERT_EQ(dialog.result(), QDialog::Accepted);
  const std::string created = StampedName("BAOBI", kNoon) + "-2";  // the stamped name is taken
  EXPECT_EQ(SectionNames(Sections()), (std::vector<std::string>{StampedName("BAOBI", kNoon), created}));
  EXPECT_EQ(Keys(created), (KeyList{{"Type", "BAOBI"},
                                    {"Printer", "宝比 RFID 2"},
                                    {"Paper", "100 x 50 mm"},
                                    {"ChipClass", "2"},
                                    {"UpChannel", "1"},
                                    {"Note", "仓库"}}));
}

class UsbTargetWizard : public PrintSettingsTest {
 protected:
  // Points the wizard at dev and sys folders inside the temporary directory, so the USB devices of
  // the machine running the test play no part.
  kest::devices::DeviceRoots Roots() const { return {devices.File("dev"), devices.File("sys")}; }
  kest::test::TempDir devices;
};

TEST_F(UsbTargetWizard, ListsTheDevicesAtOnceAndCreatesANewTargetEachTime) {
  kest::test::AddUsbPrinter(devices, "lp0", "1-1", "Kest", "L200");
  kest::test::AddUsbPrinter(devices, "lp1", "1-2", "汉印", "N41");
  const std::string second = devices.File("dev/usb/lp1");
  // Both rounds choose the same device at the same fixed time. The second must not overwrite the
  // first target but add one with "-2" after the name.
  for (int round = 0; round < 2; ++round) {
    CUSBWizard wizard(messages, nullptr, Roots());
    wizard.SetTimeSource([] { return kNoon; });
    ShowAndWait(wizard);
    QTableWidget& table = Child<QTableWidget>(wizard, "devices");
    ASSERT_EQ(table.rowCount(), 2);
    // The first column counts from one, so row index 1 shows 2; the second joins maker and model
    // with a space.
    EXPECT_EQ(table.item(1, 0)->text().toStdString(), "2");
    EXPECT_EQ(table.item(1, 1)->text().toStdString(), "汉印 N41");
    EXPECT_EQ(table.item(1, 2)->text().toStdString(), second);
    ClickRow(table, 1);
    Click(wizard, "ok");
    ASSERT_EQ(wizard.result(), QDialog::Accepted);
  }
  const std::string name = StampedName("USB", kNoon);
  EXPECT_EQ(SectionNames(Sections()), (std::vector<std::string>{name, name + "-2"}));  // the same second
  // Name is a fixed text and not the maker and model from the table. Path alone tells which device
  // was chosen.
  EXPECT_EQ(Keys(name + "-2"), (KeyList{{"Type", "USB"}, {"Name", "USB 虚拟机打印端口"}, {"Path", second}}));
}

TEST_F(UsbTargetWizard, WithoutDevicesTheListIsEmptyAndOkAsksForOne) {
  CUSBWizard wizard(messages, nullptr, Roots());
  ShowAndWait(wizard);
  EXPECT_EQ(Child<QTableWidget>(wizard, "devices").rowCount(), 0);
  Click(wizard, "ok");
  EXPECT_EQ(messages.shown, (std::vector<std::string>{"请选择一个设备！"}));
  EXPECT_TRUE(IsOpen(wizard));
  SaveScreenshot(wizard, "target_usb_wizard");
  // Bytes gives an empty string here because the refused OK wrote nothing.
  EXPECT_EQ(Bytes(), "");
}

TEST_F(TargetEditor, TheNewPortWizardOffersTheCallersEntriesInOrder) {
  CNewPortWizard wizard({QStringLiteral("USB 端口"), QStringLiteral("得实RFID打印端口"), QStringLiteral("宝比RFID打印端口")},
                        messages);
  ShowAndWait(wizard);
  QComboBox& types = Child<QComboBox>(wizard, "portType");
  ASSERT_EQ(types.count(), 3);
  EXPECT_EQ(types.itemText(0).toStdString(), "USB 端口");
  // Nothing is preselected, so the first OK has to ask for a type before an index can be read.
  EXPECT_EQ(types.currentIndex(), -1);
  Click(wizard, "ok");
  EXPECT_EQ(messages.shown, (std::vector<std::string>{"请选择端口类型！"}));
  types.setCurrentIndex(2);
  Click(wizard, "ok");
  // The result is a position in the list the caller passed in, so the caller must keep that order
  // to tell which port type was meant.
  EXPECT_EQ(wizard.ChosenIndex(), 2);
}

}  // namespace
}  // namespace gui_test
