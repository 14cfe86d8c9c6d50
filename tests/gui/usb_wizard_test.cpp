/*
 * Checks the dialog that picks a USB printer and writes its device path into a section of the
 * settings file. The fixture builds two printers in a temporary tree, and Roots() points the
 * dialog there in place of the machine's own directories. A test stores a file, opens the dialog,
 * works it with button and row clicks, and compares the table and the file with what it expects.
 * The dialog looks for devices when refresh is clicked, so a test needs that click before it can
 * choose a found printer.
 */
#include <gtest/gtest.h>

#include <QTableWidget>
#include <QTest>

#include "gui/config/editors/usb_wizard.h"
#include "platform/clock/clock.h"
#include "tests/gui/dialog_fixture.h"
#include "tests/support/usb_device_tree.h"

namespace gui_test {
namespace {

using namespace kest::gui;

class UsbWizard : public SharedFileTest {
 protected:
  // The table shows maker and model joined by a space, so "Kest" and "L200" become "Kest L200".
  // The second maker is not ASCII, to check that such text gets through.
  UsbWizard() {
    kest::test::AddUsbPrinter(devices, "lp0", "1-1", "Kest", "L200");
    kest::test::AddUsbPrinter(devices, "lp1", "1-2", "汉印", "N41");
  }
  kest::devices::DeviceRoots Roots() const { return {devices.File("dev"), devices.File("sys")}; }
  // The same full path appears in the table's third column and in the Path key, so tests use it
  // for both.
  std::string Device(const char* name) const { return devices.File(std::string("dev/usb/") + name); }

