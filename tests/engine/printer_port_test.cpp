// The installed-printer port through a private print server whose raw queue delivers to a loopback
// listener.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/context/lfx_context.h"
#include "engine/ports/printer_port.h"
#include "tests/engine/port_platform.h"
#include "tests/engine/print_test_helpers.h"
#include "tests/support/job_catcher.h"
#include "tests/support/print_server_env.h"
#include "tests/support/private_print_server.h"

namespace {

// Two records pass through one port: the first post is accepted and its labels reach the listener,
// the second is refused and must leave no job behind.
TEST(PrinterPort, RawModePrintsCopiesTimesCountAfterThePost) {
  if (!kest::test::PrivatePrintServer::Installed()) GTEST_SKIP() << kest::test::PrivatePrintServer::kNotInstalled;
  kest::test::JobCatcher catcher;
  kest::test::PrivatePrintServer server;
  server.AddRawQueue("KestPortQueue", catcher.DeviceUri());
  std::string whyNot;
  ASSERT_TRUE(server.Start(whyNot)) << whyNot;

  kest::test::PortPlatform platform;
  platform.LogIn();
  orvane::ParamPrinter port;
  port.printerName = u"KestPortQueue";
  port.langSet = 1;
  port.copies = 2;
  platform.Attach(port);
  orvane::LFXContext context;
  kest::test::LfxTemplate t;
  t.Language("ZPL").Add(kest::test::FilledBox(2, 3, 40, 20));
  kest::test::LoadTemplate(context, t);

  // Replies are used in the order they are queued. The first call gets the accepting one and
  // returns 1; the second gets ret 4, which comes back in refused.code with a return of 0.
  platform.http.Enqueue(kest::test::PlatformPrinted());
  platform.http.Enqueue(kest::test::ScriptedReply::Json(R"({"ret":4,"msg":"no"})"));
  orvane::PrintRecordResult printed, refused;
  // Both start at -1, a value neither check expects, so a call that never ran cannot pass.
  int32_t first = -1, second = -1;
  kest::test::RunWithPrintServer(server.address(), [&] {
    first = kest::test::PrintRecord(port, context, "{}", 2, printed);
    second = kest::test::PrintRecord(port, context, "{}", 1, refused);
  });
  EXPECT_EQ(first, 1) << printed.code;
  EXPECT_EQ(second, 0);
  EXPECT_EQ(refused.code, 4);
  ASSERT_TRUE(catcher.WaitForJobs(1));
  // Two copies on the port times a count of 2 make 4. The number goes into the ZPL quantity
  // command, so one job carries all four labels, and the post reports the same 4 as FPrintCount.
  EXPECT_NE(catcher.Jobs()[0].find("^PQ4,0,1,Y^XZ"), std::string::npos);
  EXPECT_FALSE(catcher.WaitForJobs(2, std::chrono::milliseconds(1500)));  // the refused record printed nothing
  EXPECT_EQ(platform.http.Requests()[0].FormPart("FPrintCount"), "4");
}

}  // namespace
