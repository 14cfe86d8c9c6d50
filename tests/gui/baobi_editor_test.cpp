/*
 * Drives the BAOBI port editor against a fixed printer catalog and compares what it shows and what
 * OK writes to the ini file. A test stores a section or starts without one, builds the dialog,
 * works its child widgets by object name and then reads the stored keys back. The catalog notes
 * the printer and port of each paper request, which shows whose papers the dialog asked for. The
 * last test passes no catalog and lets the dialog list the queue of a private CUPS server instead.
 */
#include <gtest/gtest.h>

#include <QComboBox>
#include <QRadioButton>

#include <map>

#include "gui/config/app_ini.h"
#include "gui/config/editors/edit_baobi_dlg.h"
#include "platform/codepage/codepage.h"
#include "tests/gui/dialog_fixture.h"
#include "tests/support/print_server_env.h"
#include "tests/support/private_print_server.h"

namespace gui_test {
namespace {

using namespace kest::gui;
using kest::codepage::Utf16ToUtf8;
using kest::codepage::Utf8ToUtf16;

// Printers whose names and papers begin like each other, and the ports their papers were asked with.
class FakePrinters final : public PrinterCatalog {
 public:
  // The order matters: "Label 2" stands before "Label", so a search that accepted a prefix would
  // stop at index 0 when "Label" is stored. The tests refer to the printers by these positions, 0
  // to 2.
  bool Printers(DeviceEntryList& printers) override {
    printers = {{u"Label 2", u"usb://Kest/L2"}, {u"Label", u"socket://10.0.0.7"}, {u"Office", u"ipp://office"}};
    return true;
  }
  // Notes the request before answering it, so a request for an unknown printer is recorded too.
  // Such a printer finds no papers in the map, nothing is appended and the result is false.
  bool Papers(const std::u16string& printer, const std::u16string& port, std::vector<std::u16string>& names) override {
    asked.push_back(Utf16ToUtf8(printer) + " @ " + Utf16ToUtf8(port));
    for (const std::string& paper : papers[Utf16ToUtf8(printer)]) names.push_back(Utf8ToUtf16(paper));
    return !names.empty();
  }
  // The papers hold the same trap as the printers: "100 x 50 mm" comes before "100 x 50", which is
  // a prefix of it.
  std::map<std::string, std::vector<std::string>> papers{
      {"Label 2", {"100 x 50 mm", "100 x 50"}}, {"Label", {"100 x 50 mm", "100 x 50", "60 x 40"}}, {"Office", {"A4"}}};
  std::vector<std::string> asked;
};

class BaoBiEditor : public SharedFileTest {
 protected:
  FakePrinters printers;
};

std::vector<std::string> Entries(QComboBox& list) {
  std::vector<std::string> texts;
  for (int i = 0; i < list.count(); ++i) texts.push_back(list.itemText(i).toStdString());
  return texts;
}

// Opens a complete section, checks the selections made from it, then changes the chip and the
// channel and saves.
TEST_F(BaoBiEditor, SelectsTheStoredPrinterAndPaperByTheirExactNames) {
  Store("[BAOBI20240101000000]\nName=RFID\nType=BAOBI\nPrinter=Label\nPaper=100 x 50\nChipClass=2\nUpChannel=0\n");
  TEditBaoBiDlg dialog(u"BAOBI20240101000000", messages, printers);
  ShowAndWait(dialog);
  EXPECT_EQ(dialog.windowTitle().toStdString(), "配置 BAOBI 端口");
  QComboBox& printer = Child<QComboBox>(dialog, "printer");
  EXPECT_EQ(Entries(printer), (std::vector<std::string>{"Label 2", "Label", "Office"}));
  EXPECT_EQ(printer.currentIndex(), 1);
  // One request with the port from the catalog entry: the papers are fetched for the stored
  // printer alone, not for the others in the list.
  EXPECT_EQ(printers.asked, (std::vector<std::string>{"Label @ socket://10.0.0.7"}));
  QComboBox& paper = Child<QComboBox>(dialog, "paper");
  EXPECT_EQ(Entries(paper), (std::vector<std::string>{"100 x 50 mm", "100 x 50", "60 x 40"}));
  EXPECT_EQ(paper.currentIndex(), 1);
  EXPECT_EQ(Entries(Child<QComboBox>(dialog, "chip")), (std::vector<std::string>{"M1S50", "M1S70", "FM11RF08"}));
  EXPECT_EQ(Child<QComboBox>(dialog, "chip").currentIndex(), 2);
  EXPECT_TRUE(Child<QRadioButton>(dialog, "lowerChannel").isChecked());

  Child<QComboBox>(dialog, "chip").setCurrentIndex(1);
  Click(dialog, "upperChannel");
  Click(dialog, "ok");
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  // ChipClass holds the list position, so index 1 is stored as "1", and UpChannel is 1 for the
  // upper channel. The section keeps its key order, and no Backlog key is added as it is for a new
  // section.
  EXPECT_EQ(Keys("BAOBI20240101000000"), (KeyList{{"Name", "RFID"},
                                                  {"Type", "BAOBI"},
                                                  {"Printer", "Label"},
                                                  {"Paper", "100 x 50"},
                                                  {"ChipClass", "1"},
                                                  {"UpChannel", "1"}}));
}

// The defaults differ by key. An unknown printer or paper selects nothing (-1). A chip class that
// is missing or above the list, such as 7, selects entry 0, while -1 selects nothing. The channel
// is the upper one unless UpChannel is 0, so a missing key and 5 both give upper.
TEST_F(BaoBiEditor, StoredValuesOutsideTheListsSelectTheirDefaults) {
  struct Case {
    const char* keys;
    // Expected list positions, -1 for a list without a selection.
    int printer, paper, chip;
    bool upper;
  } cases[] = {
      {"Printer=Label 2\nPaper=100 x 50 mm\nChipClass=7\n", 0, 0, 0, true},
      {"Printer=Lab\nPaper=100 x 50\nChipClass=1\nUpChannel=5\n", -1, -1, 1, true},  // no printer "Lab"
      {"Printer=Office\nPaper=Letter\nChipClass=-1\n", 2, -1, -1, true},
      {"Printer=\nUpChannel=0\n", -1, -1, 0, false},
  };
  for (const Case& c : cases) {
    Store(std::string("[BAOBI1]\n") + c.keys);
    // The dialog is not shown here: the selections have to be in place once it is constructed.
    TEditBaoBiDlg dialog(u"BAOBI1", messages, printers);
    EXPECT_EQ(Child<QComboBox>(dialog, "printer").currentIndex(), c.printer) << c.keys;
    EXPECT_EQ(Child<QComboBox>(dialog, "paper").currentIndex(), c.paper) << c.keys;
    EXPECT_EQ(Child<QComboBox>(dialog, "chip").currentIndex(), c.chip) << c.keys;
    EXPECT_EQ(Child<QRadioButton>(dialog, "upperChannel").isChecked(), c.upper) << c.keys;
    // Together with the line before, this requires exactly one of the two channel buttons to be
    // checked.
    EXPECT_NE(Child<QRadioButton>(dialog, "lowerChannel").isChecked(), c.upper) << c.keys;
  }
}

// With no section name the editor preselects nothing. Each OK stops at the first choice still
// open, so four clicks with one choice made between them bring four different messages.
TEST_F(BaoBiEditor, ANewSectionAsksForEachChoiceInTurnThenWritesEveryKey) {
  TEditBaoBiDlg dialog(u"", messages, printers);
  // A fixed time makes the name of the new section predictable; it is compared with StampedName
  // for the same value below.
  dialog.SetTimeSource([] { return int64_t{1704067200}; });
  ShowAndWait(dialog);
  QComboBox& printer = Child<QComboBox>(dialog, "printer");
  QComboBox& paper = Child<QComboBox>(dialog, "paper");
  QComboBox& chip = Child<QComboBox>(dialog, "chip");
  EXPECT_EQ(printer.currentIndex(), -1);
  EXPECT_EQ(paper.count(), 0);
  EXPECT_EQ(chip.currentIndex(), -1);
  EXPECT_FALSE(Child<QRadioButton>(dialog, "upperChannel").isChecked());
  EXPECT_FALSE(Child<QRadioButton>(dialog, "lowerChannel").isChecked());

  Click(dialog, "ok");
  printer.setCurrentIndex(0);  // the first printer's papers come from its own port
  EXPECT_EQ(printers.asked, (std::vector<std::string>{"Label 2 @ usb://Kest/L2"}));
  Click(dialog, "ok");
  paper.setCurrentIndex(0);
  Click(dialog, "ok");
  chip.setCurrentIndex(0);
  Click(dialog, "ok");
  EXPECT_EQ(messages.shown,
            (std::vector<std::string>{"请选择宝比RFID打印机", "请选择纸张类型", "请选择芯片类型", "请选择通道类型"}));
  EXPECT_TRUE(IsOpen(dialog));
  // The four refused attempts must leave the file empty.
  EXPECT_EQ(Bytes(), "");

  // Another printer: its papers replace the first one's, and the paper is chosen again.
  printer.setCurrentIndex(2);
  EXPECT_EQ(Entries(paper), (std::vector<std::string>{"A4"}));
  EXPECT_EQ(paper.currentIndex(), -1);
  paper.setCurrentIndex(0);
  Click(dialog, "lowerChannel");
  Click(dialog, "ok");
  ASSERT_EQ(dialog.result(), QDialog::Accepted);
  const std::vector<IniSection> sections = Sections();
  ASSERT_EQ(sections.size(), 1u);
  // The chip chosen before the printer was changed is still in force, hence ChipClass 0. A new
  // section also gets Name and Backlog, which the dialog has no choice for here.
  EXPECT_EQ(sections[0].name, StampedName("BAOBI", 1704067200));
  EXPECT_EQ(sections[0].keys, (KeyList{{"Name", "--"},
                                       {"Backlog", "10"},
                                       {"Type", "BAOBI"},
                                       {"Printer", "Office"},
                                       {"Paper", "A4"},
                                       {"ChipClass", "0"},
                                       {"UpChannel", "0"}}));
}

// Does without the fixture, so it sets up its own messages, folder and ini path. The test is
// skipped where the print server is not installed.
TEST(BaoBiEditorOnAPrintServer, ListsTheServersQueuesAndTheirMedia) {
  if (!kest::test::PrivatePrintServer::Installed()) GTEST_SKIP() << kest::test::PrivatePrintServer::kNotInstalled;
  kest::test::PrivatePrintServer server;
  std::string whyNot;
  ASSERT_TRUE(server.Start(whyNot)) << whyNot;
  // The print library looks its server up once per thread: this thread has not asked before.
  setenv("CUPS_SERVER", server.address().c_str(), 1);
  RecordedMessages messages;
  kest::test::TempDir dir;
  // The dialog is given no file name, so the path and the file must both be in place before it is
  // constructed.
  SetAppIniPath(dir.File("KestLanPrintService.ini"));
  dir.Write("KestLanPrintService.ini", std::string("[BAOBI1]\nPrinter=") + kest::test::PrivatePrintServer::kPrinter + "\n");
  // Without a catalog argument the dialog asks the print system itself, which CUPS_SERVER now
  // points at the private server.
  TEditBaoBiDlg dialog(u"BAOBI1", messages);
  QComboBox& printer = Child<QComboBox>(dialog, "printer");
  ASSERT_EQ(Entries(printer), (std::vector<std::string>{kest::test::PrivatePrintServer::kPrinter}));
  EXPECT_EQ(printer.currentIndex(), 0);
  // The stored printer was selected, so its papers are already listed.
  EXPECT_EQ(Child<QComboBox>(dialog, "paper").count(), 2);
  unsetenv("CUPS_SERVER");
}

}  // namespace
}  // namespace gui_test
