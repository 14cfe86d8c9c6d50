/*
 * Checks how the COM port editor turns stored keys into list selections and selections back into
 * keys. Rate and ByteSize are stored as the text of an entry, Parity and StopBits as its position,
 * so the two pairs behave differently for odd values. The tests store a section before they build
 * the dialog, compare the four visible texts as one value, and read the keys back after OK.
 */
#include <gtest/gtest.h>

#include <QComboBox>

#include "gui/config/editors/edit_com_dlg.h"
#include "tests/gui/dialog_fixture.h"

namespace gui_test {
namespace {

using namespace kest::gui;
using ComEditor = SharedFileTest;

// The visible texts of the four lists as one value, so that a case can state its whole expectation
// in a row and compare it at once.
struct Shown {
  std::string rate, byteSize, parity, stopBits;  // "" for a list without a selection
  bool operator==(const Shown&) const = default;
};

// Lets GoogleTest print both sides of a failed comparison readably. It stands in the namespace of
// the type, where argument-dependent lookup finds it.
std::ostream& operator<<(std::ostream& out, const Shown& s) {
  return out << s.rate << " / " << s.byteSize << " / " << s.parity << " / " << s.stopBits;
}

// A combo box at index -1 gives an empty current text, which is how a missing selection reaches
// the result.
Shown ShownBy(QDialog& dialog) {
  return {Child<QComboBox>(dialog, "rate").currentText().toStdString(),
          Child<QComboBox>(dialog, "byteSize").currentText().toStdString(),
          Child<QComboBox>(dialog, "parity").currentText().toStdString(),
          Child<QComboBox>(dialog, "stopBits").currentText().toStdString()};
}

// The positions matter as well as the texts: Parity and StopBits are stored as indexes, so a
// reordered list would change the meaning of stored files.
TEST_F(ComEditor, ListsItsEntriesInOrder) {
  TEditCOMDlg dialog(u"COM1", messages);
  EXPECT_EQ(dialog.windowTitle().toStdString(), "配置 COM1 属性");
  const auto entries = [&](const char* name) {
    std::vector<std::string> texts;
    QComboBox& list = Child<QComboBox>(dialog, name);
    for (int i = 0; i < list.count(); ++i) texts.push_back(list.itemText(i).toStdString());
    return texts;
  };
  EXPECT_EQ(entries("rate"), (std::vector<std::string>{"1200", "2400", "4800", "9600", "14400", "19200", "38400"}));
  EXPECT_EQ(entries("byteSize"), (std::vector<std::string>{"5", "6", "7", "8"}));
  EXPECT_EQ(entries("parity"), (std::vector<std::string>{"无", "奇校验", "偶校验", "标志", "空格"}));
  EXPECT_EQ(entries("stopBits"), (std::vector<std::string>{"1", "1.5", "2"}));
}

// The stored text has to be the beginning of an entry, not the other way round: "19" finds
// "19200", but "5bits" finds nothing although "5" is listed. An empty value is a prefix of any
// entry and would match "1200", yet it must give the default 9600.
TEST_F(ComEditor, SelectsRatesAndDataBitsByPrefixAndTheOthersByPosition) {
  const std::pair<const char*, Shown> cases[] = {
      {"", {"9600", "8", "无", "1"}},
      {"[COM2]\nType=COM\n", {"9600", "8", "无", "1"}},
      {"[COM2]\nRate=4800\nByteSize=7\n", {"4800", "7", "无", "1"}},
      {"[COM2]\nParity=2\nStopBits=1\n", {"9600", "8", "偶校验", "1.5"}},
      {"[COM2]\nRate=19\nByteSize=5bits\n", {"19200", "", "无", "1"}},    // entries that begin with the text
      {"[COM2]\nRate=115200\nByteSize=9\n", {"", "", "无", "1"}},         // no entry: nothing selected
      {"[COM2]\nRate=\nByteSize=\n", {"9600", "8", "无", "1"}},           // empty like missing
      {"[COM2]\nParity=5\nStopBits=-1\n", {"9600", "8", "", ""}},         // outside the lists
      {"[COM2]\nParity=4\nStopBits=2\n", {"9600", "8", "空格", "2"}},
  };
  for (const auto& [file, shown] : cases) {
    Store(file);
    TEditCOMDlg dialog(u"COM2", messages);
    EXPECT_EQ(ShownBy(dialog), shown) << file;
  }
}

// Indexes 6 and 2 become the texts "38400" and "7", while parity 3 and stop bits 2 are written as
// the numbers themselves.
TEST_F(ComEditor, WritesTheTypeAndTheFourValuesInOrder) {
  TEditCOMDlg dialog(u"COM3", messages);
  ShowAndWait(dialog);
  Child<QComboBox>(dialog, "rate").setCurrentIndex(6);
  Child<QComboBox>(dialog, "byteSize").setCurrentIndex(2);
  Child<QComboBox>(dialog, "parity").setCurrentIndex(3);
  Child<QComboBox>(dialog, "stopBits").setCurrentIndex(2);
  Click(dialog, "ok");
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  EXPECT_EQ(Keys("COM3"),
            (KeyList{{"Type", "COM"}, {"Rate", "38400"}, {"ByteSize", "7"}, {"Parity", "3"}, {"StopBits", "2"}}));
}

// Rate 115200 and parity 9 match no entry, so their lists are empty of a selection and OK must not
// overwrite them. ByteSize is changed in place, keys unknown to the editor stay, and the missing
// Type goes to the end.
TEST_F(ComEditor, AListWithoutASelectionLeavesItsKeyAsItWas) {
  Store("[COM4]\nEnable=1\nRate=115200\nByteSize=8\nParity=9\nStopBits=0\nName=Scale\n");
  TEditCOMDlg dialog(u"COM4", messages);
  ShowAndWait(dialog);
  Child<QComboBox>(dialog, "byteSize").setCurrentIndex(0);
  Click(dialog, "ok");
  EXPECT_EQ(Keys("COM4"), (KeyList{{"Enable", "1"},
                                   {"Rate", "115200"},
                                   {"ByteSize", "5"},
                                   {"Parity", "9"},
                                   {"StopBits", "0"},
                                   {"Name", "Scale"},
                                   {"Type", "COM"}}));
}

// The first file fills the four lists with other values, the second leaves them without a
// selection; the button must lead to the same result from both. After it, OK replaces even the
// values that matched no entry.
TEST_F(ComEditor, RestoringTheDefaultsSelects9600EightNoParityOneStopBit) {
  for (const char* file : {"[COM1]\nRate=2400\nByteSize=5\nParity=3\nStopBits=2\n",
                           "[COM1]\nRate=57600\nByteSize=x\nParity=8\nStopBits=7\n"}) {
    Store(file);
    TEditCOMDlg dialog(u"COM1", messages);
    ShowAndWait(dialog);
    Click(dialog, "restoreDefaults");
    EXPECT_EQ(ShownBy(dialog), (Shown{"9600", "8", "无", "1"})) << file;
    Click(dialog, "ok");
    EXPECT_EQ(Keys("COM1"),
              (KeyList{{"Rate", "9600"}, {"ByteSize", "8"}, {"Parity", "0"}, {"StopBits", "0"}, {"Type", "COM"}}));
  }
}

}  // namespace
}  // namespace gui_test
