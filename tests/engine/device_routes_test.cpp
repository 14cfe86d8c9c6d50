// Command bytes to serial, parallel and USB printer devices, with pseudo-terminals as devices.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <termios.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "engine/context/lfx_context.h"
#include "engine/route/route_settings.h"
#include "tests/engine/print_test_helpers.h"
#include "tests/engine/route_settings_scope.h"
#include "tests/support/pseudo_terminal.h"
#include "tests/support/temp_dir.h"

namespace {

using kest::test::PseudoTerminal;
using kest::test::RouteSettingsScope;

// Bytes a terminal would change on the way: line feeds, carriage returns, NUL and high bytes.
const std::string kCommands("^XA\n^FO1,2\r\n\x00\xFF\x7F^XZ\n", 20);

// The second key is in small letters while callers ask for "LPT1", and the serial tests ask for
// "com1" under the key "COM1": port names are matched without regard to case. The short time-out
// keeps the stalled-device tests quick.
orvane::RouteSettings MapPorts(const std::string& com1, const std::string& lpt1) {
  orvane::RouteSettings settings;
  settings.devicePaths = {{u"COM1", com1}, {u"lpt1", lpt1}};
  settings.deviceWriteTimeoutMs = 300;
  return settings;
}

// The size is passed separately because the commands contain a zero byte, which would end a C
// string early.
int32_t WriteCom(orvane::LFXContext& context, const std::string& bytes, int32_t baud, uint8_t byteSize,
                 uint8_t parity, uint8_t stopBits, const std::u16string& port = u"com1") {
  return context.WriteCom(bytes.data(), static_cast<int32_t>(bytes.size()), port, baud, byteSize, parity, stopBits);
}

// The parallel and USB routes print a loaded template, whereas the serial route is handed finished
// bytes.
void LoadBoxLabel(orvane::LFXContext& context) {
  kest::test::LfxTemplate t;
  t.Language("ZPL").Add(kest::test::FilledBox(2, 3, 40, 20));
  kest::test::LoadTemplate(context, t);
}

TEST(WriteCom, SettingsAreSetAndTheBytesArriveUnchanged) {
  struct Case {
    int32_t baud;
    uint8_t byteSize, parity, stopBits;
    speed_t speed;
    tcflag_t parityFlags, stopFlag;
  };
  // Parity counts 0 none, 1 odd, 2 even, 3 mark and 4 space. Mark and space use CMSPAR, and PARODD
  // tells them apart. Stop bits are coded too: 0 means one and 2 means two.
  const Case cases[] = {
      {9600, 8, 0, 0, B9600, 0, 0},
      {1200, 7, 1, 2, B1200, PARODD, CSTOPB},
      {38400, 8, 2, 0, B38400, 0, 0},
      {4800, 6, 3, 0, B4800, PARODD | CMSPAR, 0},
      {19200, 5, 4, 2, B19200, CMSPAR, CSTOPB},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.baud);
    PseudoTerminal device(false);  // terminal defaults: the route must turn output translation off
    ASSERT_TRUE(device.ok());
    RouteSettingsScope scope(MapPorts(device.path(), ""));
    orvane::LFXContext context;
    EXPECT_EQ(WriteCom(context, kCommands, c.baud, c.byteSize, c.parity, c.stopBits), 0);
    EXPECT_EQ(context.message, u"打印成功！");
    // All 20 bytes must come back, including the zero byte in the middle.
    EXPECT_EQ(device.Read(), kCommands);
    termios t{};
    // The line settings are read through the test's own descriptor, as the route hands none back.
    ASSERT_EQ(tcgetattr(device.slave(), &t), 0);
    EXPECT_EQ(cfgetospeed(&t), c.speed);
    // A pseudo-terminal keeps eight data bits and no parity enable: the other bits show.
    EXPECT_EQ(t.c_cflag & (PARODD | CMSPAR), c.parityFlags & (PARODD | CMSPAR));
    EXPECT_EQ(t.c_cflag & CSTOPB, c.stopFlag);
    // With output processing on, the terminal would turn a line feed into carriage return and line
    // feed and so change binary data.
    EXPECT_EQ(t.c_oflag & OPOST, 0u);
  }
}

