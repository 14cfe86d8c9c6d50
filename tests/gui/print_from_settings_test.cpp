// Targets made with the print-settings dialog print through the GUI's print ports: the file the
// dialog wrote is what the print road reads.

#include <gtest/gtest.h>

#include <QImage>
#include <QLineEdit>
#include <QSpinBox>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#ifdef KEST_HAVE_QTPDF
#include <QPdfDocument>
#endif

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/context/lfx_context.h"
#include "engine/ports/port_settings.h"
#include "gui/config/print_settings/print_setting_dlg.h"
#include "gui/config/print_settings/print_settings_file.h"
#include "platform/profile/profile.h"
#include "tests/engine/port_platform.h"
#include "tests/engine/print_test_helpers.h"
#include "tests/gui/dialog_fixture.h"
#include "tests/support/tcp_printer_stand_in.h"

namespace gui_test {
namespace {

using namespace kest::gui;

class PrintFromSettings : public PrintSettingsTest {
 protected:
  // The label has to be in the context before a record is printed. Its 6000 by 4000 cell comes out
  // as 600 by 400 dots, the size both tests look for.
  PrintFromSettings() {
    platform.LogIn();
    tools.messages = &messages;
    kest::test::LfxTemplate label;
    label.Language("ZPL").Cell(6000, 4000).Add(kest::test::FilledBox(5, 5, 200, 100));
    kest::test::LoadTemplate(context, label);
  }

  // Runs the dialog on the tab; chooses with choose, then OK; returns the dialog's result.
  std::u16string Choose(int tab, const std::function<void(CPrintSetting&)>& choose) {
    CPrintSetting dialog(u"", tools);
    ShowAndWait(dialog);
    QTabBar& bar = *Child<QTabWidget>(dialog, "tabs").tabBar();
    QTest::mouseClick(&bar, Qt::LeftButton, {}, bar.tabRect(tab).center());
    choose(dialog);
    Click(dialog, "ok");
    // A plain EXPECT, because gtest's ASSERT macros return without a value and cannot stand in a
    // function that returns a string.
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    return dialog.Result();
  }

  // The port the print road builds from the file's chosen target.
  std::unique_ptr<orvane::PrintParams> ChosenPort() {
    std::u16string section;
    kest::profile::ReadString(KernelIniPath(), u"DEFAULT", u"PrintPort", u"", 260, section);
    std::unique_ptr<orvane::PrintParams> port = orvane::CreatePrintParams(KernelIniPath(), section);
    // Without a port there is nothing to attach; the null goes back to the test, which stops on
    // it.
    if (port) platform.Attach(*port);
    return port;
  }

  kest::test::PortPlatform platform;
  PrintSettingTools tools;
  orvane::LFXContext context;
};

TEST_F(PrintFromSettings, ANetworkTargetPrintsToItsPrinter) {
  // Started before the dialog runs, because the editor is given its port number.
  kest::test::TcpPrinterStandIn printer({kest::test::PrinterReply::Kind::kWhole, 0, "OK"});
  Store("[NETWORK1]\nType=NETWORK\nNote=仓库\n");  // no dialog makes a network target
  const std::u16string chosen = Choose(1, [&](CPrintSetting& dialog) {
    QTableWidget& ports = Child<QTableWidget>(dialog, "ports");
    // Seven preset ports fill rows 0 to 6, so the one stored section stands in row 7.
    ASSERT_EQ(ports.item(7, 0)->text().toStdString(), "NETWORK1");
    ClickRow(ports, 7);
    // The steps are lined up before the click on configPort, since that click returns only after
    // the modal editor has closed.
    ModalSteps editor({[&](QDialog& tcp) {
      Child<QLineEdit>(tcp, "address").setText(QStringLiteral("127.0.0.1"));
      Child<QSpinBox>(tcp, "port").setValue(printer.Port());
      Click(tcp, "ok");
    }});
    Click(dialog, "configPort");
    EXPECT_TRUE(editor.Done());
    ClickRow(ports, 7);  // the list was loaded again
  });
  EXPECT_EQ(chosen, u"NETWORK1");

  std::unique_ptr<orvane::PrintParams> port = ChosenPort();
  ASSERT_NE(port, nullptr);
  EXPECT_EQ(port->kind, orvane::kPortNetwork);
  // Set on the port and not in the file; it comes back below as the 2 in ^PQ2.
  port->copies = 2;
  platform.http.Enqueue(kest::test::PlatformPrinted());
  orvane::PrintRecordResult result;
  ASSERT_EQ(kest::test::PrintRecord(*port, context, "{}", 1, result), 1) << result.code;
  // The bytes arrive over a socket, so the job is waited for before front() is called on the list.
  ASSERT_TRUE(printer.WaitForJobs(1));
  const kest::test::PrinterJob job = printer.Jobs().front();
  EXPECT_TRUE(job.complete);
  EXPECT_NE(job.commands.find("^PW600\r\n^LL0400"), std::string::npos) << job.commands;  // the label
  EXPECT_NE(job.commands.find("^PQ2,0,1,Y^XZ"), std::string::npos) << job.commands;
}

TEST_F(PrintFromSettings, AFileTargetWritesPicturesAndDocumentsIntoItsFolder) {
  // The folder is created first, as the file page refuses OK for one that does not exist.
  const std::string folder = dir.File("out");
  std::filesystem::create_directory(folder);
  tools.chooseFolder = [&](QWidget*) { return QString::fromStdString(folder); };
  for (const char* type : {"png", "pdf"}) {
    SCOPED_TRACE(type);
    // Empties the folder between rounds; otherwise the pdf round would find the png too and the
    // count of 1 would fail.
    for (const auto& entry : std::filesystem::directory_iterator(folder)) std::filesystem::remove(entry.path());
    EXPECT_EQ(Choose(2,
                     [&](CPrintSetting& dialog) {
                       Click(dialog, "setFolder");
                       Click(dialog, type);
                     }),
              u"FILE");
    std::unique_ptr<orvane::PrintParams> port = ChosenPort();
    ASSERT_NE(port, nullptr);
    ASSERT_EQ(port->Open(context), 0);
    platform.http.Enqueue(kest::test::PlatformPrinted());
    orvane::PrintRecordResult result;
    ASSERT_EQ(kest::test::PrintRecord(*port, context, "{}", 1, result), 1) << result.code;
    ASSERT_EQ(port->Close(context), 0);

    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) files.push_back(entry.path());
    ASSERT_EQ(files.size(), 1u);
    EXPECT_EQ(files[0].extension().string(), std::string(".") + type);
    if (std::string(type) == "png") {
      const QImage picture(QString::fromStdString(files[0].string()));
      ASSERT_FALSE(picture.isNull());
      EXPECT_EQ(picture.size(), QSize(600, 400));
      // The grey limits leave room for smoothing: 0 is black and 255 white. Point (50, 50) lies
      // within the filled box, (500, 350) far outside it.
      EXPECT_LE(qGray(picture.pixel(50, 50)), 40);     // inside the box
      EXPECT_GE(qGray(picture.pixel(500, 350)), 215);  // paper
    }
#ifdef KEST_HAVE_QTPDF
    if (std::string(type) == "pdf") {
      QPdfDocument document;
      ASSERT_EQ(document.load(QString::fromStdString(files[0].string())), QPdfDocument::Error::None);
      EXPECT_EQ(document.pageCount(), 1);
    }
#endif
  }
}

}  // namespace
}  // namespace gui_test
