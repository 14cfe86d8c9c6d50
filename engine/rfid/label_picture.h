#pragma once
// A record's label as a temporary picture file for an RFID kit: named after a new GUID in a
// private temporary folder of its own, created exclusively; file and folder are removed with the
// object.

#include <cstdint>
#include <string>

#include "engine/lfx/loaded_template.h"
#include "label/call/print_outcome.h"

namespace orvane {

class TemporaryPicture {
 public:
  TemporaryPicture() = default;
  ~TemporaryPicture();
  TemporaryPicture(const TemporaryPicture&) = delete;
  TemporaryPicture& operator=(const TemporaryPicture&) = delete;

  void Remove();

  std::string folder;  // UTF-8; empty while no folder exists
  std::string path;    // UTF-8; empty while no file exists
  int32_t width = 0;
  int32_t height = 0;
};

// "XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX" from 16 random bytes, the third group in lower case when
// asked; false when the random source fails.
bool NewGuidText(bool lowerThirdGroup, std::string& out);

// The first record's label (RenderRecordLabel, in a print call of its own) saved as a temporary
// picture of that type for an RFID kit.
PrintOutcome SaveLabelPicture(LoadedTemplate& loaded, int32_t printDefault, const char* data, int32_t dataLength,
                              const char* mimeType, const char* extension, bool lowerThirdGroup,
                              TemporaryPicture& picture);

// Codes of the picture step.
inline constexpr int32_t kPictureNameFailed = -101;
inline constexpr char16_t kPictureNameFailedText[] = u"创建临时文件失败！";
inline constexpr int32_t kPictureEncoderMissing = -102;
inline constexpr char16_t kPictureEncoderMissingText[] = u"获取图片编码器失败！";
inline constexpr int32_t kPictureNotSaved = -103;
inline constexpr char16_t kPictureNotSavedText[] = u"保存图片失败失败！";

}  // namespace orvane
