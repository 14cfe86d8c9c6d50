#pragma once
// Binding one print record into an image element: a picture named by its data source comes from
// the record as Base64 text. The decoded bytes belong to the binding, which lives for one print
// call and points the element back at its template picture when it ends; it must end before the
// element does.

#include <json/value.h>

#include <cstddef>
#include <cstdint>
#include <vector>

#include "label/image/k_image.h"

namespace orvane {

// Largest picture a print record may carry, decoded, and its Base64 text with line breaks.
inline constexpr size_t kMaxRecordPictureBytes = size_t{16} << 20;
inline constexpr size_t kMaxRecordPictureText = kMaxRecordPictureBytes / 3 * 4 * 78 / 76 + 8;

class ImageRecordBinding {
 public:
  ImageRecordBinding() = default;
  ~ImageRecordBinding();
  ImageRecordBinding(const ImageRecordBinding&) = delete;
  ImageRecordBinding& operator=(const ImageRecordBinding&) = delete;

  // Points the image at the picture of `record`: a fixed picture keeps the template's bytes; a
  // named member is decoded from Base64; a missing member gives the template's bytes when default
  // values are printed. False when the record leaves the image without a picture (missing member
  // without defaults, text that is not Base64 or larger than the limit): the image is left out.
  bool Bind(KImage& image, const Json::Value& record, bool printDefaultValues);

  // Points the bound image back at its template picture and frees the decoded bytes.
  void Release();

 private:
  KImage* image_ = nullptr;
  std::vector<uint8_t> decoded_;
};

}  // namespace orvane
