#pragma once
// Ports whose output the platform takes care of: SERVER (the platform post is the whole print)
// and SERVICE (the platform hands the record to the print service it names).

#include <cstdint>
#include <string>

#include "engine/ports/print_params.h"

namespace orvane {

class ParamServer : public PrintParams {
 public:
  ParamServer() : PrintParams(kPortServer) {}
};

class ParamService : public PrintParams {
 public:
  ParamService() : PrintParams(kPortService) {}
  // One platform request for the record; nothing is written here.
  int32_t Print(LFXContext& context, const std::u16string& labelId, const std::u16string& primaryKey,
                const char* flowSources, int32_t flowSourcesLength, const char* data, int32_t dataLength,
                int32_t count, PrintRecordResult& result) override;

  std::u16string serviceId;
  std::u16string printerName;  // the printer at that service
};

}  // namespace orvane
