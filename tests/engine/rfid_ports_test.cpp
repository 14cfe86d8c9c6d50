// The RFID kit ports: the DASCOM port opens and closes the printer around a job and prints one
// label a record; the BaoBi port hands the add-in copies times count.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/context/lfx_context.h"
#include "engine/ports/print_thread_params.h"
#include "engine/ports/rfid_ports.h"
#include "engine/rfid/baobi_addin.h"
#include "engine/rfid/thermal_binding.h"
#include "platform/dynlib/library.h"
#include "tests/support/kits/fake_dascom_control.h"
#include "tests/engine/port_platform.h"
#include "tests/engine/print_test_helpers.h"
#include "tests/engine/route_settings_scope.h"
#include "tests/support/kits/fake_baobi.h"

namespace {

using kest::test::FakeDascom;
using kest::test::PortPlatform;
using orvane::PrintRecordResult;

// A template without elements is refused by the sheet renderer, so the label carries one box to
// let these jobs reach the port.
void LoadLabel(orvane::LFXContext& context) {
  kest::test::LfxTemplate t;
  t.Cell(480, 320).Add(kest::test::FilledBox(4, 4, 20, 10));
  kest::test::LoadTemplate(context, t);
}

// Two copies are set so that copies times count differs from the count alone: with a count of 3
// the reported total is 6.
std::unique_ptr<orvane::ParamDascom> DascomPort(const std::u16string& device) {
  auto port = std::make_unique<orvane::ParamDascom>();
  port->device = device;
  port->key = u"A1B2C3D4E5F6";
  port->copies = 2;
  return port;
}

// The binding's Load is not called here, so both calls must stop at -100 and leave the reason in
// the context.
TEST(DascomPort, WithoutTheKitOpenAndCloseFailWithMinus100) {
  FakeDascom kit;  // not loaded
  orvane::LFXContext context;
  auto port = DascomPort(u"USB001");
  EXPECT_EQ(port->Open(context), -100);
  EXPECT_EQ(context.status, -100);
  EXPECT_EQ(context.message, u"得实RFID打印插件未装载！");
  // Open and Close give the same text; without this clear the check after Close would pass on the
  // message left by Open.
  context.message.clear();
  EXPECT_EQ(port->Close(context), -100);
  EXPECT_EQ(context.message, u"得实RFID打印插件未装载！");
  // An empty selection shows that neither call reached the kit.
  EXPECT_EQ(kit.Selected(), "");
}

TEST(DascomPort, AJobOpensThePrinterPrintsOneLabelPerRecordAndClosesIt) {
  FakeDascom kit;
  ASSERT_EQ(orvane::ThermalBinding::Instance().Load(), 1);
  PortPlatform platform;
  platform.LogIn();
  auto port = DascomPort(u"USB002");
  // Attach has to come before the job is built: the job takes the port by move, and the local
  // pointer is empty afterwards.
  platform.Attach(*port);
  orvane::PrintThreadParams job(std::move(port), nullptr, 10);
  LoadLabel(job.context);

  ASSERT_EQ(job.OpenPort(), 1);
  EXPECT_EQ(job.context.message, u"打开得实RFID打印机成功！");
  EXPECT_EQ(kit.Selected(), "USB002");
  platform.http.Enqueue(kest::test::PlatformPrinted());
  PrintRecordResult result;
  const std::string record = "{}";
  EXPECT_EQ(job.PrintRecord(record.data(), 2, 3, result), 1) << result.code;
  EXPECT_EQ(kit.Prints().size(), 1u);  // the copies are not used
  // The platform is told 2 copies x 3 = 6, although the kit printed a single label.
  EXPECT_EQ(platform.http.Requests()[0].FormPart("FPrintCount"), "6");
  ASSERT_EQ(job.ClosePort(), 1);
  EXPECT_EQ(job.context.message, u"关闭得实RFID打印机成功！");
  EXPECT_EQ(kit.Counts().substr(0, 5), "1 0 1");  // the selection was cleared once
}

// An empty device name makes the kit refuse the open; its code must come back both as the return
// value and at the end of the message.
TEST(DascomPort, AFailedOpenNamesTheKitsCode) {
  FakeDascom kit;
  ASSERT_EQ(orvane::ThermalBinding::Instance().Load(), 1);
  orvane::LFXContext context;
  auto port = DascomPort(u"");
  EXPECT_EQ(port->Open(context), -1002);
  EXPECT_EQ(context.message, u"打开得实RFID打印机失败：-1002");
}

TEST(BaoBiPort, TheAddinIsToldCopiesTimesCountAndThePortsSettings) {
  // Starts from an unloaded add-in, so that the load below takes the library path from the
  // settings of this test.
  orvane::UnloadBaoBiAddin();
  {
    orvane::RouteSettings settings;
    settings.baoBiLibrary = KEST_FAKE_BAOBI;
    // The path is needed only while loading; the old settings return at the closing brace and the
    // add-in stays loaded.
    kest::test::RouteSettingsScope scope(settings);
    orvane::LoadBaoBiAddin();
  }
  kest::dynlib::Library control;
  // Opening the same library file again gives the instance already in the process, so these
  // entries steer and read the fake that the port calls.
  ASSERT_TRUE(control.Open(KEST_FAKE_BAOBI));
  auto setResult = reinterpret_cast<FakeBaoBiSetResultEntry>(control.Entry("FakeBaoBiSetResult"));
  auto lastCall = reinterpret_cast<FakeBaoBiLastCallEntry>(control.Entry("FakeBaoBiLastCall"));
  ASSERT_TRUE(setResult && lastCall);
  setResult(0);

  PortPlatform platform;
  platform.LogIn();
  orvane::ParamBaoBi port;
  port.printer = u"标签打印机";
  port.paper = u"60x40";
  port.chipClass = 3;
  port.upChannel = 1;
  port.copies = 2;
  platform.Attach(port);
  orvane::LFXContext context;
  LoadLabel(context);
  platform.http.Enqueue(kest::test::PlatformPrinted());
  PrintRecordResult result;
  EXPECT_EQ(kest::test::PrintRecord(port, context, "{}", 3, result), 1) << result.code;
  const FakeBaoBiCall& call = *lastCall();
  // 2 copies x 3 labels, sent to the add-in as one number.
  EXPECT_EQ(call.copies, 6);
  EXPECT_STREQ(call.printer, "标签打印机");
  EXPECT_STREQ(call.paper, "60x40");
  EXPECT_EQ(call.chipClass, 3);
  EXPECT_EQ(call.upChannel, 1);
  EXPECT_EQ(platform.http.Requests()[0].FormPart("FPrintCount"), "6");

  // A non-zero add-in result must fail the record, and the result must then repeat the status and
  // message of the context.
  setResult(9);
  platform.http.Enqueue(kest::test::PlatformPrinted());
  EXPECT_EQ(kest::test::PrintRecord(port, context, "{}", 1, result), 0);
  EXPECT_EQ(result.code, context.status);
  EXPECT_EQ(result.message, context.message);
  EXPECT_NE(result.code, 0);
  orvane::UnloadBaoBiAddin();
}

}  // namespace