// Termios has no constant for 14400, so the speed can't be compared the way the table above does
// it. The exact number is read back instead.
TEST(WriteCom, Baud14400IsSetExactly) {
  PseudoTerminal device;
  ASSERT_TRUE(device.ok());
  RouteSettingsScope scope(MapPorts(device.path(), ""));
  orvane::LFXContext context;
  EXPECT_EQ(WriteCom(context, kCommands, 14400, 8, 0, 0), 0);
  EXPECT_EQ(kest::test::ExactOutputBaudRate(device.slave()), 14400);
  EXPECT_EQ(device.Read(), kCommands);
}

TEST(WriteCom, RefusedSettingsWriteNothingAndLeaveTheLineAsItWas) {
  struct Case {
    const char* what;
    int32_t baud;
    uint8_t byteSize, parity, stopBits;
    int32_t status;
    const char16_t* message;
  };
  // A bad rate gives -73, and any of the other settings in this table gives -74. The value 1 for
  // stop bits means one and a half, which is why it is refused although it looks like the ordinary
  // single stop bit.
  const Case cases[] = {
      {"57600 is not offered", 57600, 8, 0, 0, -73, u"打印失败：波特率无效！"},
      {"no rate", 0, 8, 0, 0, -73, u"打印失败：波特率无效！"},
      {"one and a half stop bits", 9600, 8, 0, 1, -74, u"打印失败：串口参数无效！"},
      {"three stop bits", 9600, 8, 0, 3, -74, u"打印失败：串口参数无效！"},
      {"nine data bits", 9600, 9, 0, 0, -74, u"打印失败：串口参数无效！"},
      {"parity 5", 9600, 8, 5, 0, -74, u"打印失败：串口参数无效！"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PseudoTerminal device;
    ASSERT_TRUE(device.ok());
    termios before{};
    // The settings are saved first, so the test can show that a refused call leaves no
    // half-applied change on the line.
    ASSERT_EQ(tcgetattr(device.slave(), &before), 0);
    RouteSettingsScope scope(MapPorts(device.path(), ""));
    orvane::LFXContext context;
    EXPECT_EQ(WriteCom(context, kCommands, c.baud, c.byteSize, c.parity, c.stopBits), c.status);
    EXPECT_EQ(context.status, c.status);
    EXPECT_EQ(context.message, c.message);
    // A short wait is enough here: nothing should arrive, and each case has to sit it out.
    EXPECT_EQ(device.Read(std::chrono::milliseconds(50)), "");
    termios after{};
    ASSERT_EQ(tcgetattr(device.slave(), &after), 0);
    EXPECT_EQ(after.c_cflag, before.c_cflag);
    EXPECT_EQ(cfgetospeed(&after), cfgetospeed(&before));
  }
}

TEST(WriteCom, PortsThatCannotBeOpenedOrWritten) {
  kest::test::TempDir dir;
  const std::string file = dir.Write("not-a-device", "kept");
  // COM1 leads to a path that doesn't exist and COM7 to an ordinary file, while PRN and the empty
  // name lead nowhere. All four give the same code. The missing path must not be created and the
  // file must keep its content.
  orvane::RouteSettings settings = MapPorts(dir.File("missing"), "");
  settings.devicePaths[u"COM7"] = file;
  settings.devicePaths[u"COM9"] = "/dev/null";  // a device without serial settings
  RouteSettingsScope scope(settings);
  orvane::LFXContext context;
  for (const std::u16string port : {u"COM1", u"COM7", u"PRN", u""}) {
    EXPECT_EQ(WriteCom(context, kCommands, 9600, 8, 0, 0, port), -72);
    EXPECT_EQ(context.message, u"打印失败：无法打开COM端口！");
  }
  EXPECT_FALSE(std::filesystem::exists(dir.File("missing")));
  EXPECT_EQ(dir.Read("not-a-device"), "kept");
  // No serial settings to read: written as it is set, the rate not checked.
  EXPECT_EQ(WriteCom(context, kCommands, 57600, 8, 0, 1, u"COM9"), 0);
}

TEST(WriteCom, ADeviceThatTakesNothingFailsAfterTheWriteTimeOut) {
  PseudoTerminal device;  // nobody reads the master: the line's buffer fills up
  ASSERT_TRUE(device.ok());
  RouteSettingsScope scope(MapPorts(device.path(), ""));
  orvane::LFXContext context;
  // Four MiB is far more than a terminal buffers, so the write is bound to stall part of the way.
  const std::string large(4 << 20, 'x');
  const auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(WriteCom(context, large, 9600, 8, 0, 0), -75);
  // The time-out is 300 ms. The wide limit only has to catch a route that waits for ever, without
  // failing on a slow machine.
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
  EXPECT_TRUE(context.writeTimedOut);
}

// Ports count from 1 and devices from 0, so COM12 is ttyS11 and LPT3 is lp2.
TEST(WriteCom, DefaultPortNamesMapToTheUsualDevices) {
  const orvane::RouteSettings defaults;
  EXPECT_EQ(orvane::DevicePathOfPort(defaults, u"COM1"), "/dev/ttyS0");
  EXPECT_EQ(orvane::DevicePathOfPort(defaults, u"com12"), "/dev/ttyS11");
  EXPECT_EQ(orvane::DevicePathOfPort(defaults, u"LPT3"), "/dev/lp2");
  // The number must be in range, with no leading zero and nothing before or after the name. That
  // keeps a name such as "../COM1" from becoming part of a path.
  for (const std::u16string name : {u"COM0", u"COM01", u"COM257", u"LPT4", u"COM", u"COM1 ", u"../COM1"})
    EXPECT_EQ(orvane::DevicePathOfPort(defaults, name), "") << std::string(name.begin(), name.end());
}

TEST(WriteLpt, TheSheetsCommandsArriveAtTheDevice) {
  PseudoTerminal device;
  ASSERT_TRUE(device.ok());
  RouteSettingsScope scope(MapPorts("", device.path()));
  orvane::LFXContext context;
  LoadBoxLabel(context);
  std::string expected;
  // Command printing provides the expected bytes, so the test checks the transport and not the
  // language. It takes the copies before the data, while WriteLpt takes them after the data and
  // its size.
  ASSERT_EQ(context.PrintCommands(0, 2, "{}", 2, expected), 0);
  EXPECT_EQ(context.WriteLpt(0, "{}", 2, 2, u"LPT1"), 0);
  EXPECT_EQ(context.message, u"打印成功！");
  EXPECT_EQ(device.Read(), expected);
}

TEST(WriteLpt, FailuresOfCommandPrintingAndOfTheDevice) {
  kest::test::TempDir dir;
  RouteSettingsScope scope(MapPorts("", dir.File("lp0")));
  orvane::LFXContext context;
  LoadBoxLabel(context);
  // The mapped device doesn't exist, yet this call and the next report errors of their own: the
  // commands are made before the port is opened.
  EXPECT_EQ(context.WriteLpt(0, "{}", 2, 0, u"LPT1"), -1);  // copies 0: no device opened
  EXPECT_EQ(context.message, u"打印份数不正确");
  EXPECT_EQ(context.WriteLpt(0, "{", 1, 1, u"LPT1"), -3);
  EXPECT_EQ(context.WriteLpt(0, "{}", 2, 1, u"LPT1"), -72);
  EXPECT_EQ(context.message, u"打印失败：无法打开LPT端口！");
  EXPECT_FALSE(std::filesystem::exists(dir.File("lp0")));
}

// This route takes the device path itself and not a port name, so no settings are needed.
TEST(WriteUsb, TheSheetsCommandsArriveAtTheDevice) {
  PseudoTerminal device;
  ASSERT_TRUE(device.ok());
  orvane::LFXContext context;
  LoadBoxLabel(context);
  std::string expected;
  ASSERT_EQ(context.PrintCommands(0, 1, nullptr, 0, expected), 0);
  const std::u16string path(device.path().begin(), device.path().end());
  // No data and a size of 0 are accepted, and give the same commands as the direct call above.
  EXPECT_EQ(context.WriteUsb(0, nullptr, 0, 1, path), 0);
  EXPECT_EQ(context.message, u"打印成功！");
  EXPECT_EQ(device.Read(), expected);
}

TEST(WriteUsb, OnlyAnExistingDeviceIsOpenedAndNoFileIsCreated) {
  kest::test::TempDir dir;
  const std::string file = dir.Write("lp0", "kept");
  orvane::LFXContext context;
  LoadBoxLabel(context);
  // A missing path, an ordinary file, a folder and an empty path all count as a port that can't be
  // opened. None of them is written to or created.
  for (const std::string& path : {dir.File("missing-lp"), file, dir.path(), std::string()}) {
    SCOPED_TRACE(path);
    EXPECT_EQ(context.WriteUsb(0, "{}", 2, 1, std::u16string(path.begin(), path.end())), -92);
    EXPECT_EQ(context.status, -92);
    EXPECT_EQ(context.message, u"打印失败：无法打开USB端口！");
  }
  EXPECT_FALSE(std::filesystem::exists(dir.File("missing-lp")));
  EXPECT_EQ(dir.Read("lp0"), "kept");
}

TEST(DeviceRoutes, APrinterThatStoppedReadingTimesOutOnTheParallelAndUsbRoutes) {
  PseudoTerminal device;
  ASSERT_TRUE(device.ok());
  // The buffer is filled beforehand because a small label would otherwise fit into it and the
  // write would succeed.
  ASSERT_TRUE(device.Fill());
  RouteSettingsScope scope(MapPorts("", device.path()));
  orvane::LFXContext context;
  LoadBoxLabel(context);
  const std::u16string path(device.path().begin(), device.path().end());
  EXPECT_EQ(context.WriteLpt(0, "{}", 2, 1, u"LPT1"), -73);
  EXPECT_TRUE(context.writeTimedOut);
  // Zero copies fail before the device is opened, which makes this a cheap way to see that the
  // flag of the previous route has been reset.
  EXPECT_EQ(context.WriteUsb(0, "{}", 2, 0, path), -1);  // a new route starts without the flag
  EXPECT_FALSE(context.writeTimedOut);
  EXPECT_EQ(context.WriteUsb(0, "{}", 2, 1, path), -93);
  EXPECT_TRUE(context.writeTimedOut);
}

// /dev/full takes no byte. One test uses it, so that no other test holds it at the same time.
TEST(DeviceRoutes, AWriteTheDeviceRefusesFailsOnEveryRoute) {
  // This device opens normally and refuses each write at once, so the failure comes from the write
  // and not from the opening. It has no serial settings, so WriteCom gets as far as writing.
  orvane::RouteSettings settings = MapPorts("/dev/full", "/dev/full");
  RouteSettingsScope scope(settings);
  orvane::LFXContext context;
  LoadBoxLabel(context);
  EXPECT_EQ(WriteCom(context, kCommands, 9600, 8, 0, 0), -75);
  EXPECT_EQ(context.message, u"打印失败：写入数据到COM端口失败！");
  EXPECT_EQ(context.WriteLpt(0, "{}", 2, 1, u"LPT1"), -73);
  EXPECT_EQ(context.message, u"打印失败：写入数据到LPT端口失败！");
  EXPECT_EQ(context.WriteUsb(0, "{}", 2, 1, u"/dev/full"), -93);
  EXPECT_EQ(context.message, u"打印失败：写入数据到USB端口失败！");
  EXPECT_FALSE(context.writeTimedOut);  // refused, not stalled
  // The code for zero copies comes back instead of the write error, so the commands are checked
  // before anything is sent.
  EXPECT_EQ(context.WriteUsb(0, "{}", 2, 0, u"/dev/full"), -1);  // command printing first
}

}  // namespace
