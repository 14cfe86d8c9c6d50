// The GUI's print ports read from the sections of its print-settings file.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>

#include "engine/ports/device_ports.h"
#include "engine/ports/image_port.h"
#include "engine/ports/pdf_port.h"
#include "engine/ports/platform_ports.h"
#include "engine/ports/port_settings.h"
#include "engine/ports/printer_port.h"
#include "engine/ports/rfid_ports.h"
#include "tests/support/temp_dir.h"

namespace {

using orvane::CreatePrintParams;

// The section name identifies the port and Type selects its class. Some sections are sparse on
// purpose: COM4 and Plain show the defaults, DEFAULT has no Type, and Nothing has one that no port
// class answers to.
const char kSettings[] =
    "[DEFAULT]\nPrintDefaultValue=1\n"
    "[LPT1]\nType=LPT\n"
    "[COM3]\nType=COM\nRate=19200\nByteSize=7\nParity=2\nStopBits=2\n"
    "[COM4]\nType=COM\n"
    "[Net]\nType=NETWORK\nAddress=192.168.1.20\nPort=9100\n"
    "[USB20240101120000]\nType=USB\nPath=/dev/usb/lp0\n"
    "[仓库打印机]\nType=LOCAL\nLangSet=1\nAutoAdaptive=1\nSingleColor=1\nInitParams=0\n"
    "DpiConvert=1\nDpiValue=300\n"
    "MarginLeft=10\nMarginTop=20\nMarginRight=30\nMarginBottom=40\n"
    "[Plain]\nType=LOCAL\nDpiValue=300\n"
    "[Server]\nType=SERVER\n"
    "[Service]\nType=SERVICE\nID=5F0C2D1A-0B1C-4D2E-8F90-A1B2C3D4E5F6\nPrinter=前台\n"
    "[Pdf]\nType=FILE\nPath=/srv/labels\nSingleColor=1\nBackColor=1\n"
    "[Png]\nType=FILE\nSaveType=1\nPath=/srv/pictures\nBackColor=1\n"
    "[Bmp]\nType=FILE\nSaveType=3\nPath=/srv/pictures\n"
    "[Odd]\nType=FILE\nSaveType=4\nPath=/srv/x\n"
    "[BaoBi]\nType=BAOBI\nPrinter=P1\nPaper=60x40\nChipClass=2\nUpChannel=1\nAutoAdaptive=1\nSingleColor=1\n"
    "[Dascom]\nType=DASCOM\nDevice=USB001\nKey=FFFFFFFFFFFF\nMode=5\nKeyType=-1\nSingleColor=1\n"
    "[Cpu]\nType=DASCOM\nCpu=40\n"
    "[Nothing]\nType=PARALLEL\n";

// Each test gets a fresh directory and settings file, so a test that rewrites the file cannot
// disturb another.
class PortSettings : public testing::Test {
 protected:
  // Creates the port, checks its class and the values common to the ports read here, and returns a
  // reference into port_. The next Read replaces port_ and destroys that object, so finish with
  // one reference before reading again.
  template <typename Port>
  const Port& Read(const std::u16string& section, int32_t kind) {
    port_ = CreatePrintParams(path, section);
    const Port* typed = dynamic_cast<const Port*>(port_.get());
    EXPECT_NE(typed, nullptr);
    // A function that returns a reference cannot use ASSERT, which needs a void return. The throw
    // ends the test before a null pointer is dereferenced.
    if (typed == nullptr) throw std::runtime_error("wrong port class");
    EXPECT_EQ(typed->kind, kind);
    EXPECT_EQ(typed->copies, 1);
    EXPECT_EQ(typed->printDefault, 0);
    return *typed;
  }

