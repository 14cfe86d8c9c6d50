/*
 * Drives the printer mapping dialog from stored keys to widgets and back to the file. A test may
 * store a section named after the printer, opens CPrinterMap on that name, and compares the
 * widgets or the saved keys. Boxes and CheckedRadios fold the widget states into short strings, so
 * one comparison covers a whole group. The rule behind most cases is that langSet decides which of
 * the other boxes can be clicked, while a greyed box keeps its state and is still saved.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QSpinBox>

#include "gui/config/editors/printer_map.h"
#include "tests/gui/dialog_fixture.h"

namespace gui_test {
namespace {

using namespace kest::gui;
using PrinterMap = SharedFileTest;

// This order fixes which character of a Boxes string belongs to which box, so a change here shifts
// every expected string.
const char* const kBoxes[] = {"langSet", "autoAdaptive", "singleColor", "initParams", "dpiConvert"};
// Rotation and enabling are separate choices, so up to two names are reported, such as "rotate180
// enabled".
const char* const kRadios[] = {"rotate0", "rotate90", "rotate180", "rotate270", "enabled", "disabled"};

// "1" checked, "0" clear, "-" checked and greyed, "_" clear and greyed; one character per box.
std::string Boxes(QDialog& dialog) {
  std::string states;
  for (const char* box : kBoxes) {
    const QCheckBox& check = Child<QCheckBox>(dialog, box);
    // For example "1-_11": langSet checked, autoAdaptive checked but greyed, singleColor clear and
    // greyed, the last two checked.
    states += check.isEnabled() ? (check.isChecked() ? '1' : '0') : (check.isChecked() ? '-' : '_');
  }
  return states;
}

std::string CheckedRadios(QDialog& dialog) {
  std::string checked;
  for (const char* radio : kRadios)
    if (Child<QRadioButton>(dialog, radio).isChecked()) checked += std::string(checked.empty() ? "" : " ") + radio;
  return checked;
}

TEST_F(PrinterMap, WithoutAFileShowsOnlyTheDpiAndWritesEveryKeyInOrder) {
  CPrinterMap dialog(u"Label Printer", messages);
  ShowAndWait(dialog);
  EXPECT_EQ(dialog.windowTitle().toStdString(), "端口映射");
  EXPECT_EQ(Child<QLineEdit>(dialog, "printerName").text().toStdString(), "Label Printer");
  EXPECT_TRUE(Child<QLineEdit>(dialog, "printerName").isReadOnly());
  // Without a file even initParams is clear and enabled. With a file whose section lacks the key
  // it is checked and greyed, as the first case of the next test shows.
  EXPECT_EQ(Boxes(dialog), "00000");
  EXPECT_EQ(CheckedRadios(dialog), "");
  EXPECT_EQ(Child<QSpinBox>(dialog, "dpiValue").value(), 203);

  Click(dialog, "ok");
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  // No radio was chosen, yet both keys are written, as 0.
  EXPECT_EQ(Keys("Label Printer"), (KeyList{{"Type", "LOCAL"},
                                            {"LangSet", "0"},
                                            {"AutoAdaptive", "0"},
                                            {"SingleColor", "0"},
                                            {"InitParams", "0"},
                                            {"DpiConvert", "0"},
                                            {"DpiValue", "203"},
                                            {"Enable", "0"},
                                            {"Rotate", "0"}}));
}

TEST_F(PrinterMap, ShowsTheStoredMappingWithTheCommandSetRuleApplied) {
  // Odd values are brought to something the dialog can show: Rotate=45 falls back to 0, Enable=2
  // counts as enabled, and DpiValue is held within 1 to 10000, so 0 shows as 1 and 20000 as 10000.
  struct Case {
    const char* keys;
    const char* boxes;
    const char* radios;
    int dpi;
  } cases[] = {
      {"", "000-0", "rotate0 disabled", 203},  // no section: InitParams defaults to 1
      {"LangSet=1\nAutoAdaptive=1\nDpiConvert=1\nDpiValue=300\nEnable=1\nRotate=180\n", "1-_11", "rotate180 enabled", 300},
      {"AutoAdaptive=1\nSingleColor=1\nInitParams=0\nEnable=2\nRotate=270\n", "011_0", "rotate270 enabled", 203},
      {"Rotate=45\nDpiValue=0\n", "000-0", "rotate0 disabled", 1},
      {"Rotate=90\nDpiValue=20000\n", "000-0", "rotate90 disabled", 10000},
  };
  for (const Case& c : cases) {
    Store(std::string("[Server]\nIPAddr=10.0.0.1\n[Label]\n") + c.keys);
    CPrinterMap dialog(u"Label", messages);
    EXPECT_EQ(CheckedRadios(dialog), c.radios) << c.keys;
    EXPECT_EQ(Child<QSpinBox>(dialog, "dpiValue").value(), c.dpi) << c.keys;
    EXPECT_EQ(Boxes(dialog), c.boxes) << c.keys;
  }
}

TEST_F(PrinterMap, TheCommandSetTogglesWhichBoxesApplyAndGreyedBoxesWriteTheirState) {
  Store("[Label]\nType=LOCAL\nLangSet=0\nAutoAdaptive=1\nInitParams=0\nRotate=90\nEnable=1\nHand=made\n");
  CPrinterMap dialog(u"Label", messages);
  ShowAndWait(dialog);
  EXPECT_EQ(Boxes(dialog), "010_0");
  Click(dialog, "langSet");
  EXPECT_EQ(Boxes(dialog), "1-_00");
  // Clickable only while langSet is on. After the next click it is greyed again but stays checked,
  // which turns "_" into "-".
  Click(dialog, "initParams");
  Click(dialog, "langSet");
  EXPECT_EQ(Boxes(dialog), "010-0");
  // langSet is on again when OK comes, so autoAdaptive is greyed and still saved as 1.
  Click(dialog, "langSet");
  Click(dialog, "dpiConvert");
  Child<QSpinBox>(dialog, "dpiValue").setValue(600);
  Click(dialog, "rotate270");
  Click(dialog, "disabled");
  Click(dialog, "ok");
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  // Stored keys keep their places, the unknown Hand survives, and the three absent keys are added
  // at the end.
  EXPECT_EQ(Keys("Label"), (KeyList{{"Type", "LOCAL"},
                                    {"LangSet", "1"},
                                    {"AutoAdaptive", "1"},
                                    {"InitParams", "1"},
                                    {"Rotate", "270"},
                                    {"Enable", "0"},
                                    {"Hand", "made"},
                                    {"SingleColor", "0"},
                                    {"DpiConvert", "1"},
                                    {"DpiValue", "600"}}));
}

}  // namespace
}  // namespace gui_test
