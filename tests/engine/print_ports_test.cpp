// The GUI's print ports: the platform post of every record, then the device write, with the copies
// and counts each side is told.

#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <string>
#include <thread>

#include "engine/context/lfx_context.h"
#include "engine/ports/device_ports.h"
#include "engine/ports/platform_ports.h"
#include "engine/ports/print_thread_params.h"
#include "tests/engine/port_platform.h"
#include "tests/engine/print_test_helpers.h"
#include "tests/engine/route_settings_scope.h"
#include "tests/support/pseudo_terminal.h"
#include "tests/support/tcp_printer_stand_in.h"

namespace {

using kest::test::PortPlatform;
using kest::test::PrinterReply;
using kest::test::PseudoTerminal;
using kest::test::RouteSettingsScope;
using kest::test::ScriptedReply;
using orvane::PrintRecordResult;

// Kept as exact text because the post to the platform must contain it byte for byte.
const std::string kRecord = R"({"name":"A-1"})";

void LoadBoxLabel(orvane::LFXContext& context) {
  kest::test::LfxTemplate t;
  t.Language("ZPL").Add(kest::test::FilledBox(2, 3, 40, 20));
  kest::test::LoadTemplate(context, t);
}

// The end of a ZPL label with its quantity, by which the tests read from the device bytes how many
// labels were asked for.
std::string Quantity(int copies) { return "^PQ" + std::to_string(copies) + ",0,1,Y^XZ"; }

// Both port names lead to the same path, so whatever the LPT or the COM port writes arrives at one
// pseudo terminal. The short timeouts bound the tests in which a printer refuses or stays silent.
orvane::RouteSettings DevicesAt(const std::string& path) {
  orvane::RouteSettings settings;
  settings.devicePaths = {{u"LPT1", path}, {u"COM2", path}};
  settings.deviceWriteTimeoutMs = 500;
  settings.networkConnectTimeoutMs = 1000;
  settings.networkReplyTimeoutMs = 800;
  return settings;
}

// Ports under test talk to a scripted platform and to a pseudo terminal in place of a printer. The
// member order matters: scope is built from device.path(), so device has to be declared before it.
class PrintPorts : public testing::Test {
 protected:
  void SetUp() override {
    // A fatal failure in SetUp keeps the test body from running, so no test prints to a terminal
    // that did not open.
    ASSERT_TRUE(device.ok());
    LoadBoxLabel(context);
  }
  template <typename Port>
  Port& Attach(Port& port) {
    platform.Attach(port);
    return port;
  }

