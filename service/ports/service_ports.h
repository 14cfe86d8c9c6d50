#pragma once
// The service's port objects: one per enabled port section, holding the section's settings and
// handing a sheet's print data to the template context's output route of its kind.

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>

#include "service/ports/done_event.h"

namespace orvane {
class LFXContext;
}

namespace kest::service {

// The service's port kinds; the GUI's ports number theirs otherwise (engine/ports/print_params.h).
enum ServicePortKind : int32_t {
  kServicePortLpt = 0,
  kServicePortCom = 1,
  kServicePortUsb = 2,
  kServicePortPrinter = 3,
  kServicePortBaoBi = 4,
  kServicePortDascom = 5,
};

class CPrintParams {
 public:
  CPrintParams(int32_t kind, int32_t initParams, int32_t dpi, int32_t rotate, std::u16string name);
  virtual ~CPrintParams();
  CPrintParams(const CPrintParams&) = delete;
  CPrintParams& operator=(const CPrintParams&) = delete;

  // 0 on success; a failure leaves its code and message in the context.
  virtual int32_t Open(orvane::LFXContext& context);
  // One sheet: data is the sheet's UTF-8 JSON text.
  virtual int32_t Print(orvane::LFXContext& context, int32_t printDefault, int32_t copies, const char* data,
                        int32_t dataLength) = 0;
  virtual int32_t Close(orvane::LFXContext& context);

  const int32_t kind;
  const int32_t initParams;
  const int32_t dpi;     // 0 = the template's own
  const int32_t rotate;  // degrees added to the template's page rotation
  const std::u16string name;
  DoneEvent doneEvent;  // set only when the service stops, so sheet intervals end early then
  std::mutex portLock;  // held by a label job from Open to Close
};

// devicePath of LPT and COM ports: the section's Path; empty maps the section name ("LPT1",
// "COM3") through the route settings.
class CParamLPT : public CPrintParams {
 public:
  CParamLPT(std::u16string sectionName, std::u16string devicePath);
  int32_t Print(orvane::LFXContext& context, int32_t printDefault, int32_t copies, const char* data,
                int32_t dataLength) override;

  const std::u16string devicePath;
};

class CParamCOM : public CPrintParams {
 public:
  CParamCOM(std::u16string sectionName, std::u16string devicePath, int32_t baudRate, uint8_t byteSize,
            uint8_t parity, uint8_t stopBits);
  int32_t Print(orvane::LFXContext& context, int32_t printDefault, int32_t copies, const char* data,
                int32_t dataLength) override;

  const std::u16string devicePath;
  const int32_t baudRate;
  const uint8_t byteSize;
  const uint8_t parity;
  const uint8_t stopBits;
};

class CParamUSB : public CPrintParams {
 public:
  explicit CParamUSB(std::u16string devicePath);
  int32_t Print(orvane::LFXContext& context, int32_t printDefault, int32_t copies, const char* data,
                int32_t dataLength) override;
};

class CParamPrinter : public CPrintParams {
 public:
  CParamPrinter(std::u16string printerName, int32_t initParams, int32_t dpi, int32_t rotate, int32_t langSet,
                int32_t autoAdaptive, int32_t singleColor, std::string settingsStorePath);
  int32_t Print(orvane::LFXContext& context, int32_t printDefault, int32_t copies, const char* data,
                int32_t dataLength) override;

  const int32_t langSet;  // non-zero: raw printer-language document; 0: drawn pages
  const int32_t autoAdaptive;
  const int32_t singleColor;
  const std::string settingsStorePath;  // the registry store holding saved printer settings
};

class CParamBaoBi : public CPrintParams {
 public:
  CParamBaoBi(std::u16string printer, std::u16string paperName, int32_t chipClass, int32_t upChannel);
  int32_t Print(orvane::LFXContext& context, int32_t printDefault, int32_t copies, const char* data,
                int32_t dataLength) override;

  const std::u16string paperName;
  const int32_t chipClass;
  const int32_t upChannel;
};

class CParamDascom : public CPrintParams {
 public:
  CParamDascom(std::u16string device, std::u16string key, int32_t cpu, int32_t mode, int32_t keyType);
  int32_t Open(orvane::LFXContext& context) override;
  int32_t Print(orvane::LFXContext& context, int32_t printDefault, int32_t copies, const char* data,
                int32_t dataLength) override;
  int32_t Close(orvane::LFXContext& context) override;

  const std::u16string key;
  const int32_t cpu;
  const int32_t mode;     // 0 or 1
  const int32_t keyType;  // 0 or 1
};

}  // namespace kest::service
