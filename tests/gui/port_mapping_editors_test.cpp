// The mapping dialog of a port, the LPT editor and the chooser of a new port's type.

#include <gtest/gtest.h>

#include <filesystem>

#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>

#include "gui/config/editors/edit_lpt_dlg.h"
#include "gui/config/editors/mapping_dlg.h"
#include "gui/config/editors/sel_port_dlg.h"
#include "tests/gui/dialog_fixture.h"

namespace gui_test {
namespace {

using namespace kest::gui;
using PortMapping = SharedFileTest;
using LptEditor = SharedFileTest;

// The expected list keeps the stored order, so the test fails if a changed key moves to the end of
// its section. Type, TimeInterval and the unknown key Hand must come through with their stored
// values.
TEST_F(PortMapping, ShowsTheStoredMappingAndWritesItsThreeKeysInPlace) {
  Store("[LPT1]\nEnable=1\nType=LPT\nName=前台\nBacklog=25\nTimeInterval=90\nHand=made\n");
  TMappingDlg dialog(u"LPT1", messages);
  ShowAndWait(dialog);
  EXPECT_EQ(dialog.windowTitle().toStdString(), "映射 LPT1 端口");
  EXPECT_EQ(Child<QLineEdit>(dialog, "name").text().toStdString(), "前台");
  EXPECT_EQ(Child<QSpinBox>(dialog, "backlog").value(), 25);
  EXPECT_TRUE(Child<QRadioButton>(dialog, "enabled").isChecked());
  EXPECT_FALSE(Child<QRadioButton>(dialog, "disabled").isChecked());

  QLineEdit& name = Child<QLineEdit>(dialog, "name");
  // Typed keys replace a selection. Without it "Back office" would be inserted into the stored
  // name and not take its place.
  name.selectAll();
  QTest::keyClicks(&name, QStringLiteral("Back office"));
  Click(dialog, "disabled");
  Child<QSpinBox>(dialog, "backlog").setValue(100);
  Click(dialog, "ok");
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  EXPECT_EQ(Keys("LPT1"), (KeyList{{"Enable", "0"},
                                   {"Type", "LPT"},
                                   {"Name", "Back office"},
                                   {"Backlog", "100"},
                                   {"TimeInterval", "90"},
                                   {"Hand", "made"}}));
  EXPECT_TRUE(messages.shown.empty());
}

// Nothing is stored first, so OK has to create the section itself. An untouched name is still
// written, as an empty value, and no Type key appears because this dialog writes its three keys
// only.
TEST_F(PortMapping, WithoutAFileStartsDisabledWithTenConnections) {
  TMappingDlg dialog(u"USB20240101000000", messages);
  ShowAndWait(dialog);
  EXPECT_EQ(Child<QLineEdit>(dialog, "name").text(), QString());
  EXPECT_EQ(Child<QSpinBox>(dialog, "backlog").value(), 10);
  EXPECT_TRUE(Child<QRadioButton>(dialog, "disabled").isChecked());
  Click(dialog, "enabled");
  Click(dialog, "ok");
  EXPECT_EQ(Keys("USB20240101000000"), (KeyList{{"Enable", "1"}, {"Name", ""}, {"Backlog", "10"}}));
}

TEST_F(PortMapping, TheConnectionLimitStaysWithinOneToAHundred) {
  // The first element names the pair type and the braced ones convert to it. Numbers outside the
  // range go to the nearer bound, so -4 shows 1 and 250 shows 100. Text that is no number ends at
  // 1, as a stored 0 does, while an empty value gets the default of 10.
  for (const auto& [stored, shown] : {std::pair{"0", 1}, {"-4", 1}, {"250", 100}, {"x", 1}, {"", 10}}) {
    Store(std::string("[COM1]\nBacklog=") + stored + "\n");
    TMappingDlg dialog(u"COM1", messages);
    EXPECT_EQ(Child<QSpinBox>(dialog, "backlog").value(), shown) << stored;
  }
}

TEST_F(LptEditor, ShowsTheStoredTimeOutOrNinety) {
  // An empty file and a section without the key both give 90. A negative number is shown as
  // stored, with no lower bound.
  for (const auto& [file, shown] : {std::pair{"", "90"}, {"[LPT2]\nTimeInterval=-15\n", "-15"}, {"[LPT2]\nType=LPT\n", "90"}}) {
    Store(file);
    TEditLPTDlg dialog(u"LPT2", messages);
    EXPECT_EQ(dialog.windowTitle().toStdString(), "配置 LPT2 属性");
    EXPECT_EQ(Child<QLineEdit>(dialog, "retry").text().toStdString(), shown) << file;
  }
}

TEST_F(LptEditor, WritesTheTypeAndTheTypedNumberOrZero) {
  // The whole text must be a number: "12abc" becomes 0 and not 12. Outer spaces are dropped, and
  // the number is written in plain form, so "+5" is stored as 5.
  const std::pair<const char*, const char*> cases[] = {
      {"120", "120"}, {"-7", "-7"}, {" 42 ", "42"}, {"abc", "0"}, {"12abc", "0"}, {"", "0"}, {"+5", "5"}};
  for (const auto& [typed, written] : cases) {
    // Each round starts without the file, so the keys found after OK come from this round alone.
    std::filesystem::remove(path);
    TEditLPTDlg dialog(u"LPT3", messages);
    ShowAndWait(dialog);
    QLineEdit& retry = Child<QLineEdit>(dialog, "retry");
    // A new dialog shows 90 here. Left in place, it would be saved in the case that types nothing.
    retry.clear();
    QTest::keyClicks(&retry, QString::fromLatin1(typed));
    Click(dialog, "ok");
    EXPECT_EQ(dialog.result(), QDialog::Accepted) << typed;
    EXPECT_EQ(Keys("LPT3"), (KeyList{{"Type", "LPT"}, {"TimeInterval", written}})) << typed;
  }
}

TEST(PortTypeChooser, AsksForATypeAndKeepsTheChosenOne) {
  RecordedMessages messages;
  TSelPortDlg dialog(messages);
  ShowAndWait(dialog);
  QComboBox& types = Child<QComboBox>(dialog, "portType");
  ASSERT_EQ(types.count(), 3);
  EXPECT_EQ(types.itemText(0).toStdString(), "USB端口");
  EXPECT_EQ(types.itemText(1).toStdString(), "得实RFID打印端口");
  EXPECT_EQ(types.itemText(2).toStdString(), "宝比RFID打印端口");
  // No type is preselected, which is why OK has to refuse until the user picks one.
  EXPECT_EQ(types.currentIndex(), -1);

  Click(dialog, "ok");
  EXPECT_EQ(messages.shown, (std::vector<std::string>{"请选择端口类型！"}));
  EXPECT_TRUE(IsOpen(dialog));
  EXPECT_EQ(dialog.ChosenIndex(), -1);

  types.setFocus();
  // End moves to the last entry by keyboard. Index 2 must then equal kBaoBiPort, which ties the
  // order of the entries to the constants.
  QTest::keyClick(&types, Qt::Key_End);
  ASSERT_EQ(types.currentIndex(), 2);
  Click(dialog, "ok");
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  EXPECT_EQ(dialog.ChosenIndex(), TSelPortDlg::kBaoBiPort);
}

}  // namespace
}  // namespace gui_test
