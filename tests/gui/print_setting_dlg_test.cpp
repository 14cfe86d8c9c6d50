// The print-settings dialog: its five pages, their lists and marks, and what OK writes.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QTreeWidget>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "gui/config/print_settings/print_setting_dlg.h"
#include "platform/codepage/codepage.h"
#include "tests/gui/dialog_fixture.h"
#include "tests/gui/kernel_fixture.h"
#include "tests/support/kits/fake_dascom_control.h"
#include "tests/support/label_platform_stand_in.h"
#include "tests/support/print_server_env.h"
#include "tests/support/private_print_server.h"
#include "tests/support/usb_device_tree.h"

namespace gui_test {
namespace {

using namespace kest::gui;
using Lines = std::vector<std::string>;

// Drives the print-settings dialog with mouse clicks and compares what comes out: list rows,
// message boxes, the dialog's result and the sections of the settings file. A test first puts the
// file in place with Store, then calls Open for a page, clicks, and reads the file back with
// Sections, Keys or Bytes. The fixture's tools replace the clock, the printer list, the folder
// chooser and some editors, so names and choices are predictable. Nested modal dialogs are
// answered by ModalSteps set up before the click that opens them. Two tests at the end do without
// the fixture and open the printer properties window against a private or an unreachable print
// server.
constexpr int64_t kNoon = 1704110400;  // 2024-01-01 12:00:00 UTC
// The values are positions in the tab bar, because Open passes them to tabRect. They have to
// follow the order of the page titles.
enum Tab { kDevices = 0, kPorts = 1, kFiles = 2, kServices = 3, kServer = 4 };

// A fixed printer list whose order the tests rely on as row numbers: 0 is Label, 1 is Office, 2 is
// 标签机. The last name is not ASCII, so the tests that choose it also cover the conversion to the
// file's UTF-8.
class ThreePrinters final : public PrinterCatalog {
 public:
  bool Printers(DeviceEntryList& printers) override {
    // Assigns instead of appending, so a second call does not double the list.
    printers = {{u"Label", u"usb://Kest/L2"}, {u"Office", u"ipp://office"}, {u"标签机", u"socket://10.0.0.7"}};
    return true;
  }
  // Gives the same single paper whatever printer is asked for, so index 0 of the paper box in the
  // BAOBI editor can be chosen.
  bool Papers(const std::u16string&, const std::u16string&, std::vector<std::u16string>& names) override {
    names = {u"100 x 50 mm"};
    return true;
  }
};

// The tools point at members of this fixture and their callbacks capture it. A test can therefore
// change chosenFolder or messages.answer while a dialog is open, and the next click sees the new
// value.
class PrintSettingDialog : public PrintSettingsTest, public StandInPlatform {
 protected:
  PrintSettingDialog() {
    LogIn();
    // The one USB printer of the made-up device tree; the port wizard is expected to list exactly
    // this device.
    kest::test::AddUsbPrinter(devices, "lp0", "1-1", "Kest", "L200");
    tools.messages = &messages;
    tools.printers = &printers;
    tools.usbRoots = {devices.File("dev"), devices.File("sys")};
    // The clock stands still. Section names stamped with the time can be computed with
    // StampedName, and two targets added in a row fall in the same second.
    tools.now = [] { return kNoon; };
    // Lends out a plain pointer; the client stays owned by the fixture.
    tools.platformClient = [this] { return client.get(); };
    tools.chooseFolder = [this](QWidget*) { return chosenFolder; };
    tools.showPrinterProperties = [this](QWidget*, const std::u16string& printer, MessageBoxes&) {
      propertiesOf.push_back(printer);
    };
    // Records the section and reports success without writing anything, so a DASCOM target added
    // through it leaves no section in the file.
    tools.editDascomTarget = [this](QWidget*, const std::u16string& section) {
      dascomEdits.push_back(section);
      return true;
    };
  }

  // The dialog, shown on that tab.
  std::unique_ptr<CPrintSetting> Open(const std::u16string& current, Tab tab) {
    // On the heap, so that Open can hand the dialog over and a test can open a fresh one in each
    // pass of a loop.
    auto dialog = std::make_unique<CPrintSetting>(current, tools);
    ShowAndWait(*dialog);
    QTabBar& bar = *Child<QTabWidget>(*dialog, "tabs").tabBar();
    // Clicks the tab as a user would instead of setting the index, so the check below also shows
    // that the page can be reached.
    QTest::mouseClick(&bar, Qt::LeftButton, {}, bar.tabRect(tab).center());
    EXPECT_EQ(Child<QTabWidget>(*dialog, "tabs").currentIndex(), tab);
    return dialog;
  }

