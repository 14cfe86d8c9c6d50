#pragma once
// What the barcode and the 2D symbol elements share: their box, the font of the human-readable
// line, the symbology and data-source names, and the texts bound per print record.

#include <cstddef>
#include <cstdint>
#include <string>

#include "label/element/font_block.h"
#include "label/element/k_element.h"

namespace orvane {

// Offsets of the shared fields in an element record.
struct SymbolRecordLayout {
  size_t box;  // x, y, width, height: four int32 in 0.01 mm
  size_t font;
  size_t symbology;   // 50-byte UTF-8 name
  size_t dataSource;  // 50-byte UTF-8 name
};

class KSymbolElement : public KElement {
 public:
  // The texts behind the record, UTF-8. A non-empty default content becomes the text and the
  // default text; a non-empty rule text becomes the content rule.
  void LoadDefaultContent(const uint8_t* utf8, size_t length);
  void LoadContentRules(const uint8_t* utf8, size_t length);

  void GetDotBounds(KRect& out) const override;
  void GetBounds(KRect& out) const override;
  void Offset(int32_t dx, int32_t dy) override;

  // Design units (0.1 mm).
  int32_t x = 0;
  int32_t y = 0;
  int32_t width = 0;
  int32_t height = 0;
  // Dots.
  int32_t xDots = 0;
  int32_t yDots = 0;
  int32_t widthDots = 0;
  int32_t heightDots = 0;
  FontBlock font;  // its height in dots
  std::u16string dataSource;
  std::u16string contentRules;
  std::u16string text;         // encoded; set per print record by the binding
  std::u16string displayText;  // shown in place of the text when not empty
  std::u16string symbology;
  std::u16string defaultText;

 protected:
  // record holds every field of layout; its first byte is the enabled flag.
  KSymbolElement(int32_t kind, int32_t dpi, const uint8_t* record, const SymbolRecordLayout& layout);
};

}  // namespace orvane
