/*
 * Renders a label into a bitmap, encodes it and stores it under a random name in a temporary
 * folder that belongs to one TemporaryPicture. The picture object owns file and folder from then
 * on and deletes both in Remove, which its destructor calls. Path and size are set only after the
 * file has been written, so a failed save leaves no path behind.
 */
#include "engine/rfid/label_picture.h"

#include <array>
#include <cstdio>

#include "engine/draw/render_bitmaps.h"
#include "label/call/print_call.h"
#include "platform/fs/temp_files.h"
#include "platform/gfx/bitmap.h"
#include "platform/gfx/image_codec.h"
#include "platform/random/random_bytes.h"

namespace orvane {

TemporaryPicture::~TemporaryPicture() { Remove(); }

void TemporaryPicture::Remove() {
  // The file goes first because the folder can only be removed once it is empty. Clearing both
  // names afterwards makes a second call, such as the destructor's, do nothing.
  if (!path.empty()) kest::fs::RemoveFile(path);
  if (!folder.empty()) kest::fs::RemoveEmptyFolder(folder);
  path.clear();
  folder.clear();
}

bool NewGuidText(bool lowerThirdGroup, std::string& out) {
  std::array<uint8_t, 16> b{};
  if (!kest::random::FillRandom(b.data(), b.size())) return false;
  // The masks keep the random low bits and force the fixed ones: 0xAB in byte 6 becomes 0x4B, and
  // 0xFF in byte 8 becomes 0xBF.
  b[6] = static_cast<uint8_t>((b[6] & 0x0F) | 0x40);  // version 4
  b[8] = static_cast<uint8_t>((b[8] & 0x3F) | 0x80);  // variant 1
  char text[37];
  std::snprintf(text, sizeof text,
                lowerThirdGroup ? "%02X%02X%02X%02X-%02X%02X-%02x%02x-%02X%02X-%02X%02X%02X%02X%02X%02X"
                                : "%02X%02X%02X%02X-%02X%02X-%02X%02X-%02X%02X-%02X%02X%02X%02X%02X%02X",
                b[0], b[1], b[2], b[3], b[4], b[5], b[6], b[7], b[8], b[9], b[10], b[11], b[12], b[13], b[14], b[15]);
  out = text;
  return true;
}

PrintOutcome SaveLabelPicture(LoadedTemplate& loaded, int32_t printDefault, const char* data, int32_t dataLength,
                              const char* mimeType, const char* extension, bool lowerThirdGroup,
                              TemporaryPicture& picture) {
  kest::gfx::Bitmap label;
  {
    // The scope ends with this block, so the print call covers the rendering but not the encoding
    // and writing.
    PrintCallScope printCall(loaded.drops);
    if (PrintOutcome rendered = RenderRecordLabel(loaded, printDefault, data, dataLength, label); rendered.status != 0)
      return rendered;
  }
  std::string guid;
  if (!NewGuidText(lowerThirdGroup, guid)) return {kPictureNameFailed, kPictureNameFailedText};
  if (!kest::gfx::EncoderExists(mimeType)) return {kPictureEncoderMissing, kPictureEncoderMissingText};
  // A picture object that is used again first gives up its previous file and folder, whose names
  // would otherwise be overwritten and lost.
  picture.Remove();
  picture.folder = kest::fs::MakePrivateTempFolder();
  if (picture.folder.empty()) return {kPictureNameFailed, kPictureNameFailedText};
  std::string bytes;
  const std::string path = picture.folder + "/" + guid + extension;
  if (!kest::gfx::EncodeImage(label, mimeType, bytes) || !kest::fs::WriteNewFile(path, bytes)) {
    picture.Remove();
    return {kPictureNotSaved, kPictureNotSavedText};
  }
  picture.path = path;
  picture.width = label.Width();
  picture.height = label.Height();
  return {};
}

}  // namespace orvane
