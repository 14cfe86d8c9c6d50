/*
 * Lends an image element the picture decoded from a record and takes it back afterwards. The
 * binding owns the decoded bytes and remembers the image, so a new bind or the destructor first
 * undoes the previous one.
 */
#include "engine/binding/image_binding.h"

#include <string>

#include "common/text/text_encode.h"
#include "engine/record/json_record.h"

namespace orvane {

namespace {

// The decoded picture of a Base64 text within the limits; false for anything else.
bool DecodePictureText(const std::string& text, std::vector<uint8_t>& out) {
  out.clear();
  // The length test also keeps the cast to int below in range: the limit works out at 22958302
  // characters.
  if (text.empty() || text.size() > kMaxRecordPictureText) return false;
  if (!Base64Decode(text.data(), static_cast<int>(text.size()), out) || out.empty() ||
      out.size() > kMaxRecordPictureBytes) {
    out.clear();
    return false;
  }
  return true;
}

}  // namespace

ImageRecordBinding::~ImageRecordBinding() { Release(); }

void ImageRecordBinding::Release() {
  // The image is turned away from the decoded bytes before they are freed.
  if (image_ != nullptr) image_->UseRecordBytes();
  image_ = nullptr;
  decoded_.clear();
  decoded_.shrink_to_fit();
}

bool ImageRecordBinding::Bind(KImage& image, const Json::Value& record, bool printDefaultValues) {
  Release();
  image_ = &image;
  if (!image.HasDataSource()) {
    image.UseRecordBytes();
    return image.HasCurrentBytes();
  }
  std::string text;
  if (!JsonGetTextW(record, image.dataSource, text)) {
    if (printDefaultValues) {
      image.UseRecordBytes();
      return image.HasCurrentBytes();
    }
    image.ClearCurrentBytes();
    return false;
  }
  if (!DecodePictureText(text, decoded_)) {
    // Text that does not decode leaves no picture even with default values on; here the default
    // covers just a missing member.
    image.ClearCurrentBytes();
    return false;
  }
  image.UseCallBytes(decoded_.data(), decoded_.size());
  return true;
}

}  // namespace orvane
