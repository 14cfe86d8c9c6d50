// The port page of the service configuration: the list of port sections and the editors it opens.

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QTableWidget>

#include <filesystem>
#include <functional>

#include "gui/config/editors/edit_baobi_dlg.h"
#include "gui/config/editors/edit_com_dlg.h"
#include "gui/config/editors/edit_dascom_dlg.h"
#include "gui/config/editors/edit_lpt_dlg.h"
#include "gui/config/editors/mapping_dlg.h"
#include "gui/config/editors/sel_port_dlg.h"
#include "gui/config/editors/usb_wizard.h"
#include "tests/gui/service_dialog_fixture.h"
#include "tests/support/kits/fake_dascom_control.h"

namespace gui_test {
namespace {

using namespace kest::gui;

// The sections mix upper and lower case prefixes with odd values: an Enable of 2, a Backlog of x7
// and a USB port with no Backlog. Server, HttpService, Label Printer and XLPT1 are no ports for
// the page; the last has a known prefix, but not at its start. Several tests compare the file with
// this text byte for byte.
const char kStored[] =
    "[Server]\nServiceName=前台\nIPAddr=10.0.0.5\n[HttpService]\nPort=9100\n"
    "[LPT1]\nEnable=1\nType=LPT\nName=前台打印机\nBacklog=10\n"
    "[lpt2]\nEnable=0\nName=--\nBacklog=12\n"
    "[Com7]\nType=COM\nName=串口\nBacklog=5\nEnable=1\n"
    "[usb20240101000000]\nType=USB\nEnable=1\nName=发货\nPath=/dev/usb/lp0\nHand=made\n"
    "[DASCOM20240101000000]\nType=DASCOM\nName=RFID\nBacklog=10\nEnable=2\n"
    "[baobi1]\nType=BAOBI\nName=宝比\nBacklog=x7\nEnable=1\n"
    "[Label Printer]\nType=LOCAL\nEnable=1\n[XLPT1]\nEnable=1\n";

class PortPage : public ServiceDialogTest {
 protected:
  // The file is written in the constructor so that it is there before a test opens the dialog,
  // which reads the list from it.
  PortPage() { Store(kStored); }
  QTableWidget& Ports(QDialog& dialog) { return Child<QTableWidget>(dialog, "ports"); }
  // Selects the section's row and clicks the button.
  void ClickFor(QDialog& dialog, const std::string& section, const char* button) {
    QTableWidget& ports = Ports(dialog);
    // The row is looked up anew on each call, since earlier deletions move the rows below them.
    // The match is on the whole cell text, so "LPT1" cannot hit a longer name.
    const auto rows = ports.findItems(QString::fromStdString(section), Qt::MatchExactly);
    // A failed ASSERT leaves only this helper, not the calling test. The test then goes on without
    // the click.
    ASSERT_EQ(rows.size(), 1) << section;
    ClickRow(ports, rows.front()->row());
    Click(dialog, button);
  }
};

TEST_F(PortPage, ListsThePortSectionsOfEveryPrefixInAnyCaseInFileOrder) {
  std::unique_ptr<CSettingDlg> dialog = Open();
  QTableWidget& ports = Ports(*dialog);
  ASSERT_EQ(ports.columnCount(), 4);
  const char* headings[] = {"打印端口", "打印机", "连接上限", "状态"};
  for (int column = 0; column < 4; ++column)
    EXPECT_EQ(ports.horizontalHeaderItem(column)->text().toStdString(), headings[column]);
  // Only an Enable of 1 shows as enabled, so the stored 2 of the DASCOM port counts as disabled.
  // The limit is shown as its stored text: x7 stays x7, and the USB port without the key has an
  // empty cell.
  EXPECT_EQ(Rows(ports), (std::vector<std::string>{"LPT1|前台打印机|10|启用", "lpt2|--|12|禁用", "Com7|串口|5|启用",
                                                   "usb20240101000000|发货||启用", "DASCOM20240101000000|RFID|10|禁用",
                                                   "baobi1|宝比|x7|启用"}));

  std::filesystem::remove(path);
  // The temporary dialog lives until the end of the full expression, long enough for its row count
  // to be read.
  EXPECT_EQ(Ports(*Open()).rowCount(), 0);
}

TEST_F(PortPage, WithoutASelectedRowTheButtonsDoNothing) {
  std::unique_ptr<CSettingDlg> dialog = Open();
  ClickTab(*dialog, 1);
  // The step is a safety net: a dialog opened by mistake would be rejected and not block the test.
  // Done staying false then shows that no dialog came up.
  ModalSteps anyDialog({[](QDialog& opened) { opened.reject(); }});
  for (const char* button : {"deletePort", "mapPort", "configPort"}) Click(*dialog, button);
  EXPECT_FALSE(anyDialog.Done());
  EXPECT_TRUE(messages.shown.empty());
  EXPECT_TRUE(messages.asked.empty());
  EXPECT_EQ(Bytes(), kStored);
}

TEST_F(PortPage, EachSectionOpensTheEditorOfItsPrefix) {
  kest::test::FakeDascom kit;  // the DASCOM editor stays open only with its kit
  const struct {
    const char* section;
    std::function<bool(QDialog&)> isEditor;
  } cases[] = {
      {"LPT1", [](QDialog& d) { return dynamic_cast<TEditLPTDlg*>(&d) != nullptr; }},
      {"lpt2", [](QDialog& d) { return dynamic_cast<TEditLPTDlg*>(&d) != nullptr; }},
      {"Com7", [](QDialog& d) { return dynamic_cast<TEditCOMDlg*>(&d) != nullptr; }},
      {"usb20240101000000", [](QDialog& d) { return dynamic_cast<TUSBWizard*>(&d) != nullptr; }},
      {"DASCOM20240101000000", [](QDialog& d) { return dynamic_cast<TEditDascomDlg*>(&d) != nullptr; }},
      {"baobi1", [](QDialog& d) { return dynamic_cast<TEditBaoBiDlg*>(&d) != nullptr; }},
  };
  std::unique_ptr<CSettingDlg> dialog = Open();
  ClickTab(*dialog, 1);
  for (const auto& c : cases) {
    // The flag starts false and is set only inside the step, so an editor that never opens fails
    // the check as well as one of the wrong class.
    bool right = false;
    // The step has to be set up before the click, because the editor is modal and the click
    // returns only after something closes it. Rejecting it keeps the stored file as it was for the
    // next case.
    ModalSteps steps({[&](QDialog& editor) {
      right = c.isEditor(editor);
      editor.reject();
    }});
    ClickFor(*dialog, c.section, "configPort");
    EXPECT_TRUE(steps.Done()) << c.section;
    EXPECT_TRUE(right) << c.section;
  }
  // The mapping dialog, for a section of any kind; its OK reads the list again.
  ModalSteps mapping({[](QDialog& editor) {
    EXPECT_NE(dynamic_cast<TMappingDlg*>(&editor), nullptr);
    EXPECT_EQ(editor.windowTitle().toStdString(), "映射 lpt2 端口");
    TypeInto(Child<QLineEdit>(editor, "name"), QStringLiteral("后台"));
    Click(editor, "enabled");
    Click(editor, "ok");
  }});
  ClickFor(*dialog, "lpt2", "mapPort");
  EXPECT_TRUE(mapping.Done());
  // Row 1 is lpt2. Its name changes from -- to the typed one and its state to enabled, while the
  // limit of 12 was not touched and is written back unchanged.
  EXPECT_EQ(Rows(Ports(*dialog))[1], "lpt2|后台|12|启用");
  EXPECT_TRUE(messages.shown.empty());
}

TEST_F(PortPage, OnlyUsbDascomAndBaoBiSectionsAreDeletedAndOnlyAfterYes) {
  std::unique_ptr<CSettingDlg> dialog = Open();
  ClickTab(*dialog, 1);
  // The built-in ports are refused before any question is put, so the list of questions stays
  // empty and each click adds one message.
  for (const char* fixed : {"LPT1", "Com7"}) ClickFor(*dialog, fixed, "deletePort");
  EXPECT_EQ(messages.shown, (std::vector<std::string>{"不能删除预置端口！", "不能删除预置端口！"}));
  EXPECT_TRUE(messages.asked.empty());

  // The same USB section is first kept by answering no and later deleted by answering yes, which
  // shows that a refusal leaves it fully usable.
  messages.answer = false;
  ClickFor(*dialog, "usb20240101000000", "deletePort");
  EXPECT_EQ(messages.asked, (std::vector<std::string>{"服务配置: 是否删除 usb20240101000000 端口？"}));
  EXPECT_EQ(Bytes(), kStored);

  messages.answer = true;
  for (const char* added : {"usb20240101000000", "DASCOM20240101000000", "baobi1"})
    ClickFor(*dialog, added, "deletePort");
  // Four questions in all: one answered no and three answered yes, one for each deleted section.
  EXPECT_EQ(messages.asked.size(), 4u);
  // Sections that the page does not list, such as Label Printer and XLPT1, must survive the
  // rewriting of the file.
  EXPECT_EQ(SectionNames(Sections()),
            (std::vector<std::string>{"Server", "HttpService", "LPT1", "lpt2", "Com7", "Label Printer", "XLPT1"}));
  EXPECT_EQ(Rows(Ports(*dialog)),
            (std::vector<std::string>{"LPT1|前台打印机|10|启用", "lpt2|--|12|禁用", "Com7|串口|5|启用"}));
  // The count is still the two refusals from above, so a successful delete shows no message.
  EXPECT_EQ(messages.shown.size(), 2u);
}

TEST_F(PortPage, ADeleteThatCannotBeWrittenIsReportedAndTheListStays) {
  std::unique_ptr<CSettingDlg> dialog = Open();
  ClickTab(*dialog, 1);
  {
    // The guard lives only in this block, around the click that has to fail. The answer keeps its
    // initial value, which must be yes for the delete to get as far as writing.
    ReadOnlyFolder readOnly(dir.path());
    ClickFor(*dialog, "baobi1", "deletePort");
  }
  EXPECT_EQ(messages.shown, (std::vector<std::string>{"删除失败！"}));
  EXPECT_EQ(Bytes(), kStored);
  // All six ports are still listed: a row may go only when its section has gone from the file.
  EXPECT_EQ(Ports(*dialog).rowCount(), 6);
  EXPECT_TRUE(IsOpen(*dialog));
}

TEST_F(PortPage, AddingOpensTheEditorOfTheChosenTypeForANewSection) {
  kest::test::FakeDascom kit;
  // The position in this table is the index in the type chooser: 0 for USB, 1 for DASCOM and 2 for
  // BaoBi. A new type needs its entry at the same place in both.
  const std::function<bool(QDialog&)> editors[] = {
      [](QDialog& d) { return dynamic_cast<TUSBWizard*>(&d) != nullptr; },
      [](QDialog& d) { return dynamic_cast<TEditDascomDlg*>(&d) != nullptr; },
      [](QDialog& d) { return dynamic_cast<TEditBaoBiDlg*>(&d) != nullptr; },
  };
  std::unique_ptr<CSettingDlg> dialog = Open();
  ClickTab(*dialog, 1);
  for (int type = 0; type < 3; ++type) {
    bool right = false;
    // One click on the add button opens two dialogs in turn, so the steps run in that order: the
    // first picks the type and accepts, the second receives the editor.
    ModalSteps steps({[type](QDialog& chooser) {
                        Child<QComboBox>(chooser, "portType").setCurrentIndex(type);
                        Click(chooser, "ok");
                      },
                      [&](QDialog& editor) {
                        right = editors[type](editor);
                        editor.reject();
                      }});
    Click(*dialog, "addPort");
    EXPECT_TRUE(steps.Done()) << type;
    EXPECT_TRUE(right) << type;
  }
  // Three editors were opened and rejected, yet the file is unchanged: a new section is not
  // written before its editor is accepted.
  EXPECT_EQ(Bytes(), kStored);

  // A USB port added for good stays when the configuration is cancelled.
  ModalSteps steps({[](QDialog& chooser) {
                      Child<QComboBox>(chooser, "portType").setCurrentIndex(0);
                      Click(chooser, "ok");
                    },
                    [](QDialog& wizard) {
                      // The refresh comes before the row click, as row 0 has to exist by then.
                      Click(wizard, "refresh");
                      ClickRow(Child<QTableWidget>(wizard, "devices"), 0);
                      Click(wizard, "ok");
                    }});
  Click(*dialog, "addPort");
  ASSERT_TRUE(steps.Done());
  const std::vector<std::string> rows = Rows(Ports(*dialog));
  // The six stored ports and the new one make seven. The size is asserted because the next lines
  // read the last row.
  ASSERT_EQ(rows.size(), 7u);
  EXPECT_TRUE(rows.back().starts_with("USB")) << rows.back();
  EXPECT_TRUE(rows.back().ends_with("|--|10|禁用")) << rows.back();
  // The configuration is cancelled before the keys are read, so they can only be there if the
  // wizard wrote them itself.
  Click(*dialog, "cancel");
  // The section name is generated, so it is taken from the row: the text before the first bar.
  const std::string added = rows.back().substr(0, rows.back().find('|'));
  EXPECT_EQ(Keys(added), (KeyList{{"Type", "USB"},
                                  {"Enable", "0"},
                                  {"Name", "--"},
                                  {"Port", "31707"},
                                  {"Backlog", "10"},
                                  {"Path", devices.File("dev/usb/lp0")}}));
  EXPECT_TRUE(messages.shown.empty());
}

}  // namespace
}  // namespace gui_test
