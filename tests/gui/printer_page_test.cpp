// The printer page of the service configuration, against a print server of the test's own: the
// queues with their mappings, and their properties saved for the service and read back by it.

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QTableWidget>

#include <algorithm>
#include <filesystem>

#include "common/registry/registry_values.h"
#include "engine/context/lfx_context.h"
#include "gui/config/editors/printer_map.h"
#include "gui/config/service_dialog/printer_properties_dlg.h"
#include "service/ports/saved_printer_settings.h"
#include "tests/gui/service_dialog_fixture.h"
#include "tests/support/print_server_env.h"
#include "tests/support/private_print_server.h"
#include "tests/support/sample_label.h"

namespace gui_test {
namespace {

using namespace kest::gui;
using kest::spooler::PrinterSettings;
using kest::test::PrivatePrintServer;

constexpr char kRaw[] = "Raw";

// The marker makes an absent option differ from one set to an empty string when a comparison
// fails.
std::string Option(const PrinterSettings& settings, const std::string& name) {
  for (const auto& [key, value] : settings.options)
    if (key == name) return value;
  return "<none>";
}

// The entries of a list and the chosen one, as "a,b,[c]".
std::string Entries(QComboBox& list) {
  // With no current entry the index is -1 and no entry gets brackets, which is how an unset choice
  // appears.
  std::string text;
  for (int i = 0; i < list.count(); ++i) {
    const std::string entry = list.itemText(i).toStdString();
    text += (i > 0 ? "," : "") + (i == list.currentIndex() ? "[" + entry + "]" : entry);
  }
  return text;
}

// The private print server with its driver queue and a raw one; the print library of this
// thread asks it, since the test has not asked another before.
class PrinterPage : public ServiceDialogTest {
 protected:
  // The order matters: the raw queue is added before the server starts, and CUPS_SERVER is set
  // before a dialog can ask for the queues. Where the server is not installed, the skip ends SetUp
  // and the test body does not run.
  void SetUp() override {
    if (!PrivatePrintServer::Installed()) GTEST_SKIP() << PrivatePrintServer::kNotInstalled;
    server.AddRawQueue(kRaw, "socket://127.0.0.1:9");
    std::string whyNot;
    ASSERT_TRUE(server.Start(whyNot)) << whyNot;
    setenv("CUPS_SERVER", server.address().c_str(), 1);
    printers = &PrintServerCatalog();
  }
  void TearDown() override { unsetenv("CUPS_SERVER"); }

  QTableWidget& List(QDialog& dialog) { return Child<QTableWidget>(dialog, "printers"); }
  // Looks the row up by exact name, as the order of the queues is not fixed. ASSERT_EQ needs a
  // void function and leaves only this one, so the caller goes on after a failure.
  void ClickFor(QDialog& dialog, const char* printer, const char* button) {
    const auto rows = List(dialog).findItems(QString::fromLatin1(printer), Qt::MatchExactly);
    ASSERT_EQ(rows.size(), 1) << printer;
    ClickRow(List(dialog), rows.front()->row());
    Click(dialog, button);
  }

