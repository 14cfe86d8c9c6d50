/*
 * Collects the records of a job as JPEG pages in one PDF file. Open creates the file through the
 * writer, each Write draws and encodes one sheet and adds it as a page, and Close finishes the
 * file. The writer is the state these calls share, so pages are refused while it is not open.
 */
#include "engine/ports/pdf_port.h"

#include "common/text/text_convert.h"
#include "engine/context/lfx_context.h"
#include "engine/fileout/output_names.h"
#include "engine/ports/file_port_messages.h"
#include "platform/clock/clock.h"
#include "platform/fs/new_file.h"
#include "platform/gfx/bitmap.h"
#include "platform/gfx/image_codec.h"

namespace orvane {

ParamFile::ParamFile() : PrintParams(kPortPdfFile), currentTime(&kest::clock::CurrentTime) {}

int32_t ParamFile::Open(LFXContext&) {
  std::string folderUtf8;
  if (!kest::fs::IsDirectory(WideToUtf8(folder, folderUtf8))) return -1;
  const std::string stamp = TimeStampName(currentTime ? currentTime() : kest::clock::CurrentTime());
  if (stamp.empty()) return -1;
  path.clear();
  // The directory check above has already filled folderUtf8. The writer itself tries the candidate
  // names, so the file it creates is the one the pages go to.
  const bool created = CreateFreeFile(
      folderUtf8, stamp, ".pdf", [&](const std::string& candidate) { return writer.Create(candidate); }, path);
  return created ? 0 : -1;
}

int32_t ParamFile::Write(LFXContext& context, const char* data, int32_t dataLength, int32_t) {
  return AddSheetPage(context, data, dataLength);
}

int32_t ParamFile::AddSheetPage(LFXContext& context, const char* data, int32_t dataLength) {
  if (!writer.IsOpen()) return -1;
  kest::gfx::Bitmap sheet;
  if (context.RenderSheetBitmap(singleColor, 0, backColor, 0, printDefault, data, dataLength, sheet) != 0 ||
      sheet.IsNull())
    return -1;
  // An empty sheet or a failed encoding keeps this text; it changes only when the writer refuses
  // an encoded page.
  const char16_t* failure = kImageEncodeFailedText;
  std::string jpeg;
  if (sheet.Width() > 0 && sheet.Height() > 0 && kest::gfx::EncodeImage(sheet, "image/jpeg", jpeg)) {
    if (writer.AddJpegPage(sheet.Width(), sheet.Height(), jpeg)) return 0;
    failure = kImageSaveFailedText;
  }
  ShowUserMessage(failure);
  return context.Report({-2, failure});
}

int32_t ParamFile::Close(LFXContext&) { return writer.Finish() ? 0 : -1; }

}  // namespace orvane
