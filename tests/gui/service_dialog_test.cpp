// The service configuration as a whole: how its pages look, and the service started from what it
// saved.

#include <gtest/gtest.h>
#include <json/reader.h>
#include <json/value.h>

#include <QLineEdit>
#include <QScrollBar>
#include <QTabWidget>

#include <atomic>
#include <thread>

#include "gui/config/service_dialog/number_spin_edit.h"
#include "service/startup/print_service.h"
#include "tests/gui/service_dialog_fixture.h"
#include "tests/support/label_server_stand_in.h"

namespace gui_test {
namespace {

using namespace kest::gui;

TEST_F(ServiceDialogTest, EachPageLooksRight) {
  Store("[Server]\nServiceName=仓库标签打印服务\nLogLevel=3\nIPAddr=label.example.com\nDataPort=19000\nSockPort=19200\n"
        "Interval=10\n"
        "[LPT1]\nEnable=1\nType=LPT\nName=前台打印机\nBacklog=10\n[COM1]\nEnable=0\nType=COM\nName=--\nBacklog=10\n"
        "[USB20240101000000]\nType=USB\nEnable=1\nName=发货区斑马打印机\nBacklog=10\n"
        "[办公室激光打印机]\nType=LOCAL\nAutoAdaptive=1\nSingleColor=1\nEnable=1\n");
  // The setup carries only a pointer to the catalog. It is therefore set before Open, and the
  // catalog is declared before the dialog so that it is destroyed after it.
  ListedPrinters listed(DeviceEntryList{{u"办公室激光打印机", u"ipp://office"}, {u"Label-Printer-203dpi", u"usb://Kest"}});
  printers = &listed;
  std::unique_ptr<CSettingDlg> dialog = Open();
  const char* pages[] = {"service_config_service", "service_config_ports", "service_config_printers"};
  for (int page = 0; page < 3; ++page) {
    ClickTab(*dialog, page);
    // Stops the test before a picture is saved under the name of another page.
    ASSERT_EQ(CurrentTab(*dialog), page);
    SaveScreenshot(*dialog, pages[page]);
  }
  // Every column of the lists shows whole, with no scrolling sideways.
  for (const char* list : {"ports", "printers"}) {
    QTableWidget& table = Child<QTableWidget>(*dialog, list);
    // Qt gives a scroll bar a maximum of 0 when the whole content fits the viewport.
    EXPECT_EQ(table.horizontalScrollBar()->maximum(), 0) << list;
    for (int row = 0; row < table.rowCount(); ++row)
      EXPECT_GE(table.columnWidth(0), table.fontMetrics().horizontalAdvance(table.item(row, 0)->text())) << list;
  }
}

TEST_F(ServiceDialogTest, TheServiceStartedFromTheSavedFileReachesTheLabelServerByHostName) {
  kest::test::LabelServerStandIn labelServer;
  std::unique_ptr<CSettingDlg> dialog = Open();
  TypeInto(Child<QLineEdit>(*dialog, "serviceName"), QStringLiteral("仓库打印服务"));
  TypeInto(Child<QLineEdit>(*dialog, "address"), QStringLiteral("localhost"));
  auto* linkPort = dynamic_cast<NumberSpinEdit*>(&Child<QWidget>(*dialog, "sockPort"));
  ASSERT_NE(linkPort, nullptr);
  TypeInto(*linkPort->edit(), QString::number(labelServer.LinkPort()));
  // Read before OK closes the dialog, and compared at the end with the identifier the service
  // registers.
  const std::string shownId = Child<QLineEdit>(*dialog, "serviceId").text().toStdString();
  Click(*dialog, "ok");
  ASSERT_EQ(dialog->result(), QDialog::Accepted);

  kest::service::ServiceEnvironment environment;
  // The service gets the folder the dialog saved into and the same store, so both halves of the
  // test share their settings and identifier.
  environment.programFolder = dir.path();
  environment.storePath = store;
  // An empty list keeps the printers installed on the test machine out of the run.
  environment.installedPrinters = [] { return std::vector<std::u16string>{}; };
  environment.timings.reconnect = std::chrono::milliseconds(200);
  std::atomic<bool> stop{false};
  std::thread service([&] { kest::service::RunPrintService(environment, stop); });
  // The outcome is only noted here. A failed assertion would return at once and destroy a thread
  // that is still joinable, which ends the whole test program; so the service is stopped and
  // joined first.
  const bool registered = labelServer.WaitFor([](const std::vector<kest::test::LinkMessage>& m) { return !m.empty(); });
  stop = true;
  service.join();
  ASSERT_TRUE(registered) << dir.Read("Logs/error.log");
  Json::Value registration;
  ASSERT_TRUE(Json::Reader().parse(labelServer.Messages().front().text, registration));
  EXPECT_EQ(registration["type"].asInt(), 200);
  EXPECT_EQ(registration["name"].asString(), "仓库打印服务");
  EXPECT_EQ(registration["id"].asString(), shownId);  // the identifier the dialog showed
}

}  // namespace
}  // namespace gui_test
