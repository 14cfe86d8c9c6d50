#pragma once
// One print job of the GUI for its print thread: the loaded template, the port and the records.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/context/lfx_context.h"
#include "engine/ports/print_params.h"

namespace orvane {

struct PrintThreadRecord {
  int32_t index = 0;
  int32_t count = 1;
  std::string printData;  // UTF-8 JSON
};

class PrintThreadParams {
 public:
  static constexpr int32_t kMinPauseMs = 10;

  // The job owns the port. The port's messages for the user go to notify when one is given;
  // pauseMs is raised to kMinPauseMs.
  PrintThreadParams(std::unique_ptr<PrintParams> port, UserMessageSink notify, int32_t pauseMs);
  virtual ~PrintThreadParams();
  PrintThreadParams(const PrintThreadParams&) = delete;
  PrintThreadParams& operator=(const PrintThreadParams&) = delete;

  // The port's Print with the job's context, label id, primary key and flow data sources; 0 when
  // the job has no port.
  int32_t PrintRecord(const char* data, int32_t dataLength, int32_t count, PrintRecordResult& result);
  // 1 when the job has a port and its Open (Close) gives 0, else 0.
  int32_t OpenPort();
  int32_t ClosePort();

  UserMessageSink notify;  // receives the job's messages for the user, on the print thread
  int32_t pauseMs;         // between records
  std::unique_ptr<PrintParams> port;
  LFXContext context;  // the preview window loads the template into it
  std::u16string labelId;
  std::u16string primaryKey;
  std::string flowDataSources;  // UTF-8 JSON of the template's serial-number sources
  std::vector<PrintThreadRecord> records;
};

}  // namespace orvane
