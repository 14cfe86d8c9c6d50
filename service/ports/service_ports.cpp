/*
 * Stores each port kind's settings at construction, after which they are const and can be read
 * from several threads without a lock. The derived constructors fix the kind number and pass
 * constants for what their kind does not configure, so only printer ports take initParams, dpi and
 * rotate from their caller. Printing is left to the derived types, with opening and closing as
 * optional steps.
 */
#include "service/ports/service_ports.h"

#include <utility>

#include "engine/context/lfx_context.h"

namespace kest::service {


CPrintParams::CPrintParams(int32_t kind, int32_t initParams, int32_t dpi, int32_t rotate, std::u16string name)
    : kind(kind), initParams(initParams), dpi(dpi), rotate(rotate), name(std::move(name)) {}

CPrintParams::~CPrintParams() = default;

// A port with no step around its sheets succeeds here, so a job can call Open and Close on any
// kind alike.
int32_t CPrintParams::Open(orvane::LFXContext&) { return 0; }
int32_t CPrintParams::Close(orvane::LFXContext&) { return 0; }

// The first 0 keeps the template's own dpi and the second adds no degrees to its page rotation.
CParamLPT::CParamLPT(std::u16string sectionName, std::u16string devicePath)
    : CPrintParams(kServicePortLpt, 1, 0, 0, std::move(sectionName)), devicePath(std::move(devicePath)) {}

CParamCOM::CParamCOM(std::u16string sectionName, std::u16string devicePath, int32_t baudRate, uint8_t byteSize,
                     uint8_t parity, uint8_t stopBits)
    : CPrintParams(kServicePortCom, 1, 0, 0, std::move(sectionName)),
      devicePath(std::move(devicePath)),
      baudRate(baudRate),
      byteSize(byteSize),
      parity(parity),
      stopBits(stopBits) {}

// The device path takes the place of the name, and it is what the USB route receives when a sheet
// is printed.
CParamUSB::CParamUSB(std::u16string devicePath) : CPrintParams(kServicePortUsb, 1, 0, 0, std::move(devicePath)) {}

CParamPrinter::CParamPrinter(std::u16string printerName, int32_t initParams, int32_t dpi, int32_t rotate,
                             int32_t langSet, int32_t autoAdaptive, int32_t singleColor,
                             std::string settingsStorePath)
    : CPrintParams(kServicePortPrinter, initParams, dpi, rotate, std::move(printerName)),
      langSet(langSet),
      autoAdaptive(autoAdaptive),
      singleColor(singleColor),
      settingsStorePath(std::move(settingsStorePath)) {}

CParamBaoBi::CParamBaoBi(std::u16string printer, std::u16string paperName, int32_t chipClass, int32_t upChannel)
    : CPrintParams(kServicePortBaoBi, 1, 0, 0, std::move(printer)),
      paperName(std::move(paperName)),
      chipClass(chipClass),
      upChannel(upChannel) {}


CParamDascom::CParamDascom(std::u16string device, std::u16string key, int32_t cpu, int32_t mode, int32_t keyType)
    : CPrintParams(kServicePortDascom, 1, 0, 0, std::move(device)),
      key(std::move(key)),
      cpu(cpu),
      mode(mode),
      keyType(keyType) {}


}  // namespace kest::service