  kest::test::TempDir devices;
};

// A row is its number, the printer's name and the device path. item() gives null for a cell that
// was not filled, so the dialog has to set all three.
std::vector<std::vector<std::string>> Rows(QDialog& dialog) {
  QTableWidget& table = Child<QTableWidget>(dialog, "devices");
  std::vector<std::vector<std::string>> rows;
  for (int row = 0; row < table.rowCount(); ++row) {
    rows.emplace_back();
    for (int column = 0; column < 3; ++column) rows.back().push_back(table.item(row, column)->text().toStdString());
  }
  return rows;
}

// selectedRows() reports a row only when it is selected across all columns, so this also depends
// on the table selecting whole rows.
std::vector<int> SelectedRows(QDialog& dialog) {
  std::vector<int> rows;
  for (const QModelIndex& index : Child<QTableWidget>(dialog, "devices").selectionModel()->selectedRows())
    rows.push_back(index.row());
  return rows;
}

// The table's viewport receives the mouse, and visualItemRect is in viewport coordinates.
void ClickRow(QDialog& dialog, int row) {
  QTableWidget& table = Child<QTableWidget>(dialog, "devices");
  QTest::mouseClick(table.viewport(), Qt::LeftButton, {}, table.visualItemRect(table.item(row, 1)).center());
}

TEST_F(UsbWizard, AStoredPathIsTheOnlyRowUntilTheListIsRefreshed) {
  // Hand is a key the dialog does not know; it is there to see that it survives the save.
  Store("[USB20240101000000]\nType=USB\nEnable=1\nName=Shipping\nPath=" + Device("lp1") + "\nHand=made\n");
  TUSBWizard dialog(u"USB20240101000000", messages, nullptr, Roots());
  ShowAndWait(dialog);
  // Before a refresh the printer's real name is not looked up, so the stored path gets a general
  // label.
  EXPECT_EQ(Rows(dialog), (std::vector<std::vector<std::string>>{{"1", "USB打印支持", Device("lp1")}}));
  EXPECT_TRUE(SelectedRows(dialog).empty());
  Click(dialog, "ok");
  EXPECT_EQ(messages.shown, (std::vector<std::string>{"请选择一个设备！"}));
  EXPECT_TRUE(IsOpen(dialog));

  Click(dialog, "refresh");
  EXPECT_EQ(Rows(dialog), (std::vector<std::vector<std::string>>{{"1", "Kest L200", Device("lp0")},
                                                                  {"2", "汉印 N41", Device("lp1")}}));
  EXPECT_EQ(SelectedRows(dialog), (std::vector<int>{1}));  // the stored device

  ClickRow(dialog, 0);
  EXPECT_EQ(SelectedRows(dialog), (std::vector<int>{0}));
  Click(dialog, "ok");
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  // In an existing section only Path changes. The other keys keep their values and order, and the
  // Port and Backlog keys of a new section are not added.
  EXPECT_EQ(Keys("USB20240101000000"), (KeyList{{"Type", "USB"},
                                                {"Enable", "1"},
                                                {"Name", "Shipping"},
                                                {"Path", Device("lp0")},
                                                {"Hand", "made"}}));
}

TEST_F(UsbWizard, ASectionWithoutPathStartsEmptyAndSelectsNothingOnRefresh) {
  Store("[USB20240101000000]\nType=USB\n");
  TUSBWizard dialog(u"USB20240101000000", messages, nullptr, Roots());
  ShowAndWait(dialog);
  EXPECT_TRUE(Rows(dialog).empty());
  Click(dialog, "refresh");
  EXPECT_EQ(Rows(dialog).size(), 2u);
  EXPECT_TRUE(SelectedRows(dialog).empty());
}

TEST_F(UsbWizard, ANewSectionGetsEveryKeyInOrderAndASuffixWhenItsNameIsTaken) {
  // The time is read once and given to the dialog as well. With two readings the second could turn
  // between them, and the expected name would differ from the one created.
  const int64_t now = kest::clock::CurrentTime();
  const std::string name = StampedName("USB", now);
  const std::string taken = "[" + name + "]\nType=USB\nEnable=1\nName=Other\nPath=/dev/usb/lp9\n";

  // The first round has a free name. In the second a section already has it, so the new one
  // becomes the name with "-2" at its end.
  for (const bool nameTaken : {false, true}) {
    Store(nameTaken ? taken : "");
    TUSBWizard dialog(u"", messages, nullptr, Roots());
    dialog.SetTimeSource([now] { return now; });
    ShowAndWait(dialog);
    EXPECT_TRUE(Rows(dialog).empty());
    Click(dialog, "refresh");
    EXPECT_TRUE(SelectedRows(dialog).empty());
    ClickRow(dialog, 1);
    Click(dialog, "ok");
    ASSERT_EQ(dialog.result(), QDialog::Accepted);

    const std::string created = nameTaken ? name + "-2" : name;
    const std::vector<IniSection> sections = Sections();
    EXPECT_EQ(SectionNames(sections).back(), created);
    // A new section starts switched off (Enable 0) and with "--" as its name; the chosen device
    // comes last.
    EXPECT_EQ(KeysOf(sections, created), (KeyList{{"Type", "USB"},
                                                  {"Enable", "0"},
                                                  {"Name", "--"},
                                                  {"Port", "31707"},
                                                  {"Backlog", "10"},
                                                  {"Path", Device("lp1")}}));
    if (nameTaken) {
      // The section that held the name first must be unchanged, which shows that the suffix
      // prevented an overwrite.
      EXPECT_EQ(KeysOf(sections, name),
                (KeyList{{"Type", "USB"}, {"Enable", "1"}, {"Name", "Other"}, {"Path", "/dev/usb/lp9"}}));
    }
  }
}

TEST_F(UsbWizard, NoUsbPrintersGiveAnEmptyList) {
  // The directory is empty, so neither root below exists. Refresh must take that as no printers.
  kest::test::TempDir none;
  TUSBWizard dialog(u"", messages, nullptr, {none.File("dev"), none.File("sys")});
  ShowAndWait(dialog);
  Click(dialog, "refresh");
  EXPECT_TRUE(Rows(dialog).empty());
  Click(dialog, "ok");
  EXPECT_EQ(messages.shown, (std::vector<std::string>{"请选择一个设备！"}));
  // OK without a selection stops at the message, before a section is written.
  EXPECT_EQ(Bytes(), "");
}

}  // namespace
}  // namespace gui_test
