/*
 * Draws each record's sheet as a bitmap, encodes it and saves it as a picture file of its own.
 * Open has to succeed first, because it fixes the time stamp, extension and encoder that later
 * calls of Write share. Within a job the file names differ by a running counter.
 */
#include "engine/ports/image_port.h"

#include <cstdio>

#include "common/text/text_convert.h"
#include "engine/context/lfx_context.h"
#include "engine/fileout/output_names.h"
#include "engine/ports/file_port_messages.h"
#include "platform/clock/clock.h"
#include "platform/fs/new_file.h"
#include "platform/fs/temp_files.h"
#include "platform/gfx/bitmap.h"
#include "platform/gfx/image_codec.h"

namespace orvane {
namespace {

// These match the SaveType values 1 to 3 that the port settings accept. A further format needs
// that range, the encoder choice and the extension choice changed together.
constexpr int32_t kSavePng = 1;
constexpr int32_t kSaveJpeg = 2;
constexpr int32_t kSaveBmp = 3;

}  // namespace

ParamImage::ParamImage() : PrintParams(kPortImageFile), currentTime(&kest::clock::CurrentTime) {}

int32_t ParamImage::Open(LFXContext&) {
  // Cleared first and set last, so after a failed Open, even on a port that was open before, Write
  // returns -1.
  mimeType.clear();
  std::string folderUtf8;
  if (!kest::fs::IsDirectory(WideToUtf8(folder, folderUtf8))) return -1;
  const std::string stamp = TimeStampName(currentTime ? currentTime() : kest::clock::CurrentTime());
  if (stamp.empty()) return -1;
  const char* mime = saveType == kSavePng ? "image/png"
                     : saveType == kSaveJpeg ? "image/jpeg"
                     : saveType == kSaveBmp ? "image/bmp"
                                            : nullptr;
  if (mime == nullptr || !kest::gfx::EncoderExists(mime)) return -1;
  baseName = Utf8ToWide(stamp);
  extension = saveType == kSavePng ? ".png" : saveType == kSaveJpeg ? ".jpg" : ".bmp";
  mimeType = mime;
  return 0;
}

int32_t ParamImage::Write(LFXContext& context, const char* data, int32_t dataLength, int32_t) {
  // Counted before any check, so a failed record uses up its number: if the second record fails,
  // the third is still numbered _00003.
  ++imageCounter;
  if (mimeType.empty()) return -1;
  kest::gfx::Bitmap sheet;
  if (context.RenderSheetBitmap(singleColor, saveType == kSavePng ? 1 : 0, backColor, 0, printDefault, data,
                                dataLength, sheet) != 0 ||
      sheet.IsNull())
    return -1;

  std::string bytes, folderUtf8, baseUtf8, path;
  char counter[16];
  std::snprintf(counter, sizeof counter, "_%05d", imageCounter);
  kest::fs::NewFile file;
  // The steps stop at the first failure, and the picture counts as saved only once Close has
  // succeeded too.
  const bool saved =
      kest::gfx::EncodeImage(sheet, mimeType, bytes) &&
      CreateFreeFile(WideToUtf8(folder, folderUtf8), WideToUtf8(baseName, baseUtf8) + counter, extension,
                     [&](const std::string& candidate) { return file.Create(candidate); }, path) &&
      file.Write(bytes) && file.Close();
  if (saved) return 0;
  if (!path.empty()) kest::fs::RemoveFile(path);  // a part of a picture is no picture
  ShowUserMessage(kImageSaveFailedText);
  return context.Report({-2, kImageSaveFailedText});
}

}  // namespace orvane