  PrivatePrintServer server;
};

TEST_F(PrinterPage, ListsTheQueuesWithTheirMappingsAndReadsThemAgainAfterAMapping) {
  Store("[KestTest]\nType=LOCAL\nAutoAdaptive=1\nSingleColor=0\nEnable=1\n");
  std::unique_ptr<CSettingDlg> dialog = Open();
  ClickTab(*dialog, 2);
  QTableWidget& list = List(*dialog);
  const char* headings[] = {"打印机", "自适应纸张大小", "转为黑白图打印", "状态"};
  for (int column = 0; column < 4; ++column)
    EXPECT_EQ(list.horizontalHeaderItem(column)->text().toStdString(), headings[column]);
  // Sorted for the comparison, since the server may list its queues in either order.
  std::vector<std::string> rows = Rows(list);
  std::sort(rows.begin(), rows.end());
  // Raw has no section in the file, so its mapping shows as no, no and disabled.
  EXPECT_EQ(rows, (std::vector<std::string>{"KestTest|是|否|启用", "Raw|否|否|禁用"}));

  // The steps must be set up before the click: the mapping dialog is modal, and the click returns
  // only after it has closed.
  ModalSteps mapping({[](QDialog& editor) {
    EXPECT_NE(dynamic_cast<CPrinterMap*>(&editor), nullptr);
    EXPECT_EQ(Child<QLineEdit>(editor, "printerName").text().toStdString(), kRaw);
    Click(editor, "singleColor");
    Click(editor, "enabled");
    Click(editor, "ok");
  }});
  ClickFor(*dialog, kRaw, "printerMapping");
  ASSERT_TRUE(mapping.Done());
  // The new mapping shows without a click on refresh. The row is looked up again, as reading the
  // list anew may move it.
  EXPECT_EQ(Rows(list)[static_cast<size_t>(list.findItems(kRaw, Qt::MatchExactly).front()->row())], "Raw|否|是|启用");

  // "刷新列表" reads the file again.
  Store("[Raw]\nAutoAdaptive=1\n");
  // Store replaced the whole file, so KestTest has lost its section and falls back to no, no and
  // disabled.
  Click(*dialog, "refreshList");
  rows = Rows(list);
  std::sort(rows.begin(), rows.end());
  EXPECT_EQ(rows, (std::vector<std::string>{"KestTest|否|否|禁用", "Raw|是|否|禁用"}));
  EXPECT_TRUE(messages.shown.empty());
}

TEST_F(PrinterPage, PropertiesChosenAmongTheQueuesValuesAreWhatTheServicePrintsWith) {
  // The store gets a folder of its own, so that folder alone can be made read-only for the failing
  // save further down.
  std::filesystem::create_directory(dir.File("store"));
  store = dir.File("store/KestPrintService.reg");
  std::unique_ptr<CSettingDlg> dialog = Open();
  ClickTab(*dialog, 2);

  // Nothing saved: the queue's current settings, its defaults where they set nothing.
  ModalSteps choose({[](QDialog& properties) {
    EXPECT_EQ(properties.windowTitle().toStdString(), "KestTest 属性");
    QComboBox& media = Child<QComboBox>(properties, "media");
    ASSERT_EQ(media.count(), 2);
    EXPECT_EQ(media.currentIndex(), 0);
    // No brackets: neither the queue nor its defaults set an orientation, so nothing is
    // preselected.
    EXPECT_EQ(Entries(Child<QComboBox>(properties, "orientation-requested")), "纵向,横向,反向横向,反向纵向");
    EXPECT_EQ(Entries(Child<QComboBox>(properties, "print-color-mode")), "[黑白]");
    EXPECT_EQ(Entries(Child<QComboBox>(properties, "printer-resolution")), "[300dpi]");
    media.setCurrentIndex(1);
    // Index 1 is 横向, landscape, which IPP numbers 4; the service must read that value back below.
    Child<QComboBox>(properties, "orientation-requested").setCurrentIndex(1);
    SaveScreenshot(properties, "service_config_printer_properties");
    Click(properties, "ok");
  }});
  ClickFor(*dialog, PrivatePrintServer::kPrinter, "printerProperties");
  ASSERT_TRUE(choose.Done());
  ASSERT_TRUE(messages.shown.empty()) << messages.shown[0];

  // The service's route: kept as saved with the keep flag (the paper as the reader of saved
  // settings reads it), the label's paper in its place without.
  kest::test::RunWithPrintServer(server.address(), [&] {
    orvane::LFXContext context;
    const std::vector<uint8_t> label = kest::test::SampleLabel().Build();  // 60 x 40 mm
    ASSERT_EQ(context.LoadTemplate(label.data(), static_cast<int32_t>(label.size()), 0, 1), 0);
    PrinterSettings kept;
    ASSERT_EQ(kest::service::SetupSavedPrinterDevMode(context, 1, u"KestTest", store, kept), 1);
    int width = 0, length = 0;
    ASSERT_TRUE(kest::spooler::PaperSizeOf(kept, width, length)) << Option(kept, "media");
    // This is the paper chosen in the dialog, not the label's 60 x 40 mm.
    EXPECT_EQ(width, 10000);
    EXPECT_EQ(length, 15000);
    EXPECT_EQ(Option(kept, "orientation-requested"), "4");
    EXPECT_EQ(Option(kept, "print-color-mode"), "monochrome");
    EXPECT_EQ(Option(kept, "copies"), "1");  // the queue's other settings stay
    // The same saved settings with the keep flag at 0: the media now follows the label, and the
    // saved colour mode stays.
    PrinterSettings papered;
    ASSERT_EQ(kest::service::SetupSavedPrinterDevMode(context, 0, u"KestTest", store, papered), 1);
    EXPECT_EQ(Option(papered, "media"), "Custom.60x40mm");
    EXPECT_EQ(Option(papered, "print-color-mode"), "monochrome");
  });
  PrinterSettings saved;
  // Taken before the dialog opens again, as the state that neither the cancel nor the failed save
  // may change.
  ASSERT_TRUE(ReadSavedPrinterSettings(u"KestTest", store, saved));

  // Opened again, the saved choices show; Cancel saves nothing, and a save that fails is reported
  // with the dialog kept open.
  ModalSteps again({[&](QDialog& properties) {
                      EXPECT_EQ(Child<QComboBox>(properties, "media").currentIndex(), 1);
                      EXPECT_EQ(Child<QComboBox>(properties, "orientation-requested").currentIndex(), 1);
                      // A real change before Cancel, so that a wrongly saved choice would show in
                      // the last comparison.
                      Child<QComboBox>(properties, "orientation-requested").setCurrentIndex(0);
                      Click(properties, "cancel");
                    },
                    [&](QDialog& properties) {
                      Child<QComboBox>(properties, "orientation-requested").setCurrentIndex(0);
                      {
                        // Locked for the click alone. The dialog must then stay open, and the step
                        // closes it with Cancel so that the modal call can return.
                        ReadOnlyFolder readOnly(dir.File("store"));
                        Click(properties, "ok");
                      }
                      EXPECT_EQ(messages.shown, (std::vector<std::string>{"打印机属性保存失败！"}));
                      EXPECT_TRUE(IsOpen(properties));
                      Click(properties, "cancel");
                    }});
  // Each click opens the dialog once and uses up one of the two steps in order.
  ClickFor(*dialog, PrivatePrintServer::kPrinter, "printerProperties");
  ClickFor(*dialog, PrivatePrintServer::kPrinter, "printerProperties");
  ASSERT_TRUE(again.Done());
  PrinterSettings after;
  ASSERT_TRUE(ReadSavedPrinterSettings(u"KestTest", store, after));
  EXPECT_EQ(after.options, saved.options);
}

using PrinterPageWithoutServer = ServiceDialogTest;

TEST_F(PrinterPageWithoutServer, PropertiesOfAPrinterThePrintServerDoesNotKnowCannotBeChanged) {
  // Declared before the dialog, so it is destroyed after it and the catalog pointer stays valid
  // throughout.
  ListedPrinters gone(DeviceEntryList{{u"Gone", u"socket://10.0.0.7"}});
  printers = &gone;
  // Nothing listens on this port, so the list can name the printer while any question about its
  // properties fails.
  setenv("CUPS_SERVER", ("127.0.0.1:" + std::to_string(kest::test::ClosedLocalPort())).c_str(), 1);
  std::unique_ptr<CSettingDlg> dialog = Open();
  ClickTab(*dialog, 2);
  EXPECT_EQ(Rows(Child<QTableWidget>(*dialog, "printers")), (std::vector<std::string>{"Gone|否|否|禁用"}));
  // Not expected to run. Should a dialog open after all, this step closes it and the test fails
  // instead of waiting forever.
  ModalSteps anyDialog({[](QDialog& opened) { opened.reject(); }});
  ClickRow(Child<QTableWidget>(*dialog, "printers"), 0);
  Click(*dialog, "printerProperties");
  EXPECT_FALSE(anyDialog.Done());
  EXPECT_EQ(messages.shown, (std::vector<std::string>{"打印机属性更改失败！"}));
  PrinterSettings saved;
  EXPECT_FALSE(ReadSavedPrinterSettings(u"Gone", store, saved));
  // The variable holds for the whole process; left set, it would send later tests to the closed
  // port.
  unsetenv("CUPS_SERVER");
}

}  // namespace
}  // namespace gui_test