  PortPlatform platform;
  PseudoTerminal device;
  RouteSettingsScope scope{DevicesAt(device.path())};
  orvane::LFXContext context;
};

// The number of labels is copies times count, and the platform and the printer must be told the
// same: 2 x 3 = 6 for LPT, 3 x 1 = 3 for COM and 1 x 4 = 4 for USB. The result carries the plain
// count.
TEST_F(PrintPorts, DevicePortsPostCopiesTimesCountThenPrintThatMany) {
  platform.LogIn();
  orvane::ParamLPT lpt;
  lpt.portName = u"LPT1";
  orvane::ParamCOM com;
  com.portName = u"COM2";
  orvane::ParamUSB usb;
  // USB takes the path directly rather than a port name from the settings. Copying char by char
  // into UTF-16 is right only while the path is ASCII.
  usb.path = std::u16string(device.path().begin(), device.path().end());
  struct Case {
    const char* what;
    orvane::PrintParams* port;
    int32_t copies, count;
  };
  const Case cases[] = {{"LPT", &lpt, 2, 3}, {"COM", &com, 3, 1}, {"USB", &usb, 1, 4}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.port->copies = c.copies;
    Attach(*c.port);
    // One platform serves all three cases and its list of requests keeps growing, so each case
    // checks that it added exactly one.
    const size_t before = platform.http.Requests().size();
    // The reply has to be queued before the print call, which posts to the platform and waits for
    // the answer.
    platform.http.Enqueue(kest::test::PlatformPrinted(R"({"FNo":"0001"})"));
    PrintRecordResult result;
    result.message = u"stale";
    ASSERT_EQ(kest::test::PrintRecord(*c.port, context, kRecord, c.count, result), 1) << result.code;
    EXPECT_EQ(result.code, 0);
    EXPECT_EQ(result.count, c.count);
    EXPECT_EQ(result.message, u"");
    // The platform's data is written out anew from the parsed JSON, with indentation and a final
    // newline; it is not the text that was received.
    EXPECT_EQ(result.data, "{\n   \"FNo\" : \"0001\"\n}\n");

    const auto requests = platform.http.Requests();
    ASSERT_EQ(requests.size(), before + 1);
    const auto& post = requests.back();
    EXPECT_EQ(post.QueryValue("method"), "PrintLabel");
    EXPECT_EQ(post.FormPart("FPrintCount"), std::to_string(c.copies * c.count));
    EXPECT_EQ(post.FormPart("FLabelID"), "L-7");
    EXPECT_EQ(post.FormPart("FOwner"), "owner-1");
    EXPECT_EQ(post.FormPart("FPrimaryKey"), "PK-1");
    EXPECT_EQ(post.FormPart("FUniqueKey"), "0");
    EXPECT_EQ(post.FormPart("FFlowDataSource"), "{\"F1\":\"serial\"}");
    EXPECT_NE(post.body.find(kRecord), std::string::npos);

    // The three quantities 6, 3 and 4 differ, so bytes left from one case could not pass for those
    // of the next.
    const std::string bytes = device.Read();
    EXPECT_NE(bytes.find(Quantity(c.copies * c.count)), std::string::npos) << bytes;
  }
}

// Two copies of a count of 2 must read 4 on both sides, in the printer's commands and in the post.
TEST_F(PrintPorts, NetworkPortSendsToThePrinterAndReportsItsReply) {
  platform.LogIn();
  kest::test::TcpPrinterStandIn printer({PrinterReply::Kind::kWhole, 0, "OK"});
  orvane::ParamNetwork port;
  port.address = u"127.0.0.1";
  port.port = printer.Port();
  port.copies = 2;
  Attach(port);
  platform.http.Enqueue(kest::test::PlatformPrinted());
  PrintRecordResult result;
  ASSERT_EQ(kest::test::PrintRecord(port, context, kRecord, 2, result), 1);
  // The job is received on the printer's side of the connection, so the test waits for it; the
  // fatal check also guards the index 0 below.
  ASSERT_TRUE(printer.WaitForJobs(1));
  EXPECT_NE(printer.Jobs()[0].commands.find(Quantity(4)), std::string::npos);
  EXPECT_EQ(platform.http.Requests()[0].FormPart("FPrintCount"), "4");
}

// LogIn is not called here. A device port, the service port and the server port must refuse alike,
// and the second record must fail just as the first did.
TEST_F(PrintPorts, NotLoggedInEveryRecordFailsAndNothingIsSent) {
  orvane::ParamLPT lpt;
  lpt.portName = u"LPT1";
  orvane::ParamService service;
  orvane::ParamServer server;
  // The casts give the braced list one element type; three different pointer types would not
  // deduce.
  for (orvane::PrintParams* port :
       {static_cast<orvane::PrintParams*>(&lpt), static_cast<orvane::PrintParams*>(&service),
        static_cast<orvane::PrintParams*>(&server)}) {
    SCOPED_TRACE(port->kind);
    Attach(*port);
    // A marker value: the refusal sets the client's message but must leave its last result as it
    // was.
    platform.client.SetLastResult(55);
    for (int record = 0; record < 2; ++record) {
      PrintRecordResult result;
      EXPECT_EQ(kest::test::PrintRecord(*port, context, kRecord, 1, result), 0);
      EXPECT_EQ(result.code, -1);
      EXPECT_EQ(result.message, u"打印失败：请先登录！");
    }
    EXPECT_EQ(platform.client.Message(), u"打印失败：请先登录！");
    EXPECT_EQ(platform.client.LastResult(), 55);
  }
  // Checked once after the loop, so it covers all three ports and both records of each.
  EXPECT_TRUE(platform.http.Requests().empty());
  EXPECT_EQ(device.Read(), "");
}

// The post comes first and decides: unless the platform accepts the record, the device gets no
// bytes. The cases are a refusal with the platform's own code and text, an HTTP error, and a reply
// that reports success but carries no data. Each code and message must reach both the result and
// the client.
TEST_F(PrintPorts, AFailedPlatformPostWritesNothing) {
  platform.LogIn();
  orvane::ParamLPT port;
  port.portName = u"LPT1";
  Attach(port);
  struct Case {
    ScriptedReply reply;
    int32_t code;
    std::u16string message;
  };
  const Case cases[] = {
      {ScriptedReply::Json(R"({"ret":7,"msg":"余额不足"})"), 7, u"余额不足"},
      {ScriptedReply::Json("{}", 500), -507, u"HttpPost失败：请求出错！"},
      {ScriptedReply::Json(R"({"ret":0,"msg":""})"), -23, u"打印失败：响应格式不正确！"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    platform.http.Enqueue(c.reply);
    PrintRecordResult result;
    EXPECT_EQ(kest::test::PrintRecord(port, context, kRecord, 1, result), 0);
    EXPECT_EQ(result.code, c.code);
    EXPECT_EQ(result.message, c.message);
    EXPECT_EQ(platform.client.LastResult(), c.code);
    EXPECT_EQ(platform.client.Message(), c.message);
  }
  EXPECT_EQ(device.Read(), "");
}

// The two sides report apart: the client keeps the success of its post, while the result takes the
// code and message of the failed connection. The record stays posted, and the single request shows
// that the failure brings no second post.
TEST_F(PrintPorts, APostedRecordWhoseDeviceWriteFailsCarriesTheRoutesCodeAndMessage) {
  platform.LogIn();
  orvane::ParamNetwork port;
  port.address = u"127.0.0.1";
  port.port = kest::test::RefusingLoopbackPort();
  Attach(port);
  platform.http.Enqueue(kest::test::PlatformPrinted());
  PrintRecordResult result;
  EXPECT_EQ(kest::test::PrintRecord(port, context, kRecord, 1, result), 0);
  EXPECT_EQ(result.code, -85);
  EXPECT_EQ(result.message, u"无法连接目标打印机！");
  EXPECT_EQ(platform.client.LastResult(), 0);
  EXPECT_EQ(platform.client.Message(), u"");
  EXPECT_EQ(platform.http.Requests().size(), 1u);
}

// A printer that never answers holds the print call in its wait for up to the 800 ms reply
// timeout, and the lock is tried from this thread within that time. A lock held through the wait
// would block other platform calls just as long.
TEST_F(PrintPorts, ThePlatformLockIsFreeWhileTheDeviceIsWritten) {
  platform.LogIn();
  kest::test::TcpPrinterStandIn printer({PrinterReply::Kind::kSilent, 0, ""});
  orvane::ParamNetwork port;
  port.address = u"127.0.0.1";
  port.port = printer.Port();
  Attach(port);
  platform.http.Enqueue(kest::test::PlatformPrinted());
  PrintRecordResult result;
  // The call works on port and result by reference, so the future is declared after them. A future
  // from std::async waits in its destructor, so a fatal check that leaves the test early still
  // lets the call end before they are destroyed.
  auto printing =
      std::async(std::launch::async, [&] { return kest::test::PrintRecord(port, context, kRecord, 1, result); });
  // The printer has the commands and the route waits for its reply.
  const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  // Polls for the job with a limit of five seconds, so a print call that never reaches the printer
  // fails the test instead of hanging it.
  while (printer.Jobs().empty() && std::chrono::steady_clock::now() < limit)
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  ASSERT_EQ(printer.Jobs().size(), 1u);
  // The call must still be running, or a free lock would prove nothing.
  ASSERT_NE(printing.wait_for(std::chrono::seconds(0)), std::future_status::ready);
  // The post is done and the printer is being waited for: another window's platform call may run.
  ASSERT_EQ(platform.http.Requests().size(), 1u);
  // try_lock does not block if the lock is held. It is released at once, and the outcome is judged
  // only after the print call has ended.
  const bool locked = platform.client.Lock().try_lock();
  if (locked) platform.client.Lock().unlock();
  // get() must come before result is read, as the other thread may write to it until then. With no
  // reply from the printer the call returns 0 and the code is -88.
  EXPECT_EQ(printing.get(), 0);
  EXPECT_TRUE(locked);
  EXPECT_EQ(result.code, -88);
}

// The service gets the copies by themselves: 2 with a count of 3 posts 2, where the device and
// server ports would post 6.
TEST_F(PrintPorts, ServicePortAsksThePlatformForTheServiceWithTheCopiesAlone) {
  platform.LogIn();
  orvane::ParamService port;
  port.serviceId = u"5F0C2D1A-0B1C-4D2E-8F90-A1B2C3D4E5F6";
  port.printerName = u"仓库打印机";
  port.copies = 2;
  port.printDefault = 1;
  port.unique = 1;
  Attach(port);
  platform.http.Enqueue(kest::test::PlatformPrinted("[1]"));
  PrintRecordResult result;
  result.count = -9;
  ASSERT_EQ(kest::test::PrintRecord(port, context, kRecord, 3, result), 1);
  EXPECT_EQ(result.count, -9);  // not stored by this port
  EXPECT_EQ(result.data, "[ 1 ]\n");
  const auto requests = platform.http.Requests();
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].QueryValue("method"), "PrintToService");
  EXPECT_EQ(requests[0].FormPart("FPrintCount"), "2");
  EXPECT_EQ(requests[0].FormPart("FServiceID"), "5F0C2D1A-0B1C-4D2E-8F90-A1B2C3D4E5F6");
  EXPECT_EQ(requests[0].FormPart("FPrinterName"), "仓库打印机");
  EXPECT_EQ(requests[0].FormPart("FPrintDefault"), "1");
  EXPECT_EQ(requests[0].FormPart("FUniqueKey"), "1");
  EXPECT_EQ(requests[0].FormPart("FOwner"), "owner-1");
  EXPECT_EQ(device.Read(), "");

