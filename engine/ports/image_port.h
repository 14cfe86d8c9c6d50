#pragma once
// The FILE port that writes one picture file (PNG, JPEG or BMP) per record.

#include <cstdint>
#include <functional>
#include <string>

#include "engine/ports/print_params.h"

namespace orvane {

class ParamImage : public PrintParams {
 public:
  ParamImage();
  // Checks the folder, takes the base name from the local time and picks the encoder: 0 or -1.
  int32_t Open(LFXContext& context) override;
  // The record's sheet as folder/<base>_<counter, five digits>.<ext>: 0; -1 when it could not be
  // drawn, -2 when it could not be saved (the user is told).
  int32_t Write(LFXContext& context, const char* data, int32_t dataLength, int32_t count) override;

  std::u16string folder;
  int32_t saveType = 0;  // 1 PNG (transparent outside the cells), 2 JPEG, 3 BMP
  int32_t singleColor = 0;
  int32_t backColor = 0;  // cells in the page background colour
  int32_t imageCounter = 0;
  std::u16string baseName;
  std::string mimeType;  // the encoder; empty until opened
  std::string extension;
  // Seconds since 1970; the system clock unless the caller gives another.
  std::function<int64_t()> currentTime;
};

}  // namespace orvane
