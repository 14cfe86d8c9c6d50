/*
 * Starts the service from an ini file and checks what became of its sections. Each enabled section
 * of a known type turns into a port object in runtime->ports, found by section name, and into an
 * entry of the registration text. The ports are read back with dynamic_cast, which gives null for
 * the wrong class and so checks the type as well. A second group of checks reads the log for
 * settings that are accepted at start-up but will make prints fail. The RFID ports are also called
 * directly, without a service.
 */
#include "service/ports/port_sections.h"

#include <gtest/gtest.h>
#include <json/value.h>

#include "common/json/json_bytes.h"
#include "engine/context/lfx_context.h"
#include "service/startup/print_service.h"
#include "tests/service/service_test_support.h"

namespace kest::service {
namespace {

// Types appear in mixed case, such as lpt, Com and baobi, and are accepted. Four sections must not
// become ports: Gone Printer, which is not installed, LPT2 with Enable=2, LPT3 without Enable, and
// NET1 with an unknown type. LPT1 comes twice with different types.
constexpr char kSampleIni[] =
    "[Server]\nServiceName=Front desk\nIPAddr=127.0.0.1\nAppSecret=x\n"
    "[LPT1]\nEnable=1\nType=lpt\nName=Shelf printer\n"
    "[COM2]\nEnable=1\nType=Com\nName=Scale\nRate=19200\nByteSize=7\nParity=2\nStopBits=2\n"
    "[COM3]\nEnable=1\nType=COM\n"
    "[USB20260101]\nEnable=1\nType=USB\nName=Desk USB\nPath=/dev/usb/lp0\n"
    "[Office Printer]\nEnable=1\nType=LOCAL\nName=Office\nLangSet=1\nAutoAdaptive=1\nSingleColor=1\nInitParams=0\n"
    "DpiConvert=1\nDpiValue=300\nRotate=90\n"
    "[Plain Printer]\nEnable=1\nType=LOCAL\nDpiValue=300\n"
    "[Gone Printer]\nEnable=1\nType=LOCAL\n"
    "[RFID1]\nEnable=1\nType=DASCOM\nName=Tags\nDevice=DS-1\nKey=FFFF\nMode=7\nKeyType=3\n"
    "[BAOBI1]\nEnable=1\nType=baobi\nName=Chips\nPrinter=Chip Printer\nPaper=A6\nChipClass=2\n"
    "[LPT2]\nEnable=2\nType=LPT\n"
    "[LPT3]\nType=LPT\n"
    "[NET1]\nEnable=1\nType=TCP\n"
    "[LPT1]\nEnable=1\nType=USB\nPath=/dev/other\n";

// A constructor cannot use ASSERT, so each test checks runtime for null before using it. The
// directory is declared first and so is destroyed last, after the fixture has let go of the
// runtime whose files lie in it.
struct SampleFixture : testing::Test {
  SampleFixture() {
    service_test::WriteIni(dir, kSampleIni);
    // The names in the list stand for the installed printers; a LOCAL section gets a port only if
    // its name is among them.
    runtime = StartPrintService(service_test::EnvironmentIn(dir, {u"Office Printer", u"Plain Printer"}));
  }
  kest::test::TempDir dir;
  std::shared_ptr<ServiceRuntime> runtime;
};

TEST_F(SampleFixture, EveryKnownEnabledSectionBecomesAPortWithItsSettings) {
  ASSERT_NE(runtime, nullptr);
  const CPrintParamsMap& ports = runtime->ports;
  // Of the 13 sections after [Server], four are not accepted and the second LPT1 adds no port: 13
  // - 4 - 1 = 8.
  EXPECT_EQ(ports.size(), 8u);

  auto* lpt = dynamic_cast<CParamLPT*>(ports.FindPortParams("LPT1"));  // the first LPT1 section wins
  ASSERT_NE(lpt, nullptr);
  EXPECT_EQ(lpt->kind, kServicePortLpt);
  EXPECT_EQ(lpt->name, u"LPT1");
  EXPECT_EQ(lpt->initParams, 1);
  // Section names are matched with their case, unlike the type values.
  EXPECT_EQ(ports.FindPortParams("lpt1"), nullptr);

  auto* com = dynamic_cast<CParamCOM*>(ports.FindPortParams("COM2"));
  ASSERT_NE(com, nullptr);
  EXPECT_EQ(com->name, u"COM2");
  EXPECT_EQ(com->baudRate, 19200);
  EXPECT_EQ(com->byteSize, 7);
  EXPECT_EQ(com->parity, 2);
  EXPECT_EQ(com->stopBits, 2);
  auto* comDefaults = dynamic_cast<CParamCOM*>(ports.FindPortParams("COM3"));
  ASSERT_NE(comDefaults, nullptr);
  // COM3 sets nothing but its type, so these are the defaults: 9600 baud, 8 data bits, no parity,
  // and 0 for stop bits.
  EXPECT_EQ(comDefaults->baudRate, 9600);
  EXPECT_EQ(comDefaults->byteSize, 8);
  EXPECT_EQ(comDefaults->parity, 0);
  EXPECT_EQ(comDefaults->stopBits, 0);

  auto* usb = dynamic_cast<CParamUSB*>(ports.FindPortParams("USB20260101"));
  ASSERT_NE(usb, nullptr);
  EXPECT_EQ(usb->kind, kServicePortUsb);
  // The name of a USB port is its device path, not the section's name or its Name setting, which
  // goes only into the registration.
  EXPECT_EQ(usb->name, u"/dev/usb/lp0");

  auto* office = dynamic_cast<CParamPrinter*>(ports.FindPortParams("Office Printer"));
  ASSERT_NE(office, nullptr);
  EXPECT_EQ(office->kind, kServicePortPrinter);
  EXPECT_EQ(office->name, u"Office Printer");
  EXPECT_EQ(office->langSet, 1);
  EXPECT_EQ(office->autoAdaptive, 1);
  EXPECT_EQ(office->singleColor, 1);
  EXPECT_EQ(office->initParams, 0);
  EXPECT_EQ(office->dpi, 300);
  EXPECT_EQ(office->rotate, 90);
  auto* plain = dynamic_cast<CParamPrinter*>(ports.FindPortParams("Plain Printer"));
  ASSERT_NE(plain, nullptr);
  EXPECT_EQ(plain->dpi, 0);  // DpiValue counts only with DpiConvert
  EXPECT_EQ(plain->initParams, 1);
  EXPECT_EQ(plain->langSet, 0);
  EXPECT_EQ(ports.FindPortParams("Gone Printer"), nullptr);

  auto* dascom = dynamic_cast<CParamDascom*>(ports.FindPortParams("RFID1"));
  ASSERT_NE(dascom, nullptr);
  EXPECT_EQ(dascom->name, u"DS-1");
  EXPECT_EQ(dascom->key, u"FFFF");
  EXPECT_EQ(dascom->cpu, 25);
  // Mode=7 and KeyType=3 are not passed on as they are: both end as 1. The cpu value of 25 applies
  // because the section sets none.
  EXPECT_EQ(dascom->mode, 1);
  EXPECT_EQ(dascom->keyType, 1);

  auto* baobi = dynamic_cast<CParamBaoBi*>(ports.FindPortParams("BAOBI1"));
  ASSERT_NE(baobi, nullptr);
  EXPECT_EQ(baobi->name, u"Chip Printer");
  EXPECT_EQ(baobi->paperName, u"A6");
  EXPECT_EQ(baobi->chipClass, 2);
  // The section gives no channel, so this is the default.
  EXPECT_EQ(baobi->upChannel, 1);

  for (const char* absent : {"LPT2", "LPT3", "NET1"}) EXPECT_EQ(ports.FindPortParams(absent), nullptr) << absent;
}

TEST_F(SampleFixture, TheRegistrationListsTheAcceptedSectionsInFileOrder) {
  ASSERT_NE(runtime, nullptr);
  Json::Value message;
  ASSERT_TRUE(orvane::ParseJsonBytes(runtime->registrationText.data(), runtime->registrationText.size(), message));
  EXPECT_EQ(message["type"].asInt(), 200);
  EXPECT_EQ(message["name"].asString(), "Front desk");
  EXPECT_EQ(message["ipaddr"].asString(), "0.0.0.0");
  EXPECT_EQ(message["id"].asString().size(), 36u);
  const Json::Value& printers = message["printers"];
  // Nine entries for eight ports: the second LPT1 is listed too, but with the type and description
  // of the first, although its own lines say USB. The RFID sections have an empty type here, which
  // stands for a missing member.
  const std::vector<std::vector<std::string>> expected = {
      {"LPT", "LPT1", "Shelf printer"}, {"COM", "COM2", "Scale"},           {"COM", "COM3", ""},
      {"USB", "USB20260101", "Desk USB"}, {"LOCAL", "Office Printer", "Office"}, {"LOCAL", "Plain Printer", ""},
      {"", "RFID1", "Tags"},            {"", "BAOBI1", "Chips"},           {"LPT", "LPT1", "Shelf printer"},
  };
  ASSERT_EQ(printers.size(), expected.size());
  for (Json::ArrayIndex i = 0; i < printers.size(); ++i) {
    // The member must be absent, not just empty. On the const reference the next line reads a
    // missing type as null, whose text is "", without adding it.
    EXPECT_EQ(printers[i].isMember("type"), !expected[i][0].empty()) << i;
    EXPECT_EQ(printers[i]["type"].asString(), expected[i][0]) << i;
    EXPECT_EQ(printers[i]["name"].asString(), expected[i][1]) << i;
    EXPECT_EQ(printers[i]["desc"].asString(), expected[i][2]) << i;
  }
}

TEST(PortWarningsTest, SettingsTheRouteCannotTakeAreLoggedAtStartUp) {
  kest::test::TempDir dir;
  service_test::WriteIni(dir,
                         "[Server]\nServiceName=A\nIPAddr=127.0.0.1\nAppSecret=x\n"
                         "[COM1]\nEnable=1\nType=COM\nRate=57600\nStopBits=1\n"
                         "[USB1]\nEnable=1\nType=USB\n"
                         "[COM2]\nEnable=1\nType=COM\n"
                         "[RFID1]\nEnable=1\nType=DASCOM\nDevice=DS\n"
                         "[BAOBI1]\nEnable=1\nType=BAOBI\nPrinter=P\n");
  std::shared_ptr<ServiceRuntime> runtime = StartPrintService(service_test::EnvironmentIn(dir));
  ASSERT_NE(runtime, nullptr);
  EXPECT_NE(runtime->ports.FindPortParams("COM1"), nullptr);  // built; its prints fail in the route
  // The log is written through a queue, so it has to be flushed before the file is read.
  runtime->log.FlushLogQueue();
  // The comparison is exact, so any further warning fails it: COM2 with its defaults must cause
  // none. StopBits=1 means 1.5 stop bits here, not one. The lines do not follow the file
  // throughout, as BAOBI1 comes before RFID1.
  EXPECT_EQ(dir.Read("Logs/2026-05-17.log"),
            "[10:20:30] 端口[COM1]: 波特率57600无效，打印将失败\r\n"
            "[10:20:30] 端口[COM1]: 不支持1.5位停止位\r\n"
            "[10:20:30] 端口[USB1]: 未设置USB设备路径Path，打印将失败\r\n"
            "[10:20:30] 端口[BAOBI1]: 宝比RFID打印插件未装载，打印将失败\r\n"
            "[10:20:30] 端口[RFID1]: 得实RFID打印插件未装载，打印将失败\r\n");
  // Only searched for, as this file may hold other lines too.
  EXPECT_NE(dir.Read("Logs/error.log").find("[10:20:30] libDSThermal.dll load failed\r\n"), std::string::npos);
}

TEST(KitPortsTest, RfidKitPortsReportTheKitAsNotLoaded) {
  orvane::LFXContext context;
  // Built by hand, without an ini file or a service. Opening one kit's port and printing on the
  // other must both return -100 and leave the kit's name in the context's message.
  CParamDascom dascom(u"DS-1", u"", 25, 0, 0);
  EXPECT_EQ(dascom.Open(context), -100);
  EXPECT_EQ(context.message, u"得实RFID打印插件未装载！");
  CParamBaoBi baobi(u"Chip Printer", u"A6", 0, 1);
  EXPECT_EQ(baobi.Print(context, 0, 1, "{}", 2), -100);
  EXPECT_EQ(context.message, u"宝比RFID打印插件未装载！");
}

}  // namespace
}  // namespace kest::service
