#pragma once
// Picture of a label template (element code 6), stretched into its box, optionally turned about its
// top-left corner and optionally reduced to black and white. Its bytes come from the template or,
// per print record, from the print data.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "label/element/fixed_record.h"
#include "label/element/k_element.h"

namespace orvane {

class KImage : public KElement {
 public:
  static constexpr size_t kRecordSize = 100;

  // From the fixed record at the output dpi (bytes beyond `size` read as zero) and the picture
  // bytes that follow it, which are copied. The current bytes are the record's bytes.
  KImage(int32_t dpi, const uint8_t* record, size_t size, const uint8_t* picture,
         size_t pictureSize);

  // The box, rotation not applied.
  void GetDotBounds(KRect& out) const override;
  void GetBounds(KRect& out) const override;
  void Offset(int32_t dx, int32_t dy) override;
  // Nothing without current bytes or when they do not decode.
  void Draw(bool mono, kest::gfx::Graphics& graphics) override;
  // An image element with the current bytes as a PNG data address; nothing without bytes.
  void WriteSvg(std::string& out) override;

  // The picture that is drawn, encoded and written now; null and 0 when there is none.
  const uint8_t* CurrentBytes() const { return currentBytes_; }
  size_t CurrentLength() const { return currentLength_; }
  bool HasCurrentBytes() const { return currentBytes_ != nullptr && currentLength_ > 0; }

  // Bytes of one print call. The caller keeps them alive until it points the element back at its
  // record bytes or clears them; the element never frees them.
  void UseCallBytes(const uint8_t* bytes, size_t length);
  void UseRecordBytes();
  void ClearCurrentBytes();

  bool HasDataSource() const { return !dataSource.empty(); }
  // Black-and-white drawing even in colour: the record's flag or monochrome drawing.
  bool DrawsBlackAndWhite(bool mono) const { return mono || blackWhite != 0; }

  // Design units (0.1 mm).
  int32_t x = 0;
  int32_t y = 0;
  int32_t width = 0;
  int32_t height = 0;
  // Dots.
  int32_t xDots = 0;
  int32_t yDots = 0;
  int32_t rotation = 0;  // degrees 0..359 (NormalizeRotation); every value but 0 turns it
  int32_t widthDots = 0;
  int32_t heightDots = 0;
  std::u16string dataSource;  // empty: a fixed picture
  std::vector<uint8_t> recordBytes;
  int32_t blackWhite = 0;  // non-zero: reduced to black and white also in colour drawing
  int32_t threshold = 0;   // 1-254; any other value selects the automatic threshold

 private:
  KImage(int32_t dpi, const FixedRecord<kRecordSize>& record, const uint8_t* picture,
         size_t pictureSize);

  const uint8_t* currentBytes_ = nullptr;
  size_t currentLength_ = 0;
};

}  // namespace orvane