  // A refusal by the platform passes its code and text through unchanged.
  platform.http.Enqueue(ScriptedReply::Json(R"({"ret":3,"msg":"服务离线"})"));
  EXPECT_EQ(kest::test::PrintRecord(port, context, kRecord, 1, result), 0);
  EXPECT_EQ(result.code, 3);
  EXPECT_EQ(result.message, u"服务离线");
}

// The server port multiplies as the device ports do, 3 x 2 = 6, but a successful post is the whole
// job and no device is written.
TEST_F(PrintPorts, ServerPortPrintsByThePostAlone) {
  platform.LogIn();
  orvane::ParamServer port;
  port.copies = 3;
  Attach(port);
  platform.http.Enqueue(kest::test::PlatformPrinted());
  PrintRecordResult result;
  EXPECT_EQ(kest::test::PrintRecord(port, context, kRecord, 2, result), 1);
  EXPECT_EQ(result.code, 0);
  EXPECT_EQ(platform.http.Requests()[0].FormPart("FPrintCount"), "6");
  EXPECT_EQ(device.Read(std::chrono::milliseconds(50)), "");
}

// The port is deliberately not attached, so it falls back to the shared client of the process.
TEST_F(PrintPorts, PortsUseTheProcessClientUnlessGivenAnother) {
  orvane::ParamServer port;  // nobody has logged the process client in
  PrintRecordResult result;
  EXPECT_EQ(kest::test::PrintRecord(port, context, kRecord, 1, result), 0);
  EXPECT_EQ(result.code, -1);
  EXPECT_EQ(result.message, u"打印失败：请先登录！");
  // The client is shared by the whole process, so its message is read under its lock.
  std::lock_guard<std::mutex> guard(orvane::DataService::Instance()->Lock());
  EXPECT_EQ(orvane::DataService::Instance()->Message(), u"打印失败：请先登录！");
}

