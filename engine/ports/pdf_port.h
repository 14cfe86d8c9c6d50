#pragma once
// The FILE port that writes the records of one job as the pages of one PDF file.

#include <cstdint>
#include <functional>
#include <string>

#include "engine/fileout/pdf_image_writer.h"
#include "engine/ports/print_params.h"

namespace orvane {

class ParamFile : public PrintParams {
 public:
  ParamFile();
  // Creates folder/<local time>.pdf and writes its header: 0 or -1.
  int32_t Open(LFXContext& context) override;
  int32_t Write(LFXContext& context, const char* data, int32_t dataLength, int32_t count) override;
  // Finishes the file: 0, or -1 when the file could not be written whole.
  int32_t Close(LFXContext& context) override;

  // The record's sheet as one page: 0; -1 when it could not be drawn, -2 when it could not be
  // encoded or written (the user is told). A failed page is left out; the others stay.
  int32_t AddSheetPage(LFXContext& context, const char* data, int32_t dataLength);

  std::u16string folder;
  int32_t singleColor = 0;
  int32_t backColor = 0;
  PdfImageWriter writer;
  std::string path;  // UTF-8, of the file being written
  // Seconds since 1970; the system clock unless the caller gives another.
  std::function<int64_t()> currentTime;
};

}  // namespace orvane
