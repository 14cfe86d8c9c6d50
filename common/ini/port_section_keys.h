#pragma once
// The keys of a printer port section, as the service's shared file and the GUI's print-settings
// file hold them, with the value a reader takes where a key is missing, and the baud rates a
// serial port accepts. The service's ports, the GUI's ports and the GUI's port editors all name
// their keys from here.

#include <algorithm>
#include <array>
#include <string_view>

namespace kest::port_section {

// A key read as an integer, with the value of a section that lacks it.
struct IntKey {
  std::u16string_view name;
  int fallback;
};

// Every section.
inline constexpr std::u16string_view kType = u"Type";
inline constexpr std::u16string_view kName = u"Name";
inline constexpr IntKey kEnable{u"Enable", 0};
// LPT, COM and USB: the device node; FILE: the folder.
inline constexpr std::u16string_view kPath = u"Path";

// COM.
inline constexpr IntKey kRate{u"Rate", 9600};
inline constexpr IntKey kByteSize{u"ByteSize", 8};
inline constexpr IntKey kParity{u"Parity", 0};      // 0 none, 1 odd, 2 even, 3 mark, 4 space
inline constexpr IntKey kStopBits{u"StopBits", 0};  // 0 one, 1 one and a half, 2 two

// LOCAL (an installed printer).
inline constexpr IntKey kLangSet{u"LangSet", 0};
inline constexpr IntKey kAutoAdaptive{u"AutoAdaptive", 0};
inline constexpr IntKey kSingleColor{u"SingleColor", 0};
inline constexpr IntKey kInitParams{u"InitParams", 1};
inline constexpr IntKey kDpiConvert{u"DpiConvert", 0};
inline constexpr IntKey kDpiValue{u"DpiValue", 0};
inline constexpr IntKey kRotate{u"Rotate", 0};

// DASCOM.
inline constexpr std::u16string_view kDevice = u"Device";
inline constexpr std::u16string_view kKey = u"Key";
inline constexpr IntKey kCpu{u"Cpu", 25};
inline constexpr IntKey kMode{u"Mode", 0};        // 0 MIFARE Classic, 1 ISO 15693
inline constexpr IntKey kKeyType{u"KeyType", 0};  // 0 key A, 1 key B

// BAOBI. The shared file's channel is the upper one (1) when the key is missing; the GUI's
// print-settings file takes the lower one (0).
inline constexpr std::u16string_view kPrinter = u"Printer";
inline constexpr std::u16string_view kPaper = u"Paper";
inline constexpr IntKey kChipClass{u"ChipClass", 0};
inline constexpr IntKey kUpChannel{u"UpChannel", 1};
inline constexpr int kPrintSettingsUpChannel = 0;

// The port types the service registers with the label server (the `Type` of a section whose
// `Enable` is 1), compared without regard to case.
inline constexpr std::array<std::u16string_view, 6> kServicePortTypes{u"LPT", u"USB", u"COM", u"LOCAL", u"DASCOM",
                                                                      u"BAOBI"};

// The baud rates a serial port section may name, in the order the port editor lists them.
inline constexpr std::array<int, 7> kBaudRates{1200, 2400, 4800, 9600, 14400, 19200, 38400};

constexpr bool IsAcceptedBaudRate(int rate) {
  return std::find(kBaudRates.begin(), kBaudRates.end(), rate) != kBaudRates.end();
}

}  // namespace kest::port_section