// Having no client and having one that throws both end as a failed record with a message of its
// own; the exception does not leave PrintRecord.
TEST_F(PrintPorts, WithoutAPlatformClientOrWhenItThrowsNothingIsPrinted) {
  orvane::ParamServer none;
  none.platformClient = [] { return static_cast<orvane::DataService*>(nullptr); };
  orvane::ParamService throwing;
  // The return type has to be written out, since a lambda that only throws would deduce void.
  throwing.platformClient = []() -> orvane::DataService* { throw std::runtime_error("gone"); };
  PrintRecordResult result;
  result.code = 12;
  EXPECT_EQ(kest::test::PrintRecord(none, context, kRecord, 1, result), 0);
  EXPECT_EQ(result.message, u"数据接口实例创建失败！");
  EXPECT_EQ(kest::test::PrintRecord(throwing, context, kRecord, 1, result), 0);
  EXPECT_EQ(result.message, u"网络异常！");
  // Both failures are told by message alone, so the caller's code is still the 12 set before.
  EXPECT_EQ(result.code, 12);
}

// A job brings its own context and label fields, and those must reach the post in place of the
// values the attached ports send elsewhere, such as L-9 for L-7.
TEST_F(PrintPorts, TheJobPrintsThroughItsPortAndOwnsIt) {
  platform.LogIn();
  auto port = std::make_unique<orvane::ParamLPT>();
  port->portName = u"LPT1";
  // Attached before the move below, after which this pointer is empty and the job owns the port.
  Attach(*port);
  // A pause of 0 becomes 10 ms, while a given pause such as the 250 below is kept.
  orvane::PrintThreadParams job(std::move(port), nullptr, 0);
  EXPECT_EQ(job.pauseMs, 10);
  LoadBoxLabel(job.context);
  job.labelId = u"L-9";
  job.primaryKey = u"code";
  job.flowDataSources = "{\"F\":1}";
  platform.http.Enqueue(kest::test::PlatformPrinted());
  PrintRecordResult result;
  EXPECT_EQ(job.OpenPort(), 1);
  EXPECT_EQ(job.PrintRecord(kRecord.data(), static_cast<int32_t>(kRecord.size()), 1, result), 1);
  EXPECT_EQ(job.ClosePort(), 1);
  const auto requests = platform.http.Requests();
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].FormPart("FLabelID"), "L-9");
  EXPECT_EQ(requests[0].FormPart("FPrimaryKey"), "code");
  EXPECT_EQ(requests[0].FormPart("FFlowDataSource"), "{\"F\":1}");
  EXPECT_NE(device.Read().find(Quantity(1)), std::string::npos);

  // A job without a port is allowed: opening, printing and closing each return 0 rather than use
  // the null pointer.
  orvane::PrintThreadParams empty(nullptr, nullptr, 250);
  EXPECT_EQ(empty.pauseMs, 250);
  EXPECT_EQ(empty.PrintRecord(kRecord.data(), static_cast<int32_t>(kRecord.size()), 1, result), 0);
  EXPECT_EQ(empty.OpenPort(), 0);
  EXPECT_EQ(empty.ClosePort(), 0);
}

}  // namespace