  // Holds the device tree apart from the settings folder, so making that folder read-only does not
  // touch the devices.
  kest::test::TempDir devices;
  ThreePrinters printers;
  PrintSettingTools tools;
  // An empty string is what a cancelled chooser returns.
  QString chosenFolder;
  std::vector<std::u16string> propertiesOf;
  std::vector<std::u16string> dascomEdits;
};

// Each row's cells joined by " | ", with "*" in front of a selected row.
Lines Rows(QTableWidget& list) {
  Lines rows;
  // Qt reports a row here only when its whole width is selected, and in no promised order, hence
  // the search for each row below.
  const QModelIndexList selected = list.selectionModel()->selectedRows();
  for (int row = 0; row < list.rowCount(); ++row) {
    const bool isSelected =
        std::any_of(selected.begin(), selected.end(), [&](const QModelIndex& i) { return i.row() == row; });
    std::string line = isSelected ? "*" : "";
    // Each cell must have an item, since the pointer is used unchecked. The second printer comes
    // out as "*Office | LOCAL | 启用" when it is selected and in use.
    for (int column = 0; column < list.columnCount(); ++column)
      line += (column > 0 ? " | " : "") + list.item(row, column)->text().toStdString();
    rows.push_back(line);
  }
  return rows;
}

// What the DEFAULT section must hold after OK. The comparison covers the order too: the port's
// name first, then its type.
KeyList Chosen(const std::string& port, const std::string& type) {
  return {{"PrintPort", port}, {"PrintPortType", type}};
}

TEST_F(PrintSettingDialog, HasFivePagesAndStartsOnThePrinters) {
  // Built without Open, which clicks a tab and would hide the page the dialog starts on.
  CPrintSetting dialog(u"", tools);
  ShowAndWait(dialog);
  EXPECT_EQ(dialog.windowTitle().toStdString(), "打印设置-请选择一个目标端口或打印机");
  QTabWidget& tabs = Child<QTabWidget>(dialog, "tabs");
  Lines titles;
  for (int i = 0; i < tabs.count(); ++i) titles.push_back(tabs.tabText(i).toStdString());
  EXPECT_EQ(titles, (Lines{"打印机", "端口", "文件", "服务", "服务器"}));
  EXPECT_EQ(tabs.currentIndex(), 0);
  EXPECT_EQ(Child<QLabel>(dialog, "serverText").text().toStdString(),
            "将目标打印端口设为服务器时，只会将打印数据上传到服务器，而不会真实打印到打印机。");
}

TEST_F(PrintSettingDialog, ThePrinterMarkIsExactButTheSelectionIgnoresCase) {
  // Each case gives the current target and the rows it must produce. With "office" the Office row
  // is selected yet stays 禁用, because the mark compares the exact spelling; with an empty name
  // nothing is selected or marked.
  const std::pair<const char16_t*, Lines> cases[] = {
      {u"Office", {"Label | LOCAL | 禁用", "*Office | LOCAL | 启用", "标签机 | LOCAL | 禁用"}},
      {u"office", {"Label | LOCAL | 禁用", "*Office | LOCAL | 禁用", "标签机 | LOCAL | 禁用"}},
      {u"", {"Label | LOCAL | 禁用", "Office | LOCAL | 禁用", "标签机 | LOCAL | 禁用"}},
  };
  for (const auto& [current, rows] : cases) {
    auto dialog = Open(current, kDevices);
    EXPECT_EQ(Rows(Child<QTableWidget>(*dialog, "printers")), rows);
  }
}

TEST_F(PrintSettingDialog, ThePrinterPageNeedsAPrinterForEachOfItsButtons) {
  auto dialog = Open(u"", kDevices);
  // No row is selected yet, so each of the three buttons shows the same message, and the checks
  // below find no window opened and no byte written.
  for (const char* button : {"properties", "printParams", "ok"}) Click(*dialog, button);
  EXPECT_EQ(messages.shown, (Lines{"请选中一个打印机", "请选中一个打印机", "请选中一个打印机"}));
  EXPECT_TRUE(IsOpen(*dialog));
  EXPECT_TRUE(propertiesOf.empty());
  EXPECT_EQ(Bytes(), "");

  QTableWidget& list = Child<QTableWidget>(*dialog, "printers");
  ClickRow(list, 2);
  Click(*dialog, "properties");
  EXPECT_EQ(propertiesOf, (std::vector<std::u16string>{u"标签机"}));
  ModalSteps driver({[](QDialog& editor) {
    EXPECT_EQ(editor.windowTitle().toStdString(), "配置 标签机 打印参数");
    Click(editor, "ok");
  }});
  Click(*dialog, "printParams");
  EXPECT_TRUE(driver.Done());
  // The parameter editor saves its 11 keys at its own OK, before the dialog itself is accepted.
  EXPECT_EQ(KeysOf(Sections(), "标签机").size(), 11u);
  Click(*dialog, "ok");
  ASSERT_EQ(dialog->result(), QDialog::Accepted);
  EXPECT_EQ(dialog->Result(), u"标签机");
  // MarginBottom is still the last key, so choosing the printer appended nothing to the section
  // that holds its parameters.
  EXPECT_EQ(Keys("标签机").back(), (std::pair<std::string, std::string>{"MarginBottom", "0"}));
  EXPECT_EQ(Keys("DEFAULT"), Chosen("标签机", "LOCAL"));
}

// With no file stored, the list consists of the presets alone: three LPT ports in rows 0 to 2 and
// four COM ports in rows 3 to 6. Row 5 is therefore COM3.
TEST_F(PrintSettingDialog, ANewFileOffersThePresetPortsAndChoosingOneWritesItsType) {
  auto dialog = Open(u"", kPorts);
  QTableWidget& list = Child<QTableWidget>(*dialog, "ports");
  EXPECT_EQ(Rows(list), (Lines{"LPT1 | LPT | 禁用 | ", "LPT2 | LPT | 禁用 | ", "LPT3 | LPT | 禁用 | ", "COM1 | COM | 禁用 | ",
                               "COM2 | COM | 禁用 | ", "COM3 | COM | 禁用 | ", "COM4 | COM | 禁用 | "}));
  Click(*dialog, "ok");
  EXPECT_EQ(messages.shown, (Lines{"请选中一个端口！"}));
  EXPECT_TRUE(IsOpen(*dialog));
  ClickRow(list, 5);
  Click(*dialog, "ok");
  ASSERT_EQ(dialog->result(), QDialog::Accepted);
  EXPECT_EQ(dialog->Result(), u"COM3");
  const std::vector<IniSection> sections = Sections();
  // Of the seven presets offered, just the chosen one gets a section; the others are not written
  // out.
  EXPECT_EQ(SectionNames(sections), (Lines{"COM3", "DEFAULT"}));
  EXPECT_EQ(KeysOf(sections, "COM3"), (KeyList{{"Type", "COM"}}));
  EXPECT_EQ(KeysOf(sections, "DEFAULT"), Chosen("COM3", "COM"));
}

// Gives 12 rows. LPT1 has no row of its own but lends its note to preset row 0. The other sections
// follow the presets in file order: usb20240101000000 is row 7, NETWORK1 row 8,
// DASCOM20240101000000 row 9, BaoBi1 row 10 and USB20240101120000 row 11. PRINTER1 is left out
// although its type is USB. BaoBi1 has no type and shows an empty one.
constexpr char kStoredPorts[] =
    "[LPT1]\nNote=前台\n"
    "[usb20240101000000]\nType=usb\nNote=小写\n"
    "[NETWORK1]\nType=NETWORK\nAddress=10.0.0.9\nPort=9100\n"
    "[PRINTER1]\nType=USB\n"
    "[DASCOM20240101000000]\nType=DASCOM\n"
    "[BaoBi1]\n"
    "[USB20240101120000]\nType=USB\nPath=/dev/usb/lp0\n";

TEST_F(PrintSettingDialog, PortRowsShowTheirOwnNotesAndTheMarkFollowsTheCaseRules) {
  Store(kStoredPorts);
  // Pairs a current target with the row it must mark, -1 for none. Presets need the exact
  // spelling, so "lpt1" and "com3" mark nothing. Stored ports ignore case: "USB20240101000000"
  // marks row 7 and "baobi1" row 10.
  const std::pair<const char16_t*, int> cases[] = {
      {u"LPT1", 0}, {u"lpt1", -1}, {u"com3", -1}, {u"USB20240101000000", 7}, {u"baobi1", 10}};
  for (const auto& [current, marked] : cases) {
    auto dialog = Open(current, kPorts);
    const Lines rows = Rows(Child<QTableWidget>(*dialog, "ports"));
    // Has to stop the test on a mismatch, because the lines below index the rows and step seven
    // places into them.
    ASSERT_EQ(rows.size(), 12u);
    EXPECT_EQ(rows[1], "LPT2 | LPT | 禁用 | ");
    EXPECT_EQ(std::vector<std::string>(rows.begin() + 7, rows.end()),
              (Lines{std::string(marked == 7 ? "*" : "") + "usb20240101000000 | usb | " + (marked == 7 ? "启用" : "禁用") +
                         " | 小写",
                     "NETWORK1 | NETWORK | 禁用 | ", "DASCOM20240101000000 | DASCOM | 禁用 | ",
                     std::string(marked == 10 ? "*BaoBi1 |  | 启用 | " : "BaoBi1 |  | 禁用 | "),
                     "USB20240101120000 | USB | 禁用 | "}));
    EXPECT_EQ(rows[0], marked == 0 ? "*LPT1 | LPT | 启用 | 前台" : "LPT1 | LPT | 禁用 | 前台");
    for (int row = 1; row < 7; ++row) EXPECT_NE(rows[row].front(), '*') << rows[row];
  }
}

TEST_F(PrintSettingDialog, ThePortWrittenAsTargetHasTheTypeThePrintRoadOpens) {
  Store(kStoredPorts);
  // Row 7 is stored with the type "usb" and must be rewritten as "USB". Row 10 has no type at all
  // and gets "BAOBI", which matches its name BaoBi1 without regard to case. Row 8 already has the
  // right type and keeps it.
  const std::pair<int, const char*> cases[] = {{7, "USB"}, {10, "BAOBI"}, {8, "NETWORK"}};
  // The file is not put back between passes, so each one works on what the pass before it wrote.
  for (const auto& [row, type] : cases) {
    auto dialog = Open(u"", kPorts);
    QTableWidget& list = Child<QTableWidget>(*dialog, "ports");
    // Read from the list before OK, to know which section to look at afterwards.
    const std::string name = list.item(row, 0)->text().toStdString();
    ClickRow(list, row);
    Click(*dialog, "ok");
    ASSERT_EQ(dialog->result(), QDialog::Accepted);
    EXPECT_EQ(KeysOf(Sections(), name).front(), (std::pair<std::string, std::string>{"Type", type}));
    EXPECT_EQ(Keys("DEFAULT"), Chosen(name, type));
  }
}

TEST_F(PrintSettingDialog, OnlyTargetsNamedAfterTheirTypeMayBeDeleted) {
  Store(kStoredPorts);
  auto dialog = Open(u"", kPorts);
  QTableWidget& list = Child<QTableWidget>(*dialog, "ports");
  // Nothing is selected at this point, which accounts for the first of the four messages below.
  Click(*dialog, "deletePort");
  // Row 7 is refused although its type is a USB one: the name has to begin with the type in
  // capitals, as USB20240101120000 in row 11 does.
  for (int row : {0, 4, 7}) {  // LPT1, COM1 and a section whose name begins with "usb"
    ClickRow(list, row);
    Click(*dialog, "deletePort");
  }
  EXPECT_EQ(messages.shown,
            (Lines{"请选中一个端口！", "不能删除预置端口！", "不能删除预置端口！", "不能删除预置端口！"}));
  EXPECT_TRUE(messages.asked.empty());

  ClickRow(list, 11);
  // Answering no leaves the file the same byte for byte. The row stays selected, so the second
  // click needs no new selection.
  messages.answer = false;
  Click(*dialog, "deletePort");
  EXPECT_EQ(messages.asked, (Lines{"确认: 是否删除 USB20240101120000 端口？"}));
  EXPECT_EQ(Bytes(), kStoredPorts);
  messages.answer = true;
  Click(*dialog, "deletePort");
  EXPECT_EQ(list.rowCount(), 11);
  // PRINTER1 is still there, although the list does not show it: deleting takes out one section
  // and leaves the rest in place.
  EXPECT_EQ(SectionNames(Sections()),
            (Lines{"LPT1", "usb20240101000000", "NETWORK1", "PRINTER1", "DASCOM20240101000000", "BaoBi1"}));

  ClickRow(list, 9);  // DASCOM20240101000000
  {
    // Read-only just for this block, so the folder can be written again before the test goes on.
    // The failed deletion must leave the row in the list.
    ReadOnlyFolder readOnly(dir.path());
    Click(*dialog, "deletePort");
  }
  EXPECT_EQ(messages.shown.back(), "删除失败！");
  EXPECT_EQ(list.rowCount(), 11);
  Click(*dialog, "cancel");
  EXPECT_EQ(Keys("DEFAULT"), KeyList{});  // Cancel keeps the deletion and chooses nothing
}

TEST_F(PrintSettingDialog, ConfiguringAPortOpensTheEditorOfItsTypeAndShowsWhatItWrote) {
  Store(kStoredPorts);
  auto dialog = Open(u"", kPorts);
  QTableWidget& list = Child<QTableWidget>(*dialog, "ports");
  // Opens the editor for one row, checks its title, types a note and accepts. The note must then
  // appear in column 3 of the same row, which shows that the list was refreshed and kept its
  // order.
  const auto configure = [&](int row, const char* title, const char* note) {
    ModalSteps editor({[&](QDialog& open) {
      EXPECT_EQ(open.windowTitle().toStdString(), title);
      Child<QLineEdit>(open, "note").setText(QString::fromUtf8(note));
      Click(open, "ok");
    }});
    ClickRow(list, row);
    Click(*dialog, "configPort");
    EXPECT_TRUE(editor.Done()) << title;
    EXPECT_EQ(list.item(row, 3)->text().toStdString(), note) << title;
  };
  // LPT3 and COM4 have no section in the stored file, so this covers configuring a preset for the
  // first time.
  configure(2, "配置 LPT3 属性", "三");
  configure(6, "配置 COM4 属性", "四");
  configure(7, "配置 usb20240101000000 属性", "USB");
  configure(8, "配置 TCP/IP 端口", "网络");
  ClickRow(list, 9);
  Click(*dialog, "configPort");
  // The callback gets the name of the existing section; when a port is being added it gets an
  // empty name instead.
  EXPECT_EQ(dascomEdits, (std::vector<std::u16string>{u"DASCOM20240101000000"}));
  ClickRow(list, 10);  // a section without a type: no editor
  Click(*dialog, "configPort");
  EXPECT_EQ(Keys("BaoBi1"), KeyList{});
  // The note is appended after the existing keys, and address and port survive the editor
  // unchanged.
  EXPECT_EQ(Keys("NETWORK1"),
            (KeyList{{"Type", "NETWORK"}, {"Address", "10.0.0.9"}, {"Port", "9100"}, {"Note", "网络"}}));
}

TEST_F(PrintSettingDialog, AddingAPortRunsTheWizardOfTheChosenType) {
  auto dialog = Open(u"", kPorts);
  QTableWidget& list = Child<QTableWidget>(*dialog, "ports");
  // Makes the step that answers the type page. The index is captured by value because the step
  // runs after choose has returned. Index 0 is USB, 1 DASCOM and 2 BAOBI.
  const auto choose = [](int index) {
    return [index](QDialog& wizard) {
      EXPECT_EQ(wizard.windowTitle().toStdString(), "请选择端口类型");
      EXPECT_EQ(Child<QComboBox>(wizard, "portType").itemText(0).toStdString(), "USB 端口");
      Child<QComboBox>(wizard, "portType").setCurrentIndex(index);
      Click(wizard, "ok");
    };
  };
  // One step for each modal dialog in the order they open: first the type page, then the device
  // page.
  ModalSteps usb({choose(0), [](QDialog& wizard) {
                    QTableWidget& devices = Child<QTableWidget>(wizard, "devices");
                    ASSERT_EQ(devices.rowCount(), 1);
                    ClickRow(devices, 0);
                    Click(wizard, "ok");
                  }});
  Click(*dialog, "addPort");
  ASSERT_TRUE(usb.Done());
  const std::string usbName = StampedName("USB", kNoon);
  EXPECT_EQ(Rows(list).back(), usbName + " | USB | 禁用 | ");

  ModalSteps dascom({choose(1)});
  Click(*dialog, "addPort");
  EXPECT_TRUE(dascom.Done());
  // The recording callback wrote nothing, so this round adds no section, as the names at the end
  // confirm.
  EXPECT_EQ(dascomEdits, (std::vector<std::u16string>{u""}));

  ModalSteps baobi({choose(2), [](QDialog& editor) {
                      EXPECT_EQ(editor.windowTitle().toStdString(), "配置 BAOBI 端口");
                      Child<QComboBox>(editor, "printer").setCurrentIndex(0);
                      Child<QComboBox>(editor, "paper").setCurrentIndex(0);
                      Child<QComboBox>(editor, "chip").setCurrentIndex(0);
                      Click(editor, "lowerChannel");
                      Click(editor, "ok");
                    }});
  Click(*dialog, "addPort");
  EXPECT_TRUE(baobi.Done());
  EXPECT_EQ(Rows(list).back(), StampedName("BAOBI", kNoon) + " | BAOBI | 禁用 | ");

  // Cancelling on the type page ends the wizard, so a single step is enough and the file keeps its
  // two sections.
  ModalSteps cancelled({[](QDialog& wizard) { Click(wizard, "cancel"); }});
  Click(*dialog, "addPort");
  EXPECT_TRUE(cancelled.Done());
  EXPECT_EQ(SectionNames(Sections()), (Lines{usbName, StampedName("BAOBI", kNoon)}));
}

TEST_F(PrintSettingDialog, DascomPortsAreMadeWithTheDascomEditorOfThePrintSettingsFile) {
  tools.editDascomTarget = nullptr;  // the program's own editor
  auto dialog = Open(u"", kPorts);
  const auto choose = [](QDialog& wizard) {
    Child<QComboBox>(wizard, "portType").setCurrentIndex(1);
    Click(wizard, "ok");
  };
  {
    // There is one step only: without the library the editor shows its message and closes by
    // itself, leaving no second dialog to answer. The block ends these steps before the next ones
    // are set up.
    ModalSteps withoutKit({choose});
    Click(*dialog, "addPort");
    EXPECT_TRUE(withoutKit.Done());
    EXPECT_EQ(messages.shown, (Lines{"libDSThermal.so load failed\r\n"}));  // the editor closes at once
  }
  // Created only now, because the first attempt needs the library to be absent.
  kest::test::FakeDascom kit;
  kit.ScriptEnum(0, "USB001");
  ModalSteps withKit({choose, [](QDialog& editor) {
                        EXPECT_EQ(editor.windowTitle().toStdString(), "配置 DASCOM 端口");
                        Click(editor, "enumDevices");
                        Click(editor, "ok");
                      }});
  Click(*dialog, "addPort");
  EXPECT_TRUE(withKit.Done());
  const std::string name = StampedName("DASCOM", kNoon);
  EXPECT_EQ(Rows(Child<QTableWidget>(*dialog, "ports")).back(), name + " | DASCOM | 禁用 | ");
  EXPECT_EQ(Keys(name).front(), (std::pair<std::string, std::string>{"Type", "DASCOM"}));
}

TEST_F(PrintSettingDialog, TheFilePageChecksItsFolderAndWritesTheOneFileTarget) {
  // SaveType 2 is jpg. The stored folder does not exist; the page still shows it and complains
  // only at OK.
  Store("[FILE]\nSaveType=2\nSingleColor=1\nBorder=1\nPath=" + dir.File("gone") + "\n");
  auto dialog = Open(u"", kFiles);
  EXPECT_TRUE(Child<QRadioButton>(*dialog, "jpg").isChecked());
  EXPECT_TRUE(Child<QCheckBox>(*dialog, "singleColor").isChecked());
  EXPECT_FALSE(Child<QCheckBox>(*dialog, "backColor").isChecked());
  // The page is the current one, so this means the box itself is hidden. Its stored value must
  // nevertheless survive OK, as the key list below shows.
  EXPECT_FALSE(Child<QCheckBox>(*dialog, "border").isVisible());
  QLineEdit& folder = Child<QLineEdit>(*dialog, "folder");
  EXPECT_TRUE(folder.isReadOnly());
  EXPECT_EQ(folder.text().toStdString(), dir.File("gone"));
  // Typing has no effect; the folder changes through the chooser alone.
  QTest::keyClicks(&folder, "x");
  EXPECT_EQ(folder.text().toStdString(), dir.File("gone"));

  Click(*dialog, "ok");
  // This path exists but is a file, and the page must refuse it just like the missing folder
  // before it.
  chosenFolder = QString::fromStdString(dir.Write("a file", ""));
  Click(*dialog, "setFolder");
  Click(*dialog, "ok");
  EXPECT_EQ(messages.shown, (Lines{"输出目录不存在！", "输出目录不存在！"}));
  chosenFolder.clear();  // the chooser was cancelled
  Click(*dialog, "setFolder");
  EXPECT_EQ(folder.text().toStdString(), dir.File("a file"));

  const std::string out = dir.File("out");
  ASSERT_TRUE(QDir().mkpath(QString::fromStdString(out)));
  chosenFolder = QString::fromStdString(out);
  Click(*dialog, "setFolder");
  Click(*dialog, "png");
  Click(*dialog, "backColor");
  SaveScreenshot(*dialog, "print_setting_files");
  Click(*dialog, "ok");
  ASSERT_EQ(dialog->result(), QDialog::Accepted);
  EXPECT_EQ(dialog->Result(), u"FILE");
  const std::vector<IniSection> sections = Sections();
  EXPECT_EQ(SectionNames(sections), (Lines{"FILE", "DEFAULT"}));
  // Keys already in the file keep their places: SaveType goes from 2 to 1 for png and Path gets
  // the new folder. BackColor and Type were missing and are added at the end.
  EXPECT_EQ(KeysOf(sections, "FILE"), (KeyList{{"SaveType", "1"},
                                              {"SingleColor", "1"},
                                              {"Border", "1"},
                                              {"Path", out},
                                              {"BackColor", "1"},
                                              {"Type", "FILE"}}));
  EXPECT_EQ(KeysOf(sections, "DEFAULT"), Chosen("FILE", "FILE"));
}

TEST_F(PrintSettingDialog, AFileTargetWithoutFolderAsksForOneAndOtherSaveTypesArePdf) {
  // 7 matches none of the formats, and the page falls back to pdf. With no Path the message asks
  // for a folder instead of saying that it does not exist.
  Store("[FILE]\nSaveType=7\n");
  auto dialog = Open(u"", kFiles);
  EXPECT_TRUE(Child<QRadioButton>(*dialog, "pdf").isChecked());
  Click(*dialog, "ok");
  EXPECT_EQ(messages.shown, (Lines{"请设置输出目录！"}));
  EXPECT_TRUE(IsOpen(*dialog));
}

TEST_F(PrintSettingDialog, TheFolderChooserIsTheToolkitsOwnDialog) {
  const std::string out = dir.File("chosen");
  ASSERT_TRUE(QDir().mkpath(QString::fromStdString(out)));
  QWidget owner;
  ModalSteps chooser({[&](QDialog& open) {
    // The cast to a reference throws if another kind of dialog opens. A native chooser would not
    // offer the child widgets used below.
    auto& files = dynamic_cast<QFileDialog&>(open);
    EXPECT_EQ(files.windowTitle().toStdString(), "文件夹路径选择");
    EXPECT_EQ(files.fileMode(), QFileDialog::Directory);
    // Starts the chooser in the parent folder, so the bare name "chosen" typed next resolves to
    // the folder made above.
    files.setDirectory(QString::fromStdString(dir.path()));
    QTest::keyClicks(&Child<QLineEdit>(files, "fileNameEdit"), "chosen");  // the chooser's edit box
    auto& buttons = Child<QDialogButtonBox>(files, "buttonBox");
    // Finds the button by its role, since its caption is what is being checked.
    for (QAbstractButton* button : buttons.buttons()) {
      if (buttons.buttonRole(button) != QDialogButtonBox::AcceptRole) continue;
      EXPECT_EQ(button->text().toStdString(), "选择");
      QTest::mouseClick(button, Qt::LeftButton);
    }
  }});
  EXPECT_EQ(ChooseFolder(&owner).toStdString(), out);
  EXPECT_TRUE(chooser.Done());
}

TEST_F(PrintSettingDialog, ServicesComeFromThePlatformAndAreListedMarkedAndDeleted) {
  // The current target is SERVICE1 but the section is service1; the service page marks it all the
  // same, ignoring case. The SERVER section must not show up as a service.
  Store("[service1]\nType=SERVICE\nID=S0\nName=旧\nPrinter=LPT1\n[SERVER]\nType=SERVER\n");
  auto dialog = Open(u"SERVICE1", kServices);
  QTableWidget& list = Child<QTableWidget>(*dialog, "services");
  EXPECT_EQ(Rows(list), (Lines{"*service1 | 旧 | LPT1 | 启用"}));

  // Makes the step that answers the picker. The top level of the tree holds the department and its
  // child is the service; the printer row is captured by value for when the step runs later.
  const auto pick = [&](int printer) {
    return [printer](QDialog& picker) {
      QTreeWidget& tree = Child<QTreeWidget>(picker, "services");
      ASSERT_EQ(tree.topLevelItemCount(), 1);
      QTreeWidgetItem* service = tree.topLevelItem(0)->child(0);
      QTest::mouseClick(tree.viewport(), Qt::LeftButton, {}, tree.visualItemRect(service).center());
      ClickRow(Child<QTableWidget>(picker, "printers"), printer);
      Click(picker, "ok");
    };
  };
  const std::string printers = kest::test::ServicePrinters({{"LPT1", "前台"}, {"COM2", "秤"}});
  // Adds the same service twice, round 0 with printer LPT1 and round 1 with COM2. The platform's
  // answer is set again before each picker opens.
  for (int round = 0; round < 2; ++round) {
    platform.Answer("GetServiceList",
                    kest::test::ServiceListReply({{"D1", "仓储部"}}, {{"S7", "D1", "发货台", "10.0.0.7", printers}}));
    ModalSteps picker({pick(round)});
    Click(*dialog, "addService");
    ASSERT_TRUE(picker.Done());
  }
  // Both are added in the same second of the standing clock, so the second name gets "-2" to keep
  // the sections apart.
  const std::string first = StampedName("SERVICE", kNoon), second = first + "-2";
  EXPECT_EQ(Rows(list), (Lines{"*service1 | 旧 | LPT1 | 启用", first + " | 发货台 | LPT1 | 禁用",
                               second + " | 发货台 | COM2 | 禁用"}));
  EXPECT_EQ(Keys(second), (KeyList{{"Type", "SERVICE"}, {"ID", "S7"}, {"Name", "发货台"}, {"Printer", "COM2"}}));

  ModalSteps cancelled({[](QDialog& picker) { Click(picker, "cancel"); }});
  platform.Answer("GetServiceList", kest::test::ServiceListReply({}, {}));
  Click(*dialog, "addService");
  EXPECT_TRUE(cancelled.Done());
  EXPECT_EQ(list.rowCount(), 3);

  ClickRow(list, 0);
  Click(*dialog, "deleteService");
  EXPECT_EQ(messages.asked, (Lines{"确认: 是否删除 service1 端口？"}));
  EXPECT_EQ(SectionNames(Sections()), (Lines{"SERVER", first, second}));
  // Deleting took the selection away with the row, so OK and another delete both ask for a service
  // and the dialog stays open.
  Click(*dialog, "ok");
  Click(*dialog, "deleteService");
  EXPECT_EQ(messages.shown, (Lines{"请选中一个服务！", "请选中一个服务！"}));
  QTest::qWait(50);  // the layout follows the widened list
  SaveScreenshot(*dialog, "print_setting_services");

  // With service1 gone the rows have moved up: row 1 is now the second added service.
  ClickRow(list, 1);
  Click(*dialog, "ok");
  ASSERT_EQ(dialog->result(), QDialog::Accepted);
  EXPECT_EQ(dialog->Result(), kest::codepage::Utf8ToUtf16(second));
  EXPECT_EQ(Keys("DEFAULT"), Chosen(second, "SERVICE"));
}

TEST_F(PrintSettingDialog, TheServerPageAlwaysChoosesTheServer) {
  // COM1 is the current target, but this page has no list: OK chooses SERVER without a selection
  // and writes the section along with it.
  auto dialog = Open(u"COM1", kServer);
  SaveScreenshot(*dialog, "print_setting_server");
  Click(*dialog, "ok");
  ASSERT_EQ(dialog->result(), QDialog::Accepted);
  EXPECT_EQ(dialog->Result(), u"SERVER");
  EXPECT_EQ(Keys("SERVER"), (KeyList{{"Type", "SERVER"}}));
  EXPECT_EQ(Keys("DEFAULT"), Chosen("SERVER", "SERVER"));
}

TEST_F(PrintSettingDialog, AChoiceThatCannotBeWrittenIsReportedAndTheDialogStaysOpen) {
  Store("[DEFAULT]\nPrintPort=LPT1\nPrintPortType=LPT\n");
  for (Tab tab : {kDevices, kPorts, kServer}) {
    // The recorded messages outlive the dialogs, so they are cleared for each page.
    messages.shown.clear();
    auto dialog = Open(u"LPT1", tab);
    // The port page needs no click because LPT1 is already selected as the current target, and the
    // server page has nothing to select.
    if (tab == kDevices) ClickRow(Child<QTableWidget>(*dialog, "printers"), 0);
    {
      ReadOnlyFolder readOnly(dir.path());
      Click(*dialog, "ok");
    }
    EXPECT_EQ(messages.shown, (Lines{"保存失败！"})) << tab;
    EXPECT_TRUE(IsOpen(*dialog)) << tab;
    // After a failed save the result is still the name the dialog was opened with.
    EXPECT_EQ(dialog->Result(), u"LPT1");
  }
  EXPECT_EQ(Bytes(), "[DEFAULT]\nPrintPort=LPT1\nPrintPortType=LPT\n");
}

TEST_F(PrintSettingDialog, EachPageLooksRight) {
  Store(std::string(kStoredPorts) + "[SERVICE1]\nType=SERVICE\nName=发货台\nPrinter=COM2\n");
  auto dialog = Open(u"Office", kDevices);
  SaveScreenshot(*dialog, "print_setting_printers");
  // The new dialog is shown before the assignment destroys the old one, so for a moment both
  // exist.
  dialog = Open(u"NETWORK1", kPorts);
  SaveScreenshot(*dialog, "print_setting_ports");
}

TEST(PrinterPropertiesWindow, OpensBesideThePageWithTheQueuesOptions) {
  if (!kest::test::PrivatePrintServer::Installed()) GTEST_SKIP() << kest::test::PrivatePrintServer::kNotInstalled;
  // Declared first, so it is destroyed last and keeps running while the window that talks to it
  // exists.
  kest::test::PrivatePrintServer server;
  std::string whyNot;
  ASSERT_TRUE(server.Start(whyNot)) << whyNot;
  // The print library looks its server up once per thread: this thread has not asked before.
  setenv("CUPS_SERVER", server.address().c_str(), 1);
  RecordedMessages messages;
  QDialog owner;
  ShowAndWait(owner);
  ShowPrinterProperties(&owner, kest::codepage::Utf8ToUtf16(kest::test::PrivatePrintServer::kPrinter), messages);
  // The window is not modal: the call returns while it is still open, and it is found by name as a
  // child of the owner.
  auto& window = Child<QDialog>(owner, "printerProperties");
  EXPECT_TRUE(window.isVisible());
  EXPECT_FALSE(window.isModal());
  EXPECT_EQ(window.windowTitle().toStdString(), std::string(kest::test::PrivatePrintServer::kPrinter) + " 属性");
  EXPECT_EQ(Child<QComboBox>(window, "media").count(), 2);
  EXPECT_TRUE(messages.shown.empty());
  // The environment belongs to the whole process, so the setting is taken back for the tests that
  // follow.
  unsetenv("CUPS_SERVER");
}

TEST(PrinterPropertiesWindow, WithoutAPrintServerSaysTheyCannotBeChanged) {
  // Points the print library at a local port where nothing listens, so the connection fails
  // without an outside server being involved.
  setenv("CUPS_SERVER", ("127.0.0.1:" + std::to_string(kest::test::ClosedLocalPort())).c_str(), 1);
  RecordedMessages messages;
  QDialog owner;
  ShowAndWait(owner);
  ShowPrinterProperties(&owner, u"Office", messages);
  EXPECT_EQ(messages.shown, (Lines{"打印机属性更改失败！"}));
  // Besides the message, no half-built window may remain as a child of the owner.
  EXPECT_EQ(owner.findChild<QDialog*>(QStringLiteral("printerProperties")), nullptr);
  unsetenv("CUPS_SERVER");
}

}  // namespace
}  // namespace gui_test