  // Members are initialised in declaration order, and path is written through dir, so dir has to
  // stay first.
  kest::test::TempDir dir;
  std::string path = dir.Write("KestLanPrint.ini", kSettings);
  std::unique_ptr<orvane::PrintParams> port_;
};

TEST_F(PortSettings, DevicePortsTakeTheirNamesAndLineSettings) {
  EXPECT_EQ((Read<orvane::ParamLPT>(u"LPT1", 0).portName), u"LPT1");
  const auto& com = Read<orvane::ParamCOM>(u"COM3", 1);
  EXPECT_EQ(com.portName, u"COM3");
  EXPECT_EQ(com.rate, 19200);
  EXPECT_EQ(com.byteSize, 7);
  EXPECT_EQ(com.parity, 2);
  EXPECT_EQ(com.stopBits, 2);
  // The lower-case name still finds [COM4], so section names are matched without regard to case.
  // That section holds nothing but its Type, which leaves the four line settings at their
  // defaults.
  const auto& defaults = Read<orvane::ParamCOM>(u"com4", 1);
  EXPECT_EQ(defaults.rate, 9600);
  EXPECT_EQ(defaults.byteSize, 8);
  EXPECT_EQ(defaults.parity, 0);
  EXPECT_EQ(defaults.stopBits, 0);
  const auto& net = Read<orvane::ParamNetwork>(u"Net", 2);
  EXPECT_EQ(net.address, u"192.168.1.20");
  EXPECT_EQ(net.port, 9100);
  EXPECT_EQ((Read<orvane::ParamUSB>(u"USB20240101120000", 3).path), u"/dev/usb/lp0");
}

TEST_F(PortSettings, OnlyTheInstalledPrinterSetsTheLoadSettings) {
  const auto& printer = Read<orvane::ParamPrinter>(u"仓库打印机", 4);
  EXPECT_EQ(printer.printerName, u"仓库打印机");
  EXPECT_EQ(printer.langSet, 1);
  EXPECT_EQ(printer.autoAdaptive, 1);
  EXPECT_EQ(printer.singleColor, 1);
  // InitParams=0 in this section goes with loadFlag 0; Plain, which lacks the key, reads as 1.
  EXPECT_EQ(printer.loadFlag, 0);
  EXPECT_EQ(printer.dpi, 300);
  EXPECT_EQ(printer.marginLeft, 10);
  EXPECT_EQ(printer.marginTop, 20);
  EXPECT_EQ(printer.marginRight, 30);
  EXPECT_EQ(printer.marginBottom, 40);
  // From here the reference named printer is no longer valid, since this Read replaced its port.
  const auto& plain = Read<orvane::ParamPrinter>(u"Plain", 4);
  EXPECT_EQ(plain.loadFlag, 1);
  EXPECT_EQ(plain.dpi, 0);  // without DpiConvert
  const auto& pdf = Read<orvane::ParamFile>(u"Pdf", 7);
  EXPECT_EQ(pdf.loadFlag, 1);
  EXPECT_EQ(pdf.dpi, 0);
}

TEST_F(PortSettings, PlatformAndFilePorts) {
  Read<orvane::ParamServer>(u"Server", 5);
  const auto& service = Read<orvane::ParamService>(u"Service", 6);
  EXPECT_EQ(service.serviceId, u"5F0C2D1A-0B1C-4D2E-8F90-A1B2C3D4E5F6");
  EXPECT_EQ(service.printerName, u"前台");
  // Type=FILE leads to two classes, chosen by SaveType. Without the key, as here, or with 4, as in
  // Odd, the result is ParamFile of kind 7; with 1 or 3 it is ParamImage of kind 9.
  const auto& pdf = Read<orvane::ParamFile>(u"Pdf", 7);
  EXPECT_EQ(pdf.folder, u"/srv/labels");
  EXPECT_EQ(pdf.singleColor, 1);
  EXPECT_EQ(pdf.backColor, 1);
  const auto& png = Read<orvane::ParamImage>(u"Png", 9);
  EXPECT_EQ(png.folder, u"/srv/pictures");
  EXPECT_EQ(png.saveType, 1);
  EXPECT_EQ(png.backColor, 1);
  EXPECT_EQ(png.imageCounter, 0);
  EXPECT_EQ((Read<orvane::ParamImage>(u"Bmp", 9).saveType), 3);
  EXPECT_EQ((Read<orvane::ParamFile>(u"Odd", 7).folder), u"/srv/x");
}

TEST_F(PortSettings, KitPorts) {
  const auto& baobi = Read<orvane::ParamBaoBi>(u"BaoBi", 8);
  EXPECT_EQ(baobi.printer, u"P1");
  EXPECT_EQ(baobi.paper, u"60x40");
  EXPECT_EQ(baobi.chipClass, 2);
  EXPECT_EQ(baobi.upChannel, 1);
  EXPECT_EQ(baobi.autoAdaptive, 1);
  EXPECT_EQ(baobi.singleColor, 1);
  const auto& dascom = Read<orvane::ParamDascom>(u"Dascom", 10);
  EXPECT_EQ(dascom.device, u"USB001");
  EXPECT_EQ(dascom.key, u"FFFFFFFFFFFF");
  // The Cpu key fills move. This section has none and gets 25, while the section Cpu gives 40.
  EXPECT_EQ(dascom.move, 25);
  // Mode=5 and KeyType=-1 in the file both read back as 1, so these values are not carried over as
  // written.
  EXPECT_EQ(dascom.mode, 1);
  EXPECT_EQ(dascom.keyType, 1);
  EXPECT_EQ(dascom.singleColor, 1);
  EXPECT_EQ((Read<orvane::ParamDascom>(u"Cpu", 10).move), 40);
}

// A null result covers four cases: a Type without a class, a section without Type, a missing
// section and a missing file. Callers have to test the pointer before use.
TEST_F(PortSettings, UnknownTypesAndMissingSectionsGiveNoPort) {
  EXPECT_EQ(CreatePrintParams(path, u"Nothing"), nullptr);
  EXPECT_EQ(CreatePrintParams(path, u"DEFAULT"), nullptr);
  EXPECT_EQ(CreatePrintParams(path, u"Missing"), nullptr);
  EXPECT_EQ(CreatePrintParams(dir.File("none.ini"), u"LPT1"), nullptr);
}

TEST_F(PortSettings, AGivenTypeWinsOverTheSectionsOwnAndIsComparedExactly) {
  // The COM section's keys, read as the port the caller names.
  port_ = CreatePrintParams(path, u"COM3", u"COM");
  const auto* com = dynamic_cast<const orvane::ParamCOM*>(port_.get());
  ASSERT_NE(com, nullptr);
  EXPECT_EQ(com->rate, 19200);
  EXPECT_EQ(com->portName, u"COM3");
  // The section says LPT and has neither Address nor Port, yet the caller's type decides the
  // class.
  port_ = CreatePrintParams(path, u"LPT1", u"NETWORK");
  EXPECT_NE(dynamic_cast<const orvane::ParamNetwork*>(port_.get()), nullptr);
  // A given type that matches nothing yields no port, with no return to the section's own
  // Type=USB.
  EXPECT_EQ(CreatePrintParams(path, u"USB20240101120000", u"usb"), nullptr);
  // An empty type counts as given, which differs from leaving the argument out.
  EXPECT_EQ(CreatePrintParams(path, u"LPT1", u""), nullptr);
}

TEST_F(PortSettings, TheFileThatHoldsATagKeyIsTheOwnersAlone) {
  // The file starts out readable by others, so the 0600 found below shows that writing narrows the
  // mode of an existing file.
  chmod(path.c_str(), 0644);
  orvane::DascomPortSettings settings;
  settings.device = u"USB003";
  settings.key = u"A0A1A2A3A4A5";
  settings.cpu = 30;
  settings.mode = 1;
  ASSERT_TRUE(orvane::WriteDascomPortSettings(path, u"Tags", settings));
  struct stat st {};
  ASSERT_EQ(stat(path.c_str(), &st), 0);
  // The mask drops the file type bits, which st_mode holds together with the permissions.
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  // Reads the written section back through the factory; cpu 30 returns as move 30.
  const auto& port = Read<orvane::ParamDascom>(u"Tags", 10);
  EXPECT_EQ(port.device, u"USB003");
  EXPECT_EQ(port.key, u"A0A1A2A3A4A5");
  EXPECT_EQ(port.move, 30);
  EXPECT_EQ(port.mode, 1);
  EXPECT_EQ((Read<orvane::ParamLPT>(u"LPT1", 0).portName), u"LPT1");  // the rest of the file stays

  // A file created by the call gets the same mode as one that existed before.
  const std::string fresh = dir.File("bind.ini");
  ASSERT_TRUE(orvane::WriteDascomPortSettings(fresh, u"Tags", settings));
  ASSERT_EQ(stat(fresh.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  // The parent directory is not created for the caller; the write reports false.
  EXPECT_FALSE(orvane::WriteDascomPortSettings(dir.File("missing/bind.ini"), u"Tags", settings));
}

}  // namespace
