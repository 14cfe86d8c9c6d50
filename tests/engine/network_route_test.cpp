// Command bytes to a network printer over TCP and the printer's reply as status and message.

#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "engine/context/lfx_context.h"
#include "engine/route/route_settings.h"
#include "tests/engine/route_settings_scope.h"
#include "tests/support/http_stand_in.h"
#include "tests/support/tcp_printer_stand_in.h"

namespace {

using kest::test::PrinterReply;
using kest::test::TcpPrinterStandIn;
using Kind = PrinterReply::Kind;

// The explicit length keeps the bytes after the embedded zero, where a plain C string would end
// after ^XA. The 19 include the literal's own terminating zero as the last byte, and the header
// check below expects the same 19.
const std::string kCommands("^XA\x00\xFF\r\n^FO10,10^XZ", 19);

// Passes the size along with the pointer, so zero and 0xFF bytes count as data. The default
// address is the loopback one.
int32_t Send(orvane::LFXContext& context, const std::string& bytes, int port, const std::u16string& address = u"127.0.0.1") {
  return context.WriteNetwork(bytes.data(), static_cast<int32_t>(bytes.size()), address, port);
}

TEST(WriteNetwork, HeaderAndCommandsArriveAndTheReplyBecomesStatusAndMessage) {
  struct Case {
    const char* what;
    PrinterReply reply;
    int32_t status;
    std::u16string message;
  };
  const std::string hundred(100, 'z');
  const Case cases[] = {
      {"whole reply", {Kind::kWhole, 0, "OK"}, 0, u"OK"},
      {"reply split by TCP", {Kind::kPieces, 7, "打印完成"}, 7, u"打印完成"},
      {"negative code", {Kind::kWhole, -3, "缺纸"}, -3, u"缺纸"},
      {"code 0, empty text", {Kind::kWhole, 0, ""}, 0, u""},
      {"text filling the field", {Kind::kWhole, 1, hundred}, 1, std::u16string(100, u'z')},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TcpPrinterStandIn printer(c.reply);
    orvane::LFXContext context;
    // A message set beforehand shows that the reply with empty text clears it instead of leaving
    // the old one.
    context.message = u"before";
    // The code comes back both as the return value and in the context; -3 has to survive as a
    // signed number.
    EXPECT_EQ(Send(context, kCommands, printer.Port()), c.status);
    EXPECT_EQ(context.status, c.status);
    EXPECT_EQ(context.message, c.message);
    // The job must be recorded before Jobs is read.
    ASSERT_TRUE(printer.WaitForJobs(1));
    const auto jobs = printer.Jobs();
    ASSERT_EQ(jobs.size(), 1u);
    ASSERT_TRUE(jobs[0].complete);
    EXPECT_EQ(jobs[0].header[0], '\x1B');
    // From byte 2 on, the last four of these six bytes are the data length, low byte first: 13 00
    // 00 00 is 0x13 = 19, the size of kCommands.
    EXPECT_EQ(jobs[0].header.substr(2), std::string("\x10\x27\x13\x00\x00\x00", 6));
    EXPECT_EQ(jobs[0].commands, kCommands);
  }
}

TEST(WriteNetwork, EmptyDataSendsTheHeaderAloneAndAwaitsTheReply) {
  TcpPrinterStandIn printer({Kind::kWhole, 2, "empty"});
  orvane::LFXContext context;
  EXPECT_EQ(context.WriteNetwork(nullptr, 0, u"127.0.0.1", printer.Port()), 2);
  EXPECT_EQ(context.message, u"empty");
  ASSERT_TRUE(printer.WaitForJobs(1));
  // The same length field is zero here, and the null pointer goes with a length of 0.
  EXPECT_EQ(printer.Jobs()[0].header.substr(2), std::string("\x10\x27\x00\x00\x00\x00", 6));
  EXPECT_TRUE(printer.Jobs()[0].commands.empty());
}

TEST(WriteNetwork, NoWholeReplyIsAFailure) {
  orvane::RouteSettings settings;
  // The silent printer is given up after 300 ms, well inside the 5 second bound checked below.
  settings.networkReplyTimeoutMs = 300;
  kest::test::RouteSettingsScope scope(settings);
  for (const Kind kind : {Kind::kClose, Kind::kShort, Kind::kSilent}) {
    SCOPED_TRACE(static_cast<int>(kind));
    TcpPrinterStandIn printer({kind, 0, "never read"});
    orvane::LFXContext context;
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(Send(context, kCommands, printer.Port()), -88);
    EXPECT_EQ(context.status, -88);
    EXPECT_EQ(context.message, u"获取打印结果异常！");
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
    // The commands did arrive in full, so -88 tells only that the result is unknown, not that the
    // printer received nothing.
    ASSERT_TRUE(printer.WaitForJobs(1));
    EXPECT_EQ(printer.Jobs()[0].commands, kCommands);
  }
}

TEST(WriteNetwork, AddressesThatAreNoIpv4AddressFailBeforeAnyConnection) {
  TcpPrinterStandIn printer({Kind::kWhole, 0, "OK"});
  const std::u16string addresses[] = {u"localhost", u"127.0.0.1:9100", u"127.1", u"", u"::1",
                                      std::u16string(120, u'1')};
  for (const std::u16string& address : addresses) {
    orvane::LFXContext context;
    EXPECT_EQ(Send(context, kCommands, printer.Port(), address), -84);
    EXPECT_EQ(context.message, u"IP地址格式不正确！");
  }
  orvane::LFXContext context;
  // A port above 65535 is refused with the address code; cut to 16 bits, 70000 would become 4464.
  EXPECT_EQ(Send(context, kCommands, 70000), -84);
  EXPECT_FALSE(printer.WaitForJobs(1, std::chrono::milliseconds(200)));
}

TEST(WriteNetwork, UnreachablePrinterAndAPrinterThatGoesAway) {
  orvane::LFXContext context;
  EXPECT_EQ(Send(context, kCommands, kest::test::RefusingLoopbackPort()), -85);
  EXPECT_EQ(context.message, u"无法连接目标打印机！");

  // The printer closes after the header: the large data cannot all go out, and the process
  // lives on to report it.
  kest::test::LoopbackListener closing([](int fd, const std::atomic<bool>& stop) {
    std::string header;
    kest::test::ReadExact(fd, 8, header, stop);
  });
  // 32 MiB is meant to exceed what the socket buffers take in, so the send meets the closed
  // connection and gives -87, not the reply error -88.
  const std::string large(32 << 20, 'x');
  EXPECT_EQ(Send(context, large, closing.Port()), -87);
  EXPECT_EQ(context.message, u"打印数据传输失败！");
}

}  // namespace
